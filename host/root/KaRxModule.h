#pragma once

#include "host/root/KaRxObject.h"

/// A loadable module. The dynamic linker owns it; a further reference keeps it from being unloaded.
/// The linker calls `initApp` and `uninitApp` under its lock, so no two threads start or stop modules at
/// once.
class KaRxModule : public KaRxObject {
public:
    virtual void* sysData() = 0;
    virtual void deleteModule() = 0;
    virtual void initApp() = 0;
    virtual void uninitApp() = 0;
    virtual KaString moduleName() const = 0;
};

inline constexpr unsigned kApiMajorVersion = 19;
inline constexpr unsigned kApiMinorVersion = 5;

/// Completes `Module` with what every module of a shared library has in common.
template <class Module>
class KaRxUnixModule final : public Module {
public:
    /// The library's one module object, made on the first call.
    static KaRxModule* instance(void* sysData, const wchar_t* name)
    {
        if (!cached_)
            cached_ = new KaRxUnixModule(sysData, name);
        return cached_;
    }

    static void forget() { cached_ = nullptr; }

    void* sysData() override { return sysData_; }
    KaString moduleName() const override { return name_; }

    void deleteModule() override
    {
        forget();
        delete this;
    }

private:
    KaRxUnixModule(void* sysData, const wchar_t* name) : sysData_(sysData), name_(name ? name : L"") {}

    static inline KaRxModule* cached_ = nullptr;
    void* sysData_;
    KaString name_;
};

/// Defines the entry points of a module's library. Goes in one of its sources, at global scope.
#define KA_DEFINE_MODULE(Module)                                                                             \
    extern "C" KaRxModule* karxCreateModuleObject(void* sysData, const wchar_t* name)                        \
    {                                                                                                        \
        return KaRxUnixModule<Module>::instance(sysData, name);                                              \
    }                                                                                                        \
    extern "C" void karxGetAPIVersion(unsigned& major, unsigned& minor, unsigned& build, unsigned& patch)    \
    {                                                                                                        \
        major = kApiMajorVersion;                                                                            \
        minor = kApiMinorVersion;                                                                            \
        build = patch = 0;                                                                                   \
    }                                                                                                        \
    extern "C" void deleteModuleObject()                                                                     \
    {                                                                                                        \
        KaRxUnixModule<Module>::forget();                                                                    \
    }                                                                                                        \
    static_assert(std::is_base_of_v<KaRxModule, Module>)
