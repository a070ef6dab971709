#include "hv/revision/LocalChanges.h"

#include "host/drawing/KaDbDatabase.h"

std::vector<KaDbObjectId> changedObjects(KaDbDatabase* db, const KaHvStorageInfo& state)
{
    std::vector<KaDbObjectId> changed;
    for (KaHandleTreeIterator it(db->handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        const std::uint32_t flags = id.stub()->flags();
        if ((flags & (kStubNotLoaded | kStubUnchanged)) || !id.stub()->held())
            continue;
        if (!(flags & kStubErased) || state.handleMap.contains(id.handle()))
            changed.push_back(id);
    }
    return changed;
}
