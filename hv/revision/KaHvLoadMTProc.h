#pragma once

#include "host/drawing/KaApcAtom.h"
#include "host/drawing/KaDbHandleTree.h"
#include "host/drawing/KaDbObjectId.h"
#include "hv/revision/KaHvStorage.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class KaDbDatabase;
class KaDbObject;
class KaHvFilerController;

/// An object that a loading procedure could not load, and the result code 2 it is listed with.
struct KaHvLoadFailure {
    KaDbObjectId id;
    int code = 0;
};

/// Loads the lazy objects of a checked-out database on several threads at once.
///
/// Every thread that runs `apcEntryPoint` takes ids from one shared walk of the handle tree, 100 under
/// each lock, and loads each lazy one outside the lock through the procedure's one thread context. An
/// object that fails to load keeps its resolver, so that a later open retries it, and is listed once
/// with code 2 unless it is erased; the progress meter of the database's filer controller, when it has
/// one, counts only the objects loaded. The database and its
/// storage must outlive the procedure; nothing but its own threads, which add the stubs of handles that
/// the objects they load refer to, may change the handle tree while it runs.
class KaHvLoadMTProc : public KaApcAtom {
public:
    static KaSmartPtr<KaHvLoadMTProc> createObject(KaDbDatabase* database, KaHvStorage* storage);
    /// Over the controller's database, reading through its storage; both must be set.
    static KaSmartPtr<KaHvLoadMTProc> createObject(KaHvFilerController* controller);
    KaHvLoadMTProc(KaDbDatabase* database, KaHvStorage* storage);
    ~KaHvLoadMTProc() override;

    /// The loading loop of one thread; returns when the walk is exhausted. The argument is not used.
    using KaApcAtom::apcEntryPoint;
    void apcEntryPoint(long) override;

    std::vector<KaHvLoadFailure> failures() const;
    /// The number of objects loaded so far.
    std::uint64_t progress() const { return progress_.load(std::memory_order_relaxed); }

private:
    static constexpr std::size_t kBatch = 100;

    std::size_t takeBatch(std::vector<KaDbObjectId>& batch);
    bool load(const KaDbObjectId& id);
    KaSmartPtr<KaDbObject> loadThrough(const KaRxObject* held) const;
    void advanceMeter(std::uint64_t loaded) const;
    void fail(const KaDbObjectId& id, const KaRxObjectPtr& resolver);

    KaDbDatabase* database_;
    KaHvStorage* storage_;
    std::unique_ptr<KaHandleTreeIterator> iterator_;
    std::recursive_mutex mutex_;
    KaHvThreadContext* context_;
    mutable std::mutex failuresMutex_;
    std::vector<KaHvLoadFailure> failures_;
    std::atomic<std::uint64_t> progress_{0};
};

/// Runs `procedure` on `threads` threads (at least one) and waits for them all.
void kaHvLoadOnThreads(KaHvLoadMTProc& procedure, int threads);
