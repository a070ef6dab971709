#pragma once

#include <string>

// Where the runtime is installed. Both follow the library, so an installation can be moved.

const std::string& kaLibraryFolder();
std::string kaDataFolder();
