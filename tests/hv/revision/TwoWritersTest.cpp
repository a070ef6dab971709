#include "HistoryFixture.h"
#include "host/drawing/KaDbEntity.h"
#include "tests/support/Errors.h"

#include <cstdio>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace test;

constexpr int kWriters = 2;
constexpr int kMaxTries = 100000;

KaStreamBufPtr openFile(const KaString& path, KaFileCreation creation = kOpenExisting)
{
    return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
}

double positionOf(int writer, int commit)
{
    return 1000.0 * (writer + 1) + commit;
}

// One writer's loop, in a process of its own: moves its line and commits, taking the file's tip again
// whenever its commit is refused, and writes the digest of every commit reported successful to
// `results`. Answers the process's exit status.
int write(const KaString& path, const std::vector<KaDbHandle>& lines, int writer, int commits,
          const std::string& results)
{
    std::ofstream out(results, std::ios::binary);
    KaSmartPtr<KaDbDatabase> db;
    for (int done = 0, tries = 0; done < commits; ++tries) {
        if (tries == kMaxTries)
            return 2;
        if (!db)
            db = KaHvRevisionControl::checkout(openFile(path).get(), nullptr, L"main", L"main", false);
        moveLine(db->getKaDbObjectId(lines[writer], false), positionOf(writer, done));
        if (resultOf([&] { KaHvRevisionControl::commit(db.get(), note(L"next"), L"", nullptr, nullptr); }) !=
            eOk) {
            db = nullptr; // refused: another writer saved the file since this one took it
            continue;
        }
        const KaHvDigest revision = revisionStateOf(db.get())->revision;
        out.write(reinterpret_cast<const char*>(revision.bytes.data()), revision.bytes.size());
        ++done;
    }
    out.flush();
    return out ? 0 : 1;
}

double lineAt(KaDbDatabase& db, KaDbHandle handle)
{
    return kaCast<KaDbLine>(db.getKaDbObjectId(handle, false).safeOpenObject())->startPoint.x;
}

// Writers in processes of their own commit to one repository file at once; every commit reported
// successful is on the branch they commit to, as it was committed.
void commitAtOnce(int commits)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.hv");
    std::vector<KaDbHandle> lines;
    {
        auto db = kaCreate<KaDbDatabase>();
        for (int i = 0; i < kWriters; ++i)
            lines.push_back(addLine(*db, i).handle());
        KaHvRevisionControl::import(openFile(path, kCreateAlways).get(), db.get(), L"main", note(L"first"));
    }
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Nothing may leave the child but its status: the test's own cleanup is the parent's.
            int status = 3;
            try {
                status = write(path, lines, writer, commits, folder.file(std::to_string(writer)).toUtf8());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\n", error.what());
            }
            _exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    KaSmartPtr<KaDbDatabase> db =
        KaHvRevisionControl::checkout(openFile(path).get(), nullptr, L"main", L"main", false);
    const std::set<KaHvDigest> history = historyOf(
        *KaHvRevisionControl::getDatabaseStorage(db.get(), nullptr), revisionStateOf(db.get())->revision);
    EXPECT_EQ(history.size(), std::size_t(1 + kWriters * commits));
    for (int writer = 0; writer < kWriters; ++writer) {
        const std::string reported = readFile(folder.path() / std::to_string(writer));
        ASSERT_EQ(reported.size(), commits * sizeof(KaHvDigest::bytes));
        for (int commit = 0; commit < commits; ++commit) {
            KaHvDigest revision;
            std::copy_n(reported.data() + commit * revision.bytes.size(), revision.bytes.size(),
                        revision.bytes.data());
            EXPECT_TRUE(history.contains(revision)) << writer << " " << commit;
            KaHvRevisionControl::switchBranch(db.get(), L"main", L"main", &revision, true);
            EXPECT_EQ(lineAt(*db, lines[writer]), positionOf(writer, commit)) << writer << " " << commit;
        }
    }
}

TEST(TwoWriters, EveryCommitReportedSuccessfulIsInTheFile)
{
    commitAtOnce(25);
}

TEST(TwoWriters, DISABLED_TwoHundredCommitsEach)
{
    commitAtOnce(200);
}

} // namespace
