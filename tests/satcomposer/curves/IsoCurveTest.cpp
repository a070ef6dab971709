#include "satcomposer/curves/IsoCurve.h"
#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/curves/NURBSSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace test {
namespace {

constexpr double pi = std::numbers::pi;

KaGeNurbCurve2d segment2d(KaGePoint2d a, KaGePoint2d b)
{
    const double knots[] = {0, 0, 1, 1};
    return KaGeNurbCurve2d(1, KaGeKnotVector(4, knots), KaArray<KaGePoint2d>{a, b});
}

void expectEnds(const KaGeNurbCurve3d& curve, const KaGePoint3d& start, const KaGePoint3d& end)
{
    EXPECT_NEAR(curve.evalPoint(curve.startParam()).distanceTo(start), 0, 1e-9);
    EXPECT_NEAR(curve.evalPoint(curve.endParam()).distanceTo(end), 0, 1e-9);
}

TEST(IsoCurve, ReversedPieceIsCutBeforeItTurns)
{
    // The plane patch z = 0 over [0, 1] x [0, 1], point (u, v) at (u, 2 v, 0).
    const KaGePoint3d net[] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}};
    const double knots[] = {0, 0, 1, 1};
    KaGeNurbSurface plane;
    ACIS::SCc_NURBSSurface(net, 2, 2, knots, 4, knots, 4).makeGeNurbs(plane);
    const KaGeNurbCurve2d down = segment2d({0.5, 0.8}, {0.5, 0.2});
    KaGeNurbCurve3d result;
    ACIS::isoCurveForPCurve(&down, plane, result, ACIS::kIsoU);
    expectEnds(result, {0.5, 1.6, 0}, {0.5, 0.4, 0});
    EXPECT_NEAR(result.startParam(), 0.2, 1e-12);
    EXPECT_NEAR(result.endParam(), 0.8, 1e-12);
    const KaGeNurbCurve2d across = segment2d({0.1, 0.25}, {0.9, 0.25});
    ACIS::isoCurveForPCurve(&across, plane, result, ACIS::kIsoV);
    expectEnds(result, {0.1, 0.5, 0}, {0.9, 0.5, 0});
}

TEST(IsoCurve, ClosedSurfacesShiftTheRangeByWholeTurns)
{
    // A cylinder of radius 2: u along the axis over [0, 1], v round it over [0, 2 pi].
    const ACIS::SCc_NURBSCurve line({2, 0, 0}, {2, 0, 3}, nullptr);
    KaGeNurbSurface cylinder;
    ACIS::SCc_NURBSSurface({0, 0, 0}, {0, 0, 1}, line, 0, 1, 0, 2 * pi).makeGeNurbs(cylinder);
    KaGeInterval u, v;
    cylinder.getEnvelope(u, v);
    ASSERT_TRUE(cylinder.isClosedInV());
    // The surface's own point; its v is the angle only at span boundaries, as the circle is rational.
    const auto at = [&](double a) { return cylinder.evalPoint({0.5, std::fmod(a, 2 * pi)}); };
    // Across the seam: from 0.8 turn past the end to 0.3 past it.
    const double from = 2 * pi - 0.5, to = 2 * pi + 0.7;
    const KaGeNurbCurve2d over = segment2d({0.5, from}, {0.5, to});
    KaGeNurbCurve3d result;
    ACIS::isoCurveForPCurve(&over, cylinder, result, ACIS::kIsoU);
    expectEnds(result, at(from), at(to));
    EXPECT_NEAR(result.endParam() - result.startParam(), 1.2, 1e-9);
    // Far beyond the range, found by division and not a turn at a time.
    const KaGeNurbCurve2d far = segment2d({0.5, 2 * pi * 1e6 + 0.1}, {0.5, 2 * pi * 1e6 + 0.4});
    ACIS::isoCurveForPCurve(&far, cylinder, result, ACIS::kIsoU);
    expectEnds(result, at(0.1), at(0.4));
}

TEST(IsoCurve, ExtendingAClosedCurveRepeatsItsTurn)
{
    const ACIS::SCc_NURBSEllipse circle(KaGeEllipArc3d(), 0, 2 * pi, ACIS::SCc_NURBSEllipse::kKnotsAngles, 0,
                                        1, 1);
    KaGeNurbCurve3d curve;
    circle.makeGeNurbCurve(curve);
    ACIS::extendClosedNurbCurve(curve);
    EXPECT_EQ(curve.numControlPoints(), 25);
    EXPECT_NEAR(curve.startParam(), -2 * pi, 1e-12);
    EXPECT_NEAR(curve.endParam(), 4 * pi, 1e-12);
    for (double t = -2 * pi; t <= 4 * pi; t += 0.3)
        EXPECT_NEAR(curve.evalPoint(t).asVector().length(), 1, 1e-12);
}

} // namespace
} // namespace test
