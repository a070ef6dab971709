/*
 * Tests a store that keeps blobs, diffs and labels in one SQLite file, often by writing through
 * one store and opening the file again to see what lasted. The cases cover nested, abandoned and
 * contended locks, a process that dies while writing, a damaged write-ahead log, label checksums
 * and files that cannot be opened. The fixture gives each test a temporary folder of its own, so
 * no test sees another's file.
 */
#include "host/root/KaError.h"
#include "host/storage/KaSqliteStore.h"
#include "host/storage/SqliteConnection.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both keys are 20 bytes long; the SQL text further down spells the same two keys as 40 hex
// digits.
const KaSqliteBytes kKey(20, 0x11);
const KaSqliteBytes kOtherKey(20, 0x22);

class SqliteStoreTest : public ::testing::Test {
protected:
    KaString file() const { return dir_.file("store.sqlite"); }
    test::TemporaryFolder dir_;
};

TEST_F(SqliteStoreTest, KeepsTheFirstBlobAndTheLastDiffOfAKey)
{
    {
        KaSqliteStore store(file());
        store.putBlob(kKey, KaSqliteBytes{1, 2, 3});
        store.putBlob(kKey, KaSqliteBytes{9});
        store.putDiff(kKey, KaSqliteBytes{0, 7});
        store.putDiff(kKey, KaSqliteBytes{0, 8});
        store.putBlob(kOtherKey, KaSqliteBytes{});
    }
    // The first store is closed by now, so these values come from the file and not from its
    // memory.
    KaSqliteStore reopened(file());
    EXPECT_EQ(reopened.blob(kKey), (KaSqliteBytes{1, 2, 3}));
    EXPECT_EQ(reopened.diff(kKey), (KaSqliteBytes{0, 8}));
    EXPECT_EQ(reopened.blob(kOtherKey), KaSqliteBytes{}) << "an empty blob is stored, not missing";
    EXPECT_FALSE(reopened.diff(kOtherKey).has_value());
    reopened.eraseBlob(kKey);
    EXPECT_FALSE(reopened.blob(kKey).has_value());
}

TEST_F(SqliteStoreTest, LabelNamesAreValuesNeverSql)
{
    KaSqliteStore store(file());
    // Pasted into a statement, this name would end the string and drop the table; bound as a value
    // it is stored like any other name.
    const KaString hostile(L"x'); DROP TABLE labels; --\u00e9");
    store.setLabel(hostile, kKey);
    store.setLabel(L"main", kKey);
    store.setLabel(L"main", kOtherKey);
    EXPECT_EQ(store.label(hostile), kKey);
    EXPECT_EQ(store.label(L"main"), kOtherKey);
    EXPECT_FALSE(store.label(L"absent").has_value());
    // Setting `main` twice replaces its row, so there are two labels and not three.
    EXPECT_EQ(store.labels().size(), 2u);
}

TEST_F(SqliteStoreTest, ALockCommitsWholeOrNotAtAll)
{
    {
        KaSqliteStore store(file());
        store.lock();
        // Locks nest, and each lock call needs an unlock of its own.
        store.lock();
        store.putBlob(kKey, KaSqliteBytes{1});
        store.unlock();
        store.unlock();
        store.lock();
        store.putBlob(kOtherKey, KaSqliteBytes{2});
        store.setLabel(L"main", kOtherKey);
        // Ends the transaction without a commit, dropping the blob and the label together, and
        // leaves the store ready to be locked again.
        store.abandon();
        store.lock();
        store.setLabel(L"side", kKey);
        // Destroyed while locked, as when a process dies during a commit.
    }
    KaSqliteStore reopened(file());
    EXPECT_TRUE(reopened.blob(kKey).has_value());
    EXPECT_FALSE(reopened.blob(kOtherKey).has_value());
    EXPECT_TRUE(reopened.labels().empty());
}

TEST_F(SqliteStoreTest, AProcessKilledInItsCommitLeavesTheLastCommittedState)
{
    {
        KaSqliteStore store(file());
        store.setLabel(L"main", kKey);
    }
    // An SQLite connection must not be carried across a fork, so the store above is closed first
    // and the child opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KaSqliteStore store(file());
        store.lock();
        store.putBlob(kOtherKey, KaSqliteBytes(1 << 20, 3));
        store.setLabel(L"main", kOtherKey);
        // _exit runs no destructors, so the store gets no chance to roll back or close; that is
        // left to the next one to open the file.
        _exit(0); // dies holding the lock, nothing committed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    KaSqliteStore store(file());
    EXPECT_EQ(store.label(L"main"), kKey);
    EXPECT_FALSE(store.blob(kOtherKey).has_value());
    // A lock held by the dead process must not keep the next writer out.
    store.lock();
    store.setLabel(L"main", kOtherKey);
    store.unlock();
    EXPECT_EQ(store.label(L"main"), kOtherKey);
}

TEST_F(SqliteStoreTest, ReadersGoOnWhileAWriterWaitsForTheLock)
{
    KaSqliteStore first(file());
    KaSqliteStore second(file());
    first.putBlob(kKey, KaSqliteBytes{1});
    first.lock();
    first.putBlob(kOtherKey, KaSqliteBytes{2});

    KaSqliteReader reader(file());
    EXPECT_EQ(reader.blob(kKey), KaSqliteBytes{1});
    EXPECT_FALSE(reader.blob(kOtherKey).has_value()) << "uncommitted data is not seen";

    // Atomic because this thread reads it while the waiter may be setting it.
    std::atomic<bool> locked = false;
    std::thread waiter([&] {
        second.lock();
        locked = true;
        second.setLabel(L"main", kOtherKey);
        second.unlock();
    });
    // Gives the waiter time to reach its lock call; if that call did not block, `locked` would
    // most likely be true by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(locked);
    first.unlock();
    waiter.join();
    // The same reader now sees the blob, so its earlier reads have not tied it to an old snapshot.
    EXPECT_EQ(reader.blob(kOtherKey), KaSqliteBytes{2});
    EXPECT_EQ(first.label(L"main"), kOtherKey);
}

TEST_F(SqliteStoreTest, ADamagedLogLosesNoTransactionThatWasCommitted)
{
    KaSqliteStore store(file());
    store.lock();
    store.putBlob(kKey, KaSqliteBytes(5000, 7));
    store.setLabel(L"main", kKey);
    store.unlock();
    store.setLabel(L"moved", kKey); // outside the lock: a transaction of its own

    // Recovery ends at the first damaged frame of the log; what the file holds besides is all there is.
    // The store is still open, so its log is still there to copy.
    const std::filesystem::path from = dir_.path() / "store.sqlite";
    const std::filesystem::path to = dir_.path() / "copy.sqlite";
    std::string log = test::readFile(from.string() + "-wal");
    constexpr std::size_t kLogHeader = 32, kFrameHeader = 24;
    ASSERT_GT(log.size(), kLogHeader + kFrameHeader + 100);
    // The changed bit lies at offset 32 + 24 + 100 = 156, in the page data of the first frame.
    // That frame then fails its checksum, and recovery takes nothing from the log.
    log[kLogHeader + kFrameHeader + 100] ^= 0x10;
    test::writeFile(to, test::readFile(from));
    // SQLite looks for the log under the name of the database with -wal added, so the two copies
    // are named to match.
    test::writeFile(to.string() + "-wal", log);

    KaSqliteStore copy(dir_.file("copy.sqlite"));
    // With the log unusable, these values can come only from the database file, so both
    // transactions must have reached it before it was copied.
    EXPECT_EQ(copy.label(L"main"), kKey);
    EXPECT_EQ(copy.label(L"moved"), kKey);
    EXPECT_EQ(copy.blob(kKey), KaSqliteBytes(5000, 7));
}

TEST_F(SqliteStoreTest, LabelRowsAreCheckedAndThoseOfAnOlderFileSealedOnce)
{
    // These label rows have no checksum, so the first store to open the file has to add one to the
    // row already there.
    const char* olderFile = "CREATE TABLE blobs(digest BLOB PRIMARY KEY, data BLOB NOT NULL);"
                            "CREATE TABLE diffs(digest BLOB PRIMARY KEY, data BLOB NOT NULL);"
                            "CREATE TABLE labels(name TEXT PRIMARY KEY, digest BLOB NOT NULL);"
                            "INSERT INTO labels VALUES('main', x'1111111111111111111111111111111111111111');";
    SqliteConnection(file(), false).execute(olderFile);
    {
        KaSqliteStore store(file());
        EXPECT_EQ(store.label(L"main"), kKey);
        store.setLabel(L"other", kOtherKey);
    }
    {
        KaSqliteStore reopened(file());
        EXPECT_EQ(reopened.labels(),
                  (std::map<KaString, KaSqliteBytes>{{L"main", kKey}, {L"other", kOtherKey}}));
    }

    // A row that no longer matches its checksum, as one read through a damaged index would not.
    SqliteConnection(file(), false)
        .execute(
            "UPDATE labels SET digest = x'2222222222222222222222222222222222222222' WHERE name = 'main'");
    // Opening must not seal the rows again: the changed digest would get a checksum that fits, and
    // the damage would go unnoticed.
    KaSqliteStore damaged(file());
    // One bad row does not spoil a lookup of another, but listing all labels fails because it
    // reads them all.
    EXPECT_EQ(damaged.label(L"other"), kOtherKey);
    for (const auto& read :
         {std::function([&] { damaged.label(L"main"); }), std::function([&] { damaged.labels(); })}) {
        try {
            read();
            ADD_FAILURE() << "a damaged label row was read";
        } catch (const KaError& error) {
            EXPECT_EQ(error.code(), eInvalidInput);
        }
    }
}

TEST_F(SqliteStoreTest, AFileThatIsNoDatabaseFailsToOpen)
{
    test::writeFile(dir_.path() / "junk.sqlite", std::string(4096, 'x'));
    EXPECT_THROW(KaSqliteStore{dir_.file("junk.sqlite")}, KaError);
    // A reader does not create the file it is given, whereas the other tests rely on a store doing
    // so.
    EXPECT_THROW(KaSqliteReader{dir_.file("absent.sqlite")}, KaError);
}

} // namespace
