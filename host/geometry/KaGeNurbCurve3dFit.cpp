/*
 * Builds B-splines from other curves and from points. `convertFrom` picks the route by kind of
 * source: a copy, an exact conic, a straight piece of degree 1, or cubic pieces that are halved
 * until they follow the source and are then joined by `assemble`. `setFitData` instead solves one
 * linear system for the control points that interpolate the given points. Each route ends in
 * `KaGeNurbCurve3d::set` or a copy, so the results obey the same checks as any definition.
 */
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"

#include "host/geometry/CurveNumerics.h"
#include "host/geometry/NurbsCore.h"

#include <Eigen/SparseLU>

#include <memory>
#include <numbers>

namespace {

constexpr int kCubic = 3;
/// The most cubic pieces of a fit keeping the parameters.
constexpr int kMaxFitPieces = 4096;
// Halving a break span 24 times leaves about 6e-8 of it; a piece that still does not fit, as at a
// jump, ends the attempt.
constexpr int kMaxFitDepth = 24;
/// Parameters inside each piece at which a fit is checked.
constexpr int kChecksPerPiece = 6;

// One cubic piece, held as the points and first derivatives at its two parameters.
struct Hermite {
    double a, b;
    KaGePoint3d pa, pb;
    KaGeVector3d da, db;
};

Hermite hermiteOf(const KaGeCurve3d& curve, double a, double b)
{
    Hermite piece{a, b, {}, {}, {}, {}};
    curve.evaluate(a, 1, piece.pa, &piece.da);
    curve.evaluate(b, 1, piece.pb, &piece.db);
    return piece;
}

/// The cubic with the piece's ends and end derivatives, at parameter s in [0, 1].
KaGePoint3d hermiteAt(const Hermite& h, double s)
{
    // The derivatives are taken by the curve's parameter while s runs from 0 to 1, so they are
    // scaled by the length. At s = 0.5 the point is the mean of the ends plus (da - db) * len / 8.
    const double len = h.b - h.a, s2 = s * s, s3 = s2 * s;
    const KaGeVector3d v = h.pa.asVector() * (2 * s3 - 3 * s2 + 1) + h.da * (len * (s3 - 2 * s2 + s)) +
                           h.pb.asVector() * (-2 * s3 + 3 * s2) + h.db * (len * (s3 - s2));
    return KaGePoint3d::kOrigin + v;
}

bool fits(const KaGeCurve3d& curve, const Hermite& h, double tolerance)
{
    for (int k = 1; k <= kChecksPerPiece; ++k) {
        // The checks stand at 1/7 to 6/7 of the piece; its ends agree by construction and are left
        // out.
        const double s = static_cast<double>(k) / (kChecksPerPiece + 1);
        // Negated so that a NaN distance counts as a miss.
        if (!(hermiteAt(h, s).distanceTo(curve.evalPoint(h.a + s * (h.b - h.a))) <= tolerance))
            return false;
    }
    return true;
}

/// Cubic pieces following `curve` between its breaks within `tolerance`; false when it takes too many.
bool fitPieces(const KaGeCurve3d& curve, const KaArray<double>& breaks, double tolerance,
               std::vector<Hermite>& pieces)
{
    struct Task {
        double a, b;
        int depth;
    };
    // An explicit stack, filled from the back so that the first span is on top. Pieces then come
    // out in parameter order, which `assemble` needs.
    std::vector<Task> stack;
    for (std::size_t i = breaks.size() - 1; i > 0; --i)
        stack.push_back({breaks[i - 1], breaks[i], 0});
    while (!stack.empty()) {
        const Task task = stack.back();
        stack.pop_back();
        const Hermite h = hermiteOf(curve, task.a, task.b);
        if (fits(curve, h, tolerance)) {
            pieces.push_back(h);
        } else {
            // Waiting tasks are counted as well, since each of them adds at least one piece. This
            // gives up early instead of filling memory.
            if (task.depth >= kMaxFitDepth || static_cast<int>(pieces.size() + stack.size()) >= kMaxFitPieces)
                return false;
            const double mid = (task.a + task.b) / 2;
            // The right half goes in first so that the left half is taken next.
            stack.push_back({mid, task.b, task.depth + 1});
            stack.push_back({task.a, mid, task.depth + 1});
        }
    }
    return true;
}

/// The C1 cubic B-spline through Bezier forms of the pieces: interior knots of multiplicity three.
KaGeNurbCurve3d* assemble(const std::vector<Hermite>& pieces)
{
    // Neighbouring pieces share their joint, so only the first piece adds its start. Two pieces
    // give 7 points and 11 knots, which is 7 + 3 + 1.
    std::vector<KaGePoint3d> points{pieces.front().pa};
    std::vector<double> knots(kCubic + 1, pieces.front().a);
    for (const Hermite& h : pieces) {
        // The inner control points of a cubic lie a third of the end derivative along from each
        // end, the derivative being scaled to the length of the piece.
        const double third = (h.b - h.a) / 3;
        points.push_back(h.pa + h.da * third);
        points.push_back(h.pb - h.db * third);
        points.push_back(h.pb);
        for (int k = 0; k < kCubic; ++k)
            knots.push_back(h.b);
    }
    // The fourth copy of the last knot, to match the four at the start.
    knots.push_back(pieces.back().b);
    return new KaGeNurbCurve3d(kCubic, KaGeKnotVector(KaArray<double>(std::move(knots))),
                               KaArray<KaGePoint3d>(std::move(points)));
}

double defaultTolerance(const KaGeCurve3d& curve, double from, double to)
{
    // The size is the diagonal of a box round 33 samples: a diagonal of 50 gives a tolerance of
    // 0.05. The floor keeps a curve shrunk to a point from asking for zero.
    KaGeExtents3d box;
    for (const double t : kage::evenParams(from, to, 33))
        box.addPoint(curve.evalPoint(t));
    return std::max((box.maxPoint() - box.minPoint()).length() * 1e-3, 1e-12);
}

KaGeNurbCurve3d* fitKeepingParameters(const KaGeCurve3d& curve, double tolerance)
{
    const KaGeInterval range = curve.interval();
    if (!range.isBounded() || !std::isfinite(range.length()) || !(range.length() > 0) ||
        std::abs(range.lowerBound()) >= KaGeInterval::kInfinite)
        return nullptr;
    // Catches zero, negative values and NaN alike.
    if (!(tolerance > 0))
        tolerance = defaultTolerance(curve, range.lowerBound(), range.upperBound());
    // Pieces must not straddle a break of the source, where its derivatives may jump and a smooth
    // cubic would fit badly.
    KaArray<double> breaks;
    curve.getBreaks(range.lowerBound(), range.upperBound(), breaks);
    std::vector<Hermite> pieces;
    if (!fitPieces(curve, breaks, tolerance, pieces))
        return nullptr;
    return assemble(pieces);
}

/// The exact rational quadratic of an elliptical arc, in pieces of at most a quarter turn. Its
/// parameter runs over the arc's angles but is not the angle.
KaGeNurbCurve3d* conicOf(const KaGeEllipArc3d& arc)
{
    const double start = arc.startAng(), sweep = arc.endAng() - start;
    if (!(sweep > 0) || !std::isfinite(sweep))
        return nullptr;
    // The small subtraction keeps rounding from adding a piece: half a turn gives a ratio of about
    // 2 and so two pieces, even if it comes out a hair above.
    const int pieces =
        static_cast<int>(std::clamp(std::ceil(sweep / (std::numbers::pi / 2) - 1e-12), 1.0, 4.0));
    // The weight of each middle point. Pieces of at most a quarter turn keep it at about 0.707 or
    // more; at half a turn it would fall to zero and be refused.
    const double step = sweep / pieces, w = std::cos(step / 2);
    const KaGeVector3d x = arc.majorAxis() * arc.majorRadius(), y = arc.minorAxis() * arc.minorRadius();
    const auto at = [&](double angle, double scale) {
        return arc.center() + (x * std::cos(angle) + y * std::sin(angle)) * scale;
    };
    std::vector<KaGePoint3d> points{at(start, 1)};
    std::vector<double> weights{1};
    std::vector<double> knots(3, start);
    for (int i = 0; i < pieces; ++i) {
        const double a = start + step * i;
        // The middle control point is where the tangents at both ends of the piece meet, which
        // lies 1 / w times as far from the centre as the arc. For a quarter of a unit circle that
        // is about 1.414.
        points.push_back(at(a + step / 2, 1 / w));
        points.push_back(at(a + step, 1));
        weights.push_back(w);
        weights.push_back(1);
        // The last knot takes the end angle itself, as adding up steps could miss it by rounding.
        const double knot = i + 1 == pieces ? arc.endAng() : a + step;
        // Joints get two copies and the end three. A full turn in four pieces has 9 points and 3 +
        // 2 * 3 + 3 = 12 knots.
        knots.insert(knots.end(), i + 1 == pieces ? 3 : 2, knot);
    }
    return new KaGeNurbCurve3d(2, KaGeKnotVector(KaArray<double>(std::move(knots))),
                               KaArray<KaGePoint3d>(std::move(points)), KaArray<double>(std::move(weights)));
}

} // namespace

KaGeNurbCurve3d* KaGeNurbCurve3d::convertFrom(const KaGeCurve3d* source, double tolerance,
                                              bool sameParameterization)
{
    if (!source)
        return nullptr;
    // Failures of the geometry become null for the caller; exceptions that are not a `KaError`
    // pass through.
    try {
        switch (source->type()) {
        // Already a B-spline, so the tolerance plays no part and the parameters are kept.
        case KaGe::kNurbCurve3d: return static_cast<const KaGeNurbCurve3d*>(source)->copy();
        // The exact form runs at another speed than the angle, so when the parameters must be kept
        // the arc falls through to the cubic fit.
        case KaGe::kCircArc3d:
            if (!sameParameterization)
                return conicOf(KaGeEllipArc3d(*static_cast<const KaGeCircArc3d*>(source)));
            break;
        case KaGe::kEllipArc3d:
            if (!sameParameterization)
                return conicOf(*static_cast<const KaGeEllipArc3d*>(source));
            break;
        default: break;
        }
        if (source->isKindOf(KaGe::kLineSeg3d) || source->type() == KaGe::kLine3d ||
            source->type() == KaGe::kRay3d) {
            // A line or ray without both bounds has no end points to use as control points.
            const KaGeInterval range = source->interval();
            if (!range.isBounded() || !(range.length() > 0))
                return nullptr;
            // With knots a, a, b, b a curve of degree 1 moves evenly from one end to the other, so
            // it keeps a linear source's parameters without any fitting.
            const double a = range.lowerBound(), b = range.upperBound();
            return new KaGeNurbCurve3d(1, KaGeKnotVector(KaArray<double>{a, a, b, b}),
                                       KaArray<KaGePoint3d>{source->evalPoint(a), source->evalPoint(b)});
        }
        return fitKeepingParameters(*source, tolerance);
    } catch (const KaError&) {
        return nullptr;
    }
}

KaGeNurbCurve3d& KaGeNurbCurve3d::setFitData(const KaArray<KaGePoint3d>& points,
                                             const KaGeVector3d& startTangent, const KaGeVector3d& endTangent,
                                             const KaGeTol& tol)
{
    const int n = static_cast<int>(points.size());
    if (n < 2)
        geFail(eInvalidInput);
    // The length of the polygon through the points, later the length given to the tangents. The
    // loop also refuses neighbours closer than the tolerance and non-finite points.
    double chord = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double d = points[i].distanceTo(points[i + 1]);
        if (!std::isfinite(d) || d <= tol.equalPoint())
            geFail(eInvalidInput);
        chord += d;
    }
    const bool withStart = !startTangent.isZeroLength(tol), withEnd = !endTangent.isZeroLength(tol);
    // The parameters depend on the count alone, so that equally many points give the same knots.
    std::vector<double> params;
    params.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        params.push_back(static_cast<double>(i) / (n - 1));
    // Each tangent adds one condition and so one control point. The doubled end makes the knot
    // count grow with it.
    std::vector<double> extended = params; // an end with a tangent counts twice
    if (withStart)
        extended.insert(extended.begin(), 0.0);
    if (withEnd)
        extended.push_back(1.0);
    const int m = static_cast<int>(extended.size());
    // Two points without tangents give a straight line and three give a parabola; from four
    // conditions on the curve is cubic.
    const int p = std::min(kCubic, m - 1);
    std::vector<double> knots(p + 1, 0.0);
    for (int j = 1; j < m - p; ++j) {
        double sum = 0;
        for (int i = j; i < j + p; ++i)
            sum += extended[i];
        // Each inner knot is the mean of p neighbouring parameters, which keeps every basis
        // function over some condition and the system solvable. Five points without tangents have
        // the inner knot (0.25 + 0.5 + 0.75) / 3 = 0.5.
        knots.push_back(sum / p);
    }
    knots.insert(knots.end(), p + 1, 1.0);

    // One row for each point and each tangent, solved for the control points.
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::MatrixXd rhs(m, 3);
    int row = 0;
    // Order 0 demands a position at t and order 1 a first derivative. Only the p + 1 basis
    // functions of the span are non-zero there, so the matrix is sparse.
    const auto addRow = [&](double t, int order, const KaGeVector3d& value) {
        const int span = kage::nurbs::findSpan(knots.data(), m, p, t);
        kage::nurbs::Basis basis;
        kage::nurbs::basisFunctions(knots.data(), span, p, t, order, basis);
        for (int j = 0; j <= p; ++j)
            entries.emplace_back(row, span - p + j, basis[order][j]);
        // The row number advances here, after the entries of the matrix have used it.
        rhs.row(row++) << value.x, value.y, value.z;
    };
    // Only the direction of the tangent is used. The parameter covers a range of 1, so the
    // polygon's length is a natural size for the derivative.
    if (withStart)
        addRow(0, 1, startTangent.normal() * chord);
    for (int i = 0; i < n; ++i)
        addRow(params[i], 0, points[i].asVector());
    if (withEnd)
        addRow(1, 1, endTangent.normal() * chord);
    // Square by construction: n points plus the tangents make m rows for m control points.
    Eigen::SparseMatrix<double> matrix(m, m);
    matrix.setFromTriplets(entries.begin(), entries.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>> solver;
    solver.compute(matrix);
    if (solver.info() != Eigen::Success)
        geFail(eInvalidInput);
    const Eigen::MatrixXd solution = solver.solve(rhs);
    // A nearly singular system can report success and still yield infinities or NaN, so the values
    // are checked too.
    if (solver.info() != Eigen::Success || !solution.allFinite())
        geFail(eInvalidInput);
    std::vector<KaGePoint3d> control(m);
    for (int i = 0; i < m; ++i)
        control[i] = {solution(i, 0), solution(i, 1), solution(i, 2)};
    // The curve has not been changed up to here, so each failure above leaves it as it was. `set`
    // also makes it non-rational and not periodic, with the interval 0 to 1.
    return set(p, KaGeKnotVector(KaArray<double>(std::move(knots))),
               KaArray<KaGePoint3d>(std::move(control)));
}
