// Curve records made from host curves.

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/CurveKinds.h"
#include "satcomposer/curves/Ellipse.h"

#include <algorithm>

namespace ACIS {

namespace {

constexpr double kPointScale = 100.0;

} // namespace

Curve* Curve::CreateCurveFromGeCurve(File* file, const KaGeCurve3d* curve)
{
    if (!curve)
        throwError(eInternalError);
    switch (curve->type()) {
    case KaGe::kCircArc3d:
        return new Ellipse(file, KaGeEllipArc3d(static_cast<const KaGeCircArc3d&>(*curve)));
    case KaGe::kEllipArc3d: return new Ellipse(file, static_cast<const KaGeEllipArc3d&>(*curve));
    case KaGe::kLineSeg3d: return new Straight(file, static_cast<const KaGeLineSeg3d&>(*curve));
    default:
        // NURBS and other curves become exact intersection curves.
        throwError(eNotImplemented);
    }
}

KaGeTol getNurbCurveTolerance(const KaGeNurbCurve3d& nurb, const KaGeTol& tol)
{
    if (nurb.numControlPoints() < 1)
        return tol;
    KaGePoint3d low = nurb.controlPointAt(0), high = low;
    for (int i = 1; i < nurb.numControlPoints(); ++i) {
        const KaGePoint3d p = nurb.controlPointAt(i);
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    }
    return KaGeTol(high.distanceTo(low) * tol.equalPoint() * kPointScale, tol.equalVector());
}

} // namespace ACIS
