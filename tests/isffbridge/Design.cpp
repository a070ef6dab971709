/*
 * Carries designs into and out of the library for the tests: loadDesign() turns bytes into a list
 * that its Design owns, savedBytes() writes a list to a temporary file and reads that back, and
 * expectSameElements() compares the outcome with the bytes built.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffOutStream.h"

#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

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

void expectSameElements(const std::vector<std::uint8_t>& saved, const DgnBytes& bytes)
{
    using Bytes = std::vector<std::uint8_t>;
    constexpr std::ptrdiff_t kControlBlock = 1538;
    // Ends the function when `saved` is too short, which keeps the ranges below within it. The
    // last two bytes of `bytes` are not compared, and `saved` may run on beyond them.
    ASSERT_GE(saved.size(), bytes.size() - 2);
    const auto [at, expected] = std::mismatch(saved.begin() + kControlBlock, saved.end(),
                                              bytes.data().begin() + kControlBlock, bytes.data().end() - 2);
    EXPECT_EQ(expected, bytes.data().end() - 2) << "first difference at byte " << at - saved.begin();
    EXPECT_EQ(
        Bytes(saved.begin() + kControlBlock, saved.begin() + static_cast<std::ptrdiff_t>(bytes.size()) - 2),
        Bytes(bytes.data().begin() + kControlBlock, bytes.data().end() - 2));
}

} // namespace test
