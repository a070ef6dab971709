#pragma once

#include "hv/revision/KaHvStorage.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

/// A storage held in memory, for tests. Every write can be made to fail from the n-th call on.
class MemoryStorage : public KaHvStorage {
public:
    void open(const KaString& path) override { path_ = path; }
    KaString path() const override { return path_; }

    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) override;
    bool getLabel(const KaString& name, KaHvDigest& digest) override;
    void write(KaStreamBuf* stream, KaHvDigest& digest) override;
    bool setLabel(const KaString& name, const KaHvDigest& digest) override;

    KaHvThreadContext* createThreadContext() override { return nullptr; }
    void deleteThreadContext(KaHvThreadContext*) override {}
    void getExclusiveLock() override { ++locks_; }
    void releaseExclusiveLock() override { --locks_; }

    void getBranchList(KaHvBranchMap& branches) override;
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override;
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override;
    void deleteKey(const KaHvDigest& digest) override;
    void vacuum() override {}

    /// Writes and label moves from the `n`-th on (counted from 0) throw `eFileWriteError`.
    void failWritesFrom(int n) { failFrom_ = writes_ + n; }
    void stopFailing() { failFrom_ = -1; }
    /// Flips one byte of a stored blob.
    void damage(const KaHvDigest& digest, std::size_t at);

    int lockDepth() const { return locks_; }
    std::size_t blobCount() const { return blobs_.size(); }

private:
    // A digest is already spread evenly: its first bytes serve as the hash. Blobs are found by hashing
    // rather than by a search down a tree of a whole drawing's keys, which would be most of a checkout.
    struct DigestHash {
        std::size_t operator()(const KaHvDigest& digest) const
        {
            std::size_t hash;
            std::memcpy(&hash, digest.bytes.data(), sizeof hash);
            return hash;
        }
    };
    using Blobs = std::unordered_map<KaHvDigest, std::vector<std::uint8_t>, DigestHash>;

    void countWrite();

    KaString path_;
    mutable std::recursive_mutex mutex_;
    Blobs blobs_;
    Blobs diffs_;
    KaHvBranchMap labels_;
    int locks_ = 0;
    int writes_ = 0;
    int failFrom_ = -1;
};
