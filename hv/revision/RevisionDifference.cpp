/*
 * Compares two revisions by loading the handle map each commit names and handing both to
 * compareHandleMaps; both the commit and its map must be readable.
 */
#include "host/root/KaError.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/StorageReads.h"

namespace {

KaHvHandleMap handleMapOf(KaHvStorage& storage, const KaHvDigest& revision)
{
    KaHvCommit commit;
    commit.read(*readChecked(storage, revision, nullptr));
    KaHvHandleMap map;
    map.read(storage, commit.handleMapDigest);
    return map;
}

} // namespace

void KaHvRevisionControl::getRevisionDifference(KaHvStorage* storage, const KaHvDigest& first,
                                                const KaHvDigest& second, KaHvChanges& changes)
{
    if (!storage)
        throw KaError(eInvalidInput, KaString("No storage to compare revisions in"));
    // The first revision counts as the newer one, while compareHandleMaps takes the older map
    // first; swapping them would turn additions into removals.
    const KaHvHandleMap newer = handleMapOf(*storage, first);
    const KaHvHandleMap older = handleMapOf(*storage, second);
    compareHandleMaps(older, newer, changes, false);
}
