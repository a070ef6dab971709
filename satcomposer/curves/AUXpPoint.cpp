/*
 * Finds perpendicular vectors and builds right-handed frames about a given axis.
 */
#include "satcomposer/curves/AUXpPoint.h"

#include <cmath>

namespace ACIS::AUX {

KaGeVector3d arbitraryNormal(const KaGeVector3d& v)
{
    const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    // The smallest component is zeroed and the other two are swapped with one sign changed, which
    // makes the dot product with v zero.
    if (ax >= ay && ay <= az) {
        if (ax <= az && ax >= BasicDistanceTol)
            return {-v.z, 0, v.x};
        return {v.z, 0, -v.x};
    }
    if (ax < ay && ax <= az)
        return ay > az ? KaGeVector3d(0, v.z, -v.y) : KaGeVector3d(0, -v.z, v.y);
    return ax > ay ? KaGeVector3d(v.y, -v.x, 0) : KaGeVector3d(-v.y, v.x, 0);
}

void CoordinateSystemFromUW(KaGeVector3d& u, KaGeVector3d& v, KaGeVector3d& w)
{
    if (w.isZeroLength()) {
        u = KaGeVector3d::kXAxis;
        v = KaGeVector3d::kYAxis;
        w = KaGeVector3d::kZAxis;
        return;
    }
    w.normalize();
    u = u.isZeroLength() ? arbitraryNormal(w) : u - w * u.dotProduct(w);
    // A u parallel to w vanishes in the projection and needs a substitute before normalising.
    if (u.isZeroLength())
        u = arbitraryNormal(w);
    u.normalize();
    v = w.crossProduct(u).normal();
}

} // namespace ACIS::AUX
