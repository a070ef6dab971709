// Turning a region face over, so that a cap of a swept solid faces away from it.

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
    // A loop chain read from a file may come back on itself; no face has more loops than the model
    // has entities.
    std::size_t steps = size();
    for (Loop* loop = face->GetLoop(); loop && steps-- > 0; loop = loop->GetNext())
        loop->ReverseLoopOrientation();
}

} // namespace ACIS
