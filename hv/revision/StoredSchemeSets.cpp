/*
 * Finds the schemes that a storage's history was written with, by walking the commits back from
 * every branch tip to their parents. The walk yields the distinct schemes lists, and each readable
 * list becomes one filled schema manager. A flag per thread turns away a nested call made while
 * the sets are being collected.
 */
#include "hv/revision/StoredSchemeSets.h"

#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/StorageReads.h"
#include "hv/schema/SchemaManagerImpl.h"

#include <set>

namespace {

thread_local bool gCollecting = false;

// Every schemes list named by a commit that the labels reach, in the order first met.
std::vector<KaHvDigest> schemesLists(KaHvStorage& storage)
{
    KaHvBranchMap labels;
    storage.getBranchList(labels);
    std::vector<KaHvDigest> pending, lists;
    for (const auto& [name, tip] : labels)
        pending.push_back(tip);
    // Branches and merges share ancestors; `seen` visits each commit once, and `listed` keeps one
    // entry for commits that name the same list.
    std::set<KaHvDigest> seen, listed;
    while (!pending.empty()) {
        const KaHvDigest digest = pending.back();
        pending.pop_back();
        if (digest.isNull() || !seen.insert(digest).second)
            continue;
        KaHvCommit commit;
        try {
            commit.read(*readChecked(storage, digest, nullptr));
        } catch (const KaError&) {
            // The parents of an unreadable commit are unknown, so that line of history ends here;
            // its ancestors are met only if another path leads to them.
            continue;
        }
        if (!commit.schemesDigest.isNull() && listed.insert(commit.schemesDigest).second)
            lists.push_back(commit.schemesDigest);
        for (const KaHvDigest& parent : commit.info.parents)
            pending.push_back(parent);
    }
    return lists;
}

KaSmartPtr<SchemaManagerImpl> schemeSet(KaHvStorage& storage, const KaHvDigest& list)
{
    HvSchemesDigestStorage stored;
    stored.read(storage, list);
    auto manager = kaCreate<SchemaManagerImpl>();
    for (const KaSmartPtr<KaStreamBuf>& scheme : stored.getSchemesArray(storage))
        manager->addScheme(scheme);
    return manager;
}

} // namespace

std::vector<KaSmartPtr<SchemaManagerImpl>> repositorySchemeSets(KaHvStorage& storage)
{
    // Returns before `reset` exists, so a nested call leaves the outer call's flag set.
    if (gCollecting)
        return {};
    gCollecting = true;
    // Clears the flag on an error as well; otherwise the thread would get no sets from then on.
    struct Reset {
        ~Reset() { gCollecting = false; }
    } reset;
    std::vector<KaSmartPtr<SchemaManagerImpl>> sets;
    for (const KaHvDigest& list : schemesLists(storage)) {
        try {
            sets.push_back(schemeSet(storage, list));
        } catch (const KaError&) {
            // A list that cannot be read offers no schemes to try.
        }
    }
    return sets;
}
