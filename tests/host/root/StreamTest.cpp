#include "common/ScopeGuard.h"
#include "host/root/KaFileReplacement.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

using test::resultOf;

namespace {

// `model` is what the stream holds to begin with; every twentieth step moves up to `largeStep` bytes.
void expectToBehaveAsAString(KaStreamBuf& stream, std::string model = {}, std::size_t largeStep = 150000)
{
    std::mt19937 random(1);
    for (int step = 0; step < 2000; ++step) {
        if (random() % 3 == 0)
            stream.seek(static_cast<std::int64_t>(random() % (model.size() + 1)));
        const std::size_t position = stream.tell();
        std::string bytes(random() % (step % 20 == 0 ? largeStep : 300), static_cast<char>(step));
        if (step % 97 == 0) {
            stream.truncate();
            model.resize(position);
        } else if (random() % 2 == 0) {
            stream.putBytes(bytes.data(), bytes.size());
            model.replace(position, bytes.size(), bytes);
        } else if (position + bytes.size() <= model.size()) {
            stream.getBytes(bytes.data(), bytes.size());
            ASSERT_EQ(bytes, model.substr(position, bytes.size()));
        } else {
            ASSERT_EQ(resultOf([&] { stream.getBytes(bytes.data(), bytes.size()); }), eEndOfFile);
            ASSERT_EQ(stream.tell(), position);
        }
    }
    EXPECT_EQ(test::contentOf(stream), model);
    EXPECT_EQ(resultOf([&] { stream.seek(-1); }), eEndOfFile);
    EXPECT_EQ(resultOf([&] { stream.seek(1, KaStreamBuf::kSeekFromEnd); }), eEndOfFile);
}

TEST(Stream, MemoryAndFilesBehaveAlike)
{
    const test::TemporaryFolder folder;
    expectToBehaveAsAString(*KaMemoryStream::createNew());
    expectToBehaveAsAString(
        *karxSystemServices()->createFile(folder.file("f"), kFileReadWrite, kShareDenyNo, kCreateNew));
}

// A memory stream reads the vector handed to it in place, and keeps its bytes as it outgrows it into
// blocks of many megabytes.
TEST(Stream, AMemoryStreamGrowsFromTheVectorItIsGiven)
{
    std::vector<std::uint8_t> content(1000);
    std::iota(content.begin(), content.end(), std::uint8_t{0});
    const std::string model(content.begin(), content.end());
    const std::uint8_t* const data = content.data();
    const auto stream = KaMemoryStream::createNew(std::move(content));
    EXPECT_EQ(stream->bytes().data(), data);
    expectToBehaveAsAString(*stream, model, std::size_t{3} << 20);
}

// Memory that cannot be had for a write is an error that keeps every byte and the position, whether the
// bytes are still in the vector handed over, on the heap, or in pages of their own.
TEST(Stream, AMemoryStreamThatCannotGrowKeepsWhatItHolds)
{
    for (const std::size_t held : {std::size_t{16}, std::size_t{100000}, std::size_t{33} << 20}) {
        const auto stream = KaMemoryStream::createNew(std::vector<std::uint8_t>(16, 7));
        std::string model(16, '\x07');
        const std::string more(held - 16, 'm');
        stream->seek(0, KaStreamBuf::kSeekFromEnd);
        stream->putBytes(more.data(), more.size());
        model += more;
        stream->seek(5);
        // Far more than any address space holds; not a byte of it is read.
        EXPECT_THROW(stream->putBytes(more.data(), std::size_t{1} << 62), std::bad_alloc) << held;
        EXPECT_EQ(stream->tell(), 5u);
        EXPECT_EQ(test::contentOf(*stream), model) << held;
        stream->putBytes("abc", 3);
        model.replace(5, 3, "abc");
        // and it grows on as before
        const std::string twice(held, 't');
        stream->seek(0, KaStreamBuf::kSeekFromEnd);
        stream->putBytes(twice.data(), twice.size());
        EXPECT_EQ(test::contentOf(*stream), model + twice) << held;
    }
}

TEST(Stream, FailuresAreReported)
{
    const auto full = karxSystemServices()->createFile(L"/dev/full", kFileWrite);
    full->putByte(1);
    EXPECT_EQ(resultOf([&] { full->sync(); }), eFileWriteError);
    EXPECT_EQ(resultOf([] { karxSystemServices()->createFile(L"/"); }), eCannotOpenFile);

    char block[3];
    EXPECT_EQ(resultOf([&] { KaFlatMemStream::createNew(block, sizeof block)->put<std::int32_t>(1); }),
              eEndOfFile);
}

// The bytes of a write that failed are gone: neither a later write nor closing brings them to the file.
TEST(Stream, AFailedWriteLeavesNothingToWriteLater)
{
    const test::TemporaryFolder folder;
    for (const auto mode : {test::FailingServices::Mode::Once, test::FailingServices::Mode::Crash}) {
        test::FailingServices services;
        const KaStreamBufPtr file =
            karxSystemServices()->createFile(folder.file("f"), kFileReadWrite, kShareDenyNo, kCreateAlways);
        file->putBytes("kept", 4);
        file->sync();
        file->putBytes("lost", 4);
        services.failAfter(0, mode);
        EXPECT_EQ(resultOf([&] { file->sync(); }), eFileWriteError);
        services.stopFailing();
        EXPECT_EQ(file->length(), mode == test::FailingServices::Mode::Once ? 4u : 6u);
        file->seek(0, KaStreamBuf::kSeekFromEnd);
        file->putBytes("!", 1);
        file->close();
        EXPECT_EQ(test::readFile(folder.path() / "f"),
                  mode == test::FailingServices::Mode::Once ? "kept!" : "keptlo!");
    }
}

TEST(FileReplacement, AFailureAtAnyStepKeepsTheOldFileAndNoOther)
{
    const test::TemporaryFolder folder;
    test::writeFile(folder.path() / "f", "old");
    test::FailingServices services;
    int calls = 0;
    bool replacedOnce = false;
    do {
        services.failAfter(calls++);
        bool replaced = false;
        const KaResult result = resultOf([&] {
            KaFileReplacement replacement(folder.file("f"));
            replacement.stream()->putBytes("new", 3);
            const halvex::ScopeGuard answer([&] { replaced = replacement.replaced(); });
            replacement.commit();
        });
        EXPECT_EQ(result == eOk, !services.hasFailed());
        // Only the folder sync after the rename fails with the new content in place, and says so.
        EXPECT_EQ(test::readFile(folder.path() / "f"), replaced ? "new" : "old");
        replacedOnce |= replaced && result != eOk;
        if (replaced) {
            services.stopFailing();
            test::writeFile(folder.path() / "f", "old");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    } while (services.hasFailed());
    EXPECT_TRUE(replacedOnce);
}

} // namespace
