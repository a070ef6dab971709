// Turning a region face over, so that a cap of a swept solid faces away from it.

#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/PlaneDef.h"

namespace ACIS {

void File::reverseRegion(Face* face)
{
    auto* plane = face ? dynamic_cast<Plane*>(face->GetSurface()) : nullptr;
    if (!plane)
        throwError(eInvalidData);
    plane->GetDef()->ReverseNormal();
    // A loop chain read from a file may come back on itself: each loop is turned once.
    for (Loop* loop : region::loopsOf(face, size()))
        loop->ReverseLoopOrientation();
}

} // namespace ACIS
