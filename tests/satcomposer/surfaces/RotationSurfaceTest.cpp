/*
 * Checks surfaces made by turning a straight line about an axis, both as text records and as
 * geometry. The tests join a shared profile string with ranges, read the record for a given format
 * version, then inspect the text written back, the NURBS form or the host's own surface. In these
 * records u runs along the line and v is the angle of the turn in radians. The line stays at
 * distance 1 from the z axis, so expected points follow from the cosine and sine of v and the
 * height along the line.
 */
#include "SubtypeTable.h"
#include "SurfaceStreams.h"

#include "host/geometry/KaGeExternalSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace test {
namespace {

// A line at distance 1 from the z axis, parallel to it, turned about the z axis.
constexpr const char* kProfile = "straight 1 0 0 0 0 1 I I 0 0 0 0 0 1 ";
const std::string kNone = "none F 0 F 1 F 0 F 3.5 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 ";
// Built from kNone, which must stay defined above it: strings at namespace scope in one file are
// initialised in order of definition.
const std::string kRotation21500 = std::string("rot_spl_sur 20900 ") + kProfile + kNone + "T";

TEST(RotationSurface, HandWrittenRecordsComeBackTokenForToken)
{
    const std::string profile = kProfile;
    const std::string none = kNone;
    // The tail after the profile changes with the version: bare ranges at 299, seven more numbers
    // at 400, the "none" block at 20800, a new name with its own number at 21200, and a closing T
    // at 21500.
    expectRoundTrips({
        {299, spline("rotsur " + profile + "F 0 F 1 F 0 F 3.5")},
        {400, spline("rotsur " + profile + "F 0 F 1 F 0 F 3.5 0 0 0 1 2 0 0")},
        {20800, spline("rotsur " + profile + none)},
        {21200, spline("rot_spl_sur 20900 " + profile + none)},
        {21500, spline(kRotation21500)},
    });
}

TEST(RotationSurface, OldVersionsBreakTheLineAfterTheRanges)
{
    ACIS::File file;
    const auto rotation =
        readDef(file, spline("rotsur " + std::string(kProfile) + "F 0 F 1 F 0 F 3.5 0 0 0 1 2 0 0"), 400);
    const std::string text = writeDef(*rotation, 400);
    const std::size_t ranges = text.find("F 3.5");
    ASSERT_NE(ranges, std::string::npos);
    // "F 3.5" is five characters long, so the search starts just behind it. The first character
    // there that is not a space must begin the line break; a number left on the same line would be
    // found earlier and fail the comparison.
    EXPECT_EQ(text.find_first_not_of(' ', ranges + 5), text.find("\r\n", ranges)) << text;
}

TEST(RotationSurface, TheNurbsFormTurnsTheProfileOverTheRanges)
{
    struct Case {
        const char* ranges;
        double turn;
    };
    // An unbounded v range stands for a full turn, and a bounded one gives the angle itself.
    const Case cases[] = {{"F 0 F 2 I I", 2 * std::numbers::pi},
                          {"F 0 F 2 F 0 F 3.1415926535897931", std::numbers::pi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranges);
        ACIS::File file;
        const auto rotation = readDef(file,
                                      spline("rotsur " + std::string(kProfile) + "none " + c.ranges +
                                             " OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0"),
                                      700);
        KaGeNurbSurface nurbs;
        ASSERT_TRUE(rotation->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
        KaGeInterval u, v;
        nurbs.getEnvelope(u, v);
        EXPECT_NEAR(v.length(), c.turn, 1e-12);
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const KaGePoint3d p = nurbs.evalPoint(
                    {u.lowerBound() + u.length() * i / 4, v.lowerBound() + v.length() * j / 8});
                // Distance 1 from the axis must hold between the control points too, which a
                // polynomial approximation of the circle would miss at this tolerance.
                EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-9);
                // The u range is 0 to 2 and the line has unit direction, so height equals u: i = 2
                // gives u = 1 and z = 1.
                EXPECT_NEAR(p.z, 2.0 * i / 4, 1e-9);
            }
        }
        // The arc ends where the turn does.
        const KaGePoint3d end = nurbs.evalPoint({u.lowerBound(), v.upperBound()});
        // Radius and height would also fit an arc of another angle. For the half turn the end must
        // be (-1, 0, 0), for the full turn (1, 0, 0) again.
        EXPECT_TRUE(end.isEqualTo({std::cos(c.turn), std::sin(c.turn), 0}, KaGeTol(1e-9)));
    }
}

TEST(RotationSurface, AnOpenLineRunsOverTheURangeOrHasNoForm)
{
    struct Case {
        const char* line;
        const char* u;
        bool formed;
    };
    // Open at both ends over an open range there are no ends to run between.
    const Case cases[] = {{"I I", "I I", false}, {"F 0 I", "F 1 F 3", true}, {"I F 5", "F 1 F 3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ACIS::File file;
        const auto rotation =
            readDef(file,
                    spline(std::string("rotsur straight 1 0 0 0 0 1 ") + c.line + " 0 0 0 0 0 1 none " + c.u +
                           " F 0 F 1 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0"),
                    700);
        KaGeNurbSurface nurbs;
        ASSERT_EQ(rotation->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()), c.formed);
        // Without a form the surface was not filled, so there is nothing to evaluate.
        if (!c.formed)
            continue;
        // The u range decides the piece, not the line's own end: with the line open above 0 and u
        // from 1 to 3, u = 1 lies at z = 1. At v = 0 nothing is turned yet, so x stays 1 and y
        // stays 0.
        EXPECT_TRUE(nurbs.evalPoint({1, 0}).isEqualTo({1, 0, 1}, KaGeTol(1e-9)));
        EXPECT_TRUE(nurbs.evalPoint({3, 0}).isEqualTo({1, 0, 3}, KaGeTol(1e-9)));
    }
}

TEST(RotationSurface, AMirroredRangeRunsTheGeneratrixTheOtherWay)
{
    ACIS::File file;
    const auto rotation =
        readDef(file,
                spline("rotsur straight 1 0 0 0 0 1 F 0 F 1 0 0 0 0 0 1 none F -1 F 0 I I OPEN "
                       "OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0"),
                700);
    KaGeNurbSurface nurbs;
    ASSERT_TRUE(rotation->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
    KaGeInterval u, v;
    nurbs.getEnvelope(u, v);
    // The parameters keep the record's range of -1 to 0; they are not shifted to the line's 0 to
    // 1.
    EXPECT_EQ(u.lowerBound(), -1);
    // The height is -u here: u = -1 reaches the line's end at z = 1, and u = 0 its start.
    EXPECT_TRUE(nurbs.evalPoint({-1, 0}).isEqualTo({1, 0, 1}, KaGeTol(1e-9)));
    EXPECT_TRUE(nurbs.evalPoint({0, 0}).isEqualTo({1, 0, 0}, KaGeTol(1e-9)));
}

TEST(RotationSurface, TheHostEvaluatesItExactly)
{
    ACIS::File file;
    // A quarter turn of the line x = 1 about the z axis.
    const auto rotation = readDef(file,
                                  spline("rotsur " + std::string(kProfile) +
                                         "none F 0 F 2 F 0 F 1.5707963267948966 OPEN OPEN NON_SINGULAR "
                                         "NON_SINGULAR 0 0 0 0 0 0"),
                                  700);
    // The returned surface belongs to the caller, so it is put into an owning pointer at once.
    std::unique_ptr<KaGeSurface> host(rotation->GetSurface());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->type(), KaGe::kExternalBoundedSurface);
    const double quarter = std::numbers::pi / 2;
    EXPECT_TRUE(host->evalPoint({1, quarter}).isEqualTo({0, 1, 1}, KaGeTol(1e-12)));
    const KaGePoint2d back = host->paramOf({0, 1, 1});
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, quarter, 1e-9);
    // At 3 pi / 2 about the axis the nearer way into [0, pi / 2] is -pi / 2.
    EXPECT_NEAR(host->paramOf({0, -1, 0.5}).y, -quarter, 1e-9);
    // First derivatives only, from the evaluator itself; the host asks it for second ones too.
    const KaIGeExternalSurface& evaluator =
        *static_cast<const KaGeExternalBoundedSurface&>(*host).externalSurface();
    KaArray<KaGeVector3d> derivatives;
    KaGeVector3d normal;
    evaluator.evalPoint({0.5, 0}, 1, derivatives, normal);
    // At v = 0, Su is (0, 0, 1) and Sv is (0, 1, 0), and their cross product is (-1, 0, 0). It
    // points towards the axis; swapping the factors would flip it.
    EXPECT_TRUE(normal.isEqualTo({-1, 0, 0}, KaGeTol(1e-12))); // Su x Sv
    EXPECT_THROW(evaluator.evalPoint({0.5, 0}, 2, derivatives), KaError_GeNotImplemted);
    // Order 1 yields two vectors, Su first and Sv second. The size is asserted because the next
    // lines index the array.
    ASSERT_EQ(derivatives.size(), 2u);
    EXPECT_TRUE(derivatives[0].isEqualTo({0, 0, 1}, KaGeTol(1e-12)));
    EXPECT_TRUE(derivatives[1].isEqualTo({0, 1, 0}, KaGeTol(1e-12)));
    EXPECT_FALSE(host->isClosedInV());
}

} // namespace

// Defined outside the unnamed namespace so that other files can link to it, while the string it
// wraps stays local to this one.
std::vector<VersionCase> rotationSubtypeRecords()
{
    return {{"rotation", 21500, spline(kRotation21500)}};
}

} // namespace test
