/*
 * Builds a patch: a stream holding the commits that lead from one revision to a later one, with
 * the blobs they changed. The commits are first put in order, parents before children, and the
 * writer then stores each as a difference from the entry before it. The stream starts with the
 * version, the digest of `from` and the number of entries. An entry is the commit's digest, the
 * commit itself, then the header, classes and handle map, each behind a byte telling whether it
 * changed.
 */
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/MergeBase.h"
#include "hv/revision/PatchFormat.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"

#include <set>
#include <vector>

namespace {

// Every commit that `from` stands on, `from` included.
std::set<KaHvDigest> historyOf(KaHvStorage& storage, const KaHvDigest& from)
{
    std::set<KaHvDigest> seen{from};
    std::vector<KaHvDigest> pending{from};
    while (!pending.empty()) {
        const KaHvDigest current = pending.back();
        pending.pop_back();
        // Merges let several paths lead to one commit; inserting into `seen` before queuing makes
        // sure that each is read once.
        for (const KaHvDigest& parent : readCommit(storage, current).info.parents)
            if (seen.insert(parent).second)
                pending.push_back(parent);
    }
    return seen;
}

struct Frame {
    KaHvDigest commit;
    KaArray<KaHvDigest> parents;
    std::size_t next = 0;
};

// The commits of `to` that `from` lacks, each after its parents and `to` last, and whether `from` is one
// of the parents reached. Walks each commit once, without recursion.
std::vector<KaHvDigest> commitsToSend(KaHvStorage& storage, const KaHvDigest& from, const KaHvDigest& to,
                                      bool& reachesFrom)
{
    const std::set<KaHvDigest> known = historyOf(storage, from);
    std::set<KaHvDigest> seen{to};
    std::vector<KaHvDigest> order;
    std::vector<Frame> stack{{to, readCommit(storage, to).info.parents}};
    reachesFrom = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        // A commit is emitted once its parents are done. If B and C both stand on `from` and M
        // merges them, M waits on the stack while B and then C are emitted, which gives B, C, M.
        if (top.next == top.parents.size()) {
            order.push_back(top.commit);
            stack.pop_back();
            continue;
        }
        // Copied, and `next` advanced, before the push below, which may reallocate the stack and
        // invalidate `top`.
        const KaHvDigest parent = top.parents[top.next++];
        // Tested ahead of the `known` filter, because `from` is itself in `known` and is never
        // pushed.
        reachesFrom = reachesFrom || parent == from;
        if (!known.contains(parent) && seen.insert(parent).second)
            stack.push_back({parent, readCommit(storage, parent).info.parents});
    }
    return order;
}

std::vector<KaHvDigest> chainOf(KaHvStorage& storage, const KaHvDigest& from, const KaHvDigest& to)
{
    // Equal revisions make a patch with no entries. The walk could not give that, as it emits `to`
    // without checking whether it is known.
    if (from == to)
        return {};
    bool reachesFrom = false;
    std::vector<KaHvDigest> chain = commitsToSend(storage, from, to, reachesFrom);
    if (reachesFrom)
        return chain;
    KaHvDigest base;
    // The chain has already failed here; the search only decides which of the two errors is
    // thrown.
    if (!findMergeBase(&storage, from, to, base, nullptr, nullptr))
        throw KaError(KaString("Unrelated revisions!"));
    throw KaError(KaString("First revision must be an ancestor of a second!"));
}

// Writes the blob of `digest` as a length and its bytes, and answers it.
KaSmartPtr<KaStreamBuf> writePatchBlob(KaHvStorage& storage, KaStreamBuf& patch, const KaHvDigest& digest)
{
    KaSmartPtr<KaStreamBuf> blob = readChecked(storage, digest, nullptr);
    patch.put<std::uint64_t>(blob->length());
    blob->copyDataTo(&patch);
    return blob;
}

void writeFlaggedBlob(KaHvStorage& storage, KaStreamBuf& patch, const KaHvDigest& digest,
                      const KaHvDigest& previous)
{
    // 0 means that the blob equals that of the entry before, or that of `from` for the first
    // entry.
    patch.putByte(digest != previous ? 1 : 0);
    if (digest != previous)
        writePatchBlob(storage, patch, digest);
}

// Writes the entries of a patch, each against the commit of the entry before.
class PatchWriter {
public:
    PatchWriter(KaHvStorage& storage, KaStreamBuf& patch, const KaHvDigest& from)
        : storage_(storage), patch_(patch), previous_(readCommit(storage, from))
    {}

    // Entries must be written in chain order, since the comparison is with the preceding entry and
    // not with a parent. In the chain B, C, M, C is written against B even when its parent is
    // `from`.
    void writeEntry(const KaHvDigest& digest)
    {
        KaHvCommit commit = readCommit(storage_, digest);
        writeDigest(patch_, digest);
        commit.write(patch_);
        writeFlaggedBlob(storage_, patch_, commit.headerDigest, previous_.headerDigest);
        writeFlaggedBlob(storage_, patch_, commit.classesDigest, previous_.classesDigest);
        const bool mapChanged = commit.handleMapDigest != previous_.handleMapDigest;
        patch_.putByte(mapChanged ? 1 : 0);
        if (mapChanged)
            writeObjects(commit);
        // Replaced last, because the comparisons above and `writeObjects` still need the preceding
        // commit.
        previous_ = std::move(commit);
    }

private:
    void writeObjects(const KaHvCommit& commit)
    {
        KaSmartPtr<KaStreamBuf> blob = writePatchBlob(storage_, patch_, commit.handleMapDigest);
        blob->rewind();
        KaHvHandleMap now;
        now.read(*blob);
        // The map is read at the first entry that changes it. Entries before that one have the
        // same map digest as `from`, so `previous_` still names the right map, and later entries
        // reuse the map kept below.
        if (!previousMapRead_)
            previousMap_.read(storage_, previous_.handleMapDigest);
        KaHvChanges changes;
        // The loop below looks up every listed handle in `now`, so the list must hold no removed
        // ones. Removals still reach the patch through the whole map blob written above.
        compareHandleMaps(previousMap_, now, changes, true);
        patch_.put<std::int64_t>(std::int64_t(changes.size()));
        for (const auto& [handle, type] : changes) {
            // The object's digest is not written, as the map blob already gives it for this
            // handle.
            patch_.put<std::uint64_t>(handle.value());
            writePatchBlob(storage_, patch_, now.at(handle));
        }
        previousMap_ = std::move(now);
        previousMapRead_ = true;
    }

    KaHvStorage& storage_;
    KaStreamBuf& patch_;
    KaHvCommit previous_;
    KaHvHandleMap previousMap_; // of `previous_`, once read
    bool previousMapRead_ = false;
};

} // namespace

KaSmartPtr<KaStreamBuf> KaHvRevisionControl::makePatch(KaHvStorage* storage, const KaHvDigest& from,
                                                       const KaHvDigest& to)
{
    if (!storage)
        throw KaError(eInvalidInput, KaString("No storage to make a patch from"));
    // Computed before anything is written, so unrelated or wrongly ordered revisions throw before
    // a patch is begun.
    const std::vector<KaHvDigest> chain = chainOf(*storage, from, to);
    KaSmartPtr<KaMemoryStream> patch = KaMemoryStream::createNew();
    patch->put<std::int16_t>(kPatchVersion);
    writeDigest(*patch, from);
    patch->put<std::uint32_t>(std::uint32_t(chain.size()));
    PatchWriter writer(*storage, *patch, from);
    for (const KaHvDigest& digest : chain)
        writer.writeEntry(digest);
    return patch;
}
