#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/DatabaseBlobs.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/StorageReads.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    stream.rewind();
    return stream.getVector(stream.length());
}

KaHvDigest store(KaHvStorage& storage, std::vector<std::uint8_t> bytes)
{
    auto stream = KaMemoryStream::createNew(std::move(bytes));
    KaHvDigest digest;
    storage.write(stream.get(), digest);
    return digest;
}

class RepositoryFileTest : public ::testing::Test {
protected:
    KaStreamBufPtr file(KaFileCreation creation = kOpenExisting) const
    {
        return karxSystemServices()->createFile(path_, kFileReadWrite, kShareDenyNo, creation);
    }

    test::TemporaryFolder folder_;
    KaString path_ = folder_.file("drawing.hv");
};

TEST_F(RepositoryFileTest, BlobsLabelsAndDifferencesSurviveSavesThatAppend)
{
    KaHvDigest first, second, third;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        first = store(*repository, {1, 2, 3});
        EXPECT_EQ(store(*repository, {1, 2, 3}), first);
        EXPECT_EQ(repository->blobCount(), 1u);
        repository->setLabel(L"main", first);
        repository->setLabel(L"f\U0001F600", first);
        repository->save();

        second = store(*repository, {4});
        repository->setLabel(L"main", second);
        repository->save();
    }
    {
        auto repository = KaHvRepositoryFile::open(file());
        KaHvBranchMap branches;
        repository->getBranchList(branches);
        EXPECT_EQ(branches, (KaHvBranchMap{{L"f\U0001F600", first}, {L"main", second}}));
        EXPECT_EQ(bytesOf(*readChecked(*repository, first, nullptr)), (std::vector<std::uint8_t>{1, 2, 3}));
        // A whole record kept among the differences.
        third = computeDigest(std::vector<std::uint8_t>{9, 9});
        repository->writeDiff(third, KaMemoryStream::createNew(std::vector<std::uint8_t>{0, 9, 9}).get());
        repository->save();
    }
    auto repository = KaHvRepositoryFile::open(file());
    EXPECT_EQ(repository->blobCount(), 2u);
    EXPECT_EQ(bytesOf(*readChecked(*repository, second, nullptr)), std::vector<std::uint8_t>{4});
    EXPECT_EQ(bytesOf(*readChecked(*repository, third, nullptr)), (std::vector<std::uint8_t>{9, 9}));
    EXPECT_FALSE(repository->read(computeDigest(std::vector<std::uint8_t>{7}), nullptr));
}

TEST_F(RepositoryFileTest, ASaveTornAnywhereLeavesTheOldTipOrTheNewAndCanBeRetried)
{
    bool reachedTheEnd = false;
    int calls = 0;
    for (; !reachedTheEnd && calls < 50; ++calls) {
        KaHvDigest old, next;
        {
            auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
            old = store(*repository, {1});
            repository->setLabel(L"main", old);
            repository->save();
        }
        {
            test::FailingServices failing;
            failing.failAfter(calls, test::FailingServices::Mode::Crash);
            try {
                auto repository = KaHvRepositoryFile::open(file());
                next = store(*repository, std::vector<std::uint8_t>(5000, 2));
                repository->setLabel(L"main", next);
                repository->save();
            } catch (const KaError&) {
            }
            reachedTheEnd = !failing.hasFailed();
        }
        auto repository = KaHvRepositoryFile::open(file());
        KaHvDigest tip;
        ASSERT_TRUE(repository->getLabel(L"main", tip));
        EXPECT_TRUE(tip == old || tip == next) << calls;
        EXPECT_NO_THROW(readChecked(*repository, tip, nullptr)) << calls;
        if (tip == old) {
            next = store(*repository, std::vector<std::uint8_t>(5000, 2));
            repository->setLabel(L"main", next);
            repository->save();
            KaHvDigest retried;
            KaHvRepositoryFile::open(file())->getLabel(L"main", retried);
            EXPECT_EQ(retried, next) << calls;
        }
    }
    EXPECT_TRUE(reachedTheEnd);
}

TEST_F(RepositoryFileTest, AFlippedByteInABlobIsAnErrorNeverAWrongBlob)
{
    KaHvDigest digest;
    {
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        digest = store(*repository, std::vector<std::uint8_t>(64, 5));
        repository->save();
    }
    {
        // The blob's bytes are the only run of 64 fives in the file.
        KaStreamBufPtr raw = file();
        std::vector<std::uint8_t> all(raw->length());
        raw->readAt(0, all.data(), all.size());
        const auto at = std::search_n(all.begin(), all.end(), 64, std::uint8_t(5)) - all.begin();
        raw->seek(at + 10);
        raw->putByte(6);
        raw->close();
    }
    auto repository = KaHvRepositoryFile::open(file());
    EXPECT_THROW(readChecked(*repository, digest, nullptr), KaError);
}

TEST_F(RepositoryFileTest, AHeaderKeptAmongTheDifferencesStillReads)
{
    auto db = kaCreate<KaDbDatabase>();
    db->header().put("MENUNAME", KaString(L"kept"));
    const std::vector<std::uint8_t> blob = bytesOf(*headerBlob(db.get(), nullptr));
    const KaHvDigest key = computeDigest(blob);
    {
        // As compaction leaves an older header: a whole record among the differences.
        auto repository = KaHvRepositoryFile::create(file(kCreateAlways));
        std::vector<std::uint8_t> record{0};
        record.insert(record.end(), blob.begin(), blob.end());
        repository->writeDiff(key, KaMemoryStream::createNew(std::move(record)).get());
        repository->save();
    }
    auto other = kaCreate<KaDbDatabase>();
    auto controller = kaCreate<KaDbFilerController>();
    controller->setDatabase(other.get());
    auto repository = KaHvRepositoryFile::open(file());
    repository->readDatabase(key, other.get(), controller.get());
    EXPECT_EQ(other->header().get<KaString>("MENUNAME"), KaString(L"kept"));
    EXPECT_EQ(test::messageOf([&] {
                  repository->readClasses(computeDigest(std::vector<std::uint8_t>{1}), other.get(),
                                          controller.get());
              }),
              "Invalid file: cannot read database object index");
}

} // namespace
