#include "host/geometry/KaGeExternalSurface.h"
#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/surfaces/BlendFamily.h"
#include "satcomposer/surfaces/blendSupportExternalImpl.h"

#include <numbers>

namespace ACIS {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

/// A support as the host sees it: an external surface that only projects, presenting the support
/// without owning it.
std::unique_ptr<KaGeExternalBoundedSurface> presented(const BlendSupport& support)
{
    blendSupportExternalImpl bridge;
    bridge.set(const_cast<BlendSupport*>(&support), KaGe::kUnspecifiedKind, false);
    return std::make_unique<KaGeExternalBoundedSurface>(&bridge, KaGe::kUnspecifiedKind, true);
}

} // namespace

bool Rb_Blend_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    const CurveDef* curve = definingCurve();
    if (!curve || !firstSupport() || !secondSupport())
        return false;
    // A straight spine runs over its own interval; open at an end, it gives no surface.
    const auto* line = dynamic_cast<const StraightDef*>(curve);
    if (line && !line->GetInterval().isBounded())
        return false;
    const std::unique_ptr<KaGeCurve3d> spine(
        curve->GetCurve(line ? KaGeInterval(line->GetInterval()) : KaGeInterval(kRangeTolerance)));
    if (!spine)
        return false;
    double start = 0, end = 0;
    bool bounded = true;
    if (dynamic_cast<const EllipseDef*>(curve)) {
        end = kTurn;
    } else if (curve->IsPeriodic()) {
        start = curve->GetParameterStartRange();
        end = curve->GetParameterEndRange();
    } else {
        bounded = false;
    }
    if (bounded) {
        // The blend's own interval along the curve, else its v range, narrows a closed curve's turn.
        const AUXInterval& along = curveInterval().isBounded() ? curveInterval() : GetVInterval();
        bool mirrored = false;
        along.CheckMinMax(start, end, mirrored);
        spine->setInterval(KaGeInterval(start, end, kRangeTolerance));
    }
    const auto first = presented(*firstSupport());
    const auto second = presented(*secondSupport());
    return KaGeNurbsUtils::srfRollingBallBlend(out, *spine, *first, *second, firstSupport()->supportRadius(),
                                               false);
}

} // namespace ACIS
