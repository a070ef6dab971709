/*
 * Walks a storage's commits oldest first and replaces blobs that a child commit changed by
 * differences against the child's versions. The record kept under a blob's key tells its standing:
 * none, a marker with the depth of the chain ending at it, or a difference, after which the whole
 * blob is deleted. Each parent link is settled in turn: objects, then on request headers and class
 * maps, and last the handle maps. Object depths live in the stored markers, while map depths are
 * gathered in memory and written once a commit's parents are done.
 */
#include "hv/revision/HistoryCompressor.h"

#include "host/root/KaMemoryStream.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"
#include "hv/schema/HvObjectChangesCalculation.h"

#include <algorithm>
#include <set>

namespace {

// The first byte of a record. A whole blob kept among the differences can begin with the same byte
// as a marker, so recordOf also looks at the length.
enum RecordKind : std::uint8_t { kWholeOrMarker = 0, kHandleMapDifference = 2 };
enum HandleOperation : std::uint8_t { kRemove = 0, kSet = 1 };
constexpr std::uint64_t kMarkerLength = 3;

struct Frame {
    KaHvDigest commit;
    KaArray<KaHvDigest> parents;
    std::size_t next = 0;
};

// The older map as a difference against the newer one: applied to the newer map it gives the older.
KaSmartPtr<KaStreamBuf> handleMapRecord(const KaHvDigest& newerDigest, const KaHvHandleMap& newer,
                                        const KaHvHandleMap& older)
{
    KaHvChanges changes;
    compareHandleMaps(older, newer, changes, false);
    KaSmartPtr<KaStreamBuf> record = KaMemoryStream::createNew();
    record->putByte(kHandleMapDifference);
    writeDigest(*record, newerDigest);
    record->put<std::int64_t>(std::int64_t(changes.size()));
    for (const auto& [handle, type] : changes) {
        record->put<std::uint64_t>(handle.value());
        const auto kept = older.find(handle);
        // A listed handle that the older map lacks was added later, so going back removes it and
        // no digest follows.
        record->putByte(kept == older.end() ? kRemove : kSet);
        if (kept != older.end())
            writeDigest(*record, kept->second);
    }
    record->rewind();
    return record;
}

} // namespace

// A depth-first walk that lists a commit once its parents are through. For a merge M of A and B,
// both made from R, the tip M gives R, A, B, M: R is already seen when B is reached.
std::vector<KaHvDigest> commitsOldestFirst(KaHvStorage& storage, const std::vector<KaHvDigest>& tips)
{
    std::set<KaHvDigest> seen;
    std::vector<KaHvDigest> order;
    for (const KaHvDigest& tip : tips) {
        if (!seen.insert(tip).second)
            continue;
        std::vector<Frame> stack{{tip, readCommit(storage, tip).info.parents}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.parents.size()) {
                order.push_back(top.commit);
                stack.pop_back();
            } else if (const KaHvDigest parent = top.parents[top.next++]; seen.insert(parent).second) {
                // `top` may dangle after this push, so its counter was moved on beforehand.
                stack.push_back({parent, readCommit(storage, parent).info.parents});
            }
        }
    }
    return order;
}

HistoryCompressor::Record HistoryCompressor::recordOf(const KaHvDigest& key, int& depth)
{
    depth = 0;
    const KaSmartPtr<KaStreamBuf> record = storage_.getDiff(key);
    if (!record || record->length() == 0)
        return Record::kNone;
    record->rewind();
    if (record->getByte() != kWholeOrMarker)
        return Record::kDifference;
    if (record->length() != kMarkerLength)
        return Record::kDifference; // the blob itself, kept among the differences
    // A marker past 32767 was written by a run that let its depth wrap round into the sign: it still
    // counts as deep as it was.
    depth = record->get<std::uint16_t>();
    return Record::kMarker;
}

// Only raises a depth: a stored 3 stays when 2 is asked for. A difference is left alone, as a
// marker under the same key would replace it.
void HistoryCompressor::writeDepthMarker(const KaHvDigest& key, int depth)
{
    int stored = 0;
    const Record record = recordOf(key, stored);
    if (record == Record::kDifference || (record == Record::kMarker && stored >= depth))
        return;
    auto marker = KaMemoryStream::createNew();
    marker->putByte(kWholeOrMarker);
    marker->put<std::int16_t>(std::int16_t(depth));
    storage_.writeDiff(key, marker.get());
}

// With a maximum of 2, no earlier records and every difference made, v1 and v2 become differences
// and v3 gets marker 2. At v4 the limit is met, so v3 stays whole and v4 starts a new chain with
// marker 0.
void HistoryCompressor::writeDifference(const KaHvDigest& newer, const KaHvDigest& older,
                                        Difference difference)
{
    int newerDepth = 0, olderDepth = 0;
    if (recordOf(newer, newerDepth) == Record::kDifference)
        return;
    const Record record = recordOf(older, olderDepth);
    if (record == Record::kDifference)
        return;
    // A blob without a record ends no chain yet, so it may always become one difference.
    if (record == Record::kMarker && olderDepth >= maxDepth_) {
        writeDepthMarker(newer, 0);
        return;
    }
    const KaSmartPtr<KaStreamBuf> olderBlob = readChecked(storage_, older, nullptr);
    const KaSmartPtr<KaStreamBuf> newerBlob = readChecked(storage_, newer, nullptr);
    const KaSmartPtr<KaStreamBuf> made = difference(olderBlob.get(), newerBlob.get(), older, newer, verify_);
    if (!made) {
        writeDepthMarker(newer, 0);
        return;
    }
    writeDepthMarker(newer, olderDepth + 1);
    // Stored before the whole blob is deleted, so that the older version is at no moment without a
    // copy.
    storage_.writeDiff(older, made.get());
    storage_.deleteKey(older);
}

void HistoryCompressor::compressMaps(const KaHvCommit& newer, const KaHvHandleMap& newerMap,
                                     const KaHvCommit& older, const KaHvHandleMap& olderMap)
{
    if (newer.handleMapDigest == older.handleMapDigest)
        return;
    // The reference outlasts the insertion of the older map's entry below, as std::map does not
    // move its elements.
    int& depth = mapDepth_[newer.handleMapDigest];
    int ignored = 0, marked = 0;
    if (recordOf(newer.handleMapDigest, ignored) == Record::kDifference ||
        recordOf(older.handleMapDigest, marked) == Record::kDifference)
        return;
    // A marker left by an earlier run counts as much as what this run has made.
    const int olderDepth = std::max(mapDepth_[older.handleMapDigest], marked);
    if (olderDepth >= maxDepth_)
        return;
    storage_.writeDiff(older.handleMapDigest,
                       handleMapRecord(newer.handleMapDigest, newerMap, olderMap).get());
    storage_.deleteKey(older.handleMapDigest);
    // A merge can hang several older maps on this one, and the deepest counts: within the limit,
    // parents at 1 and 4 give 5.
    depth = std::max(depth, olderDepth + 1);
}

void HistoryCompressor::compressBranch(const KaHvCommit& newer, const KaHvHandleMap& newerMap,
                                       const KaHvDigest& parent)
{
    const KaHvCommit older = readCommit(storage_, parent);
    KaHvHandleMap read;
    if (older.handleMapDigest != lastMapDigest_)
        read.read(storage_, older.handleMapDigest);
    const KaHvHandleMap& olderMap = older.handleMapDigest == lastMapDigest_ ? lastMap_ : read;
    KaHvChanges changes;
    compareHandleMaps(olderMap, newerMap, changes, true);
    // Only handles present in both maps have two versions to compare; at() would throw for one
    // added or removed.
    for (const auto& [handle, type] : changes)
        if (type == KaHvChangeType::kChanged)
            writeDifference(newerMap.at(handle), olderMap.at(handle), calculateDiff);
    if (headers_ && newer.headerDigest != older.headerDigest)
        writeDifference(newer.headerDigest, older.headerDigest, calculateDatabaseDiff);
    if (headers_ && newer.classesDigest != older.classesDigest)
        writeDifference(newer.classesDigest, older.classesDigest, calculateClassMapDiff);
    compressMaps(newer, newerMap, older, olderMap);
}

void HistoryCompressor::compress(const std::vector<KaHvDigest>& tips)
{
    for (const KaHvDigest& digest : commitsOldestFirst(storage_, tips)) {
        const KaHvCommit commit = readCommit(storage_, digest);
        KaHvHandleMap map;
        map.read(storage_, commit.handleMapDigest);
        for (const KaHvDigest& parent : commit.info.parents)
            compressBranch(commit, map, parent);
        writeDepthMarker(commit.handleMapDigest, mapDepth_[commit.handleMapDigest]);
        // Along a line of history the next commit's parent is this one.
        lastMap_ = std::move(map);
        lastMapDigest_ = commit.handleMapDigest;
    }
}
