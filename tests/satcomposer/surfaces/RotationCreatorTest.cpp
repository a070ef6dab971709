/*
 * Checks the surfaces of revolution that two creator functions build from a coedge. Each test
 * writes a small one-edge wire model as text, reads it into a file and picks out its coedge, which
 * the creators take together with an axis and an angle. The definition that comes back is checked
 * first by its stored values (profile, axis, intervals, closures) and then, for the shapes, by
 * points on the NURBS surface calculated from it. Coedges come from the file's entity list, so the
 * file stays in scope while they are used.
 */
#include "../Models.h"
#include "SurfaceStreams.h"

#include "host/geometry/KaGeSurface.h"
#include "satcomposer/core/SCError.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace test {
namespace {

// Doubling a double is exact, so 2 * kHalfTurn is the same value as 2 * std::numbers::pi.
constexpr double kHalfTurn = std::numbers::pi;

/// A wire of one edge from `start` to `end` on `curve`, its coedge with `sense`; `closed` uses one vertex.
std::string wireOn(const std::string& curve, const std::string& sense, const std::string& end, bool closed)
{
    // References such as $4 are record positions counted from the body as 0: coedge 4, edge 5,
    // vertices 6 and 7, curve 8, points 9 and 10. `curve` must therefore be exactly one record, or
    // the vertices would refer to the wrong points. The second vertex is written even when
    // `closed` leaves it unused by the edge, which keeps these numbers fixed. The edge starts at
    // parameter 0 and stops at `end`.
    return std::string("700 0 1 0 \n@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                       "1 9.9999999999999995e-07 1e-10 \n"
                       "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $-1 $3 $1 #\nwire $-1 -1 $-1 $-1 $4 $2 $-1 in #\n"
                       "coedge $-1 -1 $-1 $4 $4 $-1 $5 ") +
           sense + " $3 $-1 #\nedge $-1 -1 $-1 $6 0 " + (closed ? "$6 " : "$7 ") + end +
           " $4 $8 forward @7 unknown #\nvertex $-1 -1 $-1 $5 $9 #\nvertex $-1 -1 $-1 $5 $10 #\n" + curve +
           "point $-1 -1 $-1 2 0 0 #\npoint $-1 -1 $-1 2 0 1 #\nEnd-of-ACIS-data\n";
}

// The segment from (2, 0, 0) to (2, 0, 1) as an intersection curve over [0, 1].
const std::string kSegment =
    "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 2 0 0 2 0 1 "
    "0.001 null_surface null_surface nullbs nullbs F 0 F 1 0 0 0 F 0 F 1 } I I #\n";

// The circle of radius 1 about (3, 0, 0) in the plane y = 0, starting at (2, 0, 0).
const std::string kCircle = "ellipse-curve $-1 -1 $-1 3 0 0 0 1 0 -1 0 0 1 I I #\n";

// Takes the first match in entity order, which is unambiguous here because the wire has a single
// coedge; null if there is none.
ACIS::Coedge* firstCoedge(ACIS::File& file)
{
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* coedge = ACIS::entity_cast<ACIS::Coedge>(entity))
            return coedge;
    return nullptr;
}

TEST(RotationCreator, TurnsAnIntcurveProfileTheWayTheCoedgeRuns)
{
    // `lo` and `hi` bound the expected profile interval. For the reversed coedge [0, 1] becomes
    // [-1, 0], so u = -1 is the edge's parameter 1, the point (2, 0, 1), whose foot on the z axis
    // has z = 1.
    struct Case {
        const char* sense;
        double lo, hi;
        bool profileReversed;
        double footZ;
    };
    // A reversed coedge mirrors the parameters and reverses the profile; the axis point is the foot of
    // the coedge's start.
    for (const Case c : {Case{"forward", 0, 1, false, 0}, Case{"reversed", -1, 0, true, 1}}) {
        SCOPED_TRACE(c.sense);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, wireOn(kSegment, c.sense, "1", false)));
        ACIS::Coedge* coedge = firstCoedge(file);
        // The axis is given by a point away from the expected foot and a direction of length 2, so
        // the axis checks below show that the creator moves the point and normalises the
        // direction.
        auto* turned = ACIS::Rot_spl_sur::CreateRotSplSur(coedge, {0, 0, 5}, {0, 0, 2}, kHalfTurn);
        const auto* profile = dynamic_cast<const ACIS::IntcurveDef*>(turned->profile());
        ASSERT_NE(profile, nullptr);
        const auto* edgeCurve = ACIS::entity_cast<ACIS::Intcurve>(coedge->GetEdge()->GetCurve());
        // The profile refers to the same subtype object as the edge's curve; only the sense and
        // interval around it differ.
        EXPECT_EQ(profile->GetSubTypeOrNull(), edgeCurve->GetDef()->GetSubTypeOrNull());
        EXPECT_EQ(profile->reversed(), c.profileReversed);
        EXPECT_NEAR(profile->GetInterval().lowerBound(), c.lo, 1e-12);
        EXPECT_NEAR(profile->GetInterval().upperBound(), c.hi, 1e-12);
        EXPECT_EQ(turned->GetUInterval().upperBound(), profile->GetInterval().upperBound());
        EXPECT_EQ(turned->axisPoint(), KaGePoint3d(0, 0, c.footZ));
        EXPECT_EQ(turned->axisDirection(), KaGeVector3d(0, 0, 1));
        EXPECT_EQ(turned->GetVInterval().upperBound(), kHalfTurn);
        EXPECT_EQ(turned->level().value(), 2); // "none"
        EXPECT_EQ(turned->uClosure().value(), 0);
        EXPECT_EQ(turned->vClosure().value(), 0);
        // Half a cylinder of radius 2; along u the profile runs the coedge's way, from its start.
        ACIS::BS3_Surface nurbs;
        ASSERT_TRUE(turned->CalculateNURBS(nurbs));
        // Half of the half turn is 90 degrees, which takes (2, 0, z) about +z to (0, 2, z).
        const KaGePoint3d start = nurbs.evalPoint({c.lo, kHalfTurn / 2});
        EXPECT_TRUE(start.isEqualTo({0, 2, c.footZ}, KaGeTol(1e-9)))
            << start.x << " " << start.y << " " << start.z;
        // Evaluated at the same (u, v) as the NURBS form, so the two must agree in parametrisation
        // as well as in shape.
        const std::unique_ptr<KaGeSurface> exact(turned->GetGeExternalSurface());
        EXPECT_TRUE(exact->evalPoint({c.lo, kHalfTurn / 2}).isEqualTo(start, KaGeTol(1e-9)));
    }
}

TEST(RotationCreator, AFullTurnIsPeriodicAndBadArgumentsAreRefused)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, wireOn(kSegment, "forward", "1", false)));
    ACIS::Coedge* coedge = firstCoedge(file);
    const auto vClosure = [&](double angle) {
        return ACIS::Rot_spl_sur::CreateRotSplSur(coedge, {}, {0, 0, 1}, angle)->vClosure().value();
    };
    EXPECT_EQ(vClosure(2 * kHalfTurn), 2);
    // Falling short of the full turn by 1e-9 already leaves the surface open, so the test for a
    // full turn must be tighter than that.
    EXPECT_EQ(vClosure(2 * kHalfTurn - 1e-9), 0);
    EXPECT_EQ(vClosure(-kHalfTurn), 0);
    // A turn the other way keeps its angles in the order given.
    const ACIS::AUXInterval& back =
        ACIS::Rot_spl_sur::CreateRotSplSur(coedge, {}, {0, 0, 1}, -1)->GetVInterval();
    EXPECT_EQ(back.lowerBound(), 0);
    EXPECT_EQ(back.upperBound(), -1);
    EXPECT_EQ(codeOf([&] {
                  ACIS::Rot_spl_sur::CreateRotSplSur(nullptr, {}, {0, 0, 1}, 1);
              }),
              ACIS::eInvalidData);
    // An angle this close to zero sweeps no surface and is refused like a null coedge.
    EXPECT_EQ(codeOf([&] {
                  ACIS::Rot_spl_sur::CreateRotSplSur(coedge, {}, {0, 0, 1}, 1e-11);
              }),
              ACIS::eInvalidData);
    EXPECT_EQ(codeOf([&] {
                  ACIS::Rot_spl_sur::CreateRotSplSur(coedge, {}, {0, 0, 0}, 1);
              }),
              ACIS::eInvalidData);
    // Axis and angle are well formed here, so it is the profile that is refused: this creator does
    // not take an ellipse edge, which goes to CreateSplineRotationFromEllipse.
    ACIS::File circle;
    ASSERT_TRUE(readModel(circle, wireOn(kCircle, "forward", "6.2831853071795862", true)));
    EXPECT_EQ(codeOf([&] {
                  ACIS::Rot_spl_sur::CreateRotSplSur(firstCoedge(circle), {}, {0, 0, 1}, 1);
              }),
              ACIS::eInvalidData);
}

TEST(RotationCreator, TurnsACircleIntoATorus)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, wireOn(kCircle, "forward", "6.2831853071795862", true)));
    const ACIS::Coedge* coedge = firstCoedge(file);
    auto* turned = ACIS::Rot_spl_sur::CreateSplineRotationFromEllipse(coedge, {1, 0, 0}, {0, 0, 4}, {0, 0, 3},
                                                                      kHalfTurn);
    // The circle starts at (2, 0, 0), whose foot on the z axis is the origin, although the call
    // passes (0, 0, 4).
    EXPECT_EQ(turned->axisPoint(), KaGePoint3d(0, 0, 0));
    // Along u the whole circle closes on itself; along v half a turn stays open.
    EXPECT_EQ(turned->uClosure().value(), 1);
    EXPECT_EQ(turned->vClosure().value(), 0);
    EXPECT_NEAR(turned->GetUInterval().length(), 2 * kHalfTurn, 1e-12);
    ACIS::BS3_Surface nurbs;
    ASSERT_TRUE(turned->CalculateNURBS(nurbs));
    KaGeInterval u, v;
    nurbs.getEnvelope(u, v);
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const KaGePoint3d p =
                nurbs.evalPoint({u.lowerBound() + u.length() * i / 8, v.lowerBound() + v.length() * j / 4});
            // The tube has radius 1 and its centre runs at distance 3 from the axis; the start (2,
            // 0, 0) gives (2 - 3)^2 + 0 = 1. Both ends of the turn lie in y = 0, hence the small
            // negative allowance in the next check.
            EXPECT_NEAR(std::pow(std::hypot(p.x, p.y) - 3, 2) + p.z * p.z, 1, 1e-9);
            EXPECT_GE(p.y, -1e-9); // half a turn from the x axis
        }
    }
    EXPECT_EQ(codeOf([&] {
                  ACIS::Rot_spl_sur::CreateSplineRotationFromEllipse(nullptr, {}, {}, {0, 0, 1}, 1);
              }),
              ACIS::eInvalidData);
}

} // namespace
} // namespace test
