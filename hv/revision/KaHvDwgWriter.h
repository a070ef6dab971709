#pragma once

#include "host/drawing/KaDbFilerController.h"
#include "hv/revision/KaHvRepositoryFile.h"

/// Writes revisions into a repository file: a whole new file at import, an incremental save that
/// appends at commit, merge and label moves. It is the filer controller of the objects it files.
///
/// A local object of the operation that writes (use `KaStaticRxObject`). Everything written lands
/// in the file only with `close`; a writer destroyed before `close` succeeded takes it all back, so the
/// file and the revision state's indexes stay as the last save left them. `read` answers null.
class KaHvDwgWriter : public KaDbFilerController, public KaHvWriter {
public:
    KaHvDwgWriter() = default;
    ~KaHvDwgWriter() override;

    void addRef() const override { KaDbFilerController::addRef(); }
    void release() const override { KaDbFilerController::release(); }

    /// Begins a new file over `stream` with the sections of a repository, indexing into `indexes`.
    void createNewFile(KaStreamBufPtr stream, KaHvRepositoryIndexes indexes);
    /// Continues the repository file that `database` is bound to. Throws "File was not read from HV"
    /// for a database without one.
    void beginIncrementalSave(KaDbDatabase* database);

    void open(const KaString&) override {}
    KaString path() const override { return {}; }
    KaSmartPtr<KaStreamBuf> read(const KaHvDigest&, KaHvThreadContext*) override { return nullptr; }
    bool getLabel(const KaString& name, KaHvDigest& digest) override { return file_->getLabel(name, digest); }
    void write(KaStreamBuf* stream, KaHvDigest& digest) override { file_->write(stream, digest); }
    bool setLabel(const KaString& name, const KaHvDigest& digest) override;
    KaHvThreadContext* createThreadContext() override { return nullptr; }
    void deleteThreadContext(KaHvThreadContext*) override {}
    void getExclusiveLock() override {}
    void releaseExclusiveLock() override {}
    void getBranchList(KaHvBranchMap& branches) override { file_->getBranchList(branches); }
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override { return file_->getDiff(digest); }
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override
    {
        file_->writeDiff(digest, record);
    }
    void deleteKey(const KaHvDigest&) override {}
    void vacuum() override {}

    /// The header blob, framed as in every storage.
    void writeDatabase(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller) override;
    /// The class map blob, with the split value in front of the data (unlike the outside storages).
    void writeClasses(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller) override;

    /// Makes what was written durable. `incremental` says whether this writer continued a file; with
    /// `labelsOnly` no blob may have been written. Refused, with nothing changed, when another writer
    /// saved the file since it was opened. A second close does nothing.
    void close(bool incremental, bool labelsOnly);

    /// The file written, shared with the loader of the database.
    const KaSmartPtr<KaHvRepositoryFile>& file() const { return file_; }

private:
    KaSmartPtr<KaHvRepositoryFile> file_;
    bool incremental_ = false;
    bool closed_ = false;
};
