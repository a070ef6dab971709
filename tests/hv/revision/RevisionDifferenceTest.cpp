/*
 * Compares revisions with one another and takes drawings through import, commit and checkout on
 * three kinds of storage: in memory, SQLite and the repository file. Import binds the drawing to
 * its storage, so the commits that follow name no storage and use what the drawing remembers.
 * Results are judged by handle, since handles stay the same between a drawing and its checked-out
 * copies, while object ids belong to one database.
 */
#include "RevisionFixture.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/support/Files.h"

namespace {

using namespace test;

// The module is loaded by the environment of the revision tests of this program.

using Change = KaHvChangeType;

TEST(RevisionDifference, ReportsAddedRemovedAndChangedHandlesInEitherDirection)
{
    KaStaticRxObject<MemoryStorage> storage;
    auto db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    lines.reserve(3);
    for (int i = 0; i < 3; ++i)
        lines.push_back(addLine(*db, i));
    KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
    const KaHvDigest older = labelOf(storage, L"main");

    // One line is moved, one erased, one left alone and one added, which gives a case for each
    // kind of change and one that must not be reported.
    moveLine(lines[0], 10);
    lines[1].openObject(KaDb::kForWrite)->erase();
    const KaDbObjectId added = addLine(*db, 5);
    KaHvRevisionControl::commit(db.get(), note(L"second"), L"main", nullptr, nullptr);
    const KaHvDigest newer = labelOf(storage, L"main");

    KaHvChanges forward;
    // The newer revision is passed first, and the changes read as steps from the second argument
    // to the first: a line erased in the newer one is kRemoved.
    KaHvRevisionControl::getRevisionDifference(&storage, newer, older, forward);
    EXPECT_EQ(forward.at(lines[0].handle()), Change::kChanged);
    EXPECT_EQ(forward.at(lines[1].handle()), Change::kRemoved);
    EXPECT_EQ(forward.at(added.handle()), Change::kAdded);
    EXPECT_FALSE(forward.contains(lines[2].handle()));

    // The other way round, and into a map that holds an entry of its own.
    KaHvChanges backward{{lines[2].handle(), Change::kChanged}};
    KaHvRevisionControl::getRevisionDifference(&storage, older, newer, backward);
    EXPECT_EQ(backward.at(lines[1].handle()), Change::kAdded);
    EXPECT_EQ(backward.at(added.handle()), Change::kRemoved);
    EXPECT_EQ(backward.at(lines[0].handle()), Change::kChanged);
    EXPECT_EQ(backward.at(lines[2].handle()), Change::kChanged) << "an entry of the caller stays";
    // Compared with the size of forward and not with 3, because other objects, such as the owner
    // of the lines, may differ too. The extra one is the caller's own entry.
    EXPECT_EQ(backward.size(), forward.size() + 1);

    KaHvChanges same;
    KaHvRevisionControl::getRevisionDifference(&storage, newer, newer, same);
    EXPECT_TRUE(same.empty());
    // A default digest names no revision, and a null storage is refused in the same way.
    EXPECT_THROW(KaHvRevisionControl::getRevisionDifference(&storage, KaHvDigest{}, newer, same), KaError);
    EXPECT_THROW(KaHvRevisionControl::getRevisionDifference(nullptr, newer, older, same), KaError);
}

TEST(SqliteRevisions, ImportEditCommitAndCheckOutAgain)
{
    // Declared first and so destroyed last, after the smart pointers of this scope have let go of
    // the storage in it.
    TemporaryFolder folder;
    auto storage = kaCreate<KaHvSqliteStorage>();
    storage->open(folder.file("drawing.sqlite"));
    auto db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    lines.reserve(20);
    for (int i = 0; i < 20; ++i)
        lines.push_back(addLine(*db, i));
    KaHvRevisionControl::import(storage.get(), db.get(), L"main", note(L"first"));
    moveLine(lines[3], 30);
    lines[4].openObject(KaDb::kForWrite)->erase();
    addLine(*db, 40);
    KaHvRevisionControl::commit(db.get(), note(L"second"), L"main", nullptr, nullptr);

    // A second storage on the same path, while the first is still open, must see what the commit
    // wrote.
    auto reopened = kaCreate<KaHvSqliteStorage>();
    reopened->open(storage->path());
    for (bool partial : {false, true}) {
        KaSmartPtr<KaDbDatabase> copy =
            KaHvRevisionControl::checkout(reopened.get(), nullptr, L"main", L"main", partial);
        EXPECT_EQ(contentOf(*copy), contentOf(*db)) << (partial ? "partial" : "full");
    }
}

TEST(RepositoryFileRevisions, ImportCommitReopenAndCheckOutThroughTheFile)
{
    TemporaryFolder folder;
    // Gives a new handle on each call, so the import and every checkout start from the file and
    // not from a shared stream.
    auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(folder.file("drawing.hv"), kFileReadWrite, kShareDenyNo,
                                                creation);
    };
    auto db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    lines.reserve(20);
    for (int i = 0; i < 20; ++i)
        lines.push_back(addLine(*db, i));
    KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"first"));
    // Kept for the comparison at the end, since the label main moves on with each commit.
    const KaHvDigest first = revisionStateOf(db.get())->revision;
    moveLine(lines[3], 30);
    lines[4].openObject(KaDb::kForWrite)->erase();
    KaHvRevisionControl::commit(db.get(), note(L"second"), L"main", nullptr, nullptr);

    for (bool partial : {false, true}) {
        KaSmartPtr<KaDbDatabase> copy =
            KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main", partial);
        EXPECT_EQ(contentOf(*copy), contentOf(*db)) << (partial ? "partial" : "full");
    }
    // A commit of a drawing checked out of the file appends to it.
    KaSmartPtr<KaDbDatabase> copy =
        KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main", false);
    // The id of the original drawing is of no use in the copy, so the line is looked up there by
    // its handle.
    moveLine(copy->getKaDbObjectId(lines[5].handle(), false), 50);
    KaHvRevisionControl::commit(copy.get(), note(L"third"), L"main", nullptr, nullptr);
    EXPECT_EQ(contentOf(*KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main",
                                                       false)),
              contentOf(*copy));

    auto reopened = KaHvRepositoryFile::open(open(kOpenExisting));
    KaHvChanges changes;
    KaHvRevisionControl::getRevisionDifference(reopened.get(), labelOf(*reopened, L"main"), first, changes);
    EXPECT_EQ(changes.at(lines[3].handle()), KaHvChangeType::kChanged);
    EXPECT_EQ(changes.at(lines[4].handle()), KaHvChangeType::kRemoved);
    EXPECT_EQ(changes.at(lines[5].handle()), KaHvChangeType::kChanged);
}

} // namespace
