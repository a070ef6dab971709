// The NURBS forms that the helical, taper, pipe and offset surfaces build for themselves, against closed
// forms.

#include "../curves/CurveRecords.h"
#include "SurfaceStreams.h"
#include "satcomposer/surfaces/HelixSurfaces.h"
#include "satcomposer/surfaces/SplineDef.h"

#include "host/geometry/KaGeNurbSurface.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace test {
namespace {

constexpr double kPi = std::numbers::pi;
const std::string kSpline = "spline forward { ";
const std::string kPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ";
const std::string kNoDiscontinuities = "0 0 0 0 0 0 ";

/// A bilinear patch over the unit square in the plane z = 0, as an exact spline of `version`.
std::string patch(std::int64_t version)
{
    return "spline forward { exactsur nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 "
           "0 0.001 " +
           (version >= 300 ? kNoDiscontinuities : std::string()) + "F 0 F 1 F 0 F 1 } I I I I ";
}

std::string none(const std::string& u, const std::string& v)
{
    return "none " + u + " " + v + " OPEN OPEN NON_SINGULAR NON_SINGULAR " + kNoDiscontinuities;
}

/// The definition's NURBS form; fails the test without one.
KaGeNurbSurface nurbsOf(ACIS::File& file, const std::string& text, std::int64_t version)
{
    const auto definition = readDef(file, text, version);
    KaGeNurbSurface nurbs;
    EXPECT_TRUE(definition->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval())) << text;
    return nurbs;
}

bool hasNurbs(const std::string& text, std::int64_t version)
{
    ACIS::File file;
    const auto definition = readDef(file, text, version);
    KaGeNurbSurface nurbs;
    return definition->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval());
}

/// Calls `check` with points on an n x n grid over the surface's envelope.
template <class Check>
void overGrid(const KaGeNurbSurface& surface, int n, Check check)
{
    KaGeInterval u, v;
    surface.getEnvelope(u, v);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            check(surface.evalPoint(
                {u.lowerBound() + u.length() * i / n, v.lowerBound() + v.length() * j / n}));
}

std::string helixLine(const std::string& vRange, const std::string& y, double rate)
{
    return kSpline + "helix_spl_line 21201 F 0 F 1 " + vRange + " I I 0 0 0 2 0 0 " + y + " 0 0 1 " +
           std::to_string(rate) + " 0 0 1 " + kPlane + kPlane + "nullbs nullbs 0 0 1 } I I I I";
}

TEST(ProceduralNurbs, AHelixNetHasTwentyStationsATurnAndAtLeastTen)
{
    struct Case {
        const char* range;
        int stations;
    };
    const Case cases[] = {{"F 0 F 6.2831853071795862", 20},
                          {"F 0 F 3.1415926535897931", 10},
                          {"F 0 F 18.849555921538759", 60},
                          {"F 1 F 1.5", 10},
                          // 1100 turns
                          {"F 0 F 6911.503837897545", 22000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        ACIS::File file;
        const KaGeNurbSurface nurbs = nurbsOf(file, helixLine(c.range, "0 2 0", 0), 21200);
        EXPECT_EQ(nurbs.numControlPointsInV(), c.stations);
        EXPECT_EQ(nurbs.numControlPointsInU(), 2);
        EXPECT_EQ(nurbs.degreeInV(), 3);
        EXPECT_EQ(nurbs.vKnots().length(), c.stations + 4);
    }
    // Unbounded or empty ranges give no surface.
    EXPECT_FALSE(hasNurbs(helixLine("F 0 I", "0 2 0", 0), 21200));
    EXPECT_FALSE(hasNurbs(helixLine("F 2 F 1", "0 2 0", 0), 21200));
    EXPECT_FALSE(hasNurbs(helixLine("F -1e308 F 1e308", "0 2 0", 0), 21200));
    // So does a frame whose net leaves the doubles.
    EXPECT_FALSE(
        hasNurbs(kSpline + "helix_spl_line 21201 F 0 F 1 F 0 F 6 I I 0 0 0 2 0 0 0 2 0 0 0 1 1e308 0 0 1 " +
                     kPlane + kPlane + "nullbs nullbs 0 0 1 } I I I I",
                 21200));
    // A sweep of more turns than a net can hold has none, rather than too few stations a turn.
    EXPECT_FALSE(hasNurbs(helixLine("F 0 F 1e9", "0 2 0", 0), 21200));
}

TEST(ProceduralNurbs, HelixStationsTurnWithTheFrameAndGrowWithTheRate)
{
    ACIS::File file;
    // Nine radians: 28 stations, the fourth at one radian.
    const KaGeNurbSurface growing = nurbsOf(file, helixLine("F 0 F 9", "0 2 0", 1), 21200);
    ASSERT_EQ(growing.numControlPointsInV(), 28);
    const KaGePoint3d atOne = growing.controlPointAt(0, 3);
    EXPECT_NEAR(std::hypot(atOne.x, atOne.y), 4, 1e-12);
    EXPECT_NEAR(std::atan2(atOne.y, atOne.x), 1, 1e-12);
    EXPECT_NEAR(atOne.z, 1 / (2 * kPi), 1e-12);
    // The top of the profile rides one unit above.
    EXPECT_NEAR(growing.controlPointAt(1, 3).z, 1 + 1 / (2 * kPi), 1e-12);
    // With the y vector on the other side the turn runs clockwise, and the rise still follows the axis.
    const KaGeNurbSurface clockwise = nurbsOf(file, helixLine("F 0 F 9", "0 -2 0", 0), 21200);
    const KaGePoint3d back = clockwise.controlPointAt(0, 3);
    EXPECT_NEAR(std::atan2(back.y, back.x), -1, 1e-12);
    EXPECT_NEAR(std::hypot(back.x, back.y), 2, 1e-12);
    EXPECT_NEAR(back.z, 1 / (2 * kPi), 1e-12);
}

TEST(ProceduralNurbs, ATaperMovesItsCurveToEachVBound)
{
    struct Case {
        const char* label;
        std::int64_t version;
        std::string own; // the taper's data between its curve and its ranges
        std::string after;
        double rise; // of the far boundary, at v = 1
    };
    const Case cases[] = {
        // a = 1 / c, b = s / c: twice the taper direction.
        {"along the direction", 250, "0 0 1 0 0.5 ", "1", 2},
        // A later record has neither: along the support's normal.
        {"along the normal", 400, "", "0 " + kNoDiscontinuities + "F", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string taper = kSpline + (c.version < 300 ? "tapersur " : "orthosur ") + patch(c.version) +
                                  "straight 0 0.5 0 1 0 0 F 0 F 1 " + c.own + "F 0 F 1 F 0 F 1 " + c.after +
                                  " } I I I I";
        ACIS::File file;
        const KaGeNurbSurface nurbs = nurbsOf(file, taper, c.version);
        EXPECT_EQ(nurbs.degreeInV(), 1);
        EXPECT_TRUE(nurbs.evalPoint({0.25, 0}).isEqualTo({0.25, 0.5, 0}, KaGeTol(1e-9)));
        EXPECT_TRUE(nurbs.evalPoint({0.75, 1}).isEqualTo({0.75, 0.5, c.rise}, KaGeTol(1e-9)));
    }
    // Ranges that are open, empty or run backwards give no surface.
    for (const char* ranges : {"F 0 F 1 F 0 I", "F 1 F 0 F 0 F 1", "F 0 F 1 F 1 F 1", "F 0 F 1 F 1 F 0"}) {
        SCOPED_TRACE(ranges);
        EXPECT_FALSE(
            hasNurbs(test::joined(kSpline, "orthosur ", patch(400), "straight 0 0.5 0 1 0 0 F 0 F 1 ", ranges,
                                  " 0 ", kNoDiscontinuities, "F } I I I I"),
                     400));
    }
}

TEST(ProceduralNurbs, AnOffsetPatchLiesAtItsDistance)
{
    ACIS::File file;
    const KaGeNurbSurface nurbs =
        nurbsOf(file,
                kSpline + "offsur plane 0 0 0 0 0 1 1 0 0 forward_v F 0 F 1 F 0 F 1 2 forward reversed " +
                    none("F 0 F 1", "F 0 F 1") + "} I I I I",
                700);
    overGrid(nurbs, 4, [](const KaGePoint3d& p) { EXPECT_NEAR(p.z, 2, 1e-12); });
    EXPECT_TRUE(nurbs.evalPoint({1, 1}).isEqualTo({1, 1, 2}, KaGeTol(1e-12)));
    // Bounded ranges of an old record rescale the knots to them.
    const KaGeNurbSurface old = nurbsOf(
        file,
        kSpline + "offsur plane 0 0 0 0 0 1 1 0 0 forward_v F 0 F 1 F 0 F 1 2 0 3 0 1 forward } I I I I",
        201);
    KaGeInterval u, v;
    old.getEnvelope(u, v);
    EXPECT_EQ(u.upperBound(), 3);
    // Ranges that no knots can span give no surface.
    for (const char* ranges : {"1 1 0 1", "0 1 1 0"}) {
        SCOPED_TRACE(ranges);
        EXPECT_FALSE(hasNurbs(kSpline + "offsur plane 0 0 0 0 0 1 1 0 0 forward_v F 0 F 1 F 0 F 1 2 " +
                                  ranges + " forward } I I I I",
                              201));
    }
}

// Where the control net cannot be moved (a distance that is no number, a progenitor with no normal
// anywhere) the offset has no surface, rather than the progenitor's own.
TEST(ProceduralNurbs, AnOffsetThatCannotMoveItsNetGivesNoSurface)
{
    const std::string kBoundedPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v F 0 F 1 F 0 F 1";
    const std::string point = "spline forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 "
                              "1 0 0 0 0 0 0 0 0 0 0 0 0 0.001 " +
                              kNoDiscontinuities + "F 0 F 1 F 0 F 1 } I I I I";
    const struct {
        const char* label;
        std::string progenitor, distance;
    } cases[] = {
        {"infinite distance", kBoundedPlane, "inf"},
        {"distance no number", kBoundedPlane, "nan"},
        {"no normal", point, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(hasNurbs(kSpline + "offsur " + c.progenitor + " " + c.distance + " forward reversed " +
                                  none("F 0 F 1", "F 0 F 1") + "} I I I I",
                              700));
    }
}

/// An offset by 1 of the elliptic cylinder x = 2 cos t, y = sin t, over the u range of its knot summary.
std::string ellipticOffset(const char* reverse, const char* summaryU)
{
    return kSpline + "offsur cone 0 0 0 0 0 1 2 0 0 0.5 I I 0 1 1 forward I I I I 1 " + reverse +
           " reversed summary 2 " + summaryU + " 3 0 0.5 1 0.001 OPEN OPEN NON_SINGULAR NON_SINGULAR " +
           kNoDiscontinuities + "} I I I I";
}

TEST(ProceduralNurbs, AnEllipticCylinderIsOffsetOverItsSummaryAndAFullTurn)
{
    double startHeight[2] = {};
    for (const int reversed : {0, 1}) {
        SCOPED_TRACE(reversed);
        ACIS::File file;
        const KaGeNurbSurface nurbs =
            nurbsOf(file, ellipticOffset(reversed ? "reversed" : "forward", "0 1"), 700);
        KaGeInterval u, v;
        nurbs.getEnvelope(u, v);
        EXPECT_NEAR(u.lowerBound(), 0, 1e-12);
        EXPECT_NEAR(u.upperBound(), 1, 1e-12);
        EXPECT_NEAR(v.length(), 2 * kPi, 1e-12);
        // The end of the major axis moves out by the distance.
        const KaGePoint3d start = nurbs.evalPoint({0, v.lowerBound()});
        EXPECT_NEAR(std::abs(start.x), 3, 1e-9);
        startHeight[reversed] = start.z;
    }
    // The first reverse runs u the other way along the unit height.
    EXPECT_NEAR(std::abs(startHeight[0] - startHeight[1]), 1, 1e-9);
    // A summary whose u range is empty or runs backwards gives no surface.
    for (const char* summaryU : {"1 1", "1 0"}) {
        SCOPED_TRACE(summaryU);
        EXPECT_FALSE(hasNurbs(ellipticOffset("forward", summaryU), 700));
    }
}

/// `count` offsets by 1, each of the one before, the first of the plane z = 0.
std::string offsetChain(int count)
{
    const std::string rest =
        " F 0 F 1 F 0 F 1 1 forward reversed " + none("F 0 F 1", "F 0 F 1") + "} I I I I #\n";
    std::string records =
        "spline-surface $-1 -1 $-1 forward { offsur plane 0 0 0 0 0 1 1 0 0 forward_v" + rest;
    for (int i = 1; i < count; ++i)
        records += "spline-surface $-1 -1 $-1 forward { offsur spline forward { ref " +
                   std::to_string(i - 1) + " }" + rest;
    return records;
}

const ACIS::Spl_sur* lastOffset(const ACIS::File& file)
{
    const ACIS::Spl_sur* last = nullptr;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* spline = dynamic_cast<const ACIS::Spline*>(entity))
            last = dynamic_cast<const ACIS::Spl_sur*>(spline->GetDef()->subtype());
    return last;
}

TEST(ProceduralNurbs, OffsetsOfOffsetsAddUpUntilTheChainIsTooDeep)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, offsetChain(10), 10)));
    const ACIS::BS3_Surface* tenth = lastOffset(file)->GetNurbs();
    ASSERT_NE(tenth, nullptr);
    EXPECT_NEAR(tenth->evalPoint({0.5, 0.5}).z, 10, 1e-9);
    ACIS::File deep;
    ASSERT_TRUE(readModel(deep, modelOf(700, offsetChain(300), 300)));
    EXPECT_EQ(lastOffset(deep)->GetNurbs(), nullptr);
}

std::string pipe(double radius, const std::string& angles)
{
    return kSpline + "pipe_spl_sur 20900 " + std::to_string(radius) + " ellipse 0 0 0 0 0 1 5 0 0 1 I I " +
           "ellipse 0 0 0 0 0 1 6 0 0 1 I I " + angles + " " + none("F 0 F 1", "F 0 F 1") + "T } I I I I";
}

TEST(ProceduralNurbs, APipeAboutACircleLiesOnItsTorus)
{
    for (const double radius : {1.0, -1.0}) {
        SCOPED_TRACE(radius);
        ACIS::File file;
        const KaGeNurbSurface nurbs = nurbsOf(file, pipe(radius, "I I"), 21500);
        overGrid(nurbs, 12, [](const KaGePoint3d& p) {
            EXPECT_NEAR(std::pow(std::hypot(p.x, p.y) - 5, 2) + p.z * p.z, 1, 1e-9);
        });
    }
    // Over [0, pi] each circle is a half from the outward side: the angle turns from the outward direction
    // about the spine's tangent, below the spine's plane, and the reversed radius turns it above.
    for (const double radius : {1.0, -1.0}) {
        ACIS::File file;
        const KaGeNurbSurface half = nurbsOf(file, pipe(radius, "F 0 F 3.1415926535897931"), 21500);
        overGrid(half, 8, [&](const KaGePoint3d& p) { EXPECT_LE(p.z * radius, 1e-9); });
    }
    // An angle range of no width sweeps no surface.
    EXPECT_FALSE(hasNurbs(pipe(1, "F 1 F 1"), 21500));
}

TEST(ProceduralNurbs, APipeAlongABoundedLineIsACylinder)
{
    ACIS::File file;
    const KaGeNurbSurface nurbs =
        nurbsOf(file,
                kSpline +
                    "pipesur 2 straight 0 0 0 0 0 1 F 0 F 3 straight 1 0 0 0 0 1 F 0 F "
                    "3 I I " +
                    none("F 0 F 1", "F 0 F 3") + "} I I I I",
                700);
    overGrid(nurbs, 6, [](const KaGePoint3d& p) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9);
        EXPECT_GE(p.z, -1e-12);
        EXPECT_LE(p.z, 3 + 1e-12);
    });
    // A spine open at both ends sweeps nothing.
    EXPECT_FALSE(hasNurbs(kSpline + "pipesur 2 straight 0 0 0 0 0 1 I I straight 1 0 0 0 0 1 I I I I " +
                              none("F 0 F 1", "F 0 F 3") + "} I I I I",
                          700));
}

} // namespace
} // namespace test
