/*
 * Finds where a plane B-spline meets a line by turning the question into the roots of one function
 * of the parameter, the curve point's offset across the line. The function is sampled span by
 * span; a change of sign is narrowed by `bisect`, and a dip that stays on one side by `smallest`.
 * Hits are collected in rising parameter order, which the merging of neighbours relies on.
 */
#include "host/geometry/KaGeLinearEnt2d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve2d.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kSamplesPerSpan = 32;
// A cap for parameters where the width cannot fall below the limit in the loops; halving normally
// ends far sooner.
constexpr int kMaxRefineSteps = 200;

/// The root of f between a and b, where f changes sign, by bisection.
template <class F>
double bisect(const F& f, double a, double b)
{
    double fa = f(a);
    for (int step = 0; step < kMaxRefineSteps && b - a > 1e-15 * (1 + std::abs(a)); ++step) {
        const double mid = (a + b) / 2, fm = f(mid);
        // Zero counts with the negative side here, so the half that is kept still has ends on
        // different sides.
        if ((fm <= 0) == (fa <= 0)) {
            a = mid;
            fa = fm;
        } else {
            b = mid;
        }
    }
    return (a + b) / 2;
}

/// The minimum of |f| between a and b, by golden section.
template <class F>
double smallest(const F& f, double a, double b)
{
    // About 0.618: over 0 to 1 the probes stand at 0.382 and 0.618, and the part beyond the worse
    // probe is dropped. The result is the true minimum only when |f| has a single dip between a
    // and b.
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int step = 0; step < kMaxRefineSteps && b - a > 1e-15 * (1 + std::abs(a)); ++step) {
        const double c = b - ratio * (b - a), d = a + ratio * (b - a);
        (std::abs(f(c)) < std::abs(f(d)) ? b : a) = std::abs(f(c)) < std::abs(f(d)) ? d : c;
    }
    return (a + b) / 2;
}

} // namespace

bool KaGeNurbCurve2d::intersectWith(const KaGeLinearEnt2d& line, KaArray<KaGePoint2d>& points,
                                    KaArray<double>* params, const KaGeTol& tol) const
{
    const KaGeVector2d dir = line.direction();
    // Without a direction the cross product would be zero everywhere and each sample would pass as
    // a hit. The negated test also turns away NaN.
    if (!(dir.length() > 0))
        geFail(eInvalidInput);
    const KaGePoint2d root = line.pointOnLine();
    // The signed distance from the line; its zeros are the crossings.
    const auto f = [&](double t) { return dir.crossProduct(evalPoint(t) - root); };
    const KaGeInterval range = interval();
    KaArray<double> breaks;
    nurbs().getBreaks(range.lowerBound(), range.upperBound(), breaks);
    std::vector<double> samples;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        // Each span gives its start but not its end, which the next span supplies; the last break
        // is added after the loop. Two spans thus give 65 samples.
        for (int k = 0; k < kSamplesPerSpan; ++k)
            samples.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * k / kSamplesPerSpan);
    }
    samples.push_back(breaks.back());
    std::vector<double> values;
    values.reserve(samples.size());
    for (const double t : samples)
        values.push_back(f(t));

    std::vector<double> found;
    const auto add = [&](double t) {
        // A ray or a segment is met only within its ends.
        if (!static_cast<const KaGeLinearEnt3d&>(line.spaceCurve()).reaches(geLift(evalPoint(t)), tol))
            return;
        // Only the last kept hit is compared, so a curve that comes back to the same point after a
        // hit elsewhere reports it again with its own parameter.
        if (found.empty() || evalPoint(found.back()).distanceTo(evalPoint(t)) > tol.equalPoint())
            found.push_back(t);
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sample on the line is a hit by itself. The crossing branch below leaves out a next
        // sample that is within tolerance, as that one is added at its own turn: offsets 0.3, 0,
        // -0.2 give one hit, not three.
        if (std::abs(values[i]) <= tol.equalPoint()) {
            add(samples[i]);
        } else if (i + 1 < samples.size() && (values[i] < 0) != (values[i + 1] < 0) &&
                   std::abs(values[i + 1]) > tol.equalPoint()) {
            add(bisect(f, samples[i], samples[i + 1]));
        } else if (i > 0 && i + 1 < samples.size() && std::abs(values[i]) < std::abs(values[i - 1]) &&
                   std::abs(values[i]) < std::abs(values[i + 1]) && (values[i - 1] < 0) == (values[i] < 0) &&
                   (values[i + 1] < 0) == (values[i] < 0)) {
            // A dip towards the line without crossing it: a tangency when it touches.
            const double t = smallest(f, samples[i - 1], samples[i + 1]);
            // The dip was only a candidate; the curve may turn back before it reaches the line.
            if (std::abs(f(t)) <= tol.equalPoint())
                add(t);
        }
    }
    std::vector<KaGePoint2d> hits;
    hits.reserve(found.size());
    for (const double t : found)
        hits.push_back(evalPoint(t));
    points = KaArray<KaGePoint2d>(std::move(hits));
    // Done after the points are evaluated, because `found` is moved away here. Entry i of the
    // parameters belongs to entry i of the points.
    if (params)
        *params = KaArray<double>(std::move(found));
    return !points.empty();
}
