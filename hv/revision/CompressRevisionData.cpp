#include "host/root/KaError.h"
#include "hv/revision/HistoryCompressor.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/KaHvStorageInfo.h"
#include "hv/revision/RepositoryRewrite.h"
#include "hv/revision/StoreSteps.h"

namespace {

std::vector<KaHvDigest> labelTips(KaHvStorage& storage)
{
    KaHvBranchMap branches;
    storage.getBranchList(branches);
    std::vector<KaHvDigest> tips;
    for (const auto& [name, digest] : branches)
        tips.push_back(digest);
    return tips;
}

// The repository file behind the adapters of a revision state, or null for another storage.
KaHvRepositoryFile* repositoryFileOf(KaHvStorage* storage)
{
    if (auto* writer = dynamic_cast<KaHvForwardingStorage<KaHvWriter>*>(storage))
        storage = writer->wrapped();
    else if (auto* reader = dynamic_cast<KaHvForwardingStorage<KaHvReader>*>(storage))
        storage = reader->wrapped();
    return dynamic_cast<KaHvRepositoryFile*>(storage);
}

} // namespace

void KaHvRevisionControl::compressRevisionData(KaHvStorage* storage, unsigned short maxDepth, bool verify)
{
    if (!storage)
        throw KaError(eInvalidInput, KaString("No storage to compress"));
    {
        const StorageLock lock(*storage);
        HistoryCompressor(*storage, maxDepth, verify).compress(labelTips(*storage));
    }
    storage->vacuum();
    kaHvSaveRepositoryFile(*storage);
}

void KaHvRevisionControl::compressRevisionData(KaDbDatabase* db, unsigned short maxDepth, bool)
{
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(db);
    if (!state)
        return;
    if (!state->storage)
        throw KaError(eNotImplemented, KaString("Compressing a checked-out repository file is not built"));
    KaHvRepositoryFile* file = repositoryFileOf(state->storage.get());
    if (!file) {
        compressRevisionData(state->storage.get(), maxDepth, true);
        return;
    }
    std::vector<KaHvDigest> tips = labelTips(*file);
    if (!state->revision.isNull())
        tips.push_back(state->revision);
    const KaSmartPtr<KaHvRepositoryFile> rewritten =
        rewriteRepositoryFile(*file, tips, state->handleMap, maxDepth, true);
    state->storage = kaCreate<KaHvSqlLoader>(KaSmartPtr<KaHvStorage>(rewritten.get()));
}
