#pragma once

#include "host/root/KaRxModule.h"

#include <mutex>
#include <vector>

/// Loads modules by name: "HN_Db" is libHN_Db.so, beside the runtime or on the library search path.
/// Thread-safe; a module may load and unload others from `initApp` and `uninitApp`.
class KaRxDynamicLinker {
public:
    /// Null when the module is not loaded.
    KaSmartPtr<KaRxModule> getModule(const KaString& name) const;

    /// Loads the module and calls its `initApp`, unless it is loaded. A library that is missing, is no
    /// module or was built for another API version throws `eCannotLoadModule`, and an error of
    /// `initApp` passes through; when `silent`, each answers null instead.
    KaSmartPtr<KaRxModule> loadModule(const KaString& name, bool silent = false);

    /// Calls `uninitApp` and deletes the module object. False when the module is not loaded or is still
    /// referenced. Its code stays mapped, so objects that it made remain safe to release.
    bool unloadModule(const KaString& name);

    /// Unloads every module that is not referenced, the latest first.
    void unloadUnreferenced();

private:
    struct Loaded {
        KaString name;
        KaRxModule* module;
    };

    KaRxModule* start(const KaString& name);

    mutable std::recursive_mutex mutex_;
    std::vector<Loaded> loaded_;
};

KaRxDynamicLinker* karxDynamicLinker();
