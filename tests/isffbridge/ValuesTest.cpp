#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/AssocPoint.h"
#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

#include "tests/support/DgnBytes.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using test::DgnBytes;
using test::resultOf;

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T>
Bytes written(const T& value, bool is3D = false)
{
    CIsffOutStream stream;
    stream.setIs3D(is3D);
    stream << value;
    return {stream.bytes().begin(), stream.bytes().end()};
}

template <class T>
T readBack(Bytes bytes, T value = {}, bool is3D = false)
{
    CIsffStream stream(std::move(bytes));
    stream.setIs3D(is3D);
    stream >> value;
    return value;
}

TEST(DesignValues, IntegersAreTwoWordsHighWordFirst)
{
    EXPECT_EQ(written(std::int32_t(0x12345678)), (Bytes{0x34, 0x12, 0x78, 0x56}));
    EXPECT_EQ(readBack<std::int32_t>({0x34, 0x12, 0x78, 0x56}), 0x12345678);
    EXPECT_EQ(readBack<std::int32_t>({0xFF, 0xFF, 0xFE, 0xFF}), -2);
    EXPECT_EQ(written(std::uint32_t(0)), (Bytes{0x00, 0x80, 0x00, 0x00})); // biased
    EXPECT_EQ(readBack<std::uint32_t>({0x00, 0x80, 0x05, 0x00}), 5u);
}

TEST(DesignValues, DoublesAreDFloating)
{
    const struct {
        double value;
        Bytes bytes;
    } cases[] = {
        {0.0, Bytes(8, 0)},
        {1.0, {0x80, 0x40, 0, 0, 0, 0, 0, 0}},
        {100.0, {0xC8, 0x43, 0, 0, 0, 0, 0, 0}},
        {0.5, {0x00, 0x40, 0, 0, 0, 0, 0, 0}},
        {-2.0, {0x00, 0xC1, 0, 0, 0, 0, 0, 0}},
        {1e-40, Bytes(8, 0)}, // below the format's range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.value), c.bytes) << c.value;
        EXPECT_EQ(readBack<double>(c.bytes), c.bytes == Bytes(8, 0) ? 0.0 : c.value) << c.value;
    }
    // Stored values however small come back as they were, a zero exponent with the sign set too.
    for (const Bytes& stored :
         {Bytes{0x12, 0x05, 0x34, 0x56, 0x78, 0x9A, 0xB8, 0xDE},
          Bytes{0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0x50, 0x66}, Bytes{0x7F, 0x80, 0, 0, 0, 0, 0, 0}})
        EXPECT_EQ(written(readBack<double>(stored)), stored);
    // The largest magnitudes read as 2^127, which a double cannot tell from them, and go back as them.
    for (const Bytes& stored : {Bytes{0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}) {
        EXPECT_EQ(std::fabs(readBack<double>(stored)), std::ldexp(1.0, 127));
        EXPECT_EQ(written(readBack<double>(stored)), stored);
    }
    // The builder's D-floats are worked out by hand.
    EXPECT_EQ(DgnBytes().dfloat(100).data(), cases[2].bytes);
    // The sign with a zero exponent is no zero.
    EXPECT_EQ(readBack<double>({0x00, 0x80, 0, 0, 0, 0, 0, 0}), -std::ldexp(0.5, -128));
    for (const double value : {std::numbers::pi, -1234.5678e20, 1e-6, 1.0e38})
        EXPECT_NEAR(readBack<double>(written(value)), value, std::fabs(value) * 1e-16) << value;
    EXPECT_EQ(resultOf([] { written(1e300); }), eInvalidInput);
    EXPECT_EQ(resultOf([] { written(std::nan("")); }), eInvalidInput);
}

TEST(DesignValues, TextsAreBytesUpToAZero)
{
    EXPECT_EQ(written(KaString(L"AB")), (Bytes{'A', 'B', 0}));

    CLimitedString field{L"abc", 10};
    EXPECT_EQ(written(field), (Bytes{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0}));
    CIsffStream stream(
        DgnBytes().begin(0x0301).bytes({'A', 'B', 0, 'a', 'b', 0, 'c', 'd', 'e', 'X'}).end().data());
    stream.GetNextRecHeader();
    KaString text;
    stream >> text;
    EXPECT_EQ(text, L"AB");
    CLimitedString six{{}, 6};
    stream >> six;
    EXPECT_EQ(six.text, L"ab");
    EXPECT_EQ(stream.position(), 4u + 3 + 6);
}

TEST(DesignValues, PointsAreScaledIntegersOrDoublesAsTheirTypeSays)
{
    EXPECT_EQ(written(HN_VERTEX{1, 2, 3}).size(), 8u);
    EXPECT_EQ(written(HN_VERTEX{1, 2, 3}, true).size(), 12u);
    EXPECT_EQ(readBack(written(HN_VERTEX{-7, 8, 9}, true), HN_VERTEX{}, true), (HN_VERTEX{-7, 8, 9}));
    EXPECT_EQ(written(CL1Point3D{{1, -1, 2}}), (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    // Each writer mirrors its reader.
    EXPECT_EQ(readBack<CL1Point3D>(written(CL1Point3D{{5, -6, 7}})).z, 7);
    EXPECT_EQ(readBack<CFPoint3D>(written(CFPoint3D{{0.5, 100, -2}})), (CFPoint3D{{0.5, 100, -2}}));
    EXPECT_EQ(readBack(written(CFPoint{{0.5, 100, -2}}, true), CFPoint{}, true), (CFPoint{{0.5, 100, -2}}));
    CTransformation3D rotation;
    rotation.m[0][1] = 0.5;
    rotation.m[2][2] = -2;
    EXPECT_EQ(written(rotation, true).size(), 72u);
    EXPECT_EQ(written(rotation, false).size(), 72u);
    EXPECT_EQ(readBack(written(rotation, true), CTransformation3D{}, true), rotation);
    // Coordinates out of range are refused rather than wrapped.
    EXPECT_EQ(resultOf([] { written(HN_VERTEX{3e9, 0, 0}); }), eInvalidInput);
    EXPECT_EQ(resultOf([] { written(CL1Point3D{{0, -3e9, 0}}); }), eInvalidInput);
    // Truncated toward zero.
    EXPECT_EQ(readBack<HN_VERTEX>(written(HN_VERTEX{2.9, -2.9, 0})), (HN_VERTEX{2, -2, 0}));
}

TEST(DesignValues, RotationsAreQuaternionsIn3DAndAnglesIn2D)
{
    double q[4];
    CMatrix33().TranslateToQuat(q[0], q[1], q[2], q[3]);
    EXPECT_EQ((std::vector<double>{q[0], q[1], q[2], q[3]}), (std::vector<double>{1, 0, 0, 0}));
    CMatrix33 halfTurn;
    halfTurn.m[0] = halfTurn.m[4] = -1;
    halfTurn.TranslateToQuat(q[0], q[1], q[2], q[3]);
    EXPECT_EQ((std::vector<double>{q[0], q[1], q[2], q[3]}), (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(readBack(written(halfTurn, true), CMatrix33{}, true), halfTurn);

    CMatrix33 quarter;
    quarter.SetRotationAngle2D(std::numbers::pi / 2);
    EXPECT_EQ(written(quarter), DgnBytes().int32(90 * 360000).data());
    const CMatrix33 back = readBack<CMatrix33>(written(quarter));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(back.m[i], quarter.m[i], 1e-12);
}

TEST(DesignValues, StoredIntegersAreTruncatedTowardZeroYetWhatWasReadComesBack)
{
    // A value read is a quotient of the integer stored; multiplied back it may land a hair below that
    // integer, and must still be stored as it. A genuine fraction is truncated toward zero.
    constexpr double kTransformation = 214748.36475;
    constexpr double kKnot = 2147483647.0;
    CIsffArc arc(KaDgElement::kArc);
    CIsffBSplineCurve curve;
    curve.SetKnotsCount(1);
    for (const std::int32_t n : {1, 3, 7, 12345, 1073741823, 64800000, -36000000, -7, 2147483000}) {
        for (const double fraction : {0.0, 0.75}) {
            const double sign = n < 0 ? -1 : 1;
            SCOPED_TRACE(testing::Message() << n << " + " << fraction);
            const double radians = (n + sign * fraction) / 360000 * std::numbers::pi / 180;
            arc.SetStartAngle(radians);
            EXPECT_EQ(arc.storedStart(), n);
            arc.SetSweepAngle(radians);
            EXPECT_EQ(arc.storedSweep(),
                      n < 0 ? 0x80000000u | static_cast<std::uint32_t>(-n) : static_cast<std::uint32_t>(n));
            if (n > 0) {
                curve.SetKnotAt(0, (n + fraction) / kKnot);
                EXPECT_EQ(curve.GetKnotAt(0), n / kKnot);
            }
            CTransformation matrix;
            matrix.m[0][1] = (n + sign * fraction) / kTransformation;
            const Bytes entries = written(matrix);
            EXPECT_EQ(readBack<std::int32_t>(Bytes(entries.begin() + 4, entries.end())), n);
        }
    }
}

TEST(DesignValues, QuaternionsReadFromAFileAreWrittenBackAsStored)
{
    // Stored fractions are seldom a unit quaternion, and through the matrix they come back up to a
    // unit off; the writer must still find the stored ones.
    std::mt19937 random(9);
    std::size_t changed = 0;
    for (int sample = 0; sample < 2000; ++sample) {
        double q[4], norm = 0;
        for (double& component : q) {
            component = 2.0 * random() / random.max() - 1;
            norm += component * component;
        }
        DgnBytes stored;
        const double sign = q[3] < 0 ? -1 : 1;
        for (const double component : q)
            stored.int32(static_cast<std::int32_t>(sign * component / std::sqrt(norm) * 2147483647.0));
        changed += written(readBack<CMatrix33>(stored.data(), {}, true), true) != stored.data();
    }
    EXPECT_EQ(changed, 0u);
}

TEST(DesignValues, AnglesReadFromAFileAreWrittenBackAsStored)
{
    // Outside the half turn, at it, and angles whose matrix gives back a unit less.
    for (const std::int32_t angle : {270 * 360000, -180 * 360000, 180 * 360000, 359 * 360000 + 359999,
                                     -350 * 360000, 12345679, -45 * 360000 - 1, 0}) {
        const Bytes stored = DgnBytes().int32(angle).data();
        EXPECT_EQ(written(readBack<CMatrix33>(stored)), stored) << angle;
    }
    // Once the rotation is another, the angle is the one in the half turn.
    CMatrix33 rotation = readBack<CMatrix33>(DgnBytes().int32(270 * 360000).data());
    rotation.SetRotationAngle2D(std::numbers::pi / 2);
    EXPECT_EQ(written(rotation), DgnBytes().int32(90 * 360000).data());
    rotation = readBack<CMatrix33>(DgnBytes().int32(-90 * 360000).data());
    rotation.m[1] = -rotation.m[1];
    rotation.m[3] = -rotation.m[3];
    EXPECT_EQ(written(rotation), DgnBytes().int32(90 * 360000).data());
}

TEST(DesignValues, Radix50NamesHoldSixCharactersInTwoWords)
{
    CIsffRad50 name;
    name.SetString(L"ab1");
    EXPECT_EQ(name.value, 1711u);
    EXPECT_EQ(name.GetString(), L"   AB1");
    name.SetString(L"LEVEL_");
    EXPECT_EQ(name.value >> 16, 12u * 1600 + 5 * 40 + 22);
    EXPECT_EQ(name.value & 0xFFFF, 5u * 1600 + 12 * 40 + 29);
    EXPECT_EQ(name.GetString(), L"LEVEL_");
    name.SetString(L"SEVENCH");
    EXPECT_EQ(name.GetString(), L"LEVEL_");
    EXPECT_EQ(written(name), DgnBytes().int32(static_cast<std::int32_t>(name.value)).data());
}

TEST(DesignValues, CountedRunsStayInsideTheirElement)
{
    DgnBytes bytes;
    bytes.begin(0x0301).bytes({'a', 'b'}).end().begin(0x0301).bytes({'c', 0}).end();
    CIsffStream stream(bytes.data());
    stream.GetNextRecHeader();
    KaString text;
    EXPECT_EQ(resultOf([&] { stream >> text; }), eInvalidInput);
    EXPECT_EQ(resultOf([&] { stream.requireInElement(2, 1); }), eOk);
    EXPECT_EQ(resultOf([&] { stream.requireInElement(3, 1); }), eInvalidInput);
}

TEST(DesignValues, PlainPointsComeBackSignedOrAreRefused)
{
    // A plain associative-point field is read back as a signed integer: a coordinate the field holds
    // comes back, one beyond it is refused rather than written as another number.
    const double scale = 1;
    for (const double x : {-2147483648.0, -1.5, 0.0, 1.5, 2147483647.0}) {
        SCOPED_TRACE(x);
        HN_VERTEX_A vertex;
        vertex.x = x;
        vertex.y = x / 2;
        const CAssocPoint stored(vertex, false, scale);
        HN_VERTEX_A back;
        stored.Fill_HN_VERTEX_A(back, false, scale);
        EXPECT_EQ(back.x, std::trunc(x + (x > 0 ? 0.5 : -0.5)));
        EXPECT_EQ(back.y, std::trunc(x / 2 + (x > 0 ? 0.5 : -0.5)));
    }
    for (const double x : {2147483647.5, 3e9, 4294967295.0, -2147483648.6}) {
        SCOPED_TRACE(x);
        HN_VERTEX_A vertex;
        vertex.z = x;
        EXPECT_EQ(resultOf([&] { CAssocPoint(vertex, false, scale); }), eInvalidInput);
    }
    // A point marked associative that names no kind is read as plain coordinates, and keeps them.
    HN_VERTEX_A marked;
    marked.x = 5;
    marked.y = -6;
    marked.z = 7;
    HN_VERTEX_A back;
    CAssocPoint(marked, true, scale).Fill_HN_VERTEX_A(back, true, scale);
    EXPECT_EQ(back.assoc.assocType, 0);
    EXPECT_EQ(static_cast<const HN_VERTEX&>(back), (HN_VERTEX{5, -6, 7}));
}

} // namespace
