/*
 * Ties the spline block to a parameter-line subtype, so the base is built with `exact` false and
 * makes no subtype of its own.
 */
#include "satcomposer/construction/SCParCurCr.h"

#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"

namespace ACIS {

SCParCurCr::SCParCurCr(File* file, SurfaceDef* surface)
    : SCBSplineCr(file, false), parameterSubtype_(new Par_int_cur(file))
{
    parameterSubtype_->SetBS3_Curve(this, true);
    record()->GetDef()->SetSubType(parameterSubtype_);
    // Without a surface, the subtype's first surface and selector stay as constructed.
    if (!surface)
        return;
    parameterSubtype_->SetSurface1(surface, false);
    parameterSubtype_->SetSurfaceSelector(true);
}

void SCParCurCr::SetUVPointCount(unsigned long)
{
    BS2_Curve& pcurve = parameterSubtype_->firstPCurve();
    pcurve.SetType("nubs");
    pcurve.SetForm("closed");
}

} // namespace ACIS
