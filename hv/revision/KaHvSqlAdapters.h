/*
 * Lets code written against the reader and writer interfaces work on an outside storage. A
 * template implements the storage operations by passing each call on to the storage it holds, and
 * two subclasses add the reading and writing of whole databases and class maps on top. Adapters
 * hold no lock or cache of their own, so a reader and a writer made over one storage share its
 * lock, labels and blobs. A merge relies on this: it locks through the writer and reads through
 * the loader.
 */
#pragma once

#include "hv/revision/KaHvReaderWriter.h"

/// Forwards every storage operation to a wrapped outside storage, and holds it.
template <class Base>
class KaHvForwardingStorage : public Base {
public:
    // `storage` must not be null, since the forwarding methods dereference it unchecked. The
    // adapter keeps its own reference, so the storage lives at least as long as the adapter.
    explicit KaHvForwardingStorage(KaSmartPtr<KaHvStorage> storage) : storage_(std::move(storage)) {}

    // The pointer is borrowed: it adds no reference and may dangle once the adapter and the other
    // holders are gone.
    KaHvStorage* wrapped() const { return storage_.get(); }

    void open(const KaString& path) override { storage_->open(path); }
    KaString path() const override { return storage_->path(); }
    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) override
    {
        return storage_->read(digest, context);
    }
    bool getLabel(const KaString& name, KaHvDigest& digest) override
    {
        return storage_->getLabel(name, digest);
    }
    void write(KaStreamBuf* stream, KaHvDigest& digest) override { storage_->write(stream, digest); }
    bool setLabel(const KaString& name, const KaHvDigest& digest) override
    {
        return storage_->setLabel(name, digest);
    }
    // The context comes from the wrapped storage and has that storage's private type, so it must
    // go back to the same storage, through this adapter or another one over it.
    KaHvThreadContext* createThreadContext() override { return storage_->createThreadContext(); }
    void deleteThreadContext(KaHvThreadContext* context) override { storage_->deleteThreadContext(context); }
    void getExclusiveLock() override { storage_->getExclusiveLock(); }
    void releaseExclusiveLock() override { storage_->releaseExclusiveLock(); }
    void getBranchList(KaHvBranchMap& branches) override { storage_->getBranchList(branches); }
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override { return storage_->getDiff(digest); }
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override
    {
        storage_->writeDiff(digest, record);
    }
    void deleteKey(const KaHvDigest& digest) override { storage_->deleteKey(digest); }
    void vacuum() override { storage_->vacuum(); }

private:
    KaSmartPtr<KaHvStorage> storage_;
};

/// Writes revisions into an outside storage.
class KaHvSqlWriter : public KaHvForwardingStorage<KaHvWriter> {
public:
    using KaHvForwardingStorage::KaHvForwardingStorage;
    void writeDatabase(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller) override;
    void writeClasses(KaDbDatabase* database, KaHvDigest& digest, KaDbFilerController* controller) override;
};

/// Reads revisions from an outside storage. A blob that is missing or does not match its key throws.
class KaHvSqlLoader : public KaHvForwardingStorage<KaHvReader> {
public:
    using KaHvForwardingStorage::KaHvForwardingStorage;
    void readClasses(const KaHvDigest& digest, KaDbDatabase* database,
                     KaDbFilerController* controller) override;
    void readDatabase(const KaHvDigest& digest, KaDbDatabase* database,
                      KaDbFilerController* controller) override;
};
