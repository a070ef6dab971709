// Stands in for libFuzzer's main: runs a fuzz target once on each file named or in a folder named.

#include "tests/support/Files.h"

#include <cstdint>
#include <iostream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& path)
{
    std::cout << path.string() << std::endl;
    const std::string text = test::readFile(path);
    const std::vector<std::uint8_t> exactlySized(text.begin(), text.end());
    LLVMFuzzerTestOneInput(exactlySized.data(), exactlySized.size());
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::is_directory(argv[i])) {
            replay(argv[i]);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
            replay(entry.path());
    }
}
