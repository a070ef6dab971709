/*
 * Builds small designs as raw bytes, reads each one back and checks the geometry, symbology and
 * flags of the elements that come out. The first argument of design() chooses 2D (false) or 3D
 * (true), and its callback appends the elements. read() converts the bytes, after which
 * element<T>(i) fetches the element at position i in file order; a second read() in the same test
 * starts the positions over at 0.
 */
#include "tests/isffbridge/convert/ConvertFixture.h"

#include <cmath>
#include <numbers>

namespace test {
namespace {

using ElementsTest = ConvertFixture;

constexpr double kPi = std::numbers::pi;
// Angles are stored as integers with 360000 units to the degree, so a quarter turn is 32400000,
// which fits a signed 32-bit integer.
constexpr std::int32_t kQuarterTurn = 90 * 360000;

TEST_F(ElementsTest, LineTakesLevelSymbologyAndPoints)
{
    // Symbology 0x1A2B splits into colour 0x1A in the high byte and 0x2B = 5 * 8 + 3 in the low
    // one: weight 5, style 3. Stored level 0 comes out as 64, while 63 stays 63.
    read(design(false, [](DgnBytes& bytes) {
        bytes.line(0, {1, 2, 10, 20}, 0x1A2B).line(63, {0, 0, 1, 1});
    }));
    const auto line = element<KaDgLine2d>(0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getStartPoint(), KaGePoint2d(1, 2));
    EXPECT_EQ(line->getEndPoint(), KaGePoint2d(10, 20));
    EXPECT_EQ(line->getLevelEntryId(), 64u);
    EXPECT_EQ(line->getColorIndex(), 0x1Au);
    EXPECT_EQ(line->getLineWeight(), 5u);
    EXPECT_EQ(line->getLineStyleEntryId(), 3);
    EXPECT_EQ(element<KaDgLine2d>(1)->getLevelEntryId(), 63u);

    read(design(true, [](DgnBytes& bytes) { bytes.line(1, {1, 2, 3, -4, -5, -6}); }));
    const auto line3d = element<KaDgLine3d>(0);
    ASSERT_TRUE(line3d);
    EXPECT_EQ(line3d->getStartPoint(), KaGePoint3d(1, 2, 3));
    EXPECT_EQ(line3d->getEndPoint(), KaGePoint3d(-4, -5, -6));
}

TEST_F(ElementsTest, VertexElementsKeepTheirClassAndVertices)
{
    read(design(false, [](DgnBytes& bytes) {
        bytes.lineString(4, 1, 3, {0, 0, 10, 0, 10, 10});
        // A closed shape repeats its first point, and the repeated one is counted: four vertices
        // for a triangle.
        bytes.lineString(6, 1, 4, {0, 0, 10, 0, 10, 10, 0, 0});
        bytes.lineString(11, 1, 2, {5, 5, 6, 6});
    }));
    const auto string = element<KaDgLineString2d>(0);
    const auto shape = element<KaDgShape2d>(1);
    const auto curve = element<KaDgCurve2d>(2);
    ASSERT_TRUE(string && shape && curve);
    EXPECT_EQ(string->getVerticesCount(), 3u);
    EXPECT_EQ(string->getVertexAt(2), KaGePoint2d(10, 10));
    EXPECT_EQ(shape->getVerticesCount(), 4u);
    EXPECT_EQ(curve->getVertexAt(1), KaGePoint2d(6, 6));

    read(design(true, [](DgnBytes& bytes) { bytes.lineString(4, 1, 2, {0, 0, 1, 10, 0, 2}); }));
    const auto string3d = element<KaDgLineString3d>(0);
    ASSERT_TRUE(string3d);
    EXPECT_EQ(string3d->getVertexAt(1), KaGePoint3d(10, 0, 2));
}

// The sweep is taken unsigned because its top bit is a sign flag over a plain magnitude, not two's
// complement; the cast hands the same 32 bits on unchanged.
DgnBytes arc2d(std::int32_t start, std::uint32_t sweep, std::int32_t rotation)
{
    return ConvertFixture::design(false, [&](DgnBytes& bytes) {
        bytes.begin(0x1001).displayHeader().int32(start).int32(static_cast<std::int32_t>(sweep));
        bytes.dfloat(100).dfloat(0.5).int32(rotation).dfloat(1).dfloat(-2).end();
    });
}

TEST_F(ElementsTest, ArcAnglesAndAxes)
{
    constexpr std::uint32_t kNegative = 0x80000000;
    // Magnitudes 1 and 2 would convert to about 4.8e-8 and 9.7e-8 radians but come out as 1e-7,
    // with the sign kept; 0 stays 0, and 3 (about 1.45e-7) is converted plainly.
    const struct {
        std::uint32_t sweep;
        double radians;
    } cases[] = {
        {0, 0},
        {1, 1e-7},
        {2, 1e-7},
        {kNegative | 1, -1e-7},
        {3, 3.0 / 360000 * kPi / 180},
        {kQuarterTurn, kPi / 2},
        {kNegative | kQuarterTurn, -kPi / 2},
    };
    for (const auto& c : cases) {
        read(arc2d(kQuarterTurn, c.sweep, kQuarterTurn));
        const auto arc = element<KaDgArc2d>(0);
        ASSERT_TRUE(arc) << c.sweep;
        EXPECT_NEAR(arc->getSweepAngle(), c.radians, 1e-15) << c.sweep;
        EXPECT_NEAR(arc->getStartAngle(), kPi / 2, 1e-12);
        EXPECT_NEAR(arc->getRotationAngle(), kPi / 2, 1e-12);
        EXPECT_EQ(arc->getPrimaryAxis(), 100);
        EXPECT_EQ(arc->getSecondaryAxis(), 0.5);
        EXPECT_EQ(arc->getOrigin(), KaGePoint2d(1, -2));
    }
}

TEST_F(ElementsTest, EllipseInThreeDimensionsTakesItsQuaternion)
{
    // A rotation by a half turn about z: the trace is -1, so the quaternion comes from its z part.
    constexpr std::int32_t kOne = 2147483647;
    read(design(true, [](DgnBytes& bytes) {
        bytes.begin(0x0F01).displayHeader().dfloat(100).dfloat(0.5);
        bytes.int32(0).int32(0).int32(0).int32(kOne);
        bytes.dfloat(1).dfloat(-2).dfloat(0.5).end();
    }));
    const auto ellipse = element<KaDgEllipse3d>(0);
    ASSERT_TRUE(ellipse);
    const KaGeQuaternion rotation = ellipse->getRotation();
    // The sign is left open, since a quaternion and its negative describe the same rotation.
    EXPECT_NEAR(std::abs(rotation.z), 1, 1e-9);
    EXPECT_NEAR(rotation.w, 0, 1e-9);
    EXPECT_EQ(ellipse->getOrigin(), KaGePoint3d(1, -2, 0.5));
    EXPECT_EQ(ellipse->getPrimaryAxis(), 100);
}

TEST_F(ElementsTest, PropertiesSetClassAndFlags)
{
    // Rule 6 shares one word with the flags, 0x9006 in all, and comes out as element class 2. The
    // non-planar flag is not set in that word and has to read false.
    constexpr std::uint16_t kConstructionRule = 6, kHole = 0x8000, kViewIndependent = 0x1000;
    read(design(false, [](DgnBytes& bytes) {
        bytes.begin(0x0301).displayHeader(kConstructionRule | kHole | kViewIndependent, 0, 7);
        bytes.int32(0).int32(0).int32(1).int32(1).end();
    }));
    const auto line = element<KaDgLine2d>(0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getElementClass(), 2u);
    EXPECT_TRUE(line->getHoleFlag());
    EXPECT_TRUE(line->getViewIndependentFlag());
    EXPECT_FALSE(line->getNonPlanarFlag());
    EXPECT_EQ(line->getGraphicsGroup(), 7u);
}

} // namespace
} // namespace test
