#pragma once

#include "host/root/KaMemoryStream.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

/// A stream at the start of a copy of `content`.
KaSmartPtr<KaMemoryStream> streamOf(std::string_view content);
/// All that the stream holds; its position stays.
std::string contentOf(const KaStreamBuf& stream);

/// A folder of the corpus of real files; empty when it is absent, and the test should be skipped.
std::filesystem::path corpusFolder(std::string_view name);

/// A new folder that is removed with its content.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }
    /// The path of a file in it, as the host takes it.
    KaString file(std::string_view name) const { return KaString((path_ / name).string()); }

private:
    std::filesystem::path path_;
};

} // namespace test
