#pragma once

#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGePoint3d.h"

/// Running maxima for the envelopes of faces: for each of `n` directions, the point offered so far whose
/// dot product with it is greatest, and that product in `best`. A later point wins only when strictly
/// greater. The arrays are the caller's, `n` entries each; nothing is kept, so any thread.
namespace KaGeEnvelopUtils {

void determineApexPoints(const KaGeVector3d* directions, unsigned short n, KaGePoint3d* points, double* best,
                         const KaGePoint3d& p);

/// Offers the eight corners of the arc's extents box, each to every direction before the next.
template <class Arc>
void determineEllipPoints(const KaGeVector3d* directions, unsigned short n, KaGePoint3d* points, double* best,
                          const Arc* arc)
{
    KaGeExtents3d box;
    arc->getGeomExtents(box);
    const KaGePoint3d& a = box.minPoint();
    const KaGePoint3d& b = box.maxPoint();
    for (const KaGePoint3d& corner :
         {KaGePoint3d(a.x, a.y, a.z), KaGePoint3d(a.x, b.y, a.z), KaGePoint3d(b.x, a.y, a.z),
          KaGePoint3d(b.x, b.y, a.z), KaGePoint3d(b.x, b.y, b.z), KaGePoint3d(b.x, a.y, b.z),
          KaGePoint3d(a.x, b.y, b.z), KaGePoint3d(a.x, a.y, b.z)})
        determineApexPoints(directions, n, points, best, corner);
}

} // namespace KaGeEnvelopUtils
