/*
 * Kills a process in the middle of its commits and checks that the database file still opens at a
 * complete revision and accepts a new commit. A first drawing is imported, then each round forks a
 * child that commits without end, kills it, and checks out, changes and commits the same label
 * from the parent.
 */
#include "RevisionFixture.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/support/Files.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace test;

// Commits one moved line after another until it is killed; never returns.
[[noreturn]] void commitForever(const KaString& path)
{
    auto storage = kaCreate<KaHvSqliteStorage>();
    storage->open(path);
    KaSmartPtr<KaDbDatabase> db =
        KaHvRevisionControl::checkout(storage.get(), nullptr, L"main", L"main", true);
    const KaDbObjectId line = modelSpace(*db)->entityIds(true).front();
    for (double x = 100;; x += 1) {
        moveLine(line, x);
        KaHvRevisionControl::commit(db.get(), note(L"again"), L"", nullptr, nullptr);
    }
}

TEST(SqliteKill, AProcessKilledWhileCommittingLeavesAWholeTipAndARetrySucceeds)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.sqlite");
    {
        // This block closes the parent's connection before the fork, as an SQLite connection must
        // not be carried into a child process. The storage of each round likewise ends with the
        // loop body.
        auto storage = kaCreate<KaHvSqliteStorage>();
        storage->open(path);
        auto db = kaCreate<KaDbDatabase>();
        for (int i = 0; i < 50; ++i)
            addLine(*db, i);
        KaHvRevisionControl::import(storage.get(), db.get(), L"main", note(L"first"));
    }
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                commitForever(path);
            } catch (...) {
                _exit(1); // never back into the test runner
            }
        }
        // The wait grows from 40 to 70 to 100 ms, so the rounds stop the child at different points
        // of its work.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 30 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child whose commits threw would have exited with 1, so this also shows that it was
        // still running when the signal came.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto storage = kaCreate<KaHvSqliteStorage>();
        storage->open(path);
        KaSmartPtr<KaDbDatabase> db =
            KaHvRevisionControl::checkout(storage.get(), nullptr, L"main", L"main", false);
        // A fresh checkout with no local changes agrees with the revision it came from.
        EXPECT_TRUE(KaHvRevisionControl::getLocalChanges(db.get()).empty()) << round;
        moveLine(modelSpace(*db)->entityIds(true).back(), -1);
        KaHvRevisionControl::commit(db.get(), note(L"after the kill"), L"", nullptr, nullptr);
        // Reads the label again from the storage, so the new commit is compared as stored and not
        // as held in memory.
        EXPECT_EQ(contentOf(*KaHvRevisionControl::checkout(storage.get(), nullptr, L"main", L"main", false)),
                  contentOf(*db))
            << round;
    }
}

} // namespace
