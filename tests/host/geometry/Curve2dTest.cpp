/*
 * Runs 2D curves of four kinds through one set of checks by way of their base class, then
 * intersects lines with a segment, a line and an ellipse. The shared checks evaluate a point, find
 * its parameter again, split there and move a copy, expecting the parameter to mean the same place
 * throughout.
 */
#include "host/geometry/KaGeEllipArc2d.h"
#include "host/geometry/KaGeLinearEnt2d.h"
#include "host/geometry/KaGeNurbCurve2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

TEST(Curves2d, FollowTheirTwinsAndSplitIntoTheirOwnKind)
{
    const KaGeNurbCurve2d nurbs(2, KaGeKnotVector(KaArray<double>{0, 0, 0, 1, 2, 2, 2}),
                                {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {1, 2, 0.5, 1});
    const std::unique_ptr<KaGeCurve2d> curves[] = {
        std::make_unique<KaGeNurbCurve2d>(nurbs),
        std::make_unique<KaGeLineSeg2d>(KaGePoint2d(1, 1), KaGePoint2d(3, -1)),
        std::make_unique<KaGeCircArc2d>(KaGePoint2d(1, 0), 2.0, 0.5, 3.0),
        std::make_unique<KaGeEllipArc2d>(KaGePoint2d(0, 0), KaGeVector2d(1, 1), KaGeVector2d(-1, 1), 3, 1, 0,
                                         6),
    };
    for (const auto& curve : curves) {
        const KaGeInterval range = curve->interval();
        // At 0.4 of its range the spline is evaluated at 0.8, clear of its inner knot at 1.
        const double mid = range.lowerBound() + range.length() * 0.4;
        const KaGePoint2d p = curve->evalPoint(mid);
        EXPECT_NEAR(curve->paramOf(p), mid, 1e-8) << geToString(curve->type());
        KaGeCurve2d *first = nullptr, *second = nullptr;
        curve->getSplitCurves(mid, first, second);
        // The split hands over two new curves through raw pointers, so they are owned before an
        // assertion can leave the test.
        const std::unique_ptr<KaGeCurve2d> a(first), b(second);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->type(), curve->type());
        EXPECT_TRUE(b->evalPoint(mid).isEqualTo(p, KaGeTol(1e-12)));
        std::unique_ptr<KaGeCurve2d> moved(curve->copy());
        moved->transformBy(KaGeMatrix2d::translation({2, -1}));
        EXPECT_TRUE(moved->evalPoint(mid).isEqualTo(p + KaGeVector2d(2, -1), KaGeTol(1e-12)));
    }
}

TEST(Curves2d, MeetLines)
{
    const KaGeLine2d horizontal({0, 1}, {1, 0});
    KaGePoint2d p, q;
    EXPECT_TRUE(horizontal.intersectWith(KaGeLineSeg2d({2, 0}, {2, 5}), p));
    EXPECT_TRUE(p.isEqualTo({2, 1}));
    EXPECT_FALSE(horizontal.intersectWith(KaGeLine2d({0, 3}, {2, 0}), p));
    const KaGeEllipArc2d ellipse({0, 0}, {1, 0}, {0, 1}, 2, 1, 0, 2 * std::numbers::pi);
    int count = 0;
    EXPECT_TRUE(ellipse.intersectWith(horizontal, count, p, q));
    // The line y = 1 touches the ellipse at its top, and the double root must count as one point.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(p.isEqualTo({0, 1}, KaGeTol(1e-9)));
}

} // namespace
