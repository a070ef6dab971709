/*
 * Checks rolling-ball and related blend surfaces by reading a text record into a definition,
 * writing it at one or more versions and comparing tokens, or by asking its supports to project
 * points. The records are joined from shared pieces that describe one corner, a floor and a wall
 * with a ball of radius 1 along y, so expected points can be worked out by hand. Helpers wrap the
 * pieces in the older or the longer record form. The last function supplies a table of blend
 * records, each with the errors expected at versions that refuse it.
 */
#include "SubtypeTable.h"
#include "satcomposer/surfaces/BlendFamily.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <gtest/gtest.h>

#include <limits>

namespace test {
namespace {

// A flat unit patch as the stored approximation, at 700 and later.
constexpr const char* kFull = "full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
                              "0 0 0 1 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 ";
// The floor z = 0 and the wall x = 0, as supports before and from 21200.
constexpr const char* kFloor =
    "@11 blendsupsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 ";
// The first triple after "plane" is a point and the second the normal, here along x. The number
// after "@" is the length of the name that follows, so it must change with the name: 11 for
// blendsupsur, 19 and 21 for the longer names below.
constexpr const char* kWall =
    "@11 blendsupsur plane 0 0 0 1 0 0 0 1 0 forward_v I I I I null_curve nullbs 0 0 0 ";
constexpr const char* kFloorLong =
    "@21 blend_support_surface plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve "
    "nullbs 0 0 0 nullbs 0 nullbs ";
// Besides the plane x = 0 this support carries a line through (0, 0, 1) along y, where the ball
// touches the wall. The projection test depends on it, because this support projects onto the line
// and not onto the plane.
constexpr const char* kWallLong =
    "@19 blend_support_curve plane 0 0 0 1 0 0 0 1 0 forward_v I I I I straight 0 0 1 0 "
    "1 0 I I nullbs 1 2 3 nullbs 1 1 2 3 4 5 nubs 1 open 2 0 1 1 1 0 0 1 0 True ";
// The spine of a ball of radius 1 rolling in the corner between them, along y.
constexpr const char* kSpine = "straight 1 0 1 0 1 0 F 0 F 2 1 -1 ";
constexpr const char* kIntervals = "F 0 F 1 F 0 F 2 1 0.125 0.25 1 ";

// A rolling-ball record at 700 with the radius functions and cross section given.
std::string rollingBall(const std::string& radii)
{
    // The pieces are joined with nothing between them, so the radii text must end with a space or
    // its last word runs into the first interval.
    return spline(std::string("rbblnsur ") + kFloor + kWall + kSpine + radii + kIntervals + kFull);
}

// A blend record at 22300 with the fields around the body given.
std::string longBlend(const std::string& name, const std::string& leading, const std::string& trailing,
                      const std::string& radii = "single_radius two_ends 7 uncalibrated 1 1 1 2 circular ")
{
    // The leading text goes between the name and the first support, the trailing text after
    // everything else. A leading text that is not empty must end with a space. In this form the
    // radius function name is followed by a number, as in "two_ends 7 uncalibrated", which the
    // record at 700 does not have.
    return spline(name + " " + leading + kFloorLong + kWallLong + kSpine + radii + kIntervals + kFull +
                  "T 4 5 6 " + trailing);
}

const ACIS::Spl_sur& subtypeOf(const ACIS::SurfaceDef& definition)
{
    // Both casts are unchecked and the pointer is dereferenced, so the definition must be a spline
    // that has a subtype. The reference is used only while the definition is alive.
    return *static_cast<const ACIS::Spl_sur*>(static_cast<const ACIS::SplineDef&>(definition).subtype());
}

TEST(BlendSurfaces, NewerBlendsAreExactSurfacesInOlderVersions)
{
    ACIS::File file;
    const auto g2 = readDef(file, longBlend("g2_blend_spl_sur 21700", "0.5 0.25 ", ""), 22300);
    // 21199 is the last version before the supports change form at 21200. The blend is reduced to
    // its stored patch, and both ranges come out as 0 to 1, like the patch's knots, although the
    // record's second interval runs to 2.
    const std::string old = writeDef(*g2, 21199);
    EXPECT_EQ(tokens(old), tokens(spline(std::string("exactsur ") + kFull + "F 0 F 1 F 0 F 1")));
    const auto back = readDef(file, old, 21199);
    // Reading the reduced text gives a plain exact surface, so the blend's supports and radii do
    // not come back from such a file.
    EXPECT_NE(dynamic_cast<const ACIS::Exact_spl_sur*>(&subtypeOf(*back)), nullptr);

    // Below 20800 an edge offset cannot be written: the surface-surface blend is an exact surface there,
    // and nothing of its own form is left behind it.
    const auto edge = readDef(file,
                              spline(std::string("srfsrfblndsur ") + kFloor + kWall + kSpine +
                                     "single_radius edge_offset uncalibrated 1 1 2 circular " + kIntervals +
                                     kFull + "straight 0 0 0 1 0 0 I I convex rb_envelope"),
                              700);
    EXPECT_EQ(tokens(writeDef(*edge, 700)),
              tokens(spline(std::string("exactsur ") + kFull + "F 0 F 1 F 0 F 1")));
    // The first three tokens are "spline", "forward" and "{", so index 3 is the subtype name. At
    // 20800 the edge offset can be written and the blend keeps its own form.
    EXPECT_EQ(tokens(writeDef(*edge, 20800))[3], "srfsrfblndsur");
}

TEST(BlendSurfaces, ValuesThatCrossVersionsKeepTheirMeaning)
{
    ACIS::File file;
    // A closed section read below 500 stays closed in the common block of a later version.
    const std::string unmarked =
        "11 blendsupsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 ";
    // At 400 the name length has no "@", and closure is a pair of numbers after the third
    // interval. The pair 1 0 here means closed in u and open in v, which version 700 writes as
    // CLOSED OPEN.
    const auto old = readDef(file,
                             spline("rbblnsur " + unmarked + unmarked + kSpine +
                                    "no_radius F 0 F 1 F 0 F 1 F 0 F 2 1 0 I I 0 0 0 0"),
                             400);
    const auto& blend = static_cast<const ACIS::Blend_spl_sur&>(subtypeOf(*old));
    EXPECT_EQ(blend.uClosed(), 1);
    EXPECT_EQ(blend.uClosure().value(), 1);
    EXPECT_NE(writeDef(*old, 700).find("CLOSED OPEN"), std::string::npos);

    // Written at 400 with open intervals, the curve interval and the v range take the curve's.
    const auto open =
        readDef(file,
                spline(std::string("rbblnsur ") + kFloor + kWall + kSpine +
                       "one_radius var_radius uncalibrated 1 1 rnd_chamfer no_radius I I I I 0 0 0 0 "
                       "none F 0 F 1 I I OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0"),
                700);
    const std::vector<std::string> at400 = tokens(writeDef(*open, 400));
    // The names one_radius and rnd_chamfer are accepted on reading but written as single_radius
    // and rounded_chamfer. Both F 0 F 2 intervals, around the closure pair 0 0, come from the
    // spine, since the record left them open.
    const std::vector<std::string> expected = tokens(
        std::string("single_radius var_radius uncalibrated 1 1 rounded_chamfer no_radius F 0 F 1 F 0 F 1 "
                    "F 0 F 2 0 0 F 0 F 2"));
    // The search looks for the expected tokens as one unbroken run, so the supports and spine
    // before them need not be spelled out.
    EXPECT_NE(std::search(at400.begin(), at400.end(), expected.begin(), expected.end()), at400.end())
        << writeDef(*open, 400);
    // The definition itself reports the spine's bound too, not only the written text.
    EXPECT_EQ(static_cast<const ACIS::Blend_spl_sur&>(subtypeOf(*open)).curveInterval().upperBound(), 2);

    // A curve open at an end has no range to give: the intervals stay open rather than take its
    // infinite ends as bounds.
    const auto endless = readDef(file,
                                 spline(std::string("rbblnsur ") + kFloor + kWall +
                                        "straight 1 0 1 0 1 0 I I 1 -1 no_radius I I I I 0 0 0 0 "
                                        "none F 0 F 1 I I OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0"),
                                 700);
    const std::vector<std::string> endless400 = tokens(writeDef(*endless, 400));
    // This is the same layout as above with an endless spine: the two places around the closure
    // pair 0 0 that held F 0 F 2 now hold I I.
    const std::vector<std::string> stillOpen = tokens("no_radius F 0 F 1 F 0 F 1 I I 0 0 I I 0 0 0 0");
    EXPECT_NE(std::search(endless400.begin(), endless400.end(), stillOpen.begin(), stillOpen.end()),
              endless400.end())
        << writeDef(*endless, 400);
}

TEST(BlendSurfaces, DamageAndUnknownNamesAreRefused)
{
    struct Case {
        const char* label;
        std::string text;
        ACIS::SCError code;
    };
    // Support names are matched by exact case, unlike the curve and radius names at the end of
    // this test.
    const std::string floorCaps =
        "@11 BLENDSUPSUR plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 ";
    const Case cases[] = {
        {"support name in capitals",
         spline("rbblnsur " + floorCaps + kWall + kSpine + "no_radius " + kIntervals + kFull),
         ACIS::eInternalError},
        {"unknown radius", rollingBall("single_radius bogus uncalibrated 1 1 circular "),
         ACIS::eInternalError},
        {"chamfer form", rollingBall("single_radius var_radius uncalibrated 1 1 chamfer "),
         ACIS::eInvalidData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a new file, so a read that stopped halfway leaves nothing behind for the
        // next one.
        ACIS::File file;
        try {
            readDef(file, c.text, 700);
            // Reached only if the read did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE();
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, c.code);
        }
    }
    // A G2 continuous cross section reads with no further data, and is written in no version.
    ACIS::File file;
    const auto g2 =
        readDef(file, rollingBall("single_radius var_radius uncalibrated 1 1 g2_continuous "), 700);
    // This blend does not fall back to an exact surface in older versions, as the newer blends do;
    // the write throws at each version tried.
    for (const std::int64_t version : kEveryVersion) {
        SCOPED_TRACE(version);
        try {
            writeDef(*g2, version);
            ADD_FAILURE();
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, ACIS::eInvalidData);
        }
    }
    // Curve and radius names match in any case.
    const auto mixed =
        readDef(file, rollingBall("single_radius TWO_ENDS uncalibrated 1 1 1 2 Circular "), 700);
    // The name is written in lower case, so the spelling TWO_ENDS is not kept.
    EXPECT_NE(writeDef(*mixed, 700).find("two_ends"), std::string::npos);
}

TEST(BlendSurfaces, SupportsProjectByTheirKind)
{
    ACIS::File file;
    const auto blend = readDef(file, longBlend("rb_blend_spl_sur 20900", "", ""), 22300);
    const auto& rb = static_cast<const ACIS::Blend_spl_sur&>(subtypeOf(*blend));
    // Both supports report a positive 1, although the two numbers after the spine are 1 and -1.
    EXPECT_EQ(rb.firstSupport()->supportRadius(), 1);
    EXPECT_EQ(rb.secondSupport()->supportRadius(), 1);
    KaGePoint3d onFloor, onLine;
    // The floor support has a null curve and projects onto its plane, so (2, 3, 4) drops to (2, 3,
    // 0).
    ASSERT_TRUE(rb.firstSupport()->Project({2, 3, 4}, 0, onFloor));
    EXPECT_TRUE(onFloor.isEqualTo({2, 3, 0}));
    // The nearest point on the line x = 0, z = 1 is (0, 3, 1); projecting onto the wall plane
    // would have given (0, 3, 4).
    ASSERT_TRUE(rb.secondSupport()->Project({2, 3, 4}, 0, onLine));
    EXPECT_TRUE(onLine.isEqualTo({0, 3, 1})) << onLine.x << " " << onLine.y << " " << onLine.z;

    const auto sss =
        readDef(file,
                longBlend("sss_blend_spl_sur 21200", "",
                          "@25 blend_support_point_curve null_surface null_curve nullbs 0 0 0 nullbs 0 "
                          "nullbs "),
                22300);
    const auto* third = static_cast<const ACIS::Sss_blend_spl_sur&>(subtypeOf(*sss)).thirdSupport();
    // The value 7 7 7 marks the result, so that a failed projection can be shown to leave it as it
    // was.
    KaGePoint3d untouched{7, 7, 7};
    // With neither a surface nor a curve there is nothing to project onto, so the answer is false
    // and the radius is 0.
    EXPECT_FALSE(third->Project({1, 1, 1}, 0, untouched));
    EXPECT_TRUE(untouched.isEqualTo({7, 7, 7}));
    EXPECT_EQ(third->supportRadius(), 0);

    // On a spline surface, a support projects through its NURBS form, and without one it cannot.
    const auto onSplines =
        readDef(file,
                spline(std::string("rbblnsur @11 blendsupsur ") +
                       spline(std::string("exactsur ") + kFull + "F 0 F 1 F 0 F 1") +
                       " null_curve nullbs 0 0 0 @11 blendsupsur " + spline("vertexblendsur 0 9 0.001") +
                       " null_curve nullbs 0 0 0 " + kSpine + "no_radius " + kIntervals + kFull),
                700);
    const auto& splines = static_cast<const ACIS::Blend_spl_sur&>(subtypeOf(*onSplines));
    KaGePoint3d onPatch, none{7, 7, 7};
    // The first support lies on the flat unit patch, so (0.25, 0.5, 3) drops straight to z = 0.
    // The second lies on a vertexblendsur, which has no NURBS form here.
    ASSERT_TRUE(splines.firstSupport()->Project({0.25, 0.5, 3}, 0, onPatch));
    EXPECT_TRUE(onPatch.isEqualTo({0.25, 0.5, 0}));
    // Where the host finds no nearest point, the support has no answer either.
    KaGePoint3d far{7, 7, 7};
    EXPECT_FALSE(splines.firstSupport()->Project({std::numeric_limits<double>::infinity(), 0, 0}, 0, far));
    EXPECT_TRUE(far.isEqualTo({7, 7, 7}));
    EXPECT_FALSE(splines.secondSupport()->Project({0.25, 0.5, 3}, 0, none));
    EXPECT_TRUE(none.isEqualTo({7, 7, 7}));
}

// Supports whose surfaces are blends of their own nest no deeper than the subtypes may.
TEST(BlendSurfaces, NestedSupportsAreBounded)
{
    std::string text;
    // Each round opens a spline whose first support is again a spline, and none is closed. The
    // reader has to stop with invalid data instead of descending through all 300 levels.
    for (int i = 0; i < 300; ++i)
        text += "spline forward { rbblnsur @11 blendsupsur ";
    ACIS::File file;
    try {
        readDef(file, text, 700);
        ADD_FAILURE();
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInvalidData);
    }
}

} // namespace

/// The blends, each with the versions that refuse it.
std::vector<VersionCase> blendSubtypeRecords()
{
    // Used for the rolling ball with an edge offset, which is refused below 20800. The
    // surface-surface blend with an edge offset has no such entry, because it is written there as
    // an exact surface.
    const auto edgeOffset = refusedBelow(20800, ACIS::eVarRadEdgeOffset);
    // Each row holds a label, the version its text is written for, the text and, where needed, the
    // refusals. A row without refusals is expected to be written in all the versions tried, so a
    // new blend that some version cannot hold needs its error listed here.
    return {
        {"no radius", 700, rollingBall("no_radius ")},
        {"one radius", 700, rollingBall("single_radius two_ends uncalibrated 1 1 1 2 circular ")},
        {"radius count without a name", 700, rollingBall("2 two_ends uncalibrated 1 1 1 2 circular ")},
        {"two radii", 700,
         rollingBall("two_radii elliptical calibrated 0 0 1 2 3 4 5 6 left fixed_width uncalibrated 0 0 3 "
                     "thumbweights 0.5 0.25 ")},
        {"rounded chamfer", 700,
         rollingBall("single_radius functional uncalibrated 0 0 nullbs rounded_chamfer radius var_radius "
                     "uncalibrated 1 2 ")},
        {"chamfer without radius", 700,
         rollingBall("single_radius var_radius uncalibrated 1 1 rounded_chamfer no_radius ")},
        {"rotated ellipse",
         700,
         rollingBall("single_radius var_radius uncalibrated 1 1 rotated_ellipse "),
         {{105, ACIS::eInvalidData}}},
        {"edge offset", 22300,
         longBlend("rb_blend_spl_sur 20900", "", "",
                   "single_radius edge_offset 0 uncalibrated 1 1 0.5 circular "),
         edgeOffset},
        {"rolling ball from 21200", 22300, longBlend("rb_blend_spl_sur 20900", "", "")},
        {"g2", 22300, longBlend("g2_blend_spl_sur 21700", "0.5 0.25 ", "")},
        {"three surfaces", 22300,
         longBlend("sss_blend_spl_sur 21200", "",
                   "@25 blend_support_point_curve null_surface null_curve nullbs 0 0 "
                   "0 nullbs 0 nullbs ")},
        {"variable", 700,
         spline(std::string("varblendsplsur ") + kFloor + kWall + kSpine + "no_radius " + kIntervals + kFull +
                "straight 0 0 0 1 0 0 I I concave rb_snapshot")},
        {"variable from 21200", 22300,
         longBlend("varblendsplsur 20900", "",
                   "straight 0 0 0 1 0 0 I I convex rb_envelope F 0 F 1 nullbs nullbs")},
        {"surface-surface", 700,
         spline(std::string("srfsrfblndsur ") + kFloor + kWall + kSpine +
                "single_radius var_radius uncalibrated 1 1 "
                "circular " +
                kIntervals + kFull + "straight 0 0 0 1 0 0 I I convex rb_envelope")},
        {"surface-surface edge offset", 22300,
         longBlend("srf_srf_v_bl_spl_sur 20900", "",
                   "straight 0 0 0 1 0 0 I I convex rb_envelope F 0 F 1 nullbs nullbs",
                   "single_radius edge_offset 0 uncalibrated 1 1 2 circular ")},
    };
}

} // namespace test
