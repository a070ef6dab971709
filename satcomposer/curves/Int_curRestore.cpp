// Rebuilding a missing approximation of an intersection curve from one of its parameter-space curves.

#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"
#include "satcomposer/curves/Int_cur.h"
#include "satcomposer/curves/IsoCurve.h"

#include <cmath>
#include <memory>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
constexpr double kSameParameter = 1e-10;
constexpr double kKnotTolerance = 1e-9;

bool same(double a, double b)
{
    return std::fabs(a - b) <= kSameParameter;
}

// The box of the parameter-space curve's control points as u and v ranges.
bool boxRanges(const BS2_Curve& pcurve, KaGeInterval& u, KaGeInterval& v, bool bothBounded)
{
    KaGePoint2d low, high;
    if (!pcurve.get2dBox(low, high))
        return false;
    u = KaGeInterval(low.x, high.x, kIntervalTolerance);
    // A box from (0, 1) to (2, 5) gives u from 0 to 2 and, with bothBounded, v from 1 to 5;
    // otherwise the caller's v stays as passed in.
    if (bothBounded)
        v = KaGeInterval(low.y, high.y, kIntervalTolerance);
    return true;
}

constexpr double kIsoTolerance = 1e-6;

// The fixed parameter when every control point shares its u (or else its v); -1 for neither.
int isoDirection(const KaGeNurbCurve2d& pcurve)
{
    const int n = pcurve.numControlPoints();
    // Neighbours are compared, so points (2, 0), (2, 1), (2, 3) give kIsoU. When all points
    // coincide both flags hold and u wins.
    bool sameU = true, sameV = true;
    for (int i = 1; i < n; ++i) {
        const KaGePoint2d a = pcurve.controlPointAt(i - 1), b = pcurve.controlPointAt(i);
        sameU = sameU && std::fabs(a.x - b.x) <= kIsoTolerance;
        sameV = sameV && std::fabs(a.y - b.y) <= kIsoTolerance;
    }
    return sameU ? kIsoU : sameV ? kIsoV : -1;
}

} // namespace

// Tries the NURBS form first and the host surface second. With requireNurbs a missing NURBS form
// ends the attempt, but one that was made and could not be fitted still leads on to the host
// surface.
bool Int_cur::restoreFrom(const BS2_Curve& pcurve, const SurfaceDef& surface, const KaGeInterval& u,
                          const KaGeInterval& v, bool requireNurbs) const
{
    KaGeNurbSurface nurbs;
    const bool made = surface.GetSurfaceAsNurb(nurbs, u, v);
    if (!made && requireNurbs)
        return false;
    // A form that was not made is empty, and there is no iso-line or fit on it.
    if (made && RestoreSummaryCurve(&pcurve.curve(), nurbs))
        return true;
    const std::unique_ptr<KaGeSurface> host(surface.GetSurface());
    return host && RestoreSummaryCurve(&pcurve.curve(), *host);
}

bool Int_cur::RestoreSummaryCurve() const
{
    const BS3_Curve* approximation = approximation_.get();
    // A cached host curve counts as a rebuild, so a second call does no work. True therefore does
    // not promise data in the approximation, and callers check for it themselves.
    if (!approximation || approximation->GetType() != KaAnsiString("nullbs") || cached_)
        return true;
    const KaGeInterval open(kIntervalTolerance);
    // Once the first pair is present its result is final: the second is not tried after a failure.
    if (!pcurve1_.isNull() && surface1_.get()) {
        pcurve1_.tightenKnotTolerance();
        return restoreFrom(pcurve1_, *surface1_.get(), open, open, false);
    }
    const SurfaceDef* surface = surface2_.get();
    if (pcurve2_.isNull() || !surface)
        return false;
    // A plane has no bounds of its own, so its NURBS form is limited to the box of the
    // parameter-space curve in u and v. A cone is limited in u alone, and other surfaces stay
    // open.
    KaGeInterval u = open, v = open;
    const bool plane = surface->getSurfaceType() == KaGe::kPlane;
    const bool cone = Ka_stricmpA(surface->GetName(0), "cone") == 0;
    if ((plane || cone) && !boxRanges(pcurve2_, u, v, plane))
        return false;
    return restoreFrom(pcurve2_, *surface, u, v, plane);
}

bool Int_cur::RestoreSummaryCurve(const KaGeNurbCurve2d* pcurve, const KaGeNurbSurface& surface) const
{
    BS3_Curve* approximation = approximation_.get();
    if (!pcurve || !approximation)
        return false;
    KaGeNurbCurve3d& nurbs = approximation->hostCurve();
    const int direction = isoDirection(*pcurve);
    if (direction >= 0)
        isoCurveForPCurve(pcurve, surface, nurbs, direction);
    else if (!KaGeNurbsUtils::convertParamCurveTo3d(surface, *pcurve, nurbs, fitTolerance_, 0))
        return false;
    // Onto the summary's range when the fit has its length but starts elsewhere.
    int degree = 0;
    bool rational = false, periodic = false;
    KaGeKnotVector knots(kKnotTolerance);
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    nurbs.getDefinitionData(degree, rational, periodic, knots, points, weights);
    const double s0 = summary_.GetStartKnot(), e0 = summary_.GetEndKnot();
    const double s = knots.startParam(), e = knots.endParam();
    // A fit on 0 to 5 with a summary of 10 to 15 has the same length, so its knots move to 10 to
    // 15. With a summary of 10 to 16 the fit keeps its own range.
    if (same(e0 - s0, e - s) && !same(s0, s)) {
        knots.setRange(s0, e0);
        nurbs.set(degree, knots, points, weights, periodic);
    }
    // Set last, since replacing "nullbs" marks the approximation as present; after a failed fit it
    // still counts as missing.
    approximation->SetType(nurbs.isRational() ? "nurbs" : "nubs");
    return true;
}

bool Int_cur::RestoreSummaryCurve(const KaGeNurbCurve2d* pcurve, const KaGeSurface& surface) const
{
    cached_.reset();
    if (!pcurve)
        return false;
    auto curve = std::make_unique<KaGeSurfaceCurve2dTo3d>(*pcurve, surface);
    KaGeInterval range;
    curve->getInterval(range);
    // Both ends must match the summary within 1e-10. Nothing is shifted here, so 0 to 5 against 10
    // to 15 is refused and the cache stays empty.
    if (!same(summary_.GetStartKnot(), range.lowerBound()) ||
        !same(summary_.GetEndKnot(), range.upperBound()))
        return false;
    cached_ = std::move(curve);
    return true;
}

} // namespace ACIS
