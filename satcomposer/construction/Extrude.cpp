// Straight prisms of planar region faces.

#include "host/geometry/KaGeTol.h"
#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <cmath>
#include <vector>

namespace ACIS {

namespace {

constexpr double kSmallest = 1e-10;

// The unit normal of a region face, or none when it is no region on a plane.
bool regionNormal(const Face* face, KaGeVector3d& normal)
{
    if (!face || !face->GetLoop() || !face->isPlane(&normal))
        return false;
    normal.normalize();
    return true;
}

// Whether a corner of the copy's first loop lands on the matching corner of the face's.
bool copyCoincides(const Face* face, const Face* copy, std::size_t limit)
{
    const std::vector<Coedge*> a = side::ringOf(face->GetLoop(), limit);
    const std::vector<Coedge*> b = side::ringOf(copy->GetLoop(), limit);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const bool starts = a[i]->GetStartVertex()->isEqualIn3d(b[i]->GetStartVertex(), KaGeContext::gTol);
        const bool ends = a[i]->GetEndVertex()->isEqualIn3d(b[i]->GetEndVertex(), KaGeContext::gTol);
        if (starts || ends)
            return true;
    }
    return false;
}

} // namespace

bool File::Extrude(double height, double taper, bool)
{
    // An infinite height would put the top cap at no point.
    if (!(std::abs(taper) <= kSmallest) || !(std::abs(height) > kSmallest) || !std::isfinite(height))
        return false;
    const Body* body = GetBody();
    if (!body || !body->GetLump())
        return false;
    const std::vector<Face*> faces = region::profileFaces(body, size());
    KaGeVector3d normal;
    for (const Face* face : faces)
        if (!regionNormal(face, normal) || !region::sweepable(face, size()))
            return false;
    for (Face* face : faces) {
        regionNormal(face, normal);
        Face* copy = createTransformedRegion(face, normal * height);
        if (copyCoincides(face, copy, size()))
            return false;
        face->AddFace(copy);
        Face* bottom = height > 0 ? face : copy;
        Face* top = height > 0 ? copy : face;
        reverseRegion(bottom);
        side::extrudeSideFaces(*this, bottom, top, normal);
    }
    CachedEdgesFacesIndex();
    return true;
}

} // namespace ACIS
