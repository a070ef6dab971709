/*
 * Exercises the SQLite storage through a file in a temporary folder: blobs keyed by their digest,
 * labels, difference records, and reads from several threads while a lock is held. The fixture
 * opens a new database for each test, and its store helper writes a blob and returns the key that
 * the tests read back by.
 */
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    stream.rewind();
    return stream.getVector(stream.length());
}

KaSmartPtr<KaMemoryStream> streamOf(std::vector<std::uint8_t> bytes)
{
    return KaMemoryStream::createNew(std::move(bytes));
}

class SqliteStorageTest : public ::testing::Test {
protected:
    void SetUp() override { storage_->open(folder_.file("drawing.sqlite")); }

    KaHvDigest store(std::vector<std::uint8_t> bytes)
    {
        auto stream = streamOf(std::move(bytes));
        // The stream starts past its first byte, which shows that write stores all of it wherever
        // it stands and leaves it at 0.
        stream->seek(1);
        KaHvDigest digest;
        storage_->write(stream.get(), digest);
        EXPECT_EQ(stream->tell(), 0u);
        return digest;
    }

    test::TemporaryFolder folder_;
    KaSmartPtr<KaHvSqliteStorage> storage_ = kaCreate<KaHvSqliteStorage>();
};

TEST_F(SqliteStorageTest, ABlobIsKeyedByItsDigestAndSurvivesReopening)
{
    const std::vector<std::uint8_t> blob{1, 2, 3, 4};
    const KaHvDigest key = store(blob);
    EXPECT_EQ(key, computeDigest(blob));
    // Writing the same bytes again is no error and gives the same key.
    EXPECT_EQ(store(blob), key);

    // A second connection to the same file, so the blob is read from the database and not from the
    // state of the first object.
    KaSmartPtr<KaHvSqliteStorage> reopened = kaCreate<KaHvSqliteStorage>();
    reopened->open(storage_->path());
    KaSmartPtr<KaStreamBuf> read = reopened->read(key, nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tell(), 0u);
    EXPECT_EQ(bytesOf(*read), blob);
    EXPECT_FALSE(reopened->read(computeDigest(std::vector<std::uint8_t>{9}), nullptr));
}

TEST_F(SqliteStorageTest, LabelsAreMovedAndListed)
{
    const KaHvDigest first = store({1});
    const KaHvDigest second = store({2});
    EXPECT_TRUE(storage_->setLabel(L"main", first));
    EXPECT_TRUE(storage_->setLabel(L"main", second));
    EXPECT_TRUE(storage_->setLabel(L"feature \U0001F600", first));

    // Starts with a value other than the expected one, so the first lookup has to overwrite it.
    // The failed lookup after it must leave it alone.
    KaHvDigest got = first;
    EXPECT_TRUE(storage_->getLabel(L"main", got));
    EXPECT_EQ(got, second);
    EXPECT_FALSE(storage_->getLabel(L"absent", got));
    EXPECT_EQ(got, second);

    // The list is merged into the map passed in: main is overwritten with its stored digest, while
    // other, which has no stored label, stays.
    KaHvBranchMap branches{{L"main", first}, {L"other", first}};
    storage_->getBranchList(branches);
    EXPECT_EQ(branches,
              (KaHvBranchMap{{L"feature \U0001F600", first}, {L"main", second}, {L"other", first}}));
}

TEST_F(SqliteStorageTest, AHandleMapStoredAsADifferenceIsRebuilt)
{
    KaHvHandleMap base;
    base[KaDbHandle(1)].bytes.fill(1);
    base[KaDbHandle(2)].bytes.fill(2);
    auto baseStream = KaMemoryStream::createNew();
    base.write(*baseStream);
    const KaHvDigest baseKey = store(bytesOf(*baseStream));

    KaHvHandleMap target = base;
    target.erase(KaDbHandle(1));
    auto targetStream = KaMemoryStream::createNew();
    target.write(*targetStream);
    // The target is not stored, only its key is computed, so reading it has to go through the
    // record.
    const KaHvDigest targetKey = computeDigest(bytesOf(*targetStream));

    auto record = KaMemoryStream::createNew();
    // The record is a kind byte of 2, the key of the base map, a 64-bit count of entries, and the
    // entries. The one entry here is handle 1 with a 0 byte, which removes it and leaves handle 2.
    record->putByte(2);
    writeDigest(*record, baseKey);
    record->put<std::int64_t>(1);
    record->put<std::uint64_t>(1);
    record->putByte(0);
    // A broken record first, which the later one replaces.
    storage_->writeDiff(targetKey, streamOf({7}).get());
    storage_->writeDiff(targetKey, record.get());
    EXPECT_EQ(bytesOf(*storage_->getDiff(targetKey)), bytesOf(*record));

    KaSmartPtr<KaStreamBuf> rebuilt = readChecked(*storage_, targetKey, nullptr);
    EXPECT_EQ(bytesOf(*rebuilt), bytesOf(*targetStream));

    // A difference is of no use without its base, so the same read now throws.
    storage_->deleteKey(baseKey);
    EXPECT_THROW(readChecked(*storage_, targetKey, nullptr), KaError);
}

TEST_F(SqliteStorageTest, LoadingThreadsReadThroughTheirOwnConnectionsDuringTheLock)
{
    std::vector<KaHvDigest> keys;
    for (std::uint8_t i = 0; i < 64; ++i)
        keys.push_back(store({i, i, i}));
    storage_->getExclusiveLock();
    // Written inside the lock, so it stays invisible to other connections until the release below.
    const KaHvDigest uncommitted = store({200});

    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    // Sized before the threads start, and each thread changes only its own element, so the counts
    // need no mutex.
    std::vector<int> found(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            KaHvThreadContext* context = storage_->createThreadContext();
            for (const KaHvDigest& key : keys)
                found[t] += storage_->read(key, context) ? 1 : 0;
            // Adds 100 if the uncommitted blob can be seen: a correct thread ends at 64, one that
            // saw the blob too would end at 164.
            found[t] += storage_->read(uncommitted, context) ? 100 : 0;
            storage_->deleteThreadContext(context);
        });
    for (std::thread& thread : threads)
        thread.join();
    storage_->releaseExclusiveLock();
    EXPECT_EQ(found, std::vector<int>(4, 64));
    EXPECT_TRUE(storage_->read(uncommitted, nullptr));
}

} // namespace
