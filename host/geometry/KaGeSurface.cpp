/*
 * Supplies what surfaces share on top of the virtual `evaluate`: points, derivatives, normals,
 * closure tests and projection. Projection goes from `paramOf` through a grid of seeds, refines
 * each seed by descent and keeps the nearest result, while a surface with a direct solution
 * overrides `paramOf` and the other queries follow it. The two ranges form the envelope, which
 * bounds projection but does not clip evaluation. The reversed flag affects the normal alone.
 */
#include "host/geometry/KaGeSurface.h"

#include <algorithm>
#include <cmath>

namespace {

// Intervals per direction, so a grid has 17 x 17 = 289 samples; `closedAcross` uses the same count
// along an edge.
constexpr int kSeedGrid = 16;
constexpr int kMaxNewtonSteps = 50;
// The last try is the step divided by 2^29, about 2e-9 of its first length.
constexpr int kMaxHalvings = 30;

// An unbounded side imposes no limit. A NaN passes through unchanged, which is why
// `refineProjection` tests the clamped values for being finite.
double clampTo(double value, const KaGeInterval& range)
{
    if (range.isBoundedBelow())
        value = std::max(value, range.lowerBound());
    if (range.isBoundedAbove())
        value = std::min(value, range.upperBound());
    return value;
}

} // namespace

// Measures against the part inside the envelope, so a point on the full surface but beyond a
// cut-down envelope is reported as off it.
bool KaGeSurface::isOn(const KaGePoint3d& point, const KaGeTol& tol) const
{
    return closestPointTo(point, tol).distanceTo(point) <= tol.equalPoint();
}

KaGePoint3d KaGeSurface::evalPoint(const KaGePoint2d& param) const
{
    KaGePoint3d point;
    // A count of 0 asks for the point alone, which is why the derivative pointer may be null.
    evaluate(param.x, param.y, 0, point, nullptr);
    return point;
}

KaGePoint3d KaGeSurface::evalPoint(const KaGePoint2d& param, int order,
                                   KaArray<KaGeVector3d>& derivatives) const
{
    KaGeVector3d normal;
    return evalPoint(param, order, derivatives, normal);
}

// Order 0 returns no derivatives, order 1 the first two and order 2 the full set; other orders are
// rejected before anything is evaluated. The normal is produced for every accepted order.
KaGePoint3d KaGeSurface::evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives,
                                   KaGeVector3d& normal) const
{
    if (order < 0 || order > 2)
        geFail(eInvalidInput);
    KaGePoint3d point;
    KaGeVector3d d[kMaxDerivatives];
    // Second derivatives only when asked for: not every surface has them, and the normal needs the first.
    constexpr int kFirstDerivatives = 2;
    evaluate(param.x, param.y, order == 2 ? kMaxDerivatives : kFirstDerivatives, point, d);
    // What is returned can be less than what was computed: order 0 still evaluates the first
    // derivatives for the normal, then hands back an empty array.
    const int count = order == 0 ? 0 : order == 1 ? kFirstDerivatives : kMaxDerivatives;
    derivatives = KaArray<KaGeVector3d>(d, d + count);
    // The reversal is applied here and not in `ownNormal`, so an override of that function must
    // leave it out or it would cancel itself.
    normal = ownNormal(param.x, param.y, d[0], d[1]) * (reversed_ ? -1 : 1);
    return point;
}

// `orientation` corrects the sign of the product. On the default sphere at u = v = 0, su points
// north and sv east, so their product points inward and the factor -1 turns it outward. Where su
// and sv are parallel or one vanishes, the result is the zero vector.
KaGeVector3d KaGeSurface::ownNormal(double, double, const KaGeVector3d& su, const KaGeVector3d& sv) const
{
    return su.crossProduct(sv).normal() * orientation();
}

KaGeVector3d KaGeSurface::normalAt(const KaGePoint2d& param) const
{
    KaArray<KaGeVector3d> derivatives;
    KaGeVector3d normal;
    evalPoint(param, 1, derivatives, normal);
    return normal;
}

// The general search, for surfaces without a formula of their own. It ignores the tolerance and
// refines until the parameters stop moving.
KaGePoint2d KaGeSurface::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    KaArray<KaGePoint2d> seeds;
    projectionSeeds(point, seeds);
    return bestOf(point, seeds);
}

KaGePoint3d KaGeSurface::closestPointTo(const KaGePoint3d& point, const KaGeTol& tol) const
{
    return evalPoint(paramOf(point, tol));
}

// Fails only when the nearest point has a coordinate that is not finite, and then leaves `result`
// untouched.
bool KaGeSurface::project(const KaGePoint3d& point, KaGePoint3d& result, const KaGeTol& tol) const
{
    const KaGePoint3d nearest = closestPointTo(point, tol);
    if (!std::isfinite(nearest.x) || !std::isfinite(nearest.y) || !std::isfinite(nearest.z))
        return false;
    result = nearest;
    return true;
}

void KaGeSurface::getEnvelope(KaGeInterval& u, KaGeInterval& v) const
{
    u = uRange_;
    v = vRange_;
}

// Stores the ranges as given. The shape does not change, but later projections, closure tests and
// angle queries use the new limits.
KaGeSurface& KaGeSurface::setEnvelope(const KaGeInterval& u, const KaGeInterval& v)
{
    uRange_ = u;
    vRange_ = v;
    return *this;
}

bool KaGeSurface::isClosedInU(const KaGeTol& tol) const
{
    return closedAcross(true, tol);
}

bool KaGeSurface::isClosedInV(const KaGeTol& tol) const
{
    return closedAcross(false, tol);
}

// Compares the two opposite edges of the envelope at 17 matching places, and one mismatch settles
// it. A full sphere is closed in v, since longitudes -pi and pi meet, but not in u, where the
// edges are the two poles. Without both bounds there are no edges to compare.
bool KaGeSurface::closedAcross(bool inU, const KaGeTol& tol) const
{
    const KaGeInterval& closing = inU ? uRange_ : vRange_;
    const KaGeInterval& other = inU ? vRange_ : uRange_;
    if (!closing.isBounded())
        return false;
    // Along an unbounded other direction, a stretch about 0 stands for the whole.
    const double from = other.isBounded() ? other.lowerBound() : -1,
                 to = other.isBounded() ? other.upperBound() : 1;
    // Includes both ends of the stretch; for an unbounded direction the samples lie 2 / 16 = 0.125
    // apart.
    for (int i = 0; i <= kSeedGrid; ++i) {
        const double t = from + (to - from) * i / kSeedGrid;
        const KaGePoint2d a =
            inU ? KaGePoint2d(closing.lowerBound(), t) : KaGePoint2d(t, closing.lowerBound());
        const KaGePoint2d b =
            inU ? KaGePoint2d(closing.upperBound(), t) : KaGePoint2d(t, closing.upperBound());
        if (!evalPoint(a).isEqualTo(evalPoint(b), tol))
            return false;
    }
    return true;
}

void KaGeSurface::getAnglesInU(double& start, double& end) const
{
    start = uRange_.lowerBound();
    end = uRange_.upperBound();
}

void KaGeSurface::getAnglesInV(double& start, double& end) const
{
    start = vRange_.lowerBound();
    end = vRange_.upperBound();
}

// Flips a flag and leaves parameters and derivatives alone, so a second call restores the first
// state.
KaGeSurface& KaGeSurface::reverseNormal()
{
    reversed_ = !reversed_;
    return *this;
}

// Both ranges must be bounded, as the grid divides their lengths. Several local minima are kept
// because the nearest sample may lead the descent to a worse minimum than one of the others.
void KaGeSurface::projectionSeeds(const KaGePoint3d& point, KaArray<KaGePoint2d>& seeds) const
{
    if (!uRange_.isBounded() || !vRange_.isBounded())
        geFail(eInvalidInput);
    // The nearest of a grid of samples, and the local minima among them.
    std::vector<KaGePoint2d> params;
    std::vector<double> distances;
    for (int i = 0; i <= kSeedGrid; ++i) {
        for (int j = 0; j <= kSeedGrid; ++j) {
            const KaGePoint2d uv(uRange_.lowerBound() + uRange_.length() * i / kSeedGrid,
                                 vRange_.lowerBound() + vRange_.length() * j / kSeedGrid);
            params.push_back(uv);
            distances.push_back(evalPoint(uv).distanceTo(point));
        }
    }
    // Both arrays are filled row by row with u outermost, so sample (2, 3) sits at 2 * 17 + 3 =
    // 37. Changing the loop order above would break this index.
    const auto at = [&](int i, int j) { return distances[i * (kSeedGrid + 1) + j]; };
    std::vector<KaGePoint2d> chosen;
    for (int i = 0; i <= kSeedGrid; ++i) {
        for (int j = 0; j <= kSeedGrid; ++j) {
            bool local = true;
            for (int di = -1; di <= 1 && local; ++di) {
                for (int dj = -1; dj <= 1 && local; ++dj) {
                    const int a = i + di, b = j + dj;
                    // Neighbours beyond the grid are skipped, so a sample on an edge can be a
                    // minimum. The strict comparison keeps ties: on a level stretch every sample
                    // stays a seed, and the list cannot end up empty.
                    if (a >= 0 && b >= 0 && a <= kSeedGrid && b <= kSeedGrid && at(a, b) < at(i, j))
                        local = false;
                }
            }
            if (local)
                chosen.push_back(params[i * (kSeedGrid + 1) + j]);
        }
    }
    seeds = KaArray<KaGePoint2d>(std::move(chosen));
}

// Walks from `uv` to a local minimum of the distance. The start must lie inside the envelope, as
// `bestOf` ensures; each trial is clamped to it, and a move is taken only if it gets nearer, so
// the result is never farther than the start.
KaGePoint2d KaGeSurface::refineProjection(const KaGePoint3d& point, KaGePoint2d uv) const
{
    KaGePoint3d s;
    KaGeVector3d d[kMaxDerivatives];
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        evaluate(uv.x, uv.y, kMaxDerivatives, s, d);
        const KaGeVector3d r = s - point;
        // Half the gradient of the squared distance; a, b and c below are half its second
        // derivatives, so the factor 2 cancels in the steps. With perpendicular unit derivatives
        // on a flat surface, fu = -3 and fv = 0 give a = c = 1, b = 0 and a step of (3, 0), which
        // arrives at once.
        const double fu = r.dotProduct(d[0]), fv = r.dotProduct(d[1]);
        const double a = d[0].dotProduct(d[0]) + r.dotProduct(d[2]);
        const double b = d[0].dotProduct(d[1]) + r.dotProduct(d[3]);
        const double c = d[1].dotProduct(d[1]) + r.dotProduct(d[4]);
        const double det = a * c - b * b;
        const double g = d[0].lengthSqrd() + d[1].lengthSqrd();
        // Ends the walk where both first derivatives vanish or a value is not finite, since no
        // step could be formed; the negated test also catches a NaN.
        if (!std::isfinite(det) || !std::isfinite(g) || !(g > 0))
            break;
        // Newton's step where the distance is convex here; then Newton's step in one parameter alone,
        // which goes on along an edge of the envelope that stops the first; last, down the gradient. A
        // pole or an apex, where the second derivatives say nothing, takes the later ones.
        const KaGeVector2d steps[] = {
            a > 0 && det > 0 ? KaGeVector2d(-(c * fu - b * fv) / det, -(a * fv - b * fu) / det)
                             : KaGeVector2d(),
            KaGeVector2d(a > 0 ? -fu / a : -fu / g, 0),
            KaGeVector2d(0, c > 0 ? -fv / c : -fv / g),
            KaGeVector2d(-fu / g, -fv / g),
        };
        // The step that gets nearest, each halved until it gets nearer at all.
        const double here = r.length();
        double nearest = here;
        KaGePoint2d best = uv;
        for (KaGeVector2d step : steps) {
            for (int halving = 0; halving < kMaxHalvings; ++halving, step = step / 2) {
                // Clamping comes before measuring, so a step that leaves the envelope is judged by
                // the point on its edge.
                const KaGePoint2d next(clampTo(uv.x + step.x, uRange_), clampTo(uv.y + step.y, vRange_));
                if (!std::isfinite(next.x) || !std::isfinite(next.y))
                    break;
                const double distance = evalPoint(next).distanceTo(point);
                // Compared with the start of this round, not with the best so far: each candidate
                // stops at its first improvement, and the best of the candidates wins. A zero step
                // never improves and drops out.
                if (distance < here) {
                    if (distance < nearest) {
                        nearest = distance;
                        best = next;
                    }
                    break;
                }
            }
        }
        // Also true when no candidate got nearer, as `best` is then still `uv`. The limit is
        // relative for large parameters and absolute near 0.
        const bool settled = std::abs(best.x - uv.x) <= 1e-15 * (1 + std::abs(uv.x)) &&
                             std::abs(best.y - uv.y) <= 1e-15 * (1 + std::abs(uv.y));
        uv = best;
        if (settled)
            break;
    }
    return uv;
}

KaGePoint2d KaGeSurface::bestOf(const KaGePoint3d& point, const KaArray<KaGePoint2d>& seeds) const
{
    // Answers for an empty list with (0, 0), and with the first seed unrefined if no distance
    // compares below the starting value.
    KaGePoint2d best = seeds.empty() ? KaGePoint2d() : seeds[0];
    double bestDistance = HUGE_VAL;
    for (const KaGePoint2d& seed : seeds) {
        // A seed of the whole surface may lie outside an envelope that was cut down.
        const KaGePoint2d uv =
            refineProjection(point, KaGePoint2d(clampTo(seed.x, uRange_), clampTo(seed.y, vRange_)));
        const double distance = evalPoint(uv).distanceTo(point);
        // On a tie the earlier seed wins, so the order of the seeds decides between equally near
        // places.
        if (distance < bestDistance) {
            best = uv;
            bestDistance = distance;
        }
    }
    return best;
}
