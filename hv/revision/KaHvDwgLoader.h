#pragma once

#include "host/drawing/KaDbFilerController.h"
#include "hv/revision/KaHvRepositoryFile.h"

class KaHvMTLoadResolver;

/// Reads a repository file: blobs by digest, with difference records expanded, labels, and a
/// revision's header and class map. It is the filer controller of a database checked out of the file,
/// and its reader interface is what the database's lazy objects load through.
///
/// Writing operations do nothing (`setLabel` answers false): the file is written by `KaHvDwgWriter`,
/// which shares the file and the indexes. Reads may run on several loading threads at once while
/// nothing writes. Held by the revision state (`containerLoader`) and by the database.
class KaHvDwgLoader : public KaDbFilerController, public KaHvReader {
public:
    void addRef() const override { KaDbFilerController::addRef(); }
    void release() const override { KaDbFilerController::release(); }

    /// Where the next `open` reads the indexes into; until then the loader keeps its own.
    void setIndexes(KaHvRepositoryIndexes indexes) { indexes_ = indexes; }
    /// Opens the file at `path` for reading and writing. Throws when it cannot be opened or is damaged.
    void open(const KaString& path) override;
    /// Reads the indexes of the repository file in `stream`. Throws `eInvalidInput` when it is damaged.
    void open(KaStreamBufPtr stream);
    /// Takes over the file a writer has just written, whose indexes are already in memory.
    void initAfterImport(KaSmartPtr<KaHvRepositoryFile> file);

    KaString path() const override { return path_; }
    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) override;
    bool getLabel(const KaString& name, KaHvDigest& digest) override;
    void write(KaStreamBuf*, KaHvDigest&) override {}
    bool setLabel(const KaString&, const KaHvDigest&) override { return false; }
    KaHvThreadContext* createThreadContext() override { return nullptr; }
    void deleteThreadContext(KaHvThreadContext*) override {}
    void getExclusiveLock() override {}
    void releaseExclusiveLock() override {}
    void getBranchList(KaHvBranchMap& branches) override;
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override;
    void writeDiff(const KaHvDigest&, KaStreamBuf*) override {}
    void deleteKey(const KaHvDigest&) override {}
    void vacuum() override {}

    void readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                     KaDbFilerController* controller) override;
    void readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                      KaDbFilerController* controller) override;

    /// Loads every object that is still lazy, then ends the load.
    void endDbLoading() override;
    /// A loading procedure over the database's objects that reads through this loader; null without a
    /// database. The thread count is not used.
    KaSmartPtr<KaApcAtom> beginMTLoading(int threads) override;

    using KaDbFilerController::loadObject;
    /// The lazy-loading hook of an object held by `resolver`: 0 when `object` receives the restored
    /// object; 5 when the file holds no blob of the resolver's digest, whole or as a difference, and 2
    /// on a loading thread for a class that loads only on the main thread, `object` unchanged in both.
    /// A damaged blob throws. May run on several loading threads at once.
    int loadObject(KaSmartPtr<KaDbObject>& object, const KaHvMTLoadResolver& resolver, int threadIndex);

    /// The reader interface, which lazy objects load through.
    KaHvReader* reader() { return this; }
    /// The open file, shared with the writers of the database; null before `open`.
    const KaSmartPtr<KaHvRepositoryFile>& file() const { return file_; }

private:
    KaHvRepositoryFile& requireFile() const;

    KaString path_;
    KaHvRepositoryIndexes indexes_;
    KaSmartPtr<KaHvRepositoryFile> file_;
};

/// Throws `eInvalidInput` when `storage` is the loader of a repository file, which writes nothing: an
/// operation that writes into a storage is handed the file itself.
void kaHvRefuseLoader(KaHvStorage* storage);
