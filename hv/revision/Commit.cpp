#include "host/drawing/KaDbDatabase.h"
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
bool schemesOfCommit(KaHvWriter& writer, const KaHvDigest& revision, const KaHvDigest* given,
                     KaHvDigest& schemes)
{
    if (given) {
        schemes = *given;
        return revision.isNull() || readCommit(writer, revision).schemesDigest != *given;
    }
    if (!revision.isNull() && !HvSchemesDigestStorage::compareWithPreviousCommit(writer, schemes, revision))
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

} // namespace

void KaHvRevisionControl::commit(KaDbDatabase* db, const KaHvCommitInfo& info, const KaString& branch,
                                 KaHvDigest* mergeCommit, const KaArray<KaDbObjectId>* objects)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    if (!state->storage)
        throw KaError(eNotImplemented, KaString("Commit into a repository file is not built"));
    KaStaticRxObject<KaHvSqlWriter> writer(state->storage);
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(db);
    commit(controller.get(), &writer, db, info, branch, mergeCommit, objects, nullptr);
    kaHvSaveRepositoryFile(*state->storage);
}

void KaHvRevisionControl::commit(KaDbFilerController* controller, KaHvWriter* writer, KaDbDatabase* db,
                                 const KaHvCommitInfo& info, const KaString& branch, KaHvDigest* mergeCommit,
                                 const KaArray<KaDbObjectId>* objects, const KaHvDigest* schemes)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    kaHvInitialize(nullptr);
    const StorageLock lock(*writer);
    KaHvCommit commit;
    const bool everything = schemesOfCommit(*writer, state->revision, schemes, commit.schemesDigest);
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

    const bool labelled = (state->branch.empty() || writer->setLabel(state->branch, revision)) &&
                          (branch.empty() || writer->setLabel(branch, revision));
    if (!labelled)
        throw KaError(eFileWriteError, KaString("The storage did not store the label"));
    state->revision = revision;
    staged.publish();
}
