/*
 * Checks evaluation, knot insertion, reversal and host conversion of NURBS curves against shapes
 * whose answers are known in closed form. Most tests build a small curve, often the rational
 * quarter circle, and compare points through pointAt or whole knot vectors through knotsOf. Knots
 * and control points are compared exactly where the arithmetic is exact in binary, and within a
 * tolerance where rational division rounds. The later tests also fix what callers get back for bad
 * indices and for counts that make no valid curve.
 */
#include "satcomposer/curves/NURBSCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using ACIS::AUXpPoint;
using ACIS::SCc_NURBSCurve;

namespace {

// The cosine of 45 degrees, half the arc's sweep, which is the weight a quadratic needs at its
// middle point to trace a quarter circle.
const double kHalfRoot2 = std::sqrt(0.5);

// The quarter of the unit circle from (1, 0) to (0, 1): exactly rational.
SCc_NURBSCurve quarterCircle()
{
    // The middle point is where the end tangents meet. At u = 0.5 the weighted sum gives x = (0.25
    // + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071, and y the same, so the point is on the
    // circle.
    const AUXpPoint points[] = {AUXpPoint({1, 0, 0}, 1), AUXpPoint({1, 1, 0}, kHalfRoot2),
                                AUXpPoint({0, 1, 0}, 1)};
    const double knots[] = {0, 0, 0, 1, 1, 1};
    return SCc_NURBSCurve(points, 3, knots, 6);
}

// A failed evaluation is recorded with its parameter but does not stop the test; the point the
// call left behind is still returned.
KaGePoint3d pointAt(const SCc_NURBSCurve& curve, double u)
{
    KaGePoint3d p;
    EXPECT_TRUE(curve.getPointAt(u, p)) << u;
    return p;
}

std::vector<double> knotsOf(const SCc_NURBSCurve& curve)
{
    return {curve.getKnots(), curve.getKnots() + curve.getNumberKnots()};
}

} // namespace

TEST(NURBSCurve, SegmentRunsOverItsRange)
{
    const SCc_NURBSCurve unit({0, 0, 0}, {2, 4, 6}, nullptr);
    EXPECT_EQ(knotsOf(unit), (std::vector<double>{0, 0, 1, 1}));
    EXPECT_EQ(pointAt(unit, 0.5), KaGePoint3d(1, 2, 3));
    const KaGeInterval range(2, 4);
    const SCc_NURBSCurve ranged({0, 0, 0}, {2, 4, 6}, &range);
    // Parameter 3 is halfway through [2, 4], so it must give the same midpoint as 0.5 does on the
    // unit range.
    EXPECT_EQ(pointAt(ranged, 3), KaGePoint3d(1, 2, 3));
    EXPECT_EQ(ranged.getOrder(), 2);
    EXPECT_EQ(ranged.getNumberSpans(), 1);
}

TEST(NURBSCurve, RationalPointsAndDerivativesAreExact)
{
    const SCc_NURBSCurve arc = quarterCircle();
    // The ends are left out because the differences below step to both sides of u, and an open
    // curve does not evaluate outside its range.
    for (double u = 0.125; u < 1; u += 0.125) {
        const KaGePoint3d p = pointAt(arc, u);
        EXPECT_NEAR(p.asVector().length(), 1.0, 1e-14);
        KaGeVector3d ders[4];
        ASSERT_TRUE(arc.getDerivativesAt(u, 3, ders));
        EXPECT_NEAR(ders[0].x, p.x, 1e-14);
        // Against central differences of the points.
        const double h = 1e-5;
        const KaGeVector3d fd = (pointAt(arc, u + h) - pointAt(arc, u - h)) / (2 * h);
        EXPECT_NEAR((ders[1] - fd).length(), 0, 1e-6) << u;
        // The second difference divides by the step squared, which magnifies rounding, so it takes
        // a larger step and a looser tolerance than the first.
        const double h2 = 1e-4;
        const KaGeVector3d fd2 =
            ((pointAt(arc, u + h2) - pointAt(arc, u)) - (pointAt(arc, u) - pointAt(arc, u - h2))) / (h2 * h2);
        EXPECT_NEAR((ders[2] - fd2).length(), 0, 1e-3) << u;
        // On a circle the tangent is at right angles to the radius.
        EXPECT_NEAR(arc.tangentAt(u).dotProduct(p.asVector()), 0, 1e-14);
    }
    // Order 3 was accepted above; 0 and 5 are refused. Six slots would hold the point and five
    // derivatives.
    KaGeVector3d ders[6];
    EXPECT_FALSE(arc.getDerivativesAt(0.5, 0, ders));
    EXPECT_FALSE(arc.getDerivativesAt(0.5, 5, ders));
}

TEST(NURBSCurve, ShortDerivativeHasNoTangent)
{
    // Over the range [0, 1] a segment's derivative is its end minus its start, here of length
    // 5e-7. That is too short to normalise, so the zero vector comes back, while a length of 3
    // gives a unit vector.
    const SCc_NURBSCurve tiny({0, 0, 0}, {5e-7, 0, 0}, nullptr);
    EXPECT_EQ(tiny.tangentAt(0.5), KaGeVector3d::kIdentity);
    const SCc_NURBSCurve longer({0, 0, 0}, {0, 3, 0}, nullptr);
    EXPECT_EQ(longer.tangentAt(0.5), KaGeVector3d::kYAxis);
}

TEST(NURBSCurve, ClosedCurveWrapsOncePastItsEnds)
{
    const KaGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    // Seven knots for five points make order 2, so the loop is a polyline with a corner at each
    // knot. Its period is 1: -0.25 wraps to 0.75 and 1.125 to 0.125.
    const double knots[] = {0, 0, 0.25, 0.5, 0.75, 1, 1};
    const SCc_NURBSCurve loop(square, 5, knots, 7);
    ASSERT_TRUE(loop.closed());
    EXPECT_EQ(pointAt(loop, -0.25), pointAt(loop, 0.75));
    EXPECT_EQ(pointAt(loop, 1.125), pointAt(loop, 0.125));
    const SCc_NURBSCurve open = quarterCircle();
    // The point starts away from the origin to show that the failing call itself resets it.
    KaGePoint3d p(9, 9, 9);
    EXPECT_FALSE(open.getPointAt(-0.25, p));
    EXPECT_EQ(p, KaGePoint3d::kOrigin);
}

TEST(NURBSCurve, KnotInsertionKeepsTheCurve)
{
    const KaGePoint3d P[] = {{0, 0, 0}, {2, 4, 0}, {6, 0, 2}};
    const double bezier[] = {0, 0, 0, 1, 1, 1};
    const SCc_NURBSCurve source(P, 3, bezier, 6);
    const SCc_NURBSCurve inserted(source, 0.5, -1);
    ASSERT_EQ(inserted.getNumberCtlPoints(), 4);
    EXPECT_EQ(knotsOf(inserted), (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
    // With a single Bezier span, inserting 0.5 replaces the middle point by the midpoints of the
    // two legs: (0,0,0) and (2,4,0) give (1,2,0), and (2,4,0) and (6,0,2) give (4,2,1).
    const KaGePoint3d expected[] = {P[0], {1, 2, 0}, {4, 2, 1}, P[2]};
    for (int i = 0; i < 4; ++i) {
        KaGePoint3d q;
        ASSERT_TRUE(inserted.getControlPoint(i, q));
        EXPECT_EQ(q, expected[i]);
    }
    const SCc_NURBSCurve arc = quarterCircle();
    const SCc_NURBSCurve split(arc, 0.3, -1);
    for (double u = 0; u <= 1; u += 0.1)
        EXPECT_NEAR(pointAt(split, u).distanceTo(pointAt(arc, u)), 0, 1e-14);
    // A knot outside the range, or a source with no points, yields an empty curve.
    EXPECT_EQ(SCc_NURBSCurve(arc, 7.0, -1).getNumberCtlPoints(), 0);
    EXPECT_EQ(SCc_NURBSCurve(SCc_NURBSCurve(), 0.5, -1).getNumberCtlPoints(), 0);
}

TEST(NURBSCurve, ReversalKeepsTheRange)
{
    const KaGePoint3d P[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 1}};
    const double knots[] = {0, 0, 0, 0.25, 1, 1, 1};
    SCc_NURBSCurve curve(P, 4, knots, 7);
    // reverseDirection works in place, so the original is copied first for comparison.
    const SCc_NURBSCurve before = curve;
    curve.reverseDirection();
    // Each knot k becomes 0 + 1 - k and the order is turned round, which moves the interior knot
    // from 0.25 to 0.75 and leaves the range at [0, 1].
    EXPECT_EQ(knotsOf(curve), (std::vector<double>{0, 0, 0, 0.75, 1, 1, 1}));
    for (double t = 0; t <= 1; t += 0.125)
        EXPECT_NEAR(pointAt(curve, t).distanceTo(pointAt(before, 1 - t)), 0, 1e-14);
}

TEST(NURBSCurve, HostAndToolkitAgree)
{
    const SCc_NURBSCurve arc = quarterCircle();
    KaGeNurbCurve3d host;
    arc.makeGeNurbCurve(host);
    EXPECT_TRUE(host.isRational());
    const SCc_NURBSCurve back(&host);
    EXPECT_EQ(knotsOf(back), knotsOf(arc));
    for (double u = 0; u <= 1; u += 0.125) {
        EXPECT_NEAR(host.evalPoint(u).distanceTo(pointAt(arc, u)), 0, 1e-14);
        EXPECT_NEAR(pointAt(back, u).distanceTo(pointAt(arc, u)), 0, 1e-14);
    }
    // Even without weights other than 1 the host is handed weights.
    const SCc_NURBSCurve segment({0, 0, 0}, {1, 0, 0}, nullptr);
    segment.makeGeNurbCurve(host);
    EXPECT_TRUE(host.isRational());
    EXPECT_EQ(host.weightAt(1), 1.0);
}

TEST(NURBSCurve, HostCurveReversesOverNegatedKnots)
{
    const KaGePoint3d P[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const double knots[] = {0, 0, 1, 2, 2};
    KaGeNurbCurve3d host;
    SCc_NURBSCurve(P, 3, knots, 5).makeGeNurbCurve(host);
    const KaGeNurbCurve3d before = host;
    KaGeNurbsUtils::reverseParamNurbsAcis<KaGeNurbCurve3d, KaGePoint3d>(&host);
    // Unlike reverseDirection, this reversal moves the range: the knots 0, 0, 1, 2, 2 are negated
    // and reordered to ascend, so the point once at t is now at -t.
    const std::vector<double> expected = {-2, -2, -1, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(host.knotAt(i), expected[i]);
    KaGeInterval interval;
    host.getInterval(interval);
    EXPECT_EQ(interval.lowerBound(), -2);
    EXPECT_EQ(interval.upperBound(), 0);
    for (double t = 0; t <= 2; t += 0.25)
        EXPECT_NEAR(host.evalPoint(-t).distanceTo(before.evalPoint(t)), 0, 1e-14);
    // An empty curve has nothing to reverse; the call only has to return.
    KaGeNurbCurve3d empty;
    KaGeNurbsUtils::reverseParamNurbsAcis<KaGeNurbCurve3d, KaGePoint3d>(&empty);
}

TEST(NURBSCurve, OutOfRangeQueriesGiveTheDefaults)
{
    const SCc_NURBSCurve arc = quarterCircle();
    // The accessors differ on a bad index: getControlPoint returns false and leaves the caller's
    // point alone, while the other two return a default with weight 1.
    KaGePoint3d p(7, 7, 7);
    EXPECT_FALSE(arc.getControlPoint(3, p));
    EXPECT_EQ(p, KaGePoint3d(7, 7, 7));
    double w = 0;
    EXPECT_EQ(arc.getAffControlPoint(-1, w), KaGePoint3d::kOrigin);
    EXPECT_EQ(w, 1.0);
    EXPECT_EQ(arc.getProjControlPoint(5).weight(), 1.0);
    // Counts that do not fit the knots leave a curve that evaluates to nothing.
    const double knots[] = {0, 1};
    // Two knots less two points would leave order 0.
    const KaGePoint3d two[] = {{0, 0, 0}, {1, 0, 0}};
    const SCc_NURBSCurve bad(two, 2, knots, 2);
    EXPECT_FALSE(bad.getPointAt(0.5, p));
    KaGeVector3d ders[2];
    EXPECT_FALSE(bad.getDerivativesAt(0.5, 1, ders));
}
