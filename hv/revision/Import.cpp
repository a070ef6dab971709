#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StoreSteps.h"
#include "hv/schema/SchemaEntryPoints.h"

namespace {

bool filedByUndo(const KaDbObjectId& id)
{
    const KaSmartPtr<KaDbObject> object = id.safeOpenObject();
    return object->isA()->flags() & kClassFiledByUndo;
}

// Every live object, those filed by the undo filer first, as the two passes of an import take them.
std::vector<KaDbObjectId> importOrder(KaDbDatabase* db)
{
    std::vector<KaDbObjectId> first, second;
    for (KaHandleTreeIterator it(db->handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        if (id.isErased() || !id.stub()->held())
            continue;
        (filedByUndo(id) ? first : second).push_back(id);
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

void KaHvRevisionControl::import(KaHvStorage* storage, KaDbDatabase* db, const KaString& branch,
                                 const KaHvCommitInfo& info)
{
    if (!storage || !db)
        throw KaError(eInvalidInput, KaString("No storage or no database to import"));
    auto writer = kaCreate<KaHvSqlWriter>(KaSmartPtr<KaHvStorage>(storage));
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(db);
    import(writer.get(), db, branch, info, controller.get());
}

void KaHvRevisionControl::import(KaHvWriter* writer, KaDbDatabase* db, const KaString& branch,
                                 const KaHvCommitInfo& info, KaDbFilerController* controller)
{
    kaHvInitialize(nullptr);
    const StorageLock lock(*writer);
    KaHvDigest tip;
    const bool branchExists = !branch.empty() && writer->getLabel(branch, tip);
    KaHvHandleMap previous;
    if (branchExists)
        previous.read(*writer, readCommit(*writer, tip).handleMapDigest);

    // Lazy objects load through the state bound now, so the new state is bound only at the end.
    KaHvHandleMap map;
    StagedRevision staged(map);
    for (const KaDbObjectId& id : importOrder(db))
        storeObject(*writer, id, controller, branchExists ? &previous : nullptr, staged);

    KaHvCommit commit;
    storeDatabaseBlobs(*writer, db, controller, map, commit);
    HvSchemesDigestStorage::write(*writer, commit.schemesDigest);
    commit.info = info;
    commit.info.parents = {};
    if (branchExists)
        commit.info.parents.push_back(tip);
    const KaHvDigest revision = storeCommit(*writer, commit);
    if (!branch.empty() && !writer->setLabel(branch, revision))
        throw KaError(eFileWriteError, KaString("The storage did not store the label"));

    auto state = kaCreate<KaHvStorageInfo>();
    state->storage = KaSmartPtr<KaHvStorage>(writer);
    state->handleMap = std::move(map);
    state->revision = revision;
    state->branch = state->label = branch;
    attachRevisionState(db, state);
    db->setController(controller);
    db->setFileName(writer->path());
    staged.publish();
}

void KaHvRevisionControl::import(KaStreamBuf* stream, KaDbDatabase* db, const KaString& branch,
                                 const KaHvCommitInfo& info)
{
    const KaSmartPtr<KaHvRepositoryFile> repository = KaHvRepositoryFile::create(KaStreamBufPtr(stream));
    import(repository.get(), db, branch, info);
    repository->save();
}
