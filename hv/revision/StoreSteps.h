#pragma once

#include "host/drawing/KaDbObjectId.h"
#include "hv/revision/KaHvCommit.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvReaderWriter.h"

#include <optional>
#include <utility>
#include <vector>

class KaDbDatabase;
class KaDbFilerController;
class KaDbHostAppServices;
class KaDbObject;

/// Loads the module by name, for a host that links it without having loaded it, then loads the base
/// scheme for `services` unless a scheme is loaded. The linker keeps the module loaded; a module that
/// cannot be loaded shows as the error of loading the scheme.
void startModule(KaDbHostAppServices* services);

/// Holds a storage's exclusive lock for a scope, and releases it exactly once.
///
/// A storage may make its writes durable only when the lock goes, so an operation that succeeds calls
/// `release` before it reports or publishes anything, and a failure there is the operation's failure.
/// Leaving the scope without `release` (by an error) releases quietly: the error in flight is the one
/// reported.
class StorageLock {
public:
    explicit StorageLock(KaHvStorage& storage) : storage_(&storage) { storage.getExclusiveLock(); }
    ~StorageLock()
    {
        if (storage_) {
            try {
                storage_->releaseExclusiveLock();
            } catch (...) {
            }
        }
    }
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

    void release() { std::exchange(storage_, nullptr)->releaseExclusiveLock(); }

private:
    KaHvStorage* storage_;
};

/// The changes of an import or commit to a handle map, made in place and undone when the revision is
/// not recorded, so that a failure leaves the map as it was. Flags change only on `publish`.
class StagedRevision {
public:
    explicit StagedRevision(KaHvHandleMap& map) : map_(map) {}
    ~StagedRevision();
    StagedRevision(const StagedRevision&) = delete;
    StagedRevision& operator=(const StagedRevision&) = delete;

    const KaHvHandleMap& map() const { return map_; }
    /// Maps a stored object's handle to its digest.
    void set(const KaDbObjectId& id, const KaHvDigest& digest);
    /// Drops an erased object's handle.
    void drop(const KaDbObjectId& id);
    /// Keeps the changes and flags every id set or dropped unchanged.
    void publish();

private:
    void remember(KaDbHandle handle);

    KaHvHandleMap& map_;
    std::vector<std::pair<KaDbHandle, std::optional<KaHvDigest>>> undo_;
    std::vector<KaDbObjectId> ids_;
    bool published_ = false;
};

/// Stores an object's stream unless `previous` holds its digest, and records it in `staged`. An
/// object that cannot be opened throws.
void storeObject(KaHvWriter& writer, const KaDbObjectId& id, KaDbFilerController* controller,
                 const KaHvHandleMap* previous, StagedRevision& staged);
/// As `storeObject`, for the object of `id` already opened.
void storeOpenedObject(KaHvWriter& writer, KaDbObject* object, const KaDbObjectId& id,
                       KaDbFilerController* controller, const KaHvHandleMap* previous,
                       StagedRevision& staged);

/// Writes the handle map, class map, header and blocks of `db` and puts their keys into `commit`.
void storeDatabaseBlobs(KaHvWriter& writer, KaDbDatabase* db, KaDbFilerController* controller,
                        const KaHvHandleMap& map, KaHvCommit& commit);

/// Stores the commit record and answers its digest.
KaHvDigest storeCommit(KaHvStorage& storage, const KaHvCommit& commit);

/// The commit stored under `digest`, checked.
KaHvCommit readCommit(KaHvStorage& storage, const KaHvDigest& digest);
