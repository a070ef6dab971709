/*
 * Tests the 3D curves against properties that hold whatever their formula: a projection is no
 * farther than a sample, derivatives agree with differences, and split or reversed curves trace
 * the original. The table kShapes feeds these shared tests with fresh curves from its factories,
 * and paramsOf spreads parameters over their intervals. The remaining tests take up one kind of
 * curve with known numbers: lengths, boxes, knots, fits and crossings. Bad input is expected to
 * end in KaError, so several tests wrap the failing call in a function and run it from a list.
 */
#include "host/geometry/KaGeCompositeCurve3d.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt2d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

using CurvePtr = std::unique_ptr<KaGeCurve3d>;

/// A rational cubic with uneven knots and weights, to exercise every path of evaluation.
KaGeNurbCurve3d wavyCubic()
{
    // Seven control points of degree 3 need 7 + 3 + 1 = 11 knots. The double knot at 1.1 lowers
    // the smoothness there to a continuous first derivative, and the uneven weights make the
    // denominator vary.
    return KaGeNurbCurve3d(
        3, KaGeKnotVector(KaArray<double>{0, 0, 0, 0, 0.3, 1.1, 1.1, 2, 2, 2, 2}),
        KaArray<KaGePoint3d>{{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 3, 2}, {4, 0, 0}, {5, 1, -1}, {6, 0, 0}},
        KaArray<double>{1, 0.5, 2, 1, 0.7, 1.5, 1});
}

// A named way to make a curve. Tests get a new object from each call, so one test cannot disturb
// the curve of another, and the name labels a failure.
struct Shape {
    const char* name;
    std::function<CurvePtr()> make;
};

const Shape kShapes[] = {
    {"segment", [] { return CurvePtr(new KaGeLineSeg3d(KaGePoint3d(1, 2, 3), KaGeVector3d(4, -1, 2))); }},
    {"circle",
     [] {
         // The normal is deliberately not of unit length, and neither is the reference direction
         // of the arc below, so the results show whether directions are normalised.
         return CurvePtr(new KaGeCircArc3d({1, 0, 0}, {1, 1, 1}, 2));
     }},
    {"arc",
     [] {
         return CurvePtr(new KaGeCircArc3d({0, 0, 1}, {0, 0, 1}, {1, 1, 0}, 3, 0.5, 2.5));
     }},
    {"ellipse",
     [] {
         return CurvePtr(new KaGeEllipArc3d({0, 1, 0}, {1, 0, 0}, {0, 0.6, 0.8}, 5, 1, -1, 4));
     }},
    {"rational cubic", [] { return CurvePtr(wavyCubic().copy()); }},
    {"nurbs circle",
     [] {
         const KaGeCircArc3d circle({}, {0, 0, 1}, 2);
         return CurvePtr(KaGeNurbCurve3d::convertFrom(&circle, 0, false));
     }},
    {"composite",
     [] {
         const KaGeLineSeg3d segment(KaGePoint3d(2, 0, 0), KaGePoint3d(0, 0, 0));
         // Both pieces are locals that end with this function, so the tests rely on the composite
         // staying usable without them.
         const KaGeCircArc3d arc({1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1, 0, std::numbers::pi);
         return CurvePtr(new KaGeCompositeCurve3d({&arc, &segment}));
     }},
    {"curve on a torus",
     [] {
         const KaGeLineSeg2d diagonal({-1, -2}, {2, 1});
         return CurvePtr(new KaGeSurfaceCurve2dTo3d(diagonal, KaGeTorus(3, 1, {}, {0, 0, 1})));
     }},
};

// Returns count + 1 evenly spaced parameters with both ends included: count 4 over [1, 3] gives 1,
// 1.5, 2, 2.5 and 3. The interval must be bounded, and count must not be zero.
std::vector<double> paramsOf(const KaGeCurve3d& curve, int count = 23)
{
    const KaGeInterval range = curve.interval();
    std::vector<double> params;
    for (int i = 0; i <= count; ++i)
        params.push_back(range.lowerBound() + range.length() * i / count);
    return params;
}

TEST(Curves, ProjectEvaluatedPointsBackAndNoSampleIsCloser)
{
    for (const Shape& shape : kShapes) {
        const CurvePtr curve = shape.make();
        for (const double t : paramsOf(*curve)) {
            const KaGePoint3d p = curve->evalPoint(t);
            // Compares points and not parameters, because a closed or self-crossing curve can
            // reach one point at several parameters.
            EXPECT_LT(curve->closestPointTo(p).distanceTo(p), 1e-8) << shape.name << " t=" << t;
            // An outside point: no sample of the curve is nearer than its projection.
            const KaGePoint3d q = p + KaGeVector3d(0.3, -0.7, 0.5);
            const double best = curve->distanceTo(q);
            // The check is one-sided: the true nearest point may fall between two samples, so a
            // sample may be farther than the projection but never nearer beyond rounding.
            for (const double s : paramsOf(*curve, 400))
                EXPECT_GE(curve->evalPoint(s).distanceTo(q), best - 1e-9) << shape.name;
        }
    }
}

TEST(NurbCurve, ProjectionFindsEveryDipOfASpan)
{
    // A single span zigzagging between y = -2 and 2 dips towards a point several times.
    for (const int degree : {5, 9}) {
        std::vector<KaGePoint3d> points;
        // degree + 1 zeros followed by degree + 1 ones leave no inner knot, so the curve is a
        // single Bezier span; degree 5 has 12 knots for its 6 points.
        std::vector<double> knots(degree + 1, 0.0);
        knots.insert(knots.end(), degree + 1, 1.0);
        for (int i = 0; i <= degree; ++i)
            points.emplace_back(0.3 * i, i % 2 ? 2.0 : -2.0, 0);
        const KaGeNurbCurve3d curve(degree, KaGeKnotVector(KaArray<double>(knots)),
                                    KaArray<KaGePoint3d>(points));
        // The samples are taken once and reused for all 441 query points, which keeps the dense
        // comparison affordable.
        std::vector<KaGePoint3d> samples;
        for (int k = 0; k <= 4000; ++k)
            samples.push_back(curve.evalPoint(k / 4000.0));
        for (int i = 0; i < 21 * 21; ++i) {
            // NOLINTNEXTLINE(bugprone-integer-division): the row of a grid of samples
            const KaGePoint3d q(0.15 * degree + 0.3 * (i % 21 - 10), 0.3 * (i / 21 - 10), 0.5);
            const double best = curve.distanceTo(q);
            for (const KaGePoint3d& s : samples)
                ASSERT_GE(s.distanceTo(q), best - 1e-9) << degree << " " << q.x << "," << q.y;
        }
    }
}

TEST(Curves, ProjectionFindsADipBesideAKink)
{
    // A cubic whose spans meet at an angle (knots of full multiplicity): there the distance has a kink,
    // and the derivatives at the knot belong to the span after it, hiding a dip just before it.
    const KaGeNurbCurve3d curve(3,
                                KaGeKnotVector(KaArray<double>{0, 0, 0, 0, 1.405, 1.405, 1.405, 2.273, 2.273,
                                                               2.273, 3.273, 3.273, 3.273, 3.273}),
                                KaArray<KaGePoint3d>{{0.007, -0.866, -0.226},
                                                     {0.262, 0.485, -0.188},
                                                     {1.339, -0.382, 0.274},
                                                     {1.431, -0.366, 0.235},
                                                     {1.638, -0.448, -0.017},
                                                     {2.216, 0.055, 0.144},
                                                     {3.282, -0.812, -0.165},
                                                     {3.860, -0.933, 0.161},
                                                     {4.326, -0.156, -0.033},
                                                     {4.689, -0.397, 0.029}});
    // A segment that runs into an arc at an angle.
    const KaGeLineSeg3d lead(KaGePoint3d(-0.2055, -0.4087, 0), KaGePoint3d(-0.0787, 0.4830, 0));
    const KaGePoint3d centre(0.1778, 0.4542, 0);
    // The reference direction points from the centre to the end of the segment and the radius is
    // that same distance, so the arc at angle 0 starts exactly where the segment stops.
    const KaGeCircArc3d bend(centre, {0, 0, 1}, lead.endPoint() - centre, lead.endPoint().distanceTo(centre),
                             0, 2);
    const KaGeCurve3d* pieces[] = {&lead, &bend};
    const KaGeCompositeCurve3d joined(KaArray<const KaGeCurve3d*>(pieces, pieces + 2));
    // The casts give the list a single element type, as the two curves are of different classes.
    for (const KaGeCurve3d* c :
         {static_cast<const KaGeCurve3d*>(&joined), static_cast<const KaGeCurve3d*>(&curve)}) {
        std::vector<KaGePoint3d> samples;
        for (const double t : paramsOf(*c, 20000))
            samples.push_back(c->evalPoint(t));
        for (int i = 0; i < 41 * 21; ++i) {
            // NOLINTNEXTLINE(bugprone-integer-division): the row of a grid of samples
            const KaGePoint3d q(-0.5 + 0.125 * (i % 41), -1.5 + 0.1 * (i / 41), c == &curve ? 0.34 : 0);
            const double best = c->distanceTo(q);
            for (const KaGePoint3d& s : samples)
                ASSERT_GE(s.distanceTo(q), best - 1e-9) << geToString(c->type()) << " " << q.x << "," << q.y;
        }
    }
}

TEST(Curves, DerivativesMatchDifferences)
{
    // The step is a compromise: a larger one adds error from the curve's bending, a smaller one
    // loses digits when nearly equal points are subtracted.
    constexpr double h = 1e-5;
    for (const Shape& shape : kShapes) {
        const CurvePtr curve = shape.make();
        for (const double t : paramsOf(*curve, 7)) {
            // For the last parameter this lies 0.01 beyond the interval, so the curves are also
            // evaluated a little past their end.
            const double s = t + 0.01; // off the knots, where the curve is smooth
            KaArray<KaGeVector3d> d;
            curve->evalPoint(s, 2, d);
            const KaGePoint3d before = curve->evalPoint(s - h), at = curve->evalPoint(s),
                              after = curve->evalPoint(s + h);
            // The derivative array starts with the first derivative: d[0] is the first and d[1]
            // the second, while the point itself is the return value.
            EXPECT_TRUE(d[0].isEqualTo((after - before) / (2 * h), KaGeTol(1e-5))) << shape.name << " " << s;
            // Dividing by h * h = 1e-10 magnifies a rounding error of 1e-16 to about 1e-6, hence
            // the looser tolerance below, which also grows with the size of the derivative.
            const KaGeVector3d second = ((after - at) - (at - before)) / (h * h);
            EXPECT_TRUE(d[1].isEqualTo(second, KaGeTol(1e-3 * (1 + second.length()))))
                << shape.name << " " << s;
        }
    }
}

TEST(Curves, SplitPiecesTraceTheOriginal)
{
    for (const Shape& shape : kShapes) {
        const CurvePtr curve = shape.make();
        const KaGeInterval range = curve->interval();
        const double at = range.lowerBound() + range.length() * 0.37;
        KaGeCurve3d *first = nullptr, *second = nullptr;
        curve->getSplitCurves(at, first, second);
        // From here the unique pointers own the pieces, which leaves the raw pointers free for the
        // second split below.
        const CurvePtr a(first), b(second);
        ASSERT_TRUE(a && b) << shape.name;
        EXPECT_EQ(a->type(), curve->type());
        EXPECT_NEAR(a->interval().upperBound(), at, 1e-12);
        // Each piece is compared at the original's own parameters, so splitting must not restart
        // the second piece at zero.
        for (const double t : paramsOf(*a))
            EXPECT_LT(a->evalPoint(t).distanceTo(curve->evalPoint(t)), 1e-12) << shape.name;
        for (const double t : paramsOf(*b))
            EXPECT_LT(b->evalPoint(t).distanceTo(curve->evalPoint(t)), 1e-12) << shape.name;

        // At an end the whole curve is kept on one side.
        curve->getSplitCurves(range.upperBound(), first, second);
        EXPECT_TRUE(first && !second) << shape.name;
        // No unique pointer took over this piece, so it is released by hand before the pointers
        // are used again.
        delete first;
        // NaN compares false with both ends, so a plain range test could not place it on either
        // side; the split must refuse it.
        EXPECT_THROW(curve->getSplitCurves(std::numeric_limits<double>::quiet_NaN(), first, second), KaError)
            << shape.name;
    }
}

TEST(Curves, ReversalRunsTheOtherWayAsMinusT)
{
    for (const Shape& shape : kShapes) {
        const CurvePtr curve = shape.make();
        const CurvePtr reversed(curve->copy());
        // Reversal works in place, hence the copy. A range of [0.5, 2.5] becomes [-2.5, -0.5], and
        // the point once at 2 is found at -2.
        reversed->reverseParam();
        EXPECT_NEAR(reversed->interval().lowerBound(), -curve->interval().upperBound(), 1e-12) << shape.name;
        for (const double t : paramsOf(*curve))
            EXPECT_LT(reversed->evalPoint(-t).distanceTo(curve->evalPoint(t)), 1e-12) << shape.name;
    }
}

TEST(Curves, SamplesStayWithinTheToleranceAndLengthsAreExact)
{
    const KaGeCircArc3d arc({1, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2, 0.5, 5);
    for (const double tolerance : {1e-2, 1e-5, 0.0}) {
        KaArray<KaGePoint3d> points;
        KaArray<double> params;
        arc.getSamplePoints(0.5, 5, tolerance, points, &params);
        ASSERT_GE(points.size(), 2u);
        // Exact equality: the ends of the requested range must come back unrounded, so that
        // neighbouring pieces sampled apart share their end points.
        EXPECT_EQ(params.front(), 0.5);
        EXPECT_EQ(params.back(), 5);
        const double limit = tolerance > 0 ? tolerance : 4 * 1e-3; // the default: a thousandth of the size
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const KaGePoint3d mid = points[i] + (points[i + 1] - points[i]) / 2;
            // The gap between a chord and its arc is widest at the middle of the chord, where it
            // is the radius less the distance to the centre. For a tolerance of 0.01 on radius 2 a
            // chord may span about 0.2 radians, so the sweep of 4.5 needs at least 23 chords.
            EXPECT_LE(2 - mid.distanceTo(arc.center()), limit * (1 + 1e-9));
        }
    }
    EXPECT_NEAR(arc.length(), 2 * 4.5, 1e-10);
    EXPECT_NEAR(KaGeEllipArc3d({}, {1, 0, 0}, {0, 1, 0}, 3, 3).length(), 6 * kPi, 1e-10);
    // An ellipse of semi-axes 2 and 1 has the perimeter 9.688448220547675 (the complete elliptic integral).
    EXPECT_NEAR(KaGeEllipArc3d({}, {1, 0, 0}, {0, 1, 0}, 2, 1).length(), 9.688448220547675, 1e-9);
    // A huge sweep is sampled in bounded time and points.
    KaArray<KaGePoint3d> points;
    // The sweep is some 1.6e11 turns. Keeping to the default tolerance would take trillions of
    // chords, so the bound on the count has to win over the accuracy.
    KaGeCircArc3d({}, {0, 0, 1}, {1, 0, 0}, 1, 0, 1e12).getSamplePoints(0, 1e12, 0, points);
    EXPECT_LE(points.size(), 1u << 20);
}

TEST(Curves, LengthOfANonFiniteCurveFails)
{
    // Quadrature never settles on NaN or on a derivative that overflows: it must fail, not run on.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::function<CurvePtr()> cases[] = {
        [&] {
            return CurvePtr(new KaGeEllipArc3d({}, {1, 0, 0}, {0, 1, 0}, nan, 1, 0, 3));
        },
        [&] {
            return CurvePtr(new KaGeCircArc3d({}, {0, 0, 1}, nan));
        },
        [&] { return CurvePtr(new KaGeLineSeg3d(KaGePoint3d(0, 0, 0), KaGePoint3d(nan, 0, 0))); },
        [&] {
            // The radius itself is finite, but its square, 1e600, exceeds the largest double
            // (about 1.8e308), so the length of the derivative becomes infinite.
            return CurvePtr(new KaGeEllipArc3d({}, {1, 0, 0}, {0, 1, 0}, 1e300, 1, 0, 3));
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(cases[i]()->length(), KaError) << i;
}

TEST(NurbCurve, ConicsAreExact)
{
    // A full circle, a flat ellipse arc in a tilted frame, and an arc that starts at a negative
    // angle.
    const KaGeEllipArc3d arcs[] = {
        {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, 2, 2},
        {{0, 0, 0}, {0.6, 0.8, 0}, {0, 0, 1}, 5, 0.5, 0.2, 2.0},
        {{0, 0, 0}, {0, 1, 0}, {0, 0, -1}, 3, 1, -kPi, 2.5},
    };
    for (const KaGeEllipArc3d& arc : arcs) {
        const std::unique_ptr<KaGeNurbCurve3d> nurbs(KaGeNurbCurve3d::convertFrom(&arc, 0, false));
        ASSERT_TRUE(nurbs);
        // A polynomial curve cannot trace a circle or an ellipse exactly, so an exact conversion
        // needs weights.
        EXPECT_TRUE(nurbs->isRational());
        KaGePoint3d start;
        ASSERT_TRUE(nurbs->hasStartPoint(start));
        EXPECT_TRUE(start.isEqualTo(arc.startPoint(), KaGeTol(1e-12)));
        // These are the spline's own parameters, which need not be the angles of the arc, so the
        // points are tested against the equation of the ellipse and not against arc.evalPoint(t).
        for (const double t : paramsOf(*nurbs, 101)) {
            // On the ellipse: its coordinates over the radii lie on the unit circle.
            const KaGeVector3d local = nurbs->evalPoint(t) - arc.center();
            const double x = local.dotProduct(arc.majorAxis()) / arc.majorRadius();
            const double y = local.dotProduct(arc.minorAxis()) / arc.minorRadius();
            EXPECT_NEAR(x * x + y * y, 1, 1e-12);
            // The equation above ignores height over the plane, so that is checked apart.
            EXPECT_NEAR(local.dotProduct(arc.normal()), 0, 1e-12);
        }
    }
}

TEST(NurbCurve, DefinitionDataReproducesTheCurveAndKnotInsertionKeepsIt)
{
    const KaGeNurbCurve3d curve = wavyCubic();
    int degree = 0;
    // Both flags start at the opposite of the expected value, so the call has to write them.
    bool rational = false, periodic = true;
    KaGeKnotVector knots;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
    EXPECT_TRUE(rational && !periodic);
    // The same definition through the spline interface.
    const KaGeSplineEnt3d& spline = curve;
    EXPECT_EQ(spline.degree(), degree);
    EXPECT_EQ(spline.numKnots(), knots.length());
    EXPECT_EQ(spline.controlPointAt(3), points[3]);
    EXPECT_EQ(spline.knotAt(4), knots[4]);
    KaGeNurbCurve3d copy;
    // The order differs from getDefinitionData: the knots follow the degree here, and the periodic
    // flag comes last.
    copy.set(degree, knots, points, weights, periodic);
    KaGeNurbCurve3d refined = curve;
    // 0.3 is already a knot and becomes a double one, while 1.7 and 0.05 fall inside spans.
    // Inserting a knot adds one control point and must not move the curve.
    refined.insertKnot(0.3).insertKnot(1.7).insertKnot(0.05);
    EXPECT_EQ(refined.numControlPoints(), curve.numControlPoints() + 3);
    for (const double t : paramsOf(curve, 97)) {
        // The same data goes through the same arithmetic, so the copy must agree to the last bit;
        // the refined curve has other control points and agrees only up to rounding.
        EXPECT_EQ(copy.evalPoint(t), curve.evalPoint(t));
        EXPECT_LT(refined.evalPoint(t).distanceTo(curve.evalPoint(t)), 1e-12);
    }
}

TEST(NurbCurve, IntervalIsHeldApartFromTheKnots)
{
    KaGeNurbCurve3d curve = wavyCubic();
    curve.setInterval(KaGeInterval(0.5, 1.5));
    // startParam() still reports the first knot after the interval is narrowed, whereas interval()
    // and hasStartPoint() follow the narrowed range. Code that needs the visible start must use
    // the latter two.
    EXPECT_EQ(curve.startParam(), 0);
    EXPECT_EQ(curve.interval().lowerBound(), 0.5);
    KaGePoint3d start;
    ASSERT_TRUE(curve.hasStartPoint(start));
    EXPECT_TRUE(start.isEqualTo(wavyCubic().evalPoint(0.5)));
}

TEST(NurbCurve, ConversionKeepsTheParameters)
{
    const KaGeEllipArc3d ellipse({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 4, 1, 0.3, 5.5);
    for (const double tolerance : {1e-3, 1e-7}) {
        const std::unique_ptr<KaGeNurbCurve3d> fit(KaGeNurbCurve3d::convertFrom(&ellipse, tolerance, true));
        ASSERT_TRUE(fit);
        // Both curves are evaluated at the same t, so a fit with the right shape but a different
        // speed along it would fail too.
        for (const double t : paramsOf(ellipse, 331))
            EXPECT_LT(fit->evalPoint(t).distanceTo(ellipse.evalPoint(t)), tolerance) << t;
    }
    const KaGeLineSeg3d segment(KaGePoint3d(1, 1, 1), KaGeVector3d(2, 0, 0));
    const std::unique_ptr<KaGeNurbCurve3d> line(KaGeNurbCurve3d::convertFrom(&segment, 0, true));
    // A quarter of the vector (2, 0, 0) from (1, 1, 1) gives x = 1.5.
    EXPECT_TRUE(line->evalPoint(0.25).isEqualTo({1.5, 1, 1}));
    const KaGeLine3d unbounded;
    // A line without ends has no finite set of control points, so the conversion answers with null
    // and does not throw.
    EXPECT_EQ(KaGeNurbCurve3d::convertFrom(&unbounded, 0, true), nullptr);
}

TEST(NurbCurve, ParameterCurvesConvertAtTheirParameters)
{
    const KaGeSphere sphere(2);
    const KaGeLineSeg2d latitude({0.5, -2}, {0.5, 2});
    KaGeNurbCurve3d fit;
    ASSERT_TRUE(KaGeNurbsUtils::convertParamCurveTo3d(sphere, latitude, fit, 1e-7, 0));
    for (int k = 0; k <= 50; ++k) {
        // t runs from 0 to 1, the range of the 2D segment, and the fit must reach the same place
        // on the sphere at the same t.
        const double t = 0.02 * k;
        EXPECT_LT(fit.evalPoint(t).distanceTo(sphere.evalPoint(latitude.evalPoint(t))), 1e-7);
    }
}

TEST(NurbCurve, FitInterpolatesWithTangentsAndSharesKnotsByCount)
{
    const KaArray<KaGePoint3d> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {4, 2, 2}, {5, 0, 0}};
    const KaArray<KaGePoint3d> others{{0, 5, 0}, {3, 1, 0}, {2, 7, 1}, {1, 2, 2}, {0, 0, 9}};
    // The zero vector stands for a fit without given end tangents, so both forms go through the
    // same checks.
    for (const KaGeVector3d& tangent : {KaGeVector3d(), KaGeVector3d(0, 2, 0)}) {
        KaGeNurbCurve3d fit, other;
        fit.setFitData(points, tangent, tangent);
        other.setFitData(others, tangent, tangent);
        // The five points are met at 0, 0.25, 0.5, 0.75 and 1, however far apart they lie.
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(fit.evalPoint(0.25 * i).isEqualTo(points[i], KaGeTol(1e-9)));
        EXPECT_EQ(fit.knots().values().size(), other.knots().values().size());
        for (int i = 0; i < fit.numKnots(); ++i)
            EXPECT_EQ(fit.knotAt(i), other.knotAt(i));
        if (tangent.length() > 0) {
            KaArray<KaGeVector3d> d;
            fit.evalPoint(0, 1, d);
            // Compares directions only; the length of the end derivative is left to the fit.
            EXPECT_TRUE(d[0].normal().isEqualTo(tangent.normal(), KaGeTol(1e-9)));
        }
    }
    // Two points and both tangents make the cubic of a seam.
    KaGeNurbCurve3d seam;
    seam.setFitData({{0, 0, 0}, {0, 0, 3}}, {0, 0, 1}, {0, 0, 1});
    EXPECT_TRUE(seam.evalPoint(0.5).isEqualTo({0, 0, 1.5}, KaGeTol(1e-9)));
}

TEST(NurbCurve, DegenerateInputFails)
{
    const KaGeKnotVector cubicKnots(KaArray<double>{0, 0, 0, 0, 1, 1, 1, 1});
    const KaArray<KaGePoint3d> four{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::function<void()> cases[] = {
        [&] {
            // A zero weight. In this list a failure is reported by its index, so the order of the
            // cases matters when reading a message.
            KaGeNurbCurve3d(3, cubicKnots, four, {1, 0, 1, 1});
        },
        [&] {
            KaGeNurbCurve3d(3, cubicKnots, four, {1, nan, 1, 1});
        },
        [&] {
            KaGeNurbCurve3d(3, cubicKnots, {{0, 0, 0}, {nan, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        },
        [&] {
            // All knots are equal, so the parameter range is empty.
            KaGeNurbCurve3d(3, KaGeKnotVector(KaArray<double>{0, 0, 0, 0, 0, 0, 0, 0}), four);
        },
        [&] {
            // The knots run backwards from 1 to 0.
            KaGeNurbCurve3d(3, KaGeKnotVector(KaArray<double>{0, 0, 1, 0, 1, 1, 1, 1}), four);
        },
        [&] { KaGeNurbCurve3d(2, cubicKnots, four); },
        [&] {
            KaGeNurbCurve3d(0, KaGeKnotVector(KaArray<double>{0, 1}), {{0, 0, 0}});
        },
        [&] { KaGeNurbCurve3d().evalPoint(0); },
        [&] {
            wavyCubic().paramOf({nan, 0, 0});
        },
        [&] {
            // The points coincide and no tangents are given, so there is no direction to fit.
            KaGeNurbCurve3d().setFitData({{1, 1, 1}, {1, 1, 1}}, {}, {});
        },
        [&] {
            KaGeNurbCurve3d().setFitData({{1, 1, 1}}, {}, {});
        },
        [&] {
            KaGeNurbCurve3d().setFitData({{0, 0, 0}, {nan, 1, 1}}, {}, {});
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(cases[i](), KaError) << i;
}

TEST(NurbCurve, PeriodicCurveReducesHugeParametersAtOnce)
{
    // The polyline closes on its first point and has the period 3, from knot 0 to knot 3.
    const KaGeNurbCurve3d curve(1, KaGeKnotVector(KaArray<double>{0, 0, 1, 2, 3, 3}),
                                {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, {}, true);
    // 3e6 is a million periods, leaving 1.5: halfway between the points at knots 1 and 2, (1, 0,
    // 0) and (1, 1, 0). The tolerance allows for the digits lost by so large a parameter.
    EXPECT_TRUE(curve.evalPoint(1.5 + 3e6).isEqualTo({1, 0.5, 0}, KaGeTol(1e-6)));
    // Returns at once on values that a loop adding the period would never finish.
    EXPECT_TRUE(std::isfinite(curve.evalPoint(1e300).x));
    // The result is not looked at; the call only has to return.
    curve.evalPoint(std::numeric_limits<double>::quiet_NaN());
}

TEST(Extents, ArcsGetTheTightBox)
{
    // A quarter circle of radius 2 about z from 0 to pi/2: the box is [0, 2] x [0, 2].
    KaGeExtents3d box;
    KaGeCircArc3d({}, {0, 0, 1}, {1, 0, 0}, 2, 0, kPi / 2).getGeomExtents(box);
    EXPECT_TRUE(box.minPoint().isEqualTo({0, 0, 0}, KaGeTol(1e-12)));
    EXPECT_TRUE(box.maxPoint().isEqualTo({2, 2, 0}, KaGeTol(1e-12)));
    // A full ellipse tilted about x: y reaches the minor radius times cos of the tilt.
    KaGeExtents3d tilted;
    KaGeEllipArc3d({}, {1, 0, 0}, {0, 0.6, 0.8}, 5, 2).getGeomExtents(tilted);
    // Along an axis a full ellipse reaches the root of the summed squares of its two scaled axis
    // components: in z that is 2 * 0.8 = 1.6.
    EXPECT_TRUE(tilted.maxPoint().isEqualTo({5, 1.2, 1.6}, KaGeTol(1e-12)));
}

TEST(Lines, IntersectAndStayUnclamped)
{
    const KaGeLineSeg3d a(KaGePoint3d(0, 0, 0), KaGeVector3d(2, 0, 0));
    const KaGeLineSeg3d b(KaGePoint3d(1, -1, 0), KaGeVector3d(0, 4, 0));
    KaGePoint3d p;
    EXPECT_TRUE(a.intersectWith(b, p));
    EXPECT_TRUE(p.isEqualTo({1, 0, 0}));
    // Parallel segments a distance of 1 apart have no crossing.
    EXPECT_FALSE(a.intersectWith(KaGeLineSeg3d(KaGePoint3d(0, 1, 0), KaGeVector3d(5, 0, 0)), p));
    // Rays and segments meet only within their ends; lines anywhere.
    struct Crossing {
        KaGePoint3d root;
        KaGeVector3d direction;
        bool ray, segment, line;
    };
    const Crossing crossings[] = {
        {{1, -1, 0}, {0, 1, 0}, true, true, true},   // through (1, 0, 0), inside the segment
        {{1, 1, 0}, {0, 1, 0}, false, false, true},  // the ray and its segment start beyond the crossing
        {{3, -1, 0}, {0, 1, 0}, false, false, true}, // crosses the segment's line beyond its end
        {{2, -1, 0}, {0, 1, 0}, true, true, true},   // at the segment's end
    };
    for (const Crossing& c : crossings) {
        EXPECT_EQ(KaGeRay3d(c.root, c.direction).intersectWith(a, p), c.ray) << c.root.x << "," << c.root.y;
        // The doubled direction takes the segment from y = -1 to y = 1, so in the first and last
        // rows the crossing lies at its middle.
        EXPECT_EQ(KaGeLineSeg3d(c.root, c.direction * 2).intersectWith(a, p), c.segment) << c.root.x;
        EXPECT_EQ(KaGeLine3d(c.root, c.direction).intersectWith(KaGeLine3d(a.pointOnLine(), a.vector()), p),
                  c.line);
    }
    // The parameter counts multiples of the segment's vector: x = 5 over length 2 gives 2.5,
    // beyond the end at 1, and the offset in y drops out.
    EXPECT_EQ(a.paramOf({5, 3, 0}), 2.5);
    EXPECT_TRUE(a.evalPoint(-1).isEqualTo({-2, 0, 0}));
}

TEST(Arcs, MeetALineOnceAtATangency)
{
    const KaGeCircArc3d circle({}, {0, 0, 1}, 1);
    int count = 0;
    KaGePoint3d first, second;
    EXPECT_TRUE(
        circle.intersectWith(KaGeLine3d(KaGePoint3d(-5, 1, 0), KaGeVector3d(1, 0, 0)), count, first, second));
    // The distance from the centre equals the radius, so the two roots merge and must be reported
    // as one point; the line through the centre gives two, and the one at y = 2 none.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(first.isEqualTo({0, 1, 0}, KaGeTol(1e-9)));
    EXPECT_TRUE(
        circle.intersectWith(KaGeLine3d(KaGePoint3d(-5, 0, 0), KaGeVector3d(1, 0, 0)), count, first, second));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(
        circle.intersectWith(KaGeLine3d(KaGePoint3d(-5, 2, 0), KaGeVector3d(1, 0, 0)), count, first, second));
}

} // namespace
