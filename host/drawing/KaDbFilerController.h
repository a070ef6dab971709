#pragma once

#include "host/root/KaRxClass.h"

#include <cstdint>
#include <mutex>

class KaApcAtom;
class KaDbDatabase;
class KaDbDwgFiler;
class KaDbHostAppProgressMeter;
class KaDbObject;

/// Governs how a database is loaded and saved. A database holds its controller.
class KaDbFilerController : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDbFilerController);

    /// Not owned; the database that holds this controller.
    KaDbDatabase* database() const { return database_; }
    void setDatabase(KaDbDatabase* database) { database_ = database; }

    /// The object stored at a file offset. This stand-in keeps no files of its own, so none is.
    virtual KaSmartPtr<KaDbObject> loadObject(unsigned long offset);
    /// Ends a load: the database leaves its loading state.
    virtual void endDbLoading();
    /// Loads every object that is not yet loaded. With multi-threaded loading set and more than one
    /// thread, the work that `beginMTLoading` gives runs on that many threads first; what it leaves is
    /// loaded on the caller's thread.
    virtual void loadDrawingMT();
    /// The work that loading threads run, or null (the base) to load on the caller's thread alone.
    virtual KaSmartPtr<KaApcAtom> beginMTLoading(int threads);

    /// Settings of a load, set before it starts: a partial load leaves objects unloaded; the
    /// multi-threaded mode makes the controller safe for use from loading threads; multi-threaded
    /// loading and the thread count choose how `loadDrawingMT` runs.
    bool isPartialLoading() const { return partialLoading_; }
    void setPartialLoading(bool partial) { partialLoading_ = partial; }
    bool isMTMode() const { return mtMode_; }
    void setMTMode(bool on) { mtMode_ = on; }
    bool isMTLoading() const { return mtLoading_; }
    void setMTLoading(bool on) { mtLoading_ = on; }
    int threadCount() const { return threadCount_; }
    /// Below 1 counts as 1.
    void setThreadCount(int count) { threadCount_ = count < 1 ? 1 : count; }
    /// Builds the database's class map from what `dwgOutClassesData` wrote, `size` bytes in all.
    virtual void loadClasses(KaDbDwgFiler* filer, std::uint64_t size);

    /// The meter that a load advances, or null; not owned, and it must outlive the load. Loading
    /// threads advance it under `progressMutex`.
    KaDbHostAppProgressMeter* progressMeter() const { return progressMeter_; }
    void setProgressMeter(KaDbHostAppProgressMeter* meter) { progressMeter_ = meter; }
    std::mutex& progressMutex() const { return progressMutex_; }

private:
    KaDbDatabase* database_ = nullptr;
    KaDbHostAppProgressMeter* progressMeter_ = nullptr;
    mutable std::mutex progressMutex_;
    bool partialLoading_ = false;
    bool mtMode_ = false;
    bool mtLoading_ = false;
    int threadCount_ = 1;
};
