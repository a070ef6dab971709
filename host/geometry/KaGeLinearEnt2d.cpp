/*
 * Crosses two lines of the plane through their space twins; `point` is written only on success.
 */
#include "host/geometry/KaGeLinearEnt2d.h"

bool KaGeLinearEnt2d::intersectWith(const KaGeLinearEnt2d& other, KaGePoint2d& point,
                                    const KaGeTol& tol) const
{
    KaGePoint3d crossing;
    if (!line().intersectWith(other.line(), crossing, tol))
        return false;
    point = geFlatten(crossing);
    return true;
}
