#pragma once

#include "host/root/KaRxClass.h"

#include <cstdint>
#include <mutex>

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
    /// Loads every object that is not yet loaded.
    virtual void loadDrawingMT();
    /// Prepares loading on `threads` threads; this controller loads on the caller's thread.
    virtual void beginMTLoading(int threads);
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
};
