#pragma once

#include "host/drawing/KaPagedFile.h"
#include "hv/revision/KaHvReaderWriter.h"
#include "hv/revision/KaHvRepositoryIndexes.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

/// A whole repository in one paged file: blobs in "Objects", difference records in "Diffs", and the
/// indexes "Index", "DiffIndex" and "Branches" that find them. The file shared by the loader and the
/// writers of one database, and a storage of its own for a file opened without a database.
///
/// Writes are held until `save`, which appends only the new records, one new group of index entries
/// and one of the labels moved, and then the file's maps and header; a save torn anywhere leaves the
/// repository as the save before left it. `discard` takes back everything written since the last save.
/// Reads are positional, so loading threads may read at once while nothing is written. The lock
/// operations are empty; thread contexts are null.
class KaHvRepositoryFile : public KaHvReader {
public:
    /// A new repository written over `file` by the first save. Without indexes, it keeps its own.
    static KaSmartPtr<KaHvRepositoryFile> create(KaStreamBufPtr file, KaHvRepositoryIndexes indexes = {});
    /// Reads the file's indexes into `indexes` (or its own). Throws `eInvalidInput` on a damaged file.
    static KaSmartPtr<KaHvRepositoryFile> open(KaStreamBufPtr file, KaHvRepositoryIndexes indexes = {});
    KaHvRepositoryFile(KaPagedFile file, KaHvRepositoryIndexes indexes);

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

    /// Hands `use(i, blob)` the record of `keys[i]` for each key that the object index holds, in the
    /// order the records lie in the file, reading neighbouring records together; `blob` is valid for
    /// the call only and its digest is not checked. Each key is looked up once. Keys kept only as
    /// differences or not at all, and records that cannot be read, are passed over: `read` of such a
    /// key gives what it gives. Throws what `use` throws. The same threads as `read`.
    void readRuns(std::span<const KaHvDigest> keys,
                  const std::function<void(std::size_t, KaStreamBuf&)>& use) const;

    void getBranchList(KaHvBranchMap& branches) override;
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override;
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override;
    void deleteKey(const KaHvDigest&) override {}
    void vacuum() override {}

    /// The header and class map of this container, read as any blob (whole or as a difference); a key
    /// the file does not hold is "Invalid file: cannot read database object index".
    void readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                     KaDbFilerController* controller) override;
    void readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                      KaDbFilerController* controller) override;

    /// Makes everything written since the last save durable. A save refused or torn keeps what was
    /// written, so that it can be retried or discarded.
    void save();
    /// Takes back every blob, record and label written since the last save.
    void discard();
    /// Throws `eFileWriteError`, as a save would, when another writer has saved the file since this one
    /// opened or last saved it: what this one holds in memory is then not the whole repository.
    void refuseIfSavedElsewhere() const { file_.refuseIfChangedElsewhere(); }
    /// Marks the file as replaced by a new one under its name: an empty save tells every other writer
    /// of it that it changed, and every later save through this object is refused with
    /// `eFileWriteError`. Throws what the empty save throws; the object is retired either way.
    void retire();

    /// The number of blobs in the object index.
    std::size_t blobCount() const { return indexes_.objectIndex->size(); }
    const KaHvRepositoryIndexes& indexes() const { return indexes_; }
    const KaStreamBufPtr& stream() const { return file_.file(); }

private:
    struct OwnIndexes;

    void readIndexes();
    std::uint64_t appendRecord(KaPagedSection& section, std::span<const std::uint8_t> bytes);
    KaSmartPtr<KaStreamBuf> recordAt(const KaPagedSection& section, std::uint64_t position) const;
    KaSmartPtr<KaStreamBuf> databaseBlob(const KaHvDigest& digest);
    void writeLabels();
    void writeObjectIndex();
    void writeDiffIndex();

    std::shared_ptr<OwnIndexes> own_;
    KaPagedFile file_;
    KaHvRepositoryIndexes indexes_;
    KaPagedSection* objects_;
    KaPagedSection* diffs_;
    // The index entries added since the last save, in the order they were added.
    std::vector<std::pair<KaHvDigest, std::uint64_t>> newIndexEntries_;
    // What a discard puts back: the entries as the last save left them, or none.
    std::map<KaHvDigest, std::optional<KaHvDiffIndexEntry>> diffUndo_;
    std::map<KaString, std::optional<KaHvBranchEntry>> labelUndo_;
    bool retired_ = false;
};

/// The repository file that `storage` is, or that its adapters forward to; null for another storage.
KaHvRepositoryFile* kaHvRepositoryFileBehind(KaHvStorage* storage);
/// One writing operation on a storage that is a repository file, or forwards to one: `save` makes what
/// the operation wrote durable, and leaving the scope without a successful `save` takes it back, so
/// that a failed operation leaves the file and the storage object as they were. Other storages make
/// each write durable themselves, and `save` does nothing for them. A local object of the operation, on
/// its thread; the storage outlives it.
class KaHvRepositoryFileSave {
public:
    explicit KaHvRepositoryFileSave(KaHvStorage& storage) : file_(kaHvRepositoryFileBehind(&storage)) {}
    ~KaHvRepositoryFileSave();
    KaHvRepositoryFileSave(const KaHvRepositoryFileSave&) = delete;
    KaHvRepositoryFileSave& operator=(const KaHvRepositoryFileSave&) = delete;

    void save();

private:
    KaHvRepositoryFile* file_;
    bool saved_ = false;
};
