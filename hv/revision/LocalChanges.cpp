/*
 * Finds the objects of a database that differ from its stored revision by walking the handle tree
 * and testing stub flags, so unloaded objects are passed over without being loaded. One walk also
 * reports erased objects, another leaves them out, and the last function loads objects already
 * known to be changed.
 */
#include "hv/revision/LocalChanges.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/KaHvRevisionControl.h"

std::vector<KaDbObjectId> changedObjects(KaDbDatabase* db, const KaHvStorageInfo& state)
{
    std::vector<KaDbObjectId> changed;
    for (KaHandleTreeIterator it(db->handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        const std::uint32_t flags = id.stub()->flags();
        if ((flags & (kStubNotLoaded | kStubUnchanged)) || !id.stub()->held())
            continue;
        // An erased object counts only if the revision holds its handle. One that was added and
        // erased since the last commit is in no handle map, so there is nothing to remove.
        if (!(flags & kStubErased) || state.handleMap.contains(id.handle()))
            changed.push_back(id);
    }
    return changed;
}

KaArray<KaDbObjectId> KaHvRevisionControl::getLocalChanges(KaDbDatabase* db)
{
    const std::vector<KaDbObjectId> changed = changedObjects(db, *requireRevisionState(db));
    return KaArray<KaDbObjectId>(changed.begin(), changed.end());
}

void getModifiededObjects(KaSmartPtr<KaDbDatabase> db, KaArray<KaDbObjectId>& ids)
{
    if (!db || !dynamic_cast<KaHvFilerController*>(db->controller()))
        throw KaError(KaString("File was not read from HV"));
    constexpr std::uint32_t kNotChanged = kStubNotLoaded | kStubUnchanged | kStubErased;
    for (KaHandleTreeIterator it(db->handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        // The flags are tested first, so unloaded, unchanged and erased objects are not opened.
        if (!(id.stub()->flags() & kNotChanged) && id.openObject())
            ids.push_back(id);
    }
}

void loadLocalModifiedObjects(KaDbDatabase* db, KaHvChanges& changes)
{
    for (const auto& [handle, type] : changes) {
        if (type != KaHvChangeType::kChanged)
            continue;
        // The handle may have no object in this database; the null id is then skipped.
        const KaDbObjectId id = db->getKaDbObjectId(handle, false);
        if (!id.isNull())
            id.openObject();
    }
}
