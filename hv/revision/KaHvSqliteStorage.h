#pragma once

#include "hv/revision/KaHvStorage.h"

#include <memory>

class KaSqliteStore;

/// The default storage: one SQLite file, made on `open`. Its exclusive lock is one durable write
/// transaction; a thread context is a read connection of its own, which the lock does not block.
/// `writeDiff` replaces an earlier record of the key; `read` expands records as every storage does.
class KaHvSqliteStorage : public KaHvStorage {
public:
    KaHvSqliteStorage();
    ~KaHvSqliteStorage() override;

    void open(const KaString& path) override;
    KaString path() const override;

    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) override;
    bool getLabel(const KaString& name, KaHvDigest& digest) override;
    void write(KaStreamBuf* stream, KaHvDigest& digest) override;
    bool setLabel(const KaString& name, const KaHvDigest& digest) override;

    KaHvThreadContext* createThreadContext() override;
    void deleteThreadContext(KaHvThreadContext* context) override;
    void getExclusiveLock() override;
    void releaseExclusiveLock() override;

    void getBranchList(KaHvBranchMap& branches) override;
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override;
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override;
    void deleteKey(const KaHvDigest& digest) override;
    void vacuum() override;

private:
    KaSqliteStore& store() const;

    std::unique_ptr<KaSqliteStore> store_;
};
