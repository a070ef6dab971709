// The per-subentity history members of the File.

#include "satcomposer/attributes/HistoryAttribs.h"
#include "satcomposer/core/File.h"

namespace ACIS {

void File::SetPerSubentityAttributes(unsigned long id)
{
    // Runs on through all three caches: with two faces and three edges, the faces get 1 and 2, the
    // edges 3 to 5, the first vertex 6.
    long counter = 1;
    for (const std::vector<std::int64_t>* cache : {&faceCache_, &edgeCache_, &vertexCache_})
        for (const std::int64_t index : *cache)
            if (ENTITY* entity = GetEntityByIndex(index))
                entity->AddAttrib(new Adesksolidhistory_persubent(this, static_cast<long>(id), counter++, 0));
}

} // namespace ACIS
