// The loops of a region face, each once.

#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/core/Topology.h"

#include <unordered_set>

namespace ACIS::region {

std::vector<Loop*> loopsOf(const Face* face, std::size_t limit)
{
    std::vector<Loop*> loops;
    std::unordered_set<const Loop*> passed;
    for (Loop* loop = face->GetLoop(); loop && loops.size() < limit && passed.insert(loop).second;
         loop = loop->GetNext())
        loops.push_back(loop);
    return loops;
}

} // namespace ACIS::region
