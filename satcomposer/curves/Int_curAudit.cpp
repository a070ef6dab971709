// The check of an intersection curve against the caller's audit sink.

#include "satcomposer/core/File.h"
#include "satcomposer/curves/Int_cur.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
constexpr double kZeroFit = 1e-10;
constexpr int kSamples = 5;

void report(SCAuditInfo& sink, const char* message)
{
    sink.printError("Int_cur", message, "", "");
    sink.errorsFound(1);
}

} // namespace

bool Int_cur::strays(const BS2_Curve& pcurve, const KaGeNurbSurface& surface,
                     const KaGeNurbCurve3d& curve) const
{
    // A tolerance of about 0 gives nothing to measure against, so the curve passes.
    if (std::fabs(fitTolerance_) <= kZeroFit)
        return false;
    const double s = pcurve.minParam(), e = pcurve.maxParam();
    for (int i = 0; i < kSamples; ++i) {
        // The samples fall on the quarters of the range: from 0 to 8 they are 0, 2, 4, 6 and 8.
        // The factor 0.25 belongs to kSamples, so the two must change together.
        const KaGePoint2d uv = pcurve.curve().evalPoint(s + i * (e - s) * 0.25);
        const KaGePoint3d P = surface.evalPoint(uv);
        // The parameter on the 3D curve is looked up from the point, so the two curves need not
        // share a parametrisation.
        const KaGePoint3d Q = curve.evalPoint(curve.paramOf(P, KaGeContext::gTol));
        if (P.distanceTo(Q) > fitTolerance_)
            return true;
    }
    return false;
}

void Int_cur::audit(SCAuditInfo* sink)
{
    if (!sink)
        return;
    sink->objectsAudited(1);
    const BS3_Curve* approximation = approximation_.get();
    const bool data = approximation && approximation->GetType() != KaAnsiString("nullbs");
    const bool usable1 = pcurveUsable(pcurve1_, surface1_.get()),
               usable2 = pcurveUsable(pcurve2_, surface2_.get());
    if (!data) {
        if (!usable1 && !usable2) {
            report(*sink, "The curve has no 2d or 3d data");
            sink->errorsFixed(1);
            return;
        }
        // From version 500 a curve may go without a full approximation, so nothing is reported.
        if (!GetFile() || GetFile()->GetVersion() >= kLevelFrom)
            return;
        report(*sink, "The curve has no 3d nurbs approximation");
        if (sink->fixErrors()) {
            RestoreSummaryCurve();
            // The type is asked again instead of using the return value, because a rebuild that
            // fills only the cached host curve also returns true and leaves "nullbs" in place.
            const BS3_Curve* rebuilt = approximation_.get();
            if (rebuilt && rebuilt->GetType() != KaAnsiString("nullbs"))
                sink->errorsRepaired(1);
            else
                sink->errorsFixed(1);
        } else {
            sink->errorsFixed(1);
        }
        return;
    }
    // "NULLBS" in capitals counts as data above, but holds no curve to measure.
    if (!sink->checkGeometry() || approximation->isNull())
        return;
    const KaGeInterval open(kIntervalTolerance);
    KaGeNurbSurface nurbs;
    BS2_Curve* pcurve = nullptr;
    // The first usable pair whose surface yields a NURBS form is taken, so that nurbs and pcurve
    // belong together; the second is tried only when the first gives none.
    if (usable1 && surface1_.get()->GetSurfaceAsNurb(nurbs, open, open))
        pcurve = &pcurve1_;
    else if (usable2 && surface2_.get()->GetSurfaceAsNurb(nurbs, open, open))
        pcurve = &pcurve2_;
    if (!pcurve)
        return;
    pcurve->tightenKnotTolerance();
    if (strays(*pcurve, nurbs, approximation->curve()))
        report(*sink, "3d curve failed tolerance check");
}

} // namespace ACIS
