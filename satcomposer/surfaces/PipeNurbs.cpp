// The pipe's NURBS form: its circles swept along the spine.

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/curves/NURBSSurface.h"
#include "satcomposer/surfaces/TubeSurfaces.h"

#include <cmath>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kLeastSpans = 1;
// Angle ranges narrower than this give arcs of no extent, whose knots cannot span a surface.
constexpr double kLeastSweep = 1e-8;

/// The curve's NURBS form: a straight line's over its interval when that is bounded, which `holder`
/// keeps; null when there is none.
const KaGeNurbCurve3d* nurbsOf(const CurveDef& curve, KaGeNurbCurve3d& holder)
{
    if (!dynamic_cast<const StraightDef*>(&curve))
        return curve.GetNurbs();
    const AUXInterval& range = curve.GetInterval();
    return range.isBounded() && curve.GetNurbs(holder, range) ? &holder : nullptr;
}

} // namespace

bool Pipe_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    if (!spine_ || !second_)
        return false;
    KaGeNurbCurve3d secondHolder, spineHolder;
    if (!nurbsOf(*second_, secondHolder))
        return false;
    const KaGeNurbCurve3d* spine = nurbsOf(*spine_, spineHolder);
    if (!spine)
        return false;
    const SCc_NURBSCurve path(spine);
    std::unique_ptr<SCc_NURBSSurface> swept(MakeNURBSSurface(&path));
    if (!swept)
        return false;
    swept->makeGeNurbs(out);
    return true;
}

SCc_NURBSCurve* Pipe_spl_sur::MakeCrossSection(const SCc_NURBSCurve* spine, double t) const
{
    if (!spine || !second_)
        return nullptr;
    KaGeNurbCurve3d holder;
    const KaGeNurbCurve3d* second = nurbsOf(*second_, holder);
    if (!second)
        return nullptr;
    const KaGePoint3d reference = second->evalPoint(t);
    double lo = -kHalfTurn, hi = kHalfTurn;
    bool mirrored = false;
    angles_.CheckMinMax(lo, hi, mirrored);
    if (std::abs(hi - lo) <= kLeastSweep)
        return nullptr;
    KaGePoint3d centre;
    spine->getPointAt(t, centre);
    KaGeVector3d tangent = spine->tangentAt(t);
    if (radius_ < 0.0)
        tangent = -tangent;
    const KaGeCircArc3d circle(centre, tangent, reference - centre, std::abs(radius_), 0.0, kTurn);
    return new SCc_NURBSEllipse(KaGeEllipArc3d(circle), lo, hi, SCc_NURBSEllipse::kKnotsAngles, 0.0, 1.0,
                                kLeastSpans);
}

} // namespace ACIS
