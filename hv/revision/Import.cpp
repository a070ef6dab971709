#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaError.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvDwgWriter.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StoreSteps.h"
#include "hv/schema/SchemaEntryPoints.h"

#include <functional>

namespace {

bool filedByUndo(const KaDbObjectId& id)
{
    const KaSmartPtr<KaDbObject> object = id.safeOpenObject();
    return object->isA()->flags() & kClassFiledByUndo;
}

// The live objects of an import's two passes, each in handle order: those filed by the undo filer, and
// the others.
struct ImportPasses {
    std::vector<KaDbObjectId> filed, decomposed;
};

ImportPasses importPasses(KaDbDatabase* db)
{
    ImportPasses passes;
    for (KaHandleTreeIterator it(db->handleTree()); !it.done(); it.next()) {
        const KaDbObjectId id = it.getCurrentObjectId();
        if (id.isErased() || !id.stub()->held())
            continue;
        (filedByUndo(id) ? passes.filed : passes.decomposed).push_back(id);
    }
    return passes;
}

// Keeps undo recording off while objects are opened for writing only to be streamed, and puts it back
// as it was, however the scope ends.
class NoUndoScope {
public:
    explicit NoUndoScope(KaDbDatabase* db) : db_(db) { db->suspendUndoRecording(); }
    ~NoUndoScope() { db_->resumeUndoRecording(); }
    NoUndoScope(const NoUndoScope&) = delete;
    NoUndoScope& operator=(const NoUndoScope&) = delete;

private:
    KaDbDatabase* db_;
};

// Opens an object for writing and takes the form in which it is saved, then stores its stream. The
// form given back is released at once; nothing here undoes the decomposition.
void storeDecomposed(KaHvWriter& writer, const KaDbObjectId& id, KaDbFilerController* controller,
                     const KaHvHandleMap* previous, StagedRevision& staged)
{
    KaSmartPtr<KaDbObject> object = id.openObject(KaDb::kForWrite);
    if (!object)
        throw KaError(eInvalidInput, KaString("The object cannot be opened"));
    KaDbObjectId replacement;
    bool exchangeXData = false;
    object->decomposeForSave(KaDb::kDHL_1032, replacement, exchangeXData);
    storeOpenedObject(writer, object.get(), id, controller, previous, staged);
}

// The import worker. `durable` runs once the revision is stored and labelled: the state is bound,
// and the objects flagged unchanged, only after it succeeded.
void importWith(KaHvWriter* writer, KaDbDatabase* db, const KaString& branch, const KaHvCommitInfo& info,
                KaDbFilerController* controller, const KaSmartPtr<KaHvStorageInfo>& state,
                const std::function<void()>& durable)
{
    db->closeInput();
    kaHvInitialize(nullptr);
    StorageLock lock(*writer);
    KaHvDigest tip;
    const bool branchExists = !branch.empty() && writer->getLabel(branch, tip);
    KaHvHandleMap previous;
    if (branchExists)
        previous.read(*writer, readCommit(*writer, tip).handleMapDigest);

    // Lazy objects load through the state bound now, so the new state is bound only at the end.
    KaHvHandleMap map;
    StagedRevision staged(map);
    const KaHvHandleMap* known = branchExists ? &previous : nullptr;
    const ImportPasses passes = importPasses(db);
    for (const KaDbObjectId& id : passes.filed)
        storeObject(*writer, id, controller, known, staged);
    if (!passes.decomposed.empty()) {
        NoUndoScope noUndo(db);
        for (const KaDbObjectId& id : passes.decomposed)
            storeDecomposed(*writer, id, controller, known, staged);
    }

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
    durable();
    lock.release();

    state->storage = KaSmartPtr<KaHvStorage>(writer);
    state->handleMap = std::move(map);
    state->revision = revision;
    state->branch = state->label = branch;
    attachRevisionState(db, state);
    db->setController(controller);
    db->setFileName(writer->path());
    staged.publish();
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
    KaHvRepositoryFileSave save(*writer);
    importWith(writer, db, branch, info, controller, kaCreate<KaHvStorageInfo>(), [&save] { save.save(); });
}

void KaHvRevisionControl::import(KaStreamBuf* stream, KaDbDatabase* db, const KaString& branch,
                                 const KaHvCommitInfo& info)
{
    if (!stream || !db)
        throw KaError(eInvalidInput, KaString("No stream or no database to import"));
    auto state = kaCreate<KaHvStorageInfo>();
    KaStaticRxObject<KaHvDwgWriter> writer;
    writer.createNewFile(KaStreamBufPtr(stream), state->indexes());
    writer.setDatabase(db);
    importWith(&writer, db, branch, info, &writer, state, [&writer] { writer.close(false, false); });

    // The database is bound to the file through its loader from now on.
    state->storage = nullptr;
    state->containerStream = KaStreamBufPtr(stream);
    db->setController(nullptr);
    stream->rewind();
    auto loader = kaCreate<KaHvDwgLoader>();
    loader->initAfterImport(writer.file());
    state->containerLoader = loader;
}
