/*
 * Builds the general operations of a space curve on the few that each kind supplies: evaluation,
 * interval and copying. Projection, sampling and length first cut the range at the breaks, so that
 * the numerics work on smooth pieces only. The tests for lying on the curve, closeness and
 * straightness and the extents are in turn built on projection and sampling. A kind may override
 * the virtual ones where it can do better.
 */
#include "host/geometry/KaGeCurve3d.h"

#include "host/geometry/CurveNumerics.h"
#include "host/geometry/KaGeLinearEnt3d.h"

namespace {

constexpr int kSamplesPerPiece = 16;
/// How far short of an inner break, as a part of its piece, a piece is searched.
constexpr double kInset = 1e-9;

// Expects `from` not above `to`; callers that accept either order sort the ends first. The finite
// check comes before getBreaks, which may pass the ends through unchecked.
std::vector<double> breaksOf(const KaGeCurve3d& curve, double from, double to)
{
    kage::requireFiniteRange(from, to);
    KaArray<double> breaks;
    curve.getBreaks(from, to, breaks);
    return std::vector<double>(breaks.begin(), breaks.end());
}

} // namespace

KaGeInterval KaGeCurve3d::interval() const
{
    KaGeInterval result;
    getInterval(result);
    return result;
}

bool KaGeCurve3d::isOn(const KaGePoint3d& point, const KaGeTol& tol) const
{
    double param = 0;
    return isOn(point, param, tol);
}

bool KaGeCurve3d::isOn(const KaGePoint3d& point, double& param, const KaGeTol& tol) const
{
    // The nearest point decides: if even that is out of tolerance, no other can be within it.
    // `param` is written only on success.
    const double t = paramOf(point, tol);
    if (evalPoint(t).distanceTo(point) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

KaGePoint3d KaGeCurve3d::evalPoint(double param) const
{
    KaGePoint3d point;
    evaluate(param, 0, point, nullptr);
    return point;
}

KaGePoint3d KaGeCurve3d::evalPoint(double param, int count, KaArray<KaGeVector3d>& derivatives) const
{
    // `d` below has room for two derivatives, so a larger count would write past it.
    if (count < 0 || count > 2)
        geFail(eInvalidInput);
    KaGePoint3d point;
    KaGeVector3d d[2];
    evaluate(param, count, point, d);
    derivatives = KaArray<KaGeVector3d>(d, d + count);
    return point;
}

// Searches every piece and keeps the nearest result. The comparison is strict, so of two pieces
// that come equally near the earlier one wins. This general search ignores the tolerance; an
// unbounded interval fails in breaksOf.
double KaGeCurve3d::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    const KaGeInterval range = interval();
    const std::vector<double> breaks = breaksOf(*this, range.lowerBound(), range.upperBound());
    const auto eval = [this](double t, int n, KaGePoint3d& p, KaGeVector3d* d) { evaluate(t, n, p, d); };
    // Piece by piece: across a break the distance may have a kink, which hides a dip beside it from
    // samples on both sides. A piece is searched a hair short of an inner break, where evaluation
    // already belongs to the next piece.
    double best = range.lowerBound(), bestDistance = HUGE_VAL;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double a = breaks[i], b = breaks[i + 1];
        // For breaks 2, 4, 7 the first piece is searched up to 4 - 2e-9, and the last up to 7
        // itself, since no piece follows it.
        const double end = i + 2 < breaks.size() ? b - (b - a) * kInset : b;
        const double t = kage::closestParam<KaGePoint3d, KaGeVector3d>(
            eval, kage::refineParams({a, end}, kSamplesPerPiece), point);
        const double distance = evalPoint(t).distanceTo(point);
        if (distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    return best;
}

KaGePoint3d KaGeCurve3d::closestPointTo(const KaGePoint3d& point, const KaGeTol& tol) const
{
    return evalPoint(paramOf(point, tol));
}

double KaGeCurve3d::distanceTo(const KaGePoint3d& point, const KaGeTol& tol) const
{
    return closestPointTo(point, tol).distanceTo(point);
}

bool KaGeCurve3d::isClosed(const KaGeTol& tol) const
{
    const KaGeInterval range = interval();
    // The ends are evaluated only once the range is known to be bounded.
    return range.isBounded() && evalPoint(range.lowerBound()).isEqualTo(evalPoint(range.upperBound()), tol);
}

bool KaGeCurve3d::isPeriodic(double& period) const
{
    // Set even though the answer is no, so that callers don't read an unset value.
    period = 0;
    return false;
}

bool KaGeCurve3d::isPeriodic() const
{
    double period = 0;
    return isPeriodic(period);
}

bool KaGeCurve3d::isLinear(KaGeLine3d& line, const KaGeTol& tol) const
{
    const KaGeInterval range = interval();
    if (!range.isBounded())
        return false;
    KaArray<KaGePoint3d> points;
    getSamplePoints(range.lowerBound(), range.upperBound(), tol.equalPoint(), points);
    const KaGePoint3d start = points.front();
    // The line is aimed at the sample farthest from the start, not at the last one. A curve that
    // runs from 0 to 5 and back to 0 ends where it began, which gives no direction, while the
    // sample at 5 does; the longest base also gives the steadiest direction.
    const KaGePoint3d* far = &start;
    for (const KaGePoint3d& p : points) {
        if (p.distanceTo(start) > far->distanceTo(start))
            far = &p;
    }
    // All samples at one place fix no line, so a curve shrunk to a point is not linear.
    if (far->distanceTo(start) <= tol.equalPoint())
        return false;
    const KaGeLine3d candidate(start, *far);
    for (const KaGePoint3d& p : points) {
        if (candidate.distanceTo(p) > tol.equalPoint())
            return false;
    }
    line = candidate;
    return true;
}

bool KaGeCurve3d::isLinear(const KaGeTol& tol) const
{
    KaGeLine3d line;
    return isLinear(line, tol);
}

bool KaGeCurve3d::hasStartPoint(KaGePoint3d& point) const
{
    const KaGeInterval range = interval();
    if (!range.isBoundedBelow())
        return false;
    point = evalPoint(range.lowerBound());
    return true;
}

bool KaGeCurve3d::hasEndPoint(KaGePoint3d& point) const
{
    const KaGeInterval range = interval();
    if (!range.isBoundedAbove())
        return false;
    point = evalPoint(range.upperBound());
    return true;
}

void KaGeCurve3d::getSamplePoints(double from, double to, double approxEps, KaArray<KaGePoint3d>& points,
                                  KaArray<double>* params) const
{
    // The numerics need rising breaks, so a range from 3 to 1 is sampled from 1 to 3 and then
    // turned round. Points and parameters are reversed together to stay paired.
    const bool backwards = to < from;
    std::vector<double> breaks = breaksOf(*this, std::min(from, to), std::max(from, to));
    kage::sampleCurve<KaGePoint3d, KaGeVector3d>(
        [this](double t, int n, KaGePoint3d& p, KaGeVector3d* d) { evaluate(t, n, p, d); }, breaks, approxEps,
        points, params);
    if (backwards) {
        std::reverse(points.begin(), points.end());
        if (params)
            std::reverse(params->begin(), params->end());
    }
}

void KaGeCurve3d::getSamplePoints(int count, KaArray<KaGePoint3d>& points) const
{
    const KaGeInterval range = interval();
    kage::requireFiniteRange(range.lowerBound(), range.upperBound());
    if (count < 2 || count > kage::kMaxSamples)
        geFail(eInvalidInput);
    std::vector<KaGePoint3d> result;
    for (const double t : kage::evenParams(range.lowerBound(), range.upperBound(), count))
        result.push_back(evalPoint(t));
    points = KaArray<KaGePoint3d>(std::move(result));
}

double KaGeCurve3d::length(double from, double to, double tolerance) const
{
    // Sorting the ends makes the length the same in both directions. Each piece is measured to the
    // full tolerance, so the errors of several pieces can add up.
    const std::vector<double> breaks = breaksOf(*this, std::min(from, to), std::max(from, to));
    double total = 0;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        total += kage::arcLength<KaGePoint3d, KaGeVector3d>(
            [this](double t, int n, KaGePoint3d& p, KaGeVector3d* d) { evaluate(t, n, p, d); }, breaks[i],
            breaks[i + 1], tolerance);
    }
    return total;
}

double KaGeCurve3d::length() const
{
    const KaGeInterval range = interval();
    return length(range.lowerBound(), range.upperBound());
}

// With the interval 0 to 10, splitting at 4 gives 0 to 4 and 4 to 10; at 0 or below only `second`
// is set, at 10 or above only `first`. An unbounded side has no end to compare with, so any
// parameter there splits.
void KaGeCurve3d::getSplitCurves(double param, KaGeCurve3d*& first, KaGeCurve3d*& second) const
{
    first = second = nullptr;
    // NaN would fail both end tests below and reach the new intervals as a bound.
    if (std::isnan(param))
        geFail(eInvalidInput);
    const KaGeInterval range = interval();
    if (range.isBoundedBelow() && param <= range.lowerBound()) {
        second = copy();
        return;
    }
    if (range.isBoundedAbove() && param >= range.upperBound()) {
        first = copy();
        return;
    }
    KaGeInterval before = range, after = range;
    before.setUpper(param);
    after.setLower(param);
    first = copy();
    first->setInterval(before);
    second = copy();
    second->setInterval(after);
}

void KaGeCurve3d::getGeomExtents(KaGeExtents3d& extents) const
{
    const KaGeInterval range = interval();
    KaArray<KaGePoint3d> points;
    getSamplePoints(range.lowerBound(), range.upperBound(), 0, points);
    for (const KaGePoint3d& p : points)
        extents.addPoint(p);
}

// Declares the whole range one smooth piece. A kind with kinks inside its range must override
// this, because projection, sampling and length don't look for them.
void KaGeCurve3d::getBreaks(double from, double to, KaArray<double>& breaks) const
{
    breaks = KaArray<double>{from, to};
}
