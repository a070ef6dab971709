#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/Shape.h"

#include "common/ScopeGuard.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

/// The range, symbology and graphic group of a B-spline, which its components repeat.
constexpr std::array<std::int32_t, 6> kRange = {-5, -6, 0, 40, 50, 0};
constexpr std::uint16_t kSymbology = 0x0207, kGroup = 3;

/// A rational curve of order 3 with two knots and three poles; `poleType` is the type of its pole element.
DgnBytes curve(unsigned poleType = 21)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x1B01).displayHeader(kRange, 0, kSymbology, kGroup);
    bytes.int32(3 + 22 + 31 + 24).words({0x0151, 3, 2}).end();
    bytes.begin(0x1A81)
        .displayHeader(kRange, 0, kSymbology, kGroup)
        .int32(1073741823)
        .int32(2147483647)
        .end();
    bytes.begin(static_cast<std::uint16_t>(poleType << 8 | 0x81))
        .displayHeader(kRange, 0, kSymbology, kGroup);
    bytes.word(3).int32(0).int32(0).int32(10).int32(20).int32(30).int32(0).end();
    bytes.begin(0x1C81).displayHeader(kRange, 0, kSymbology, kGroup);
    bytes.int32(2147483647).int32(1073741823).int32(2147483647).end();
    return bytes.line(2, {1, 1, 2, 2}).endOfDesign();
}

TEST(DesignBSplines, ACurveTakesItsKnotPoleAndWeightElements)
{
    const DgnBytes bytes = curve();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 3u);
    auto& spline = recordAt<CIsffBSplineCurve>(*design, 1);
    EXPECT_EQ(spline.GetOrder(), 3);
    EXPECT_TRUE(spline.IsRational());
    EXPECT_TRUE(spline.IsCurveDisplay());
    EXPECT_EQ(spline.GetCurveType(), 1);
    ASSERT_EQ(spline.GetKnotsCount(), 2);
    EXPECT_NEAR(spline.GetKnotAt(0), 0.5, 1e-9);
    ASSERT_EQ(spline.GetPolesCount(), 3);
    EXPECT_EQ(spline.GetPoleAt(1), (HN_VERTEX{10, 20, 0}));
    ASSERT_EQ(spline.GetWeightsCount(), 3);
    EXPECT_NEAR(spline.GetWeightAt(1), 0.5, 1e-9);
    EXPECT_EQ(resultOf([&] { spline.GetWeightAt(3); }), eInvalidIndex);
    EXPECT_EQ(design->at(2).GetLevel(), 2u);

    const Bytes saved = savedBytes(*design);
    EXPECT_EQ(Bytes(saved.begin() + 1538, saved.begin() + static_cast<std::ptrdiff_t>(bytes.size()) - 2),
              Bytes(bytes.data().begin() + 1538, bytes.data().end() - 2));

    // A curve without linkages whose index points inside it keeps that index; its components keep
    // theirs, which point at their own ends.
    Bytes inside = bytes.data();
    inside[1538 + 30] = 3;
    const Bytes again = savedBytes(*loadDesign(inside));
    EXPECT_EQ(Bytes(again.begin() + 1538, again.begin() + static_cast<std::ptrdiff_t>(inside.size()) - 2),
              Bytes(inside.begin() + 1538, inside.end() - 2));
}

// A rational curve reads a weight for every pole: those it does not hold are saved as weights of 1,
// so that a curve made rational after reading, or given fewer weights than poles, reads back whole.
TEST(DesignBSplines, ACurveMadeRationalIsWrittenWithAWeightForEveryPole)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x1B01).displayHeader().int32(3 + 27).words({0x0111, 2, 0}).end();
    bytes.begin(0x1581).displayHeader().word(2).int32(1).int32(2).int32(3).int32(4).end();
    bytes.endOfDesign();
    const struct {
        int weightsHeld;
        double first;
    } cases[] = {{0, 1.0}, {1, 0.5}};
    for (const auto& c : cases) {
        auto design = loadDesign(bytes);
        auto& spline = recordAt<CIsffBSplineCurve>(*design, 1);
        spline.SetRational(true);
        spline.SetWeightsCount(c.weightsHeld);
        if (c.weightsHeld > 0)
            spline.SetWeightAt(0, 0.5);

        auto back = loadDesign(savedBytes(*design));
        ASSERT_EQ(back->size(), 2u) << c.weightsHeld;
        const auto& saved = recordAt<CIsffBSplineCurve>(*back, 1);
        EXPECT_TRUE(saved.IsRational());
        EXPECT_EQ(saved.GetPoleAt(1), (HN_VERTEX{3, 4, 0}));
        ASSERT_EQ(saved.GetWeightsCount(), 2);
        EXPECT_NEAR(saved.GetWeightAt(0), c.first, 1e-9);
        EXPECT_EQ(saved.GetWeightAt(1), 1.0);
    }
}

TEST(DesignBSplines, AComponentOfAnotherTypeDropsTheCurveAndIsReadOnItsOwn)
{
    auto design = loadDesign(curve(4)); // a line string where the poles belong
    ASSERT_EQ(design->size(), 4u);
    EXPECT_EQ(recordAt<CIsffShape>(*design, 1).GetPointsCount(), 3);
    EXPECT_EQ(design->at(2).GetType(), 28u); // the weights, raw
    EXPECT_EQ(design->at(3).GetType(), 3u);
}

// The fractions of a pole element's vertex linkage are added to its poles; the save, which writes the
// poles without them, gives back the units the file stored, also where a fraction points the other
// way from the coordinate.
TEST(DesignBSplines, PoleFractionsGoBackToTheStoredUnits)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x1B01).displayHeader().int32(0).words({0x0011, 3, 0}).end();
    bytes.begin(0x1581).displayHeader(0x0800).word(3);
    for (const std::int32_t value : {5, -5, 10, 20, 30, 0})
        bytes.int32(value);
    const auto minusHalf = static_cast<std::uint16_t>(-16384);
    bytes.linkages().words({0x100B, 20905, 6, 0, minusHalf, 16384, 16384, 0, 0, 0, 0, 0});
    auto design = loadDesign(bytes.endOfDesign());
    auto& spline = recordAt<CIsffBSplineCurve>(*design, 1);
    EXPECT_NEAR(spline.GetPoleAt(0).x, 5 - 16384 / 32767.0, 1e-12);
    EXPECT_NEAR(spline.GetPoleAt(0).y, -5 + 16384 / 32767.0, 1e-12);
    EXPECT_NEAR(spline.GetPoleAt(1).x, 10 + 16384 / 32767.0, 1e-12);

    auto back = loadDesign(savedBytes(*design));
    const auto& saved = recordAt<CIsffBSplineCurve>(*back, 1);
    EXPECT_EQ(saved.GetPoleAt(0), (HN_VERTEX{5, -5, 0}));
    EXPECT_EQ(saved.GetPoleAt(1), (HN_VERTEX{10, 20, 0}));

    // A pole set anew is written as it is given.
    spline.SetPoleAt(0, {7.5, -7.5, 0});
    EXPECT_EQ(recordAt<CIsffBSplineCurve>(*loadDesign(savedBytes(*design)), 1).GetPoleAt(0),
              (HN_VERTEX{7, -7, 0}));
}

TEST(DesignBSplines, PoleIndexesFollowTheCurveForm)
{
    CIsffBSplineCurve spline;
    spline.SetPolesCount(5);
    spline.SetPoleAt(7, {1, 0, 0});
    EXPECT_EQ(spline.GetPoleAt(4).x, 1);
    spline.SetClosed(true);
    spline.SetPoleAt(7, {2, 0, 0});
    EXPECT_EQ(spline.GetPoleAt(2).x, 2);
    EXPECT_EQ(resultOf([&] { spline.SetPoleAt(-1, {}); }), eInvalidIndex);
    spline.SetPolesCount(0);
    EXPECT_EQ(resultOf([&] { spline.SetPoleAt(0, {}); }), eInvalidIndex);
    spline.SetClosed(false);
    EXPECT_EQ(resultOf([&] { spline.SetPoleAt(3, {}); }), eInvalidIndex);
    spline.SetOrder(1);
    EXPECT_EQ(spline.GetOrder(), 17);
    spline.SetKnotsCount(1);
    spline.SetKnotAt(0, 0.5);
    EXPECT_EQ(spline.GetKnotAt(0), 1073741823 / 2147483647.0);
    EXPECT_EQ(resultOf([&] { spline.SetKnotAt(0, 2.0); }), eInvalidInput);
}

} // namespace

#include "isffbridge/isff/BSplineSurface.h"

namespace {

/// A rational surface of two rows of two poles, one knot in U, and one boundary of one point.
DgnBytes surface(std::uint16_t rows = 2, std::uint16_t polesU = 2)
{
    DgnBytes bytes;
    bytes.controlBlock(true);
    bytes.begin(0x1801).displayHeader(kRange, 0, kSymbology, kGroup).int32(9 + 20 + 24 + 2 * (31 + 22));
    bytes.words({0x0041, polesU, 1, 3, 0xB201, rows, 0, 4, 1}).end();
    bytes.begin(0x1A81).displayHeader(kRange, 0, kSymbology, kGroup).int32(1073741823).end();
    bytes.begin(0x1981).displayHeader(kRange, 0, kSymbology, kGroup).words({1, 1}).int32(5).int32(6).end();
    for (int row = 0; row < 2; ++row) {
        // A row of poles has the range of its poles.
        const std::int32_t r = 10 * row;
        bytes.begin(0x1581)
            .displayHeader({r, r + 1, r + 2, r + 3, r + 4, r + 5}, 0, kSymbology, kGroup)
            .word(2);
        for (int i = 0; i < 6; ++i)
            bytes.int32(r + i);
        bytes.end().begin(0x1C81).displayHeader(kRange, 0, kSymbology, kGroup);
        bytes.int32(2147483647).int32(1073741823).end();
    }
    return bytes.line(2, {1, 1, 1, 2, 2, 2}).endOfDesign();
}

TEST(DesignBSplines, ASurfaceTakesItsKnotsBoundariesPolesAndWeights)
{
    auto design = loadDesign(surface());
    ASSERT_EQ(design->size(), 3u);
    auto& net = recordAt<CIsffBSplineSurface>(*design, 1);
    unsigned short nu = 0, nv = 0;
    net.GetPolesWeightsArrayExt_UV(nu, nv);
    EXPECT_EQ(nu, 2);
    EXPECT_EQ(nv, 2);
    EXPECT_EQ(net.GetPoleAt_UV(1, 1), (HN_VERTEX{13, 14, 15}));
    EXPECT_NEAR(net.GetWeightAt_UV(1, 0), 0.5, 1e-9);
    EXPECT_NEAR(net.GetUKnotAt(0), 0.5, 1e-9);
    EXPECT_EQ(net.GetRules_V(), 4);
    ASSERT_EQ(net.GetBoundariesCount(), 1);
    double u = 0, v = 0;
    net.GetBoundaryVertex(0, 0, u, v);
    EXPECT_EQ(u, 5 / 2147483647.0);
    EXPECT_EQ(net.GetFlags() & 0x1F, 3);
    EXPECT_EQ(resultOf([&] { net.GetPoleAt_UV(2, 0); }), eInvalidIndex);
    test::expectSameElements(savedBytes(*design), surface());

    // Weights that claim more than their element holds drop the surface; the elements after it stay.
    auto damaged = loadDesign(surface(2, 3000));
    ASSERT_EQ(damaged->size(), 4u);
    EXPECT_EQ(damaged->at(1).GetType(), 21u);
    // A surface without rows leaves its pole elements to the loop.
    auto empty = loadDesign(surface(0));
    ASSERT_EQ(empty->size(), 7u);
    EXPECT_EQ(empty->at(1).GetType(), 24u);
    EXPECT_EQ(empty->at(2).GetType(), 21u);
}

TEST(DesignBSplines, LongBoundariesAreWrittenInPiecesAndReadBackWhole)
{
    auto design = loadDesign(surface());
    auto& net = recordAt<CIsffBSplineSurface>(*design, 1);
    net.SetBoundaryVerticesCount(0, 400);
    for (unsigned short i = 0; i < 400; ++i)
        net.SetBoundaryVertex(0, i, i / 400.0, 0.5);
    auto again = loadDesign(savedBytes(*design));
    ASSERT_EQ(again->size(), 3u);
    auto& back = recordAt<CIsffBSplineSurface>(*again, 1);
    ASSERT_EQ(back.GetBoundaryVerticesCount(0), 400);
    double u = 0, v = 0;
    back.GetBoundaryVertex(0, 399, u, v);
    EXPECT_NEAR(u, 399 / 400.0, 1e-9);
    EXPECT_EQ(back.GetPoleAt_UV(0, 1), (HN_VERTEX{10, 11, 12}));
    EXPECT_EQ(savedBytes(*again), savedBytes(*design));
}

// As for a curve, a row of poles still as read goes back in the units the file stored, its vertex
// linkage's fractions left out; a pole set anew is cut toward zero.
TEST(DesignBSplines, SurfacePoleFractionsGoBackToTheStoredUnits)
{
    DgnBytes bytes;
    bytes.controlBlock(true);
    bytes.begin(0x1801).displayHeader().int32(0).words({0x0001, 2, 0, 0, 0xB201, 1, 0, 0, 0}).end();
    bytes.begin(0x1581).displayHeader(0x0800).word(2);
    for (const std::int32_t value : {5, -5, 7, 10, 20, -30})
        bytes.int32(value);
    const auto minusHalf = static_cast<std::uint16_t>(-16384);
    bytes.linkages().words({0x100B, 20905, 6, 0, minusHalf, 16384, minusHalf, 16384, 0, 0, 0, 0});
    auto design = loadDesign(bytes.endOfDesign());
    auto& net = recordAt<CIsffBSplineSurface>(*design, 1);
    const double half = 16384 / 32767.0;
    EXPECT_NEAR(net.GetPoleAt_UV(0, 0).x, 5 - half, 1e-12);
    EXPECT_NEAR(net.GetPoleAt_UV(0, 0).z, 7 - half, 1e-12);
    EXPECT_NEAR(net.GetPoleAt_UV(1, 0).x, 10 + half, 1e-12);

    auto back = loadDesign(savedBytes(*design));
    const auto& saved = recordAt<CIsffBSplineSurface>(*back, 1);
    EXPECT_EQ(saved.GetPoleAt_UV(0, 0), (HN_VERTEX{5, -5, 7}));
    EXPECT_EQ(saved.GetPoleAt_UV(1, 0), (HN_VERTEX{10, 20, -30}));

    net.SetPoleAt_UV(0, 0, {7.5, -7.5, 0.5});
    EXPECT_EQ(recordAt<CIsffBSplineSurface>(*loadDesign(savedBytes(*design)), 1).GetPoleAt_UV(0, 0),
              (HN_VERTEX{7, -7, 0}));
}

TEST(DesignBSplines, ASurfaceMadeRationalAfterReadingIsWrittenWithItsUnitWeights)
{
    DgnBytes bytes;
    bytes.controlBlock(true);
    bytes.begin(0x1801).displayHeader().int32(0).words({0x0001, 2, 0, 0, 0xB201, 1, 0, 0, 0}).end();
    bytes.begin(0x1581).displayHeader().word(2);
    for (const std::int32_t value : {5, -5, 7, 10, 20, -30})
        bytes.int32(value);
    auto design = loadDesign(bytes.end().endOfDesign());
    auto& net = recordAt<CIsffBSplineSurface>(*design, 1);
    constexpr I_dgBSplineSurface::FLAGS kRational = 0x1000;
    net.SetFlags(static_cast<I_dgBSplineSurface::FLAGS>(net.GetFlags() | kRational));
    ASSERT_EQ(net.GetWeightAt_UV(1, 0), 1.0);

    auto back = loadDesign(savedBytes(*design));
    ASSERT_EQ(back->size(), 2u);
    const auto& saved = recordAt<CIsffBSplineSurface>(*back, 1);
    EXPECT_TRUE(saved.GetFlags() & kRational);
    EXPECT_EQ(saved.GetPoleAt_UV(1, 0), (HN_VERTEX{10, 20, -30}));
    EXPECT_EQ(saved.GetWeightAt_UV(0, 0), 1.0);
    EXPECT_EQ(saved.GetWeightAt_UV(1, 0), 1.0);
}

/// The header words of the saved elements after the control block, up to the end of the design.
std::vector<std::uint16_t> headerWords(const Bytes& saved)
{
    std::vector<std::uint16_t> words;
    for (std::size_t at = 1538; at + 4 <= saved.size();) {
        const auto word = static_cast<std::uint16_t>(saved[at] | saved[at + 1] << 8);
        if (word == 0xFFFF)
            break;
        words.push_back(word);
        at += 4 + 2 * std::size_t(saved[at + 2] | saved[at + 3] << 8);
    }
    return words;
}

TEST(DesignBSplines, ASurfacesComponentsAreNeverDeletedWhileACurvesKeepItsBit)
{
    I_dgLibraryImpl::m_bProcessDeleted = true;
    const halvex::ScopeGuard restore([] { I_dgLibraryImpl::m_bProcessDeleted = false; });
    for (const bool isSurface : {true, false}) {
        auto design = loadDesign(isSurface ? surface() : curve());
        design->at(1).SetDeleted(true);
        const std::vector<std::uint16_t> words = headerWords(savedBytes(*design));
        const std::size_t components = isSurface ? 6 : 3;
        ASSERT_EQ(words.size(), 2 + components) << isSurface;
        EXPECT_TRUE(words[0] & CRecHeader::kDeletedBit);
        for (std::size_t i = 1; i <= components; ++i) {
            EXPECT_TRUE(words[i] & CRecHeader::kComplexBit) << isSurface << i;
            EXPECT_EQ((words[i] & CRecHeader::kDeletedBit) != 0, !isSurface) << i;
        }
    }
}

} // namespace
