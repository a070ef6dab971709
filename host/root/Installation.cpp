/*
 * Finds the folder of the loaded library from the address of one of its own objects, and the data
 * folder relative to that.
 */
#include "host/root/Installation.h"

#include <filesystem>

#include <dlfcn.h>

const std::string& kaLibraryFolder()
{
    static const std::string folder = [] {
        static const char anchor = 0;
        Dl_info info{};
        dladdr(&anchor, &info);
        return std::filesystem::absolute(info.dli_fname).parent_path().string();
    }();
    return folder;
}

std::string kaDataFolder()
{
    return (std::filesystem::path(kaLibraryFolder()) / HALVEX_DATA_FROM_LIBRARY).string();
}
