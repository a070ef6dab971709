#pragma once

#include "host/drawing/KaPagedFile.h"
#include "hv/revision/KaHvStorage.h"

#include <map>
#include <optional>

/// A whole repository in one paged file: blobs in "Objects", difference records in "Diffs", and the
/// indexes "Index", "DiffIndex" and "Branches" that find them.
///
/// Writes are held until `save`, which appends only the new records, one new group of index entries
/// and one of the labels moved, and then the file's maps and header; a save torn anywhere leaves the
/// repository as the save before left it. Reads are positional, so loading threads may read at once
/// while nothing is written. The lock operations are empty; thread contexts are null.
class KaHvRepositoryFile : public KaHvStorage {
public:
    /// A new repository written over `file` by the first save.
    static KaSmartPtr<KaHvRepositoryFile> create(KaStreamBufPtr file);
    /// Throws `eInvalidInput` on a damaged file.
    static KaSmartPtr<KaHvRepositoryFile> open(KaStreamBufPtr file);
    explicit KaHvRepositoryFile(KaPagedFile file);

    void open(const KaString&) override {}
    KaString path() const override { return file_.file()->fileName(); }

    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) override;
    bool getLabel(const KaString& name, KaHvDigest& digest) override;
    void write(KaStreamBuf* stream, KaHvDigest& digest) override;
    bool setLabel(const KaString& name, const KaHvDigest& digest) override;

    KaHvThreadContext* createThreadContext() override { return nullptr; }
    void deleteThreadContext(KaHvThreadContext*) override {}
    void getExclusiveLock() override {}
    void releaseExclusiveLock() override {}

    void getBranchList(KaHvBranchMap& branches) override;
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override;
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override;
    void deleteKey(const KaHvDigest&) override {}
    void vacuum() override {}

    /// Makes everything written since the last save durable. A save refused or torn keeps what was
    /// written, so that it can be retried.
    void save();

    /// The number of blobs in the object index.
    std::size_t blobCount() const { return objectIndex_.size(); }

private:
    struct DiffEntry {
        std::uint64_t position = 0;
        std::int16_t depth = 0;
    };
    struct Label {
        KaHvDigest digest;
        bool changed = false;
    };

    void readIndexes();
    std::uint64_t appendRecord(KaPagedSection& section, std::span<const std::uint8_t> bytes);
    KaSmartPtr<KaStreamBuf> recordAt(const KaPagedSection& section, std::uint64_t position) const;
    void writeLabels();
    void writeObjectIndex();
    void writeDiffIndex();

    KaPagedFile file_;
    KaPagedSection* objects_;
    KaPagedSection* diffs_;
    std::map<KaHvDigest, std::uint64_t> objectIndex_;
    std::map<KaHvDigest, std::uint64_t> newIndexEntries_;
    std::map<KaHvDigest, DiffEntry> diffIndex_;
    std::map<KaString, Label> branchTable_;
    bool diffsChanged_ = false;
};

/// Saves `storage` when it is a repository file; other storages make each write durable themselves.
void kaHvSaveRepositoryFile(KaHvStorage& storage);
