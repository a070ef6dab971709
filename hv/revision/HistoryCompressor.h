#pragma once

#include "hv/revision/KaHvCommit.h"
#include "hv/revision/KaHvHandleMap.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

/// Every commit reachable from `tips`, each after its parents; walks each commit once, without recursion.
std::vector<KaHvDigest> commitsOldestFirst(KaHvStorage& storage, const std::vector<KaHvDigest>& tips);

/// Turns older blobs of a storage's history into differences against newer ones, in place.
///
/// Each commit is taken after its parents, and each parent link once: an object or handle map of the
/// parent that the child changed becomes a difference against the child's version, unless the chain
/// behind the newer version would grow past the maximum depth. A difference is made only against a blob
/// stored whole at that moment, so chains never loop; depth markers only grow. The caller holds the lock.
class HistoryCompressor {
public:
    /// With `headers`, older headers and class maps become differences too, as a rewrite makes them.
    HistoryCompressor(KaHvStorage& storage, unsigned short maxDepth, bool verify, bool headers = false)
        : storage_(storage), maxDepth_(std::min<int>(maxDepth, kDeepestMarker)), verify_(verify),
          headers_(headers)
    {}

    void compress(const std::vector<KaHvDigest>& tips);

private:
    // A depth marker holds a signed 16-bit depth: no chain may grow deeper than it can say.
    static constexpr int kDeepestMarker = INT16_MAX;

    enum class Record { kNone, kMarker, kDifference };

    Record recordOf(const KaHvDigest& key, int& depth);
    void writeDepthMarker(const KaHvDigest& key, int depth);
    using Difference = KaSmartPtr<KaStreamBuf> (*)(KaStreamBuf*, KaStreamBuf*, KaHvDigest, KaHvDigest, bool);

    void writeDifference(const KaHvDigest& newer, const KaHvDigest& older, Difference difference);
    void compressBranch(const KaHvCommit& newer, const KaHvHandleMap& newerMap, const KaHvDigest& parent);
    void compressMaps(const KaHvCommit& newer, const KaHvHandleMap& newerMap, const KaHvCommit& older,
                      const KaHvHandleMap& olderMap);

    KaHvStorage& storage_;
    int maxDepth_;
    bool verify_;
    bool headers_;
    std::map<KaHvDigest, int> mapDepth_; // by handle map: the chain of differences ending at it
    KaHvHandleMap lastMap_;              // of the commit taken last
    KaHvDigest lastMapDigest_;
};
