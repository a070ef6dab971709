#include "host/root/KaFileReplacement.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <random>

using test::resultOf;

namespace {

void expectToBehaveAsAString(KaStreamBuf& stream)
{
    std::mt19937 random(1);
    std::string model;
    for (int step = 0; step < 2000; ++step) {
        if (random() % 3 == 0)
            stream.seek(static_cast<std::int64_t>(random() % (model.size() + 1)));
        const std::size_t position = stream.tell();
        std::string bytes(random() % (step % 20 == 0 ? 150000 : 300), static_cast<char>(step));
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

TEST(Stream, FailuresAreReported)
{
    const auto full = karxSystemServices()->createFile(L"/dev/full", kFileWrite);
    full->putByte(1);
    EXPECT_EQ(resultOf([&] { full->sync(); }), eFileWriteError);
    EXPECT_EQ(resultOf([&] { full->close(); }), eFileWriteError);
    EXPECT_EQ(resultOf([] { karxSystemServices()->createFile(L"/"); }), eCannotOpenFile);

    char block[3];
    EXPECT_EQ(resultOf([&] { KaFlatMemStream::createNew(block, sizeof block)->put<std::int32_t>(1); }),
              eEndOfFile);
}

TEST(FileReplacement, AFailureAtAnyStepKeepsTheOldFileAndNoOther)
{
    const test::TemporaryFolder folder;
    test::writeFile(folder.path() / "f", "old");
    test::FailingServices services;
    int calls = 0;
    do {
        services.failAfter(calls++);
        const KaResult result = resultOf([&] {
            KaFileReplacement replacement(folder.file("f"));
            replacement.stream()->putBytes("new", 3);
            replacement.commit();
        });
        EXPECT_EQ(result == eOk, !services.hasFailed());
        EXPECT_EQ(test::readFile(folder.path() / "f"), result == eOk ? "new" : "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    } while (services.hasFailed());
}

} // namespace
