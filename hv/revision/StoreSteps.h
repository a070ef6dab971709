#pragma once

#include "host/drawing/KaDbObjectId.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvReaderWriter.h"

#include <vector>

class KaDbDatabase;
class KaDbFilerController;
class KaDbObject;

/// Holds a storage's exclusive lock for a scope.
class StorageLock {
public:
    explicit StorageLock(KaHvStorage& storage) : storage_(storage) { storage_.getExclusiveLock(); }
    ~StorageLock() { storage_.releaseExclusiveLock(); }
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

private:
    KaHvStorage& storage_;
};

/// What an import or commit has stored but not yet published: the new handle map and the ids that
/// become unchanged once the commit is recorded.
struct StagedRevision {
    KaHvHandleMap handleMap;
    std::vector<KaDbObjectId> stored;
    std::vector<KaDbObjectId> dropped;

    /// Flags every stored and dropped id unchanged.
    void publishFlags() const;
};

/// Stores an object's stream unless `previous` holds its digest, and records it in `staged`. An
/// object that cannot be opened throws.
void storeObject(KaHvWriter& writer, const KaDbObjectId& id, KaDbFilerController* controller,
                 const KaHvHandleMap* previous, StagedRevision& staged);

/// Writes the handle map, class map, header and blocks of `db` and puts their keys into `commit`.
void storeDatabaseBlobs(KaHvWriter& writer, KaDbDatabase* db, KaDbFilerController* controller,
                        const KaHvHandleMap& map, KaHvCommit& commit);

/// Stores the commit record and answers its digest.
KaHvDigest storeCommit(KaHvStorage& storage, const KaHvCommit& commit);

/// The commit stored under `digest`, checked.
KaHvCommit readCommit(KaHvStorage& storage, const KaHvDigest& digest);
