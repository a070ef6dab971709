/*
 * Shortens stored history by turning older blobs into differences. A plain storage is compressed
 * in place under its lock, then vacuumed and saved; a repository file is rewritten instead, and
 * the database's revision state is pointed at the new file. Both ways start from the tips of the
 * labels, and a rewrite adds the state's current revision to them. The overload taking a database
 * picks the way from what its state holds: a loader, a storage backed by a repository file, or
 * another storage.
 */
#include "common/ScopeGuard.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/root/KaError.h"
#include "hv/revision/HistoryCompressor.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/RepositoryRewrite.h"
#include "hv/revision/StoreSteps.h"

#include <utility>

namespace {

// Two labels on one commit give its digest twice; the list is not thinned out here.
std::vector<KaHvDigest> labelTips(KaHvStorage& storage)
{
    KaHvBranchMap branches;
    storage.getBranchList(branches);
    std::vector<KaHvDigest> tips;
    for (const auto& [name, digest] : branches)
        tips.push_back(digest);
    return tips;
}

// Rewrites the repository file a database is bound to through its loader, and binds the database, its
// loader and the writers of its later saves to the new file and its indexes.
void compressBoundFile(KaDbDatabase* db, KaHvStorageInfo& state, unsigned short maxDepth)
{
    const KaSmartPtr<KaHvRepositoryFile> file = state.containerLoader->file();
    if (!file)
        throw KaError(eInvalidInput, KaString("The repository file is not open"));
    std::vector<KaHvDigest> tips = labelTips(*file);
    // The current revision need not be the tip of a label, so it is a starting point of its own.
    if (!state.revision.isNull())
        tips.push_back(state.revision);
    const KaHvRewrittenFile rewritten = rewriteRepositoryFile(*file, tips, state.handleMap, maxDepth, true);

    // The new file is read again into the state's own indexes, which every reader and writer shares;
    // should that fail, the drawing keeps the old file, still open, and its indexes.
    KaHvObjectIndex objects = std::exchange(state.objectIndex, {});
    KaHvDiffIndex diffs = std::exchange(state.diffIndex, {});
    KaHvBranchTable labels = std::exchange(state.branchTable, {});
    // Covers a throw while the loader is created, given its indexes or opened; whatever was read
    // by then is overwritten by the old indexes.
    halvex::ScopeGuard restore([&] {
        state.objectIndex = std::move(objects);
        state.diffIndex = std::move(diffs);
        state.branchTable = std::move(labels);
    });
    auto loader = kaCreate<KaHvDwgLoader>();
    loader->setIndexes(state.indexes());
    loader->open(rewritten.file->stream());
    restore.dismiss();
    state.containerStream = rewritten.file->stream();
    state.containerLoader = loader;
    db->setController(loader.get());
    // A failure carried in the result is raised only now, when state and database already use the
    // new file: the caller sees an exception although the binding has changed.
    if (rewritten.failure)
        std::rethrow_exception(rewritten.failure);
}

} // namespace

void KaHvRevisionControl::compressRevisionData(KaHvStorage* storage, unsigned short maxDepth, bool verify)
{
    if (!storage)
        throw KaError(eInvalidInput, KaString("No storage to compress"));
    kaHvRefuseLoader(storage);
    KaHvRepositoryFileSave save(*storage);
    {
        StorageLock lock(*storage);
        HistoryCompressor(*storage, maxDepth, verify).compress(labelTips(*storage));
        // Released here because the vacuum and the save run outside the lock.
        lock.release();
    }
    storage->vacuum();
    save.save();
}

void KaHvRevisionControl::compressRevisionData(KaDbDatabase* db, unsigned short maxDepth, bool)
{
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(db);
    if (!state)
        return;
    if (!state->storage) {
        if (!state->containerLoader)
            throw KaError(eInvalidInput, KaString("The database is not bound to a repository file"));
        compressBoundFile(db, *state, maxDepth);
        return;
    }
    KaHvRepositoryFile* file = kaHvRepositoryFileBehind(state->storage.get());
    if (!file) {
        compressRevisionData(state->storage.get(), maxDepth, true);
        return;
    }
    std::vector<KaHvDigest> tips = labelTips(*file);
    if (!state->revision.isNull())
        tips.push_back(state->revision);
    const KaHvRewrittenFile rewritten = rewriteRepositoryFile(*file, tips, state->handleMap, maxDepth, true);
    state->storage = kaCreate<KaHvSqlLoader>(KaSmartPtr<KaHvStorage>(rewritten.file.get()));
    if (rewritten.failure)
        std::rethrow_exception(rewritten.failure);
}
