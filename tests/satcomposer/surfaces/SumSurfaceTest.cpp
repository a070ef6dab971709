/*
 * Sum, cylinder and sub surfaces are read from hand-written records, written back at several
 * versions and turned into NURBS form where they have one. The shared strings hold two lines and
 * an approximation block of level "none", from which the tests assemble records for `spline` and
 * `readDef`. What is written is compared token by token, so the indices 3 and 4 used below stand
 * for the subtype's name and the version after it. The records for 21500 also feed the table that
 * takes every subtype through all versions.
 */
#include "SubtypeTable.h"
#include "SurfaceStreams.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SumSurfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {
namespace {

// Ranges, closure forms, singularities and six empty discontinuity lists. The trailing blank lets
// the closing flag of the 21500 records follow directly.
constexpr const char* kNoneBlock = "none F 0 F 1 F 0 F 1 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 ";
// Two unbounded lines through the origin, along x and along y.
constexpr const char* kLines = "straight 0 0 0 1 0 0 I I straight 0 0 0 0 1 0 I I ";
// A sum, a cylinder and a sub surface as written from 21500.
const std::string kSum21500 = std::string("sum_spl_sur 20900 ") + kLines + "0 0 0 " + kNoneBlock + "T";
const std::string kCylinder21500 =
    std::string("cyl_spl_sur 21201 straight 0 0 0 1 0 0 I I 0 0 2 1 1 1 ") + kNoneBlock + "F";
// Bounds and then a whole surface: there is no approximation block here, which matters for the
// version test below.
const std::string kSub21500 = "sub_spl_sur 21500 F 0 F 1 F 0 F 2 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I";

TEST(SumSurfaces, HandWrittenRecordsComeBackTokenForToken)
{
    const std::string lines = kLines, none = kNoneBlock;
    // The forms grow with the version: bounds alone at 250, discontinuity lists at 400, the level
    // at 700, the long name with its own version at 21200 and a closing flag at 21500. The 400 row
    // has one value, 0.5, in its first list, so an ignored list would show.
    expectRoundTrips({
        {250, spline("sumsur " + lines + "0 0 0 F 0 F 1 F 0 F 1")},
        {400, spline("sumsur " + lines + "1 2 3 F 0 F 1 F 0 F 1 1 0.5 0 0 0 0 0")},
        {700, spline("sumsur " + lines + "0 0 0 " + none)},
        {21200, spline("sum_spl_sur 20900 " + lines + "0 0 0 " + none)},
        {21500, spline(kSum21500)},
        {20800, spline("cylsur straight 0 0 0 1 0 0 I I 0 0 2 1 1 1 " + none)},
        {21500, spline(kCylinder21500)},
        {700, spline("subsur F 0 F 1 F 0 F 2 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I")},
        {21500, spline(kSub21500)},
    });
}

TEST(SumSurfaces, AnOldCylinderIsWrittenAsASumOfItsLine)
{
    ACIS::File file;
    const auto cylinder = readDef(
        file, spline("cyl_spl_sur 21201 straight 0 0 0 1 0 0 I I 0 0 2 1 1 1 " + std::string(kNoneBlock)),
        21200);
    const std::string old = writeDef(*cylinder, 700);
    // The cylinder's vector 0 0 2 becomes the direction of a second line starting at 1 1 1, and 1
    // 1 1 is repeated as the sum's point.
    EXPECT_EQ(tokens(old), tokens(spline("sumsur straight 0 0 0 1 0 0 I I straight 1 1 1 0 0 2 I I 1 1 1 " +
                                         std::string(kNoneBlock))));
    const auto again = readDef(file, old, 700);
    const auto* subtype = static_cast<const ACIS::SplineDef&>(*again).subtype();
    // Compares the exact dynamic type, so a class derived from `Sum_spl_sur` would not pass.
    EXPECT_EQ(typeid(*subtype), typeid(ACIS::Sum_spl_sur));
}

TEST(SumSurfaces, NamesAreKnownWhateverTheirCase)
{
    ACIS::File file;
    const auto sum = readDef(file, spline("SUMSUR " + std::string(kLines) + "0 0 0 " + kNoneBlock), 700);
    // The name written is the class's own spelling, not the one that was read.
    EXPECT_EQ(tokens(writeDef(*sum, 700))[3], "sumsur");
}

TEST(SumSurfaces, OnlyASubSurfaceKeepsTheVersionItWasReadWith)
{
    // Reading the common block gives a subtype its class's version back; a sub surface reads no such block.
    const std::string none = kNoneBlock;
    // The text read and the version expected at token 4 of what is written. The versions read
    // differ from the class versions, so that a reset shows: 21500 becomes 20900 and 21800 becomes
    // 21201, while 22300 stays.
    const std::pair<std::string, std::string> cases[] = {
        {"sum_spl_sur 21500 " + std::string(kLines) + "0 0 0 " + none + "T", "20900"},
        {"cyl_spl_sur 21800 straight 0 0 0 1 0 0 I I 0 0 2 1 1 1 " + none + "F", "21201"},
        {"sub_spl_sur 22300 F 0 F 1 F 0 F 2 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I", "22300"},
    };
    for (const auto& [read, written] : cases) {
        SCOPED_TRACE(read);
        ACIS::File file;
        const auto definition = readDef(file, spline(read), 21500);
        EXPECT_EQ(tokens(writeDef(*definition, 21500))[4], written);
    }
}

TEST(SumSurfaces, ASubSurfaceHasItsProgenitorsWholeNurbsForm)
{
    ACIS::File file;
    const auto overPlane =
        readDef(file, spline("subsur F 0 F 1 F 0 F 2 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I"), 700);
    KaGeNurbSurface nurbs;
    // The progenitor is a plane, which gives no NURBS form here, so the sub surface has none to
    // pass on.
    EXPECT_FALSE(overPlane->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
    const auto overSpline =
        readDef(file,
                spline("subsur F 0 F 0.5 F 0 F 0.5 spline forward { exactsur full nubs 1 1 open open none "
                       "none 2 2 0 1 1 1 "
                       "0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I"),
                700);
    ASSERT_TRUE(overSpline->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
    // The sub surface is bounded to 0 to 0.5 both ways, yet (1, 1) evaluates to the far corner of
    // the patch, so the form is not cut to those bounds.
    EXPECT_TRUE(nurbs.evalPoint({1, 1}).isEqualTo({1, 1, 0}));
}

TEST(SumSurfaces, ALineAndACircleMakeACylinder)
{
    ACIS::File file;
    // A line along z and a circle of radius 2 about it. The block bounds u to 0 to 3, which cuts
    // the unbounded line; v is left open, and the circle closes on itself.
    const auto sum =
        readDef(file,
                spline("sumsur straight 0 0 0 0 0 1 I I ellipse 0 0 0 0 0 1 2 0 0 1 I I 0 0 0 none "
                       "F 0 F 3 I I OPEN PERIODIC NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0"),
                700);
    KaGeNurbSurface nurbs;
    ASSERT_TRUE(sum->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
    KaGeInterval u, v;
    nurbs.getEnvelope(u, v);
    EXPECT_EQ(u.lowerBound(), 0);
    EXPECT_EQ(u.upperBound(), 3);
    // The samples fall between knots as well as on them, where a circle with wrong weights would
    // leave the radius. Height is linear in u: i = 1 gives 3 * 1 / 4 = 0.75. The angle is left
    // unchecked, so the test does not depend on how v runs round the circle.
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 8; ++j) {
            const KaGePoint3d p =
                nurbs.evalPoint({u.lowerBound() + u.length() * i / 4, v.lowerBound() + v.length() * j / 8});
            EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9);
            EXPECT_NEAR(p.z, 3.0 * i / 4, 1e-9);
        }
    }
    // Two lines have no NURBS form.
    const auto lines = readDef(file, spline("sumsur " + std::string(kLines) + "0 0 0 " + kNoneBlock), 700);
    EXPECT_FALSE(lines->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
}

TEST(SumSurfaces, SettingCurvesTwiceIsRefused)
{
    ACIS::File file;
    auto& sum = *new ACIS::Sum_spl_sur(&file); // the File owns its subtypes
    sum.set(new ACIS::StraightDef(&file, {0, 0, 0}, {1, 0, 0}),
            new ACIS::StraightDef(&file, {0, 0, 0}, {0, 1, 0}), {0, 0, 0});
    try {
        // Refused because curves are already set, even though the new ones are null. The code is
        // eInvalidData, unlike the eInternalError of a second `SetSubType` on a definition.
        sum.set(nullptr, nullptr, {0, 0, 0});
        FAIL();
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInvalidData);
    }
}

} // namespace

/// The sum surface, the cylinder it makes of a line and the sub surface; the rotation and the exact
/// surface join them from their own tests.
std::vector<VersionCase> sumSubtypeRecords()
{
    // The cylinder needs no renamed versions although old ones write it as a sum: the sum read
    // back writes the same text again.
    return {
        {"sum", 21500, spline(kSum21500)},
        {"cylinder", 21500, spline(kCylinder21500)},
        {"sub", 21500, spline(kSub21500)},
    };
}

} // namespace test
