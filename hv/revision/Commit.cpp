#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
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

// Stages one id: erased ones leave the map, changed ones are stored. With `everything`, lazy and
// unchanged objects are stored too, loaded (and so converted) under the current schemes.
void commitObject(StagedRevision& staged, KaHvWriter& writer, const KaDbObjectId& id,
                  KaDbFilerController* controller, bool everything)
{
    if (id.isNull())
        return;
    const std::uint32_t flags = id.stub()->flags();
    if (flags & kStubErased) {
        if (staged.map().contains(id.handle()) || !(flags & kStubUnchanged))
            staged.drop(id);
        return;
    }
    if (!everything && (flags & (kStubNotLoaded | kStubUnchanged)))
        return;
    if (!id.stub()->held())
        return; // a handle without an object
    storeObject(writer, id, controller, nullptr, staged);
}

// The schemes list of the new commit, stored when the revision's differs; answers whether it differs.
bool schemesOfCommit(KaHvWriter& writer, KaHvReader& reader, const KaHvDigest& revision,
                     const KaHvDigest* given, KaHvDigest& schemes)
{
    if (given) {
        schemes = *given;
        return revision.isNull() || readCommit(reader, revision).schemesDigest != *given;
    }
    if (!revision.isNull() && !HvSchemesDigestStorage::compareWithPreviousCommit(reader, schemes, revision))
        return false;
    HvSchemesDigestStorage::write(writer, schemes);
    return true;
}

void setParents(KaHvCommit& commit, KaHvWriter& writer, const KaHvDigest& revision, const KaString& branch,
                const KaHvDigest* mergeCommit)
{
    commit.info.parents = {};
    commit.info.parents.push_back(revision);
    KaHvDigest other;
    if (mergeCommit && *mergeCommit != revision)
        commit.info.parents.push_back(*mergeCommit);
    else if (!branch.empty() && writer.getLabel(branch, other) && other != revision)
        commit.info.parents.push_back(other);
}

void requireLabel(bool stored)
{
    if (!stored)
        throw KaError(eFileWriteError, KaString("The storage did not store the label"));
}

// Moves the label of the state's branch, then the one named, to `revision`. When the second move
// fails, the first label goes back to its tip, so that a commit reported failed is on no branch; a
// label that the first move made cannot be taken away, as a storage removes no label.
void moveLabels(KaHvWriter& writer, const KaString& own, const KaString& named, const KaHvDigest& revision)
{
    KaHvDigest ownTip;
    const bool ownExisted = !own.empty() && writer.getLabel(own, ownTip);
    if (!own.empty())
        requireLabel(writer.setLabel(own, revision));
    if (named.empty())
        return;
    try {
        requireLabel(writer.setLabel(named, revision));
    } catch (...) {
        if (ownExisted) {
            try {
                writer.setLabel(own, ownTip);
            } catch (...) {
                // The first failure is the one reported.
            }
        }
        throw;
    }
}

// The commit worker. `durable` runs once the revision is stored and labelled; the state moves to the
// new revision, and the objects are flagged unchanged, only after it succeeded.
void commitWith(KaDbFilerController* controller, KaHvWriter* writer, KaDbDatabase* db,
                const KaHvCommitInfo& info, const KaString& branch, KaHvDigest* mergeCommit,
                const KaArray<KaDbObjectId>* objects, const KaHvDigest* schemes,
                const std::function<void()>& durable)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    kaHvInitialize(nullptr);
    const KaSmartPtr<KaHvReader> reader = readerOf(db, *state);
    StorageLock lock(*writer);
    KaHvCommit commit;
    const bool everything = schemesOfCommit(*writer, *reader, state->revision, schemes, commit.schemesDigest);
    StagedRevision staged(state->handleMap);
    if (objects && !everything) {
        for (const KaDbObjectId& id : *objects)
            commitObject(staged, *writer, id, controller, false);
    } else {
        for (KaHandleTreeIterator it(db->handleTree()); !it.done(); it.next())
            commitObject(staged, *writer, it.getCurrentObjectId(), controller, everything);
    }

    storeDatabaseBlobs(*writer, db, controller, staged.map(), commit);
    commit.info = info;
    setParents(commit, *writer, state->revision, branch, mergeCommit);
    const KaHvDigest revision = storeCommit(*writer, commit);

    moveLabels(*writer, state->branch, branch, revision);
    durable();
    lock.release();
    state->revision = revision;
    staged.publish();
}

// A commit into the repository file of the database: one incremental save of the file.
void commitToFile(KaDbDatabase* db, KaHvStorageInfo& state, const KaHvCommitInfo& info,
                  const KaString& branch, KaHvDigest* mergeCommit, const KaArray<KaDbObjectId>* objects)
{
    KaHvDwgLoader& loader = *state.containerLoader;
    KaHvDigest tip, schemes;
    const bool changed = !loader.getLabel(state.branch, tip) ||
                         HvSchemesDigestStorage::compareWithPreviousCommit(loader, schemes, tip);
    KaStaticRxObject<KaHvDwgWriter> writer;
    writer.beginIncrementalSave(db);
    writer.setDatabase(db);
    const KaSmartPtr<KaDbFilerController> remembered(db->controller());
    const halvex::ScopeGuard restore([&] { db->setController(remembered.get()); });
    if (changed)
        HvSchemesDigestStorage::write(writer, schemes);
    commitWith(&writer, &writer, db, info, branch, mergeCommit, objects, &schemes,
               [&writer] { writer.close(true, false); });
}

} // namespace

void KaHvRevisionControl::commit(KaDbDatabase* db, const KaHvCommitInfo& info, const KaString& branch,
                                 KaHvDigest* mergeCommit, const KaArray<KaDbObjectId>* objects)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    if (!state->storage) {
        commitToFile(db, *state, info, branch, mergeCommit, objects);
        return;
    }
    KaStaticRxObject<KaHvSqlWriter> writer(state->storage);
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(db);
    KaHvRepositoryFileSave save(writer);
    commitWith(controller.get(), &writer, db, info, branch, mergeCommit, objects, nullptr,
               [&save] { save.save(); });
}

void KaHvRevisionControl::commit(KaDbFilerController* controller, KaHvWriter* writer, KaDbDatabase* db,
                                 const KaHvCommitInfo& info, const KaString& branch, KaHvDigest* mergeCommit,
                                 const KaArray<KaDbObjectId>* objects, const KaHvDigest* schemes)
{
    KaHvRepositoryFileSave save(*writer);
    commitWith(controller, writer, db, info, branch, mergeCommit, objects, schemes, [&save] { save.save(); });
}
