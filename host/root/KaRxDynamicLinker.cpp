#include "host/root/KaRxDynamicLinker.h"

#include "common/ScopeGuard.h"
#include "host/root/Installation.h"

#include <algorithm>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

[[noreturn]] void refuse(const KaString& name, const char* reason)
{
    throw KaError(eCannotLoadModule, L"Cannot load module " + name + L": " + KaString(reason));
}

void* openLibrary(const KaString& name)
{
    if (name.find(L'/') != KaString::npos)
        refuse(name, "a module is named without a path");
    const std::string file = "lib" + name.toUtf8() + ".so";
    const std::string beside = kaLibraryFolder() + "/" + file;
    // Modules export the same entry points, so their symbols stay out of the global scope.
    void* library = dlopen((access(beside.c_str(), F_OK) == 0 ? beside : file).c_str(),
                           RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        refuse(name, dlerror());
    return library;
}

/// `dlsym` also searches what a library links, which may be another module.
template <class Function>
Function* ownFunction(void* library, const char* name)
{
    void* address = dlsym(library, name);
    void* own = nullptr;
    void* defining = nullptr;
    Dl_info info;
    if (!address || dlinfo(library, RTLD_DI_LINKMAP, &own) != 0 ||
        !dladdr1(address, &info, &defining, RTLD_DL_LINKMAP))
        return nullptr;
    return own == defining ? reinterpret_cast<Function*>(address) : nullptr;
}

} // namespace

KaSmartPtr<KaRxModule> KaRxDynamicLinker::getModule(const KaString& name) const
{
    const std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.name == name; });
    return found == loaded_.end() ? nullptr : found->module;
}

KaSmartPtr<KaRxModule> KaRxDynamicLinker::loadModule(const KaString& name, bool silent)
{
    const std::lock_guard lock(mutex_);
    if (auto module = getModule(name))
        return module;
    try {
        return start(name);
    } catch (const KaError&) {
        if (!silent)
            throw;
        return nullptr;
    }
}

KaRxModule* KaRxDynamicLinker::start(const KaString& name)
{
    void* library = openLibrary(name);
    halvex::ScopeGuard closeLibrary([&] { dlclose(library); });

    auto* getVersion =
        ownFunction<void(unsigned&, unsigned&, unsigned&, unsigned&)>(library, "karxGetAPIVersion");
    auto* createModule = ownFunction<KaRxModule*(void*, const wchar_t*)>(library, "karxCreateModuleObject");
    if (!getVersion || !createModule)
        refuse(name, "the library is not a module");

    unsigned major = 0, minor = 0, build = 0, patch = 0;
    getVersion(major, minor, build, patch);
    if (major != kApiMajorVersion || minor != kApiMinorVersion)
        refuse(name, "it was built for another API version");

    KaRxModule* module = createModule(library, name.c_str());
    if (!module)
        refuse(name, "it has no module object");
    halvex::ScopeGuard discardModule([&] { module->deleteModule(); });
    module->initApp();
    loaded_.push_back({name, module});
    discardModule.dismiss();
    return module;
}

bool KaRxDynamicLinker::unloadModule(const KaString& name)
{
    const std::lock_guard lock(mutex_);
    KaRxModule* module = getModule(name).get();
    if (!module || module->numRefs() > 1)
        return false;
    module->uninitApp();
    std::erase_if(loaded_, [&](const Loaded& l) { return l.module == module; });
    module->deleteModule();
    return true;
}

void KaRxDynamicLinker::unloadUnreferenced()
{
    const std::lock_guard lock(mutex_);
    const std::vector<Loaded> latestFirst(loaded_.rbegin(), loaded_.rend());
    for (const Loaded& entry : latestFirst)
        unloadModule(entry.name);
}

KaRxDynamicLinker* karxDynamicLinker()
{
    static auto* const linker = new KaRxDynamicLinker;
    return linker;
}
