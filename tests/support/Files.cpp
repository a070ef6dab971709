/*
 * Moves whole contents between files, strings and memory streams for the tests, and finds or makes
 * the folders they work in. Failed reads and writes throw, while an absent corpus folder gives an
 * empty path.
 */
#include "tests/support/Files.h"

#include <cstdlib>
#include <fstream>

namespace test {

std::string readFile(const std::filesystem::path& path)
{
    std::string content(std::filesystem::file_size(path), '\0');
    // Reading fewer bytes than the size taken above sets the stream's fail state and so throws.
    if (!std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content)))
        throw std::runtime_error("cannot read " + path.string());
    return content;
}

void writeFile(const std::filesystem::path& path, std::string_view content)
{
    // The flush brings out write errors while the stream can still be tested; its destructor would
    // swallow them.
    if (!std::ofstream(path, std::ios::binary).write(content.data(), std::ssize(content)).flush())
        throw std::runtime_error("cannot write " + path.string());
}

KaSmartPtr<KaMemoryStream> streamOf(std::string_view content)
{
    return KaMemoryStream::createNew(std::vector<std::uint8_t>(content.begin(), content.end()));
}

std::string contentOf(const KaStreamBuf& stream)
{
    std::string content(stream.length(), '\0');
    stream.readAt(0, content.data(), content.size());
    return content;
}

std::filesystem::path corpusFolder(std::string_view name)
{
    const auto folder = std::filesystem::path(HALVEX_CORPUS_DIR) / name;
    return std::filesystem::is_directory(folder) ? folder : std::filesystem::path();
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "halvex-XXXXXX";
    // mkdtemp replaces the Xs in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all reports failure without throwing, as a destructor must.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace test
