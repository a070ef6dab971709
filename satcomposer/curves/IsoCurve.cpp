// The exact 3D curve of a parameter-space curve that runs along an iso-line of a NURBS surface.

#include "satcomposer/curves/IsoCurve.h"
#include "satcomposer/core/SCError.h"

#include <cmath>
#include <memory>

namespace ACIS {

namespace {

// Two parameters that differ by no more than this count as the same, so rounding at a range end
// causes neither a shift by a period nor a cut.
constexpr double kSameParameter = 1e-10;
constexpr double kKnotTolerance = 1e-9;

// A copy of the whole definition, so that a curve can be overwritten with set() while its old
// knots and points are still being read.
struct Definition {
    int degree = 0;
    bool rational = false, periodic = false;
    KaGeKnotVector knots{kKnotTolerance};
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;

    explicit Definition(const KaGeNurbCurve3d& curve)
    {
        curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
    }
};

// Whole periods of `length` that bring `value` into [lower, upper]; by division, as a loop adding one
// period at a time never ends on huge values.
double shiftInto(double value, double lower, double upper, double length)
{
    // Written as a negated test so that a NaN length also gives 0. For [0, 2] with length 2, the
    // value 7.5 gives -ceil(5.5 / 2) * 2 = -6 and so lands on 1.5; a value on either bound is not
    // moved.
    if (!(length > 0) || !std::isfinite(value))
        return 0;
    if (value < lower)
        return std::ceil((lower - value) / length) * length;
    if (value > upper)
        return -std::ceil((value - upper) / length) * length;
    return 0;
}

// The piece of `curve` over [lo, hi]; `SCException` 7 when the host gives no piece.
void cut(KaGeNurbCurve3d& curve, double lo, double hi)
{
    // Both halves of each split belong to this function and go into unique_ptrs before any check,
    // so they are freed on a throw too. The second split takes hi in the parameters of the first
    // one's upper half, and the kept piece is copied into the curve before it is destroyed.
    KaGeCurve3d *before = nullptr, *after = nullptr;
    curve.getSplitCurves(lo, before, after);
    std::unique_ptr<KaGeCurve3d> first(before), second(after);
    if (!second || second->type() != KaGe::kNurbCurve3d)
        throwError(eSplitCurveError);
    KaGeCurve3d *head = nullptr, *tail = nullptr;
    second->getSplitCurves(hi, head, tail);
    std::unique_ptr<KaGeCurve3d> kept(head), rest(tail);
    if (!kept || kept->type() != KaGe::kNurbCurve3d)
        throwError(eSplitCurveError);
    curve = static_cast<const KaGeNurbCurve3d&>(*kept);
}

} // namespace

void extendClosedNurbCurve(KaGeNurbCurve3d& curve)
{
    const Definition d(curve);
    const int n = static_cast<int>(d.points.size());
    if (n < 1)
        throw KaError(eInvalidIndex);
    const double T = d.knots.endParam() - d.knots.startParam();
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    // Each turn leaves out its last point, which coincides with the first point of the next turn;
    // the closing point is added once after the loop. With n points this gives 3(n - 1) + 1.
    for (int turn = 0; turn < 3; ++turn) {
        for (int i = 0; i + 1 < n; ++i) {
            points.push_back(d.points[i]);
            if (!d.weights.empty())
                weights.push_back(d.weights[i]);
        }
    }
    points.push_back(d.points[0]);
    if (!d.weights.empty())
        weights.push_back(d.weights[0]);
    const int length = d.knots.length(), p = d.degree;
    KaGeKnotVector knots(kKnotTolerance);
    // The knots must number points + degree + 1. The outer turns drop the p + 1 knots at the seam
    // and the middle turn drops one at each end, which leaves p equal knots at each seam of a
    // clamped curve. With p = 2 and knots 0 0 0 1 1 1, the result is -1 -1 -1 0 0 1 1 2 2 2: ten
    // knots for seven points.
    for (int i = 0; i <= length - p - 2; ++i)
        knots.append(d.knots[i] - T);
    for (int j = 1; j <= length - 2; ++j)
        knots.append(d.knots[j]);
    for (int k = p + 1; k <= length - 1; ++k)
        knots.append(d.knots[k] + T);
    curve.set(p, knots, points, weights, d.periodic);
}

void isoCurveForPCurve(const KaGeNurbCurve2d* pcurve, const KaGeNurbSurface& surface, KaGeNurbCurve3d& result,
                       int direction)
{
    // Without a parameter-space curve the result is left as the caller passed it.
    if (!pcurve || pcurve->numControlPoints() < 1)
        return;
    KaGeInterval uRange, vRange;
    surface.getEnvelope(uRange, vRange);
    const bool uClosed = surface.isClosedInU(), vClosed = surface.isClosedInV();
    const bool alongU = direction == kIsoU;
    // Only the two end control points are read: the first supplies the fixed parameter, and both
    // supply the range and the direction of the varying one.
    const KaGePoint2d first = pcurve->controlPointAt(0);
    const KaGePoint2d last = pcurve->controlPointAt(pcurve->numControlPoints() - 1);
    const KaGeInterval& fixedRange = alongU ? uRange : vRange;
    double c = alongU ? first.x : first.y;
    if (alongU ? uClosed : vClosed)
        c += shiftInto(c, fixedRange.lowerBound(), fixedRange.upperBound(), fixedRange.length());
    if (alongU)
        surface.computeUIsoLine(c, result);
    else
        surface.computeVIsoLine(c, result);
    result.setKnotTolerance(pcurve->knots().tolerance());
    const double a = alongU ? first.y : first.x, b = alongU ? last.y : last.x;
    double lo = std::min(a, b), hi = std::max(a, b);
    const KaGeInterval& R = alongU ? vRange : uRange;
    const bool closed = alongU ? vClosed : uClosed;
    if (closed) {
        if (lo < R.lowerBound()) {
            // Without this tolerance a lower end of -1e-12 on [0, 1] would be moved up by a whole
            // period. Otherwise both ends move together to keep the length: [-0.25, 0.25] becomes
            // [0.75, 1.25].
            const double shift = std::fabs(lo - R.lowerBound()) <= kSameParameter
                                     ? 0
                                     : shiftInto(lo, R.lowerBound(), R.upperBound(), R.length());
            if (shift == 0)
                lo = R.lowerBound();
            lo += shift;
            hi += shift;
        } else if (hi > R.upperBound()) {
            const double shift = std::fabs(hi - R.upperBound()) <= kSameParameter
                                     ? 0
                                     : shiftInto(hi, R.lowerBound(), R.upperBound(), R.length());
            if (shift == 0)
                hi = R.upperBound();
            lo += shift;
            hi += shift;
        }
    }
    KaGeInterval I;
    result.getInterval(I);
    // A range that still runs over the seam, such as [0.75, 1.25] on [0, 1], needs a curve that
    // continues past it; the extended one covers [-1, 2] and can be cut there.
    if (closed && (lo < I.lowerBound() - kSameParameter || hi > I.upperBound() + kSameParameter)) {
        extendClosedNurbCurve(result);
        result.getInterval(I);
    }
    if (std::fabs(I.length() - (hi - lo)) > kSameParameter)
        cut(result, lo, hi);
    // Cut first, then turn the piece about and put it back on [lo, hi]: reversing first and cutting with
    // the unreversed range would keep the wrong piece.
    if (a > b) {
        // Reversal negates the range, so a piece over [0.25, 0.75] then lies over [-0.75, -0.25].
        // Setting the knot range back to [lo, hi] makes the curve start at 0.25 with the point
        // that belonged to 0.75.
        result.reverseParam();
        Definition d(result);
        d.knots.setRange(lo, hi);
        result.set(d.degree, d.knots, d.points, d.weights, d.periodic);
    }
}

} // namespace ACIS
