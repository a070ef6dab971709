/*
 * Intersects an elliptic arc of the plane with a line, ray or segment by intersecting their twins
 * in space and flattening the points.
 */
#include "host/geometry/KaGeEllipArc2d.h"

#include "host/geometry/KaGeLinearEnt3d.h"

bool KaGeEllipArc2d::intersectWith(const KaGeCurve2d& line, int& count, KaGePoint2d& first,
                                   KaGePoint2d& second, const KaGeTol& tol) const
{
    count = 0;
    const KaGeCurve3d& twin = line.spaceCurve();
    // The cast below is valid only for linear kinds, so others fail first.
    if (!twin.isKindOf(KaGe::kLine3d) && twin.type() != KaGe::kLine3d && twin.type() != KaGe::kLineSeg3d &&
        twin.type() != KaGe::kRay3d)
        geFail(eInvalidInput);
    KaGePoint3d a, b;
    if (!arc().intersectWith(static_cast<const KaGeLinearEnt3d&>(twin), count, a, b, tol))
        return false;
    first = geFlatten(a);
    second = geFlatten(b);
    return true;
}
