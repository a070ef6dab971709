/*
 * Checks arcs, ellipses, cones and solids against element bytes written out field by field. A
 * design is built, loaded and read through the getters, and in most cases saved again and compared
 * with the input, so that data without a getter is covered too. Stored angles are whole numbers of
 * 1/360000 degree, while the getters and setters work in radians. Some cases then change a record
 * to see how its fields are packed.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Solid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using test::DgnBytes;
using test::expectSameElements;
using test::loadDesign;
using test::recordAt;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kPi = std::numbers::pi;

TEST(DesignArcs, ReadsArcsAndEllipsesWithTheirOwnLayouts)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // 64800000 / 360000 is a start of 180 degrees. The sweep has its top bit set as a sign and
    // 36000000 / 360000 = 100 as its size, hence -100 degrees.
    bytes.begin(0x1001).displayHeader().int32(64800000).int32(
        static_cast<std::int32_t>(0x80000000u | 36000000));
    bytes.dfloat(100).dfloat(0.5).int32(0).dfloat(1).dfloat(-2).end();
    // An ellipse has its axes first and no start or sweep; the angle stored here is its rotation.
    bytes.begin(0x0F01).displayHeader().dfloat(100).dfloat(100).int32(90 * 360000).dfloat(0).dfloat(1).end();
    bytes.endOfDesign();
    auto design = loadDesign(bytes);

    auto& arc = recordAt<CIsffArc>(*design, 1);
    EXPECT_DOUBLE_EQ(arc.GetStartAngle(), kPi);
    EXPECT_NEAR(arc.GetSweepAngle(), -100 * kPi / 180, 1e-12);
    EXPECT_EQ(arc.GetRadiusMajor(), 100);
    EXPECT_EQ(arc.GetRadiusMinor(), 0.5);
    EXPECT_EQ(arc.GetCenter(), (HN_VERTEX{1, -2, 0}));
    // The angle is measured from the major axis and not from the start angle of 180 degrees: the
    // minor radius 0.5 is added to the centre's y, -2 + 0.5 = -1.5.
    const HN_VERTEX end = arc.GetPointByAngle(kPi / 2);
    EXPECT_NEAR(end.x, 1, 1e-12);
    EXPECT_NEAR(end.y, -1.5, 1e-12);

    auto& ellipse = recordAt<CIsffArc>(*design, 2);
    EXPECT_EQ(ellipse.GetStartAngle(), 0);
    EXPECT_EQ(ellipse.GetCenter(), (HN_VERTEX{0, 1, 0}));
    // The major radius of 100 now points along y, so the point is 100 above the centre (0, 1).
    const HN_VERTEX turned = ellipse.GetPointByAngle(0); // rotated a quarter turn
    EXPECT_NEAR(turned.x, 0, 1e-9);
    EXPECT_NEAR(turned.y, 101, 1e-9);
    expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignArcs, WordsAfterTheCentreAndAnIndexIntoTheBodyComeBack)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // Without linkages, the index to attributes points at the axes.
    bytes.begin(0x1007).displayHeader().int32(0).int32(90 * 360000).linkages().dfloat(100).dfloat(0.5);
    // The three words after the centre belong to no field of the arc, yet the save has to repeat
    // them.
    bytes.int32(0).dfloat(1).dfloat(-2).words({1, 2, 3}).endOfDesign();
    auto design = loadDesign(bytes);
    EXPECT_EQ(recordAt<CIsffArc>(*design, 1).GetCenter(), (HN_VERTEX{1, -2, 0}));
    expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignArcs, SweepsAreSignAndMagnitude)
{
    CIsffArc arc(KaDgElement::kArc);
    arc.SetSweepAngle(-kPi / 2);
    // 90 degrees is 90 * 360000 = 32400000 units, and the top bit carries the minus sign.
    EXPECT_EQ(arc.storedSweep(), 0x80000000u | 32400000u);
    arc.SetStartAngle(kPi);
    EXPECT_EQ(arc.storedStart(), 64800000);
    // 1e-9 radians is about 0.02 of a unit, so the stored sweep becomes 0.
    arc.SetSweepAngle(1e-9);
    EXPECT_EQ(arc.GetSweepAngle(), 0);
    // About 1.03 units, stored as 1. One unit is only about 4.8e-8 radians, and such a tiny sweep
    // is read back as 1e-7, so the value read is larger than the one set.
    arc.SetSweepAngle(5e-8);
    EXPECT_EQ(arc.storedSweep(), 1u);
    EXPECT_EQ(arc.GetSweepAngle(), 1e-7);

    // A stored minus zero is a sweep of plain zero, and goes back as stored.
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x1001).displayHeader().int32(0).int32(static_cast<std::int32_t>(0x80000000u));
    bytes.dfloat(1).dfloat(1).int32(0).dfloat(0).dfloat(0).end().endOfDesign();
    auto design = loadDesign(bytes);
    const double sweep = recordAt<CIsffArc>(*design, 1).GetSweepAngle();
    EXPECT_EQ(sweep, 0);
    // Minus zero compares equal to zero, so the check above would accept it; only the sign bit
    // tells them apart.
    EXPECT_FALSE(std::signbit(sweep));
    expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignArcs, AVertexLinkageRaisesTheCentreOnceOnly)
{
    DgnBytes bytes;
    bytes.controlBlock(true);
    bytes.begin(0x0F01).displayHeader(0x0800).dfloat(1).dfloat(1);
    bytes.int32(2147483647).int32(0).int32(0).int32(0).dfloat(1).dfloat(0).dfloat(-2);
    bytes.linkages().words({0x1007, 20905, 3, 0, 0, 0, 32767, 0}).endOfDesign();
    auto design = loadDesign(bytes);
    // The stored z is -2 and the linkage lifts it by 1. Applying it twice would give 0, and saving
    // the lifted value would break the comparison below, so the save has to write -2 again.
    EXPECT_EQ(recordAt<CIsffArc>(*design, 1).GetCenter(), (HN_VERTEX{1, 0, -1}));
    expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignSolids, ConesKeepTheirFlagsAndCircles)
{
    DgnBytes bytes;
    bytes.controlBlock(true);
    // The flag word holds the cone type in its low bits and the surface flag in its top bit:
    // 0x8002 is type 2 with the flag on.
    bytes.begin(0x1701).displayHeader(0x0800).word(0x8002).int32(2147483647).int32(0).int32(0).int32(0);
    bytes.dfloat(1).dfloat(-2).dfloat(0).dfloat(100).dfloat(0).dfloat(0).dfloat(100).dfloat(0.5);
    bytes.words({7, 8}).linkages().words({0x1003, 1234, 0xAAAA, 0xBBBB}).end(); // words before the linkages
    bytes.endOfDesign();
    auto design = loadDesign(bytes);
    auto& cone = recordAt<CIsffCone3D>(*design, 1);
    EXPECT_EQ(cone.getConeType(), 2u);
    EXPECT_TRUE(cone.getIsSurfaceFlag());
    EXPECT_EQ(cone.GetCenter_1(), (HN_VERTEX{1, -2, 0}));
    EXPECT_EQ(cone.GetRadius_1(), 100);
    EXPECT_EQ(cone.GetCenter_2(), (HN_VERTEX{0, 0, 100}));
    EXPECT_EQ(cone.GetRadius_2(), 0.5);
    expectSameElements(savedBytes(*design), bytes);

    // Type and surface flag share one word, so changing one must leave the other's bits alone.
    cone.setConeType(static_cast<KaDgCone::ConeType>(5));
    EXPECT_EQ(cone.coneFlags(), 0x8005);
    cone.setIsSurfaceFlag(false);
    EXPECT_EQ(cone.coneFlags(), 0x0005);
}

TEST(DesignSolids, ASolidOwnsItsCountOfElements)
{
    DgnBytes bytes;
    bytes.controlBlock(true).begin(0x1301).displayHeader().words({0, 4, 0x0201}).end();
    // One line more than the count of 4: the fifth stays beside the solid, which makes three
    // top-level records with the file header.
    for (int i = 0; i < 5; ++i)
        bytes.line(0x81, {i, i, i, i + 1, i + 1, i + 1});
    bytes.endOfDesign();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 3u);
    auto& solid = recordAt<CIsffSurface3D>(*design, 1);
    EXPECT_EQ(solid.GetCount(), 4u);
    // The word 0x0201 packs both values: the low byte 1 is the surface type and the high byte 2
    // the number of boundary elements.
    EXPECT_EQ(solid.GetSurfaceType(), 1);
    EXPECT_EQ(solid.GetBoundaryElementsCount(), 2);
    // The count has a single byte, so 300 wraps to 300 - 256 = 44.
    solid.SetBoundaryElementsCount(300);
    EXPECT_EQ(solid.GetBoundaryElementsCount(), 44);

    auto again = loadDesign(savedBytes(*design));
    ASSERT_EQ(again->size(), 3u);
    EXPECT_EQ(recordAt<CIsffSurface3D>(*again, 1).GetCount(), 4u);
    EXPECT_TRUE(recordAt<CIsffSurface3D>(*again, 1).getAttribData()->empty());
}

} // namespace
