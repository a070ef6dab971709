#include "host/drawing/KaPagedFile.h"
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

std::string contentOf(KaPagedSection& section)
{
    std::string bytes(section.length(), '\0');
    section.readAt(0, bytes.data(), bytes.size());
    return bytes;
}

void append(KaPagedSection& section, std::string_view text)
{
    section.openAppend();
    section.putBytes(text.data(), text.size());
}

class PagedFileTest : public ::testing::Test {
protected:
    KaStreamBufPtr openFile(KaFileCreation creation = kOpenExisting) const
    {
        return karxSystemServices()->createFile(path_, kFileReadWrite, kShareDenyNo, creation);
    }

    // A file of two saves: "Index" holds "one" and then, a page on, "two"; "Data" only "abc".
    void writeTwoSaves() const
    {
        KaPagedFile file = KaPagedFile::create(openFile(kCreateAlways));
        append(file.addSection(L"Index", 16, 1, 1), "one");
        append(file.addSection(L"Data", 0x8000, 2, 2), "abc");
        file.save();
        append(*file.findSection(L"Index"), "two");
        file.save();
    }

    std::string indexOfReopened() const
    {
        KaPagedFile file = KaPagedFile::open(openFile());
        return contentOf(*file.findSection(L"Index"));
    }

    test::TemporaryFolder folder_;
    KaString path_ = folder_.file("repository.hv");
};

const std::string kFirstIndex = "one";
const std::string kSecondIndex = std::string("one") + std::string(13, '\0') + "two";

TEST_F(PagedFileTest, SavesAppendAndReopenWithSectionsAndCodes)
{
    writeTwoSaves();
    KaPagedFile file = KaPagedFile::open(openFile());
    EXPECT_EQ(file.saveCount(), 2u);
    EXPECT_EQ(contentOf(*file.findSection(L"Index")), kSecondIndex);
    KaPagedSection& data = *file.findSection(L"Data");
    EXPECT_EQ(contentOf(data), "abc");
    EXPECT_EQ(data.info().pageSize, 0x8000u);
    EXPECT_EQ(data.info().secondCode, 2u);
    EXPECT_EQ(file.findSection(L"Absent"), nullptr);
    EXPECT_THROW(file.addSection(L"Data", 1, 0, 0), KaError);

    // What a save made durable is never written again.
    data.seek(1);
    EXPECT_THROW(data.putByte('x'), KaError);
    EXPECT_THROW(data.truncate(), KaError);
    data.seek(0, KaStreamBuf::kSeekFromEnd);
    data.putByte('d');
    file.save();
    EXPECT_EQ(contentOf(*KaPagedFile::open(openFile()).findSection(L"Data")), "abcd");
}

TEST_F(PagedFileTest, AnyDamagedByteGivesTheLastSaveOrAnError)
{
    writeTwoSaves();
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(std::filesystem::path(path_.toUtf8())));
    openFile()->readAt(0, bytes.data(), bytes.size());
    std::set<std::size_t> refused;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const std::uint8_t flip : {0x01, 0x80}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= flip;
            std::string index, data;
            try {
                KaPagedFile file = KaPagedFile::open(KaMemoryStream::createNew(std::move(damaged)));
                index = contentOf(*file.findSection(L"Index"));
                data = contentOf(*file.findSection(L"Data"));
            } catch (const KaError& error) {
                EXPECT_EQ(error.code(), eInvalidInput) << at;
                // Each header slot holds two copies of its record, so one damaged byte leaves one.
                EXPECT_GE(at, kPagedHeaderArea) << "a damaged header byte is refused";
                refused.insert(at);
                continue;
            }
            EXPECT_EQ(index, kSecondIndex) << "byte " << at;
            EXPECT_EQ(data, "abc") << "byte " << at;
        }
    }
    // The first save wrote "one" and "abc" right after the header area; the last save's maps end the
    // file. Those are checked; what is unused or superseded is not.
    for (std::size_t at = kPagedHeaderArea; at < kPagedHeaderArea + 6; ++at)
        EXPECT_TRUE(refused.contains(at)) << at;
    for (std::size_t at = bytes.size() - 20; at < bytes.size(); ++at)
        EXPECT_TRUE(refused.contains(at)) << at;
}

TEST_F(PagedFileTest, AFileWithoutAnIntactSaveIsRefused)
{
    test::writeFile(std::filesystem::path(path_.toUtf8()), std::string(300, 'x'));
    EXPECT_THROW(KaPagedFile::open(openFile()), KaError);
    test::writeFile(std::filesystem::path(path_.toUtf8()), "");
    EXPECT_THROW(KaPagedFile::open(openFile()), KaError);
}

TEST_F(PagedFileTest, ASaveIsRefusedWhenAnotherWriterSavedMeanwhile)
{
    writeTwoSaves();
    KaPagedFile first = KaPagedFile::open(openFile());
    KaPagedFile second = KaPagedFile::open(openFile());
    append(*second.findSection(L"Data"), "second");
    second.save();

    const std::uint64_t length = std::filesystem::file_size(std::filesystem::path(path_.toUtf8()));
    append(*first.findSection(L"Data"), "first");
    EXPECT_THROW(first.save(), KaError);
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(path_.toUtf8())), length);
    EXPECT_EQ(contentOf(*KaPagedFile::open(openFile()).findSection(L"Data")).substr(0x8000), "second");
}

// A stream opened before another writer's last two saves reads the file as they left it: each header then
// points past the end the stream knew of.
TEST_F(PagedFileTest, AStreamOpenedBeforeOtherSavesOpensTheFileAsTheyLeftIt)
{
    writeTwoSaves();
    const KaStreamBufPtr early = openFile();
    KaPagedFile other = KaPagedFile::open(openFile());
    for (const char* text : {"three", "four"}) {
        append(*other.findSection(L"Data"), text);
        other.save();
    }
    EXPECT_EQ(contentOf(*KaPagedFile::open(early).findSection(L"Data")).substr(2 * 0x8000), "four");
}

TEST_F(PagedFileTest, ASaveTornAtAnyWriteOrSyncLeavesTheOldStateOrTheNew)
{
    bool reachedTheEnd = false;
    int calls = 0;
    for (; !reachedTheEnd; ++calls) {
        writeTwoSaves();
        {
            test::FailingServices failing;
            failing.failAfter(calls, test::FailingServices::Mode::Crash);
            try {
                KaPagedFile file = KaPagedFile::open(openFile());
                append(*file.findSection(L"Index"), "three");
                file.save();
            } catch (const KaError&) {
            }
            reachedTheEnd = !failing.hasFailed();
        }
        const std::string index = indexOfReopened();
        const std::string third = kSecondIndex + std::string(13, '\0') + "three";
        EXPECT_TRUE(index == kSecondIndex || index == third) << "failing after " << calls << " calls";
        if (index == kSecondIndex) {
            KaPagedFile retry = KaPagedFile::open(openFile());
            append(*retry.findSection(L"Index"), "three");
            retry.save();
            EXPECT_EQ(indexOfReopened(), third) << "retry after " << calls << " calls";
        }
        ASSERT_LT(calls, 50);
    }
    EXPECT_GE(calls, 4) << "data, maps, header and their syncs each fail once";
}

} // namespace
