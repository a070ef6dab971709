// The queries of a database's revision state and its labels, and moving a label.
#include "host/root/KaError.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvDwgWriter.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/StoreSteps.h"

namespace {

// Reads the commit through `readCommit` and keeps only its descriptive part.
KaHvCommitInfo infoOf(KaHvStorage& storage, const KaHvDigest& commit)
{
    return readCommit(storage, commit).info;
}

[[noreturn]] void noSuchBranch(const KaString& name)
{
    throw KaError(KaString("No such branch: ") + name);
}

} // namespace

// Gives null for a database without revision state and then leaves `branch` untouched. The pointer
// carries no reference of its own, so it is good only as long as the database keeps this state.
KaHvStorageInfo* KaHvRevisionControl::getDatabaseStorage2(KaDbDatabase* db, KaString* branch)
{
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(db);
    if (state && branch)
        *branch = state->branch;
    return state.get(); // the database holds it
}

// A state has either a storage of its own or a container loader whose reader takes that role; null
// when it has neither. The caller does not own the result.
KaHvStorage* KaHvRevisionControl::getDatabaseStorage(KaDbDatabase* db, KaString* branch)
{
    KaHvStorageInfo* state = getDatabaseStorage2(db, branch);
    if (!state)
        return nullptr;
    if (state->storage)
        return state->storage.get();
    return state->containerLoader ? state->containerLoader->reader() : nullptr;
}

void KaHvRevisionControl::getBranchList(KaHvStorage* storage, KaHvBranchMap& branches)
{
    storage->getBranchList(branches);
}

// Without a storage the branches come from the table kept in the state. These are added to
// `branches`: a name already there gets the new digest, and other names stay.
void KaHvRevisionControl::getBranchList(KaDbDatabase* db, KaHvBranchMap& branches)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    if (state->storage) {
        state->storage->getBranchList(branches);
        return;
    }
    for (const auto& [name, entry] : state->branchTable)
        branches[name] = entry.digest;
}

void KaHvRevisionControl::resetBranch(KaHvStorage* storage, const KaString& name, const KaHvDigest& digest)
{
    readCommit(*storage, digest);          // a label names a commit that the storage holds whole
    KaHvRepositoryFileSave save(*storage); // a repository file holds the label only once saved
    if (!storage->setLabel(name, digest))
        throw KaError(eFileWriteError, KaString("The storage did not store the label"));
    save.save();
}

// A database bound to a storage moves the label there; one bound to a container has to record it
// through an incremental save of the drawing.
void KaHvRevisionControl::resetBranch(KaDbDatabase* db, const KaString& name, const KaHvDigest& digest)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    if (state->storage) {
        resetBranch(state->storage.get(), name, digest);
        return;
    }
    // The same check as for a storage, made before the writer starts, so that a commit that cannot
    // be read ends the call with no save begun.
    readCommit(*readerOf(db, *state), digest);
    // The writer takes the label back unless the save that records it succeeds.
    KaStaticRxObject<KaHvDwgWriter> writer;
    writer.beginIncrementalSave(db);
    // The label has to be set between the start of the save and `close`, which completes it.
    writer.setLabel(name, digest);
    writer.close(true, true);
}

KaHvCommitInfo KaHvRevisionControl::getCommitInfo(KaHvStorage* storage, const KaHvDigest& commit)
{
    return infoOf(*storage, commit);
}

// `readerOf` finds where the commits of this database are read from, so the caller need not know
// whether that is a storage or a container.
KaHvCommitInfo KaHvRevisionControl::getCommitInfo(KaDbDatabase* db, const KaHvDigest& commit)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    return infoOf(*readerOf(db, *state), commit);
}

// `info` is optional: with null only the label is looked up and the commit is not read. An unknown
// name throws.
void KaHvRevisionControl::getBranchTip(KaHvStorage* storage, const KaString& name, KaHvDigest& tip,
                                       KaHvCommitInfo* info)
{
    if (!storage->getLabel(name, tip))
        noSuchBranch(name);
    if (info)
        *info = infoOf(*storage, tip);
}

void KaHvRevisionControl::getBranchTip(KaDbDatabase* db, const KaString& name, KaHvDigest& tip,
                                       KaHvCommitInfo* info)
{
    const KaSmartPtr<KaHvStorageInfo> state = requireRevisionState(db);
    if (state->storage) {
        getBranchTip(state->storage.get(), name, tip, info);
        return;
    }
    const auto found = state->branchTable.find(name);
    // Looked up with `find`, since indexing the table would add an entry for an unknown name.
    if (found == state->branchTable.end())
        noSuchBranch(name);
    // `tip` is set before the commit is read, so it already holds the digest if reading the info
    // throws.
    tip = found->second.digest;
    if (info)
        *info = infoOf(*readerOf(db, *state), tip);
}
