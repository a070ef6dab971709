/*
 * Checks that elliptical arcs become exact rational quadratics, split into at most four spans. The
 * angles helper builds arcs whose knots are the angles themselves, and the tests then compare span
 * counts, control points and evaluated points with trigonometry. Further tests cover the other
 * knot directives and the angles for which no curve can be built, where the result has no control
 * points.
 */
#include "satcomposer/curves/NURBSEllipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using ACIS::SCc_NURBSEllipse;

namespace {

constexpr double pi = std::numbers::pi;

// The default arc serves as the circle of radius 1 about the origin in the xy plane, with angle 0
// at (1, 0, 0).
const KaGeEllipArc3d kUnitCircle;

// The range 0 to 1 passed here has no effect on angle knots: a quarter turn still runs from 0 to
// pi / 2.
SCc_NURBSEllipse angles(const KaGeEllipArc3d& arc, double start, double end, int minSpans = 1)
{
    return SCc_NURBSEllipse(arc, start, end, SCc_NURBSEllipse::kKnotsAngles, 0, 1, minSpans);
}

} // namespace

TEST(NURBSEllipse, SpansAndKnotsFollowTheSweep)
{
    struct Case {
        double start, end;
        int minSpans, spans;
        double first, last;
    };
    // A span covers at most a quarter turn, so a sweep of 3 needs two, as 3 / 1.571 = 1.91. An end
    // before the start gains a turn: pi to pi / 2 ends at 5 pi / 2 and takes three. The requested
    // minimum raises the count, but 9 is held to 4.
    const Case cases[] = {
        {0, pi / 2, 1, 1, 0, pi / 2}, {0, 2 * pi, 1, 4, 0, 2 * pi},
        {-pi, pi, 1, 4, -pi, pi},     {pi, pi / 2, 1, 3, pi, 5 * pi / 2},
        {0, 3, 1, 2, 0, 3},           {0, pi / 3, 3, 3, 0, pi / 3},
        {0, pi, 9, 4, 0, pi},
    };
    for (const Case& c : cases) {
        const SCc_NURBSEllipse e = angles(kUnitCircle, c.start, c.end, c.minSpans);
        ASSERT_EQ(e.spanCount(), c.spans) << c.start << " " << c.end;
        // Neighbouring quadratic spans share an end point, giving 2n + 1 points; the order, 3,
        // added to that gives 2n + 4 knots.
        EXPECT_EQ(e.getNumberCtlPoints(), 2 * c.spans + 1);
        EXPECT_EQ(e.getNumberKnots(), 2 * c.spans + 4);
        EXPECT_DOUBLE_EQ(e.minParam(), c.first);
        EXPECT_DOUBLE_EQ(e.maxParam(), c.last);
        EXPECT_NEAR(e.spanAngle(), (c.last - c.first) / c.spans, 1e-15);
        // Interior knots are doubled at the span boundaries, each at the arc's own angle there.
        for (int k = 1; k < c.spans; ++k) {
            EXPECT_EQ(e.getKnots()[1 + 2 * k], e.getKnots()[2 + 2 * k]);
            EXPECT_NEAR(e.getKnots()[1 + 2 * k], c.first + k * e.spanAngle(), 1e-14);
        }
    }
}

TEST(NURBSEllipse, FullCircleIsExact)
{
    const SCc_NURBSEllipse circle = angles(kUnitCircle, 0, 2 * pi);
    const double w = std::sqrt(0.5);
    for (int i = 0; i < 9; ++i) {
        double weight = 0;
        circle.getAffControlPoint(i, weight);
        // Even points lie on the circle with weight 1; odd ones are tangent corners weighted by
        // the cosine of half a span, 45 degrees.
        EXPECT_NEAR(weight, i % 2 ? w : 1.0, 1e-15) << i;
    }
    double weight = 0;
    EXPECT_NEAR(circle.getAffControlPoint(1, weight).distanceTo({1, 1, 0}), 0, 1e-15);
    KaGeNurbCurve3d host;
    circle.makeGeNurbCurve(host);
    for (double t = 0; t <= 2 * pi; t += 0.01)
        EXPECT_NEAR(host.evalPoint(t).asVector().length(), 1.0, 1e-12) << t;
}

TEST(NURBSEllipse, EllipseCornersAndBoundaryPoints)
{
    const KaGeEllipArc3d ellipse({1, 1, 1}, {1, 0, 0}, {0, 1, 0}, 2, 1);
    const SCc_NURBSEllipse quarter = angles(ellipse, 0, pi / 2);
    double w = 0;
    // The corner is the centre plus both semi-axes: (1, 1, 1) + (2, 0, 0) + (0, 1, 0). The weight
    // depends on the span angle and not on the radii.
    EXPECT_NEAR(quarter.getAffControlPoint(1, w).distanceTo({3, 2, 1}), 0, 1e-14);
    EXPECT_NEAR(w, std::sqrt(0.5), 1e-15);
    const SCc_NURBSEllipse whole = angles(ellipse, 0.3, 0.3 + 2 * pi);
    for (int k = 0; k <= whole.spanCount(); ++k) {
        const double a = 0.3 + k * whole.spanAngle();
        KaGePoint3d p;
        ASSERT_TRUE(whole.getPointAt(a, p));
        EXPECT_NEAR(p.distanceTo(ellipse.evalPoint(a)), 0, 1e-14);
    }
    // Between the boundaries every point lies on the ellipse: ((x-1)/2)^2 + (y-1)^2 = 1.
    for (double t = 0.3; t < 0.3 + 2 * pi; t += 0.05) {
        KaGePoint3d p;
        ASSERT_TRUE(whole.getPointAt(t, p));
        EXPECT_NEAR(std::pow((p.x - 1) / 2, 2) + std::pow(p.y - 1, 2), 1.0, 1e-12);
    }
}

TEST(NURBSEllipse, KnotRangeDirective)
{
    const auto range = [](double low, double high) {
        return SCc_NURBSEllipse(kUnitCircle, 0, pi, SCc_NURBSEllipse::kKnotsRange, low, high, 1);
    };
    // A range whose high end is below its low end is replaced by 0 to 1.
    EXPECT_EQ(range(5, 1).minParam(), 0);
    EXPECT_EQ(range(5, 1).maxParam(), 1);
    EXPECT_EQ(range(1, 5).minParam(), 1);
    EXPECT_EQ(range(1, 5).maxParam(), 5);
    const SCc_NURBSEllipse unit(kUnitCircle, 0, pi, SCc_NURBSEllipse::kKnotsUnit, 1, 5, 1);
    // The unit directive ignores 1 and 5. A half turn has two spans, so index 3, after the three
    // starting zeros, is the middle knot.
    EXPECT_EQ(unit.getKnots()[3], 0.5);
}

TEST(NURBSEllipse, FarOrNonFiniteAnglesEndWithoutLooping)
{
    // Turns are added by division: one turn at a time never ends at these magnitudes.
    const SCc_NURBSEllipse far = angles(kUnitCircle, 1e300, 0);
    EXPECT_EQ(far.getNumberCtlPoints(), 0);
    const SCc_NURBSEllipse wrapped = angles(kUnitCircle, 1e6, 1e6 - 1);
    EXPECT_EQ(wrapped.spanCount(), 4);
    // The sweep of -1 gains one turn to become 5.283. Near 1e6 doubles are about 1e-10 apart,
    // hence the loose tolerance.
    EXPECT_NEAR(wrapped.maxParam() - wrapped.minParam(), 2 * pi - 1, 1e-8);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (auto [start, end] : {std::pair{nan, 1.0}, {0.0, nan}, {0.0, inf}, {-inf, 0.0}})
        EXPECT_EQ(angles(kUnitCircle, start, end).getNumberCtlPoints(), 0) << start << " " << end;
}
