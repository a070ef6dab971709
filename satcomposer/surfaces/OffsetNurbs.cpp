// The offset's NURBS form: the progenitor's with its control points moved along the normal.

#include "host/geometry/KaGe.h"
#include "satcomposer/surfaces/Off_spl_sur.h"

#include <numbers>
#include <utility>

namespace ACIS {

namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kKnotTolerance = 1e-9;

/// Runs u the other way: the u knots reversed and each column of the net mirrored.
void reverseU(KaGeNurbSurface& surface)
{
    int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, numU = 0, numV = 0;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector uKnots(kKnotTolerance), vKnots(kKnotTolerance);
    surface.getDefinition(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, uKnots, vKnots);
    // Knots and net must both turn round; one without the other would change the shape.
    uKnots.reverse();
    for (int i = 0; i < numV; ++i) {
        for (int j = 0; j < numU / 2; ++j) {
            // The net holds the v points of one u row together. With numU 4 and numV 2, column 1
            // swaps 1 with 7 and 3 with 5; the middle row of an odd numU stays put.
            const auto a =
                static_cast<std::size_t>(j) * static_cast<std::size_t>(numV) + static_cast<std::size_t>(i);
            const auto b = static_cast<std::size_t>(numU - 1 - j) * static_cast<std::size_t>(numV) +
                           static_cast<std::size_t>(i);
            std::swap(points[a], points[b]);
            if (!weights.empty())
                std::swap(weights[a], weights[b]);
        }
    }
    surface.set(degreeU, degreeV, propsU, propsV, numU, numV, points, weights, uKnots, vKnots);
}

/// Whether knots can be spread over the range: it must run forwards over some width.
bool spans(const AUXInterval& range)
{
    return range.upperBound() > range.lowerBound();
}

} // namespace

// Fallback for a cylinder that gives no NURBS form over its own intervals. Only the u range comes
// from the summary; v is a full turn. On false, out may already hold the unmoved progenitor, so it
// must not be used.
bool Off_spl_sur::offsetEllipticCylinder(BS3_Surface& out) const
{
    if (progenitor_->getSurfaceType() != KaGe::kEllipCylinder || level().value() != kSummary)
        return false;
    AUXInterval su(kRangeTolerance), sv(kRangeTolerance);
    getSummaryEnvelope(su, sv);
    if (!su.isBounded() || !spans(su))
        return false;
    const AUXInterval u(su.lowerBound(), su.upperBound(), kRangeTolerance);
    const AUXInterval turn(-kHalfTurn, kHalfTurn, kRangeTolerance);
    if (!progenitor_->GetSurfaceAsNurb(out, u, turn))
        return false;
    if (!out.OffsetCtlPoints(distance_))
        return false;
    if (firstReverse_.value())
        reverseU(out);
    // Puts the u knots on the summary's range, whatever the reversal did to them.
    out.ScaleUKnots(su.lowerBound(), su.upperBound());
    return true;
}

bool Off_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    // A full level without an approximation falls through to the construction.
    if (level().value() == kFull && storedApproximation()) {
        out.copyFrom(*storedApproximation());
        return true;
    }
    return offsetProgenitor(out);
}

bool Off_spl_sur::offsetProgenitor(BS3_Surface& out) const
{
    if (!progenitor_)
        return false;
    // These are the progenitor's own ranges, not the offset's: the patch is built over them, and
    // only its knots are then moved to u_ and v_.
    AUXInterval u(kRangeTolerance), v(kRangeTolerance);
    progenitor_->getIntervals(&u, &v);
    if (progenitor_->GetSurfaceAsNurb(out, u, v)) {
        if (!out.OffsetCtlPoints(distance_))
            return false;
    } else if (!offsetEllipticCylinder(out)) {
        return false;
    }
    if (u_.isBounded() && v_.isBounded()) {
        if (!spans(u_) || !spans(v_))
            return false;
        out.ScaleUKnots(u_.lowerBound(), u_.upperBound());
        out.ScaleVKnots(v_.lowerBound(), v_.upperBound());
    } else {
        // Kept in the mutable members, so that the next call scales to the same ranges and an old
        // record can write them.
        out.getEnvelope(u_, v_);
    }
    return true;
}

} // namespace ACIS
