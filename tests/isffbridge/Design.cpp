#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffOutStream.h"

#include "tests/support/Files.h"

namespace test {

Design loadDesign(const std::vector<std::uint8_t>& bytes)
{
    KaStreamBufPtr stream = streamOf(std::string(bytes.begin(), bytes.end()));
    return Design(static_cast<CIsffRecordsList*>(I_dgLibraryObject.LoadFile(stream, nullptr)));
}

std::vector<std::uint8_t> savedBytes(CIsffRecordsList& list)
{
    TemporaryFolder folder;
    const KaString path = folder.file("saved.dgn");
    I_dgLibraryObject.SaveFile(path, &list);
    const std::string content = readFile(folder.path() / "saved.dgn");
    return {content.begin(), content.end()};
}

} // namespace test
