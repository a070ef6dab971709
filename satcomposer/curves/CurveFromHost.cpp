// Curve records made from host curves.

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/CurveKinds.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"

#include "host/geometry/KaGeExtents3d.h"

#include <algorithm>
#include <memory>

namespace ACIS {

namespace {

constexpr double kPointScale = 100.0;
constexpr double kConversionShare = 0.001;

Curve* intcurveOf(File* file, const KaGeNurbCurve3d& nurb)
{
    return new Intcurve(file, new Exact_int_cur(file, nurb));
}

// Any other host curve is fitted within a thousandth of its samples' box.
Curve* convertedIntcurve(File* file, const KaGeCurve3d& curve)
{
    KaGeInterval range;
    curve.getInterval(range);
    KaArray<KaGePoint3d> samples;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples);
    KaGeExtents3d box;
    for (const KaGePoint3d& p : samples)
        box.addPoint(p);
    // Without samples the box is invalid and the fitting tolerance is zero; a box with a diagonal
    // of 50 gives 50 * 0.001 = 0.05.
    const double d = box.isValidExtents() ? box.maxPoint().distanceTo(box.minPoint()) : 0.0;
    const std::unique_ptr<KaGeNurbCurve3d> nurb(
        KaGeNurbCurve3d::convertFrom(&curve, d * kConversionShare, true));
    if (!nurb)
        throwError(eInvalidData);
    return intcurveOf(file, *nurb);
}

} // namespace

// The host curve's own type picks the record. Circles are widened to elliptical arcs so that both
// share the ellipse record, and types without a case go through the NURBS fit. A null curve is
// eInternalError, a failed fit eInvalidData. The host curve stays the caller's.
Curve* Curve::CreateCurveFromGeCurve(File* file, const KaGeCurve3d* curve)
{
    if (!curve)
        throwError(eInternalError);
    switch (curve->type()) {
    case KaGe::kCircArc3d:
        return new Ellipse(file, KaGeEllipArc3d(static_cast<const KaGeCircArc3d&>(*curve)));
    case KaGe::kEllipArc3d: return new Ellipse(file, static_cast<const KaGeEllipArc3d&>(*curve));
    case KaGe::kLineSeg3d: return new Straight(file, static_cast<const KaGeLineSeg3d&>(*curve));
    case KaGe::kNurbCurve3d: return intcurveOf(file, static_cast<const KaGeNurbCurve3d&>(*curve));
    default: return convertedIntcurve(file, *curve);
    }
}

// The box is that of the control points, not of the curve itself. With corners (0, 0, 0) and (3,
// 4, 0) and a point tolerance of 1e-10 the result is 5 * 1e-10 * 100 = 5e-8. Control points that
// all coincide give a point tolerance of zero.
KaGeTol getNurbCurveTolerance(const KaGeNurbCurve3d& nurb, const KaGeTol& tol)
{
    // Without control points there is no box to measure, and the box below starts from point 0.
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
