/*
 * Each test here runs a merge, a label move or a commit and then, for the most part, checks what
 * the repository file holds rather than what the working drawing shows. With FileBranches, two
 * drawings share one storage object over the file; elsewhere the drawings read and write the file
 * themselves, so each must open it after the previous one saved. The usual path diverges "main"
 * and "feature" by commits, merges "feature" into the drawing, commits with "feature" named as the
 * other parent, and reads the result through a new storage object or checkout.
 */
#include "HistoryFixture.h"
#include "tests/support/Errors.h"

namespace {

using namespace test;

// A repository file whose "main" holds five lines, and a second drawing whose commits advance "feature".
struct FileBranches {
    // Declared first because members are destroyed in reverse order: the storage outlives both
    // drawings that commit into it.
    Store store{StorageKind::kFile};
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> feature;
    std::vector<KaDbObjectId> lines;

    FileBranches()
    {
        for (int i = 0; i < 5; ++i)
            lines.push_back(addLine(*db, i));
        KaHvRevisionControl::import(&store.storage(), db.get(), L"main", note(L"first"));
        feature = KaHvRevisionControl::checkout(&store.storage(), nullptr, L"feature", L"main", false);
    }
    // An object id belongs to one drawing, so the line is looked up in `feature` through the
    // handle that both drawings share.
    KaDbObjectId featureLine(std::size_t i) { return feature->getKaDbObjectId(lines[i].handle(), false); }
    static void commit(KaDbDatabase* db, const KaString& branch = L"")
    {
        KaHvRevisionControl::commit(db, note(L"next"), branch, nullptr, nullptr);
    }
    // The lines of "main" as a later session opening the file finds them.
    std::vector<double> savedStarts()
    {
        // Reopening swaps in a storage object built from the path, so the lines come from the
        // saved file and not from anything the earlier object kept in memory. Later calls of
        // store.storage() get the new object too.
        store.reopen();
        const auto fresh = KaHvRevisionControl::checkout(&store.storage(), nullptr, L"main", L"main", false);
        std::vector<double> starts;
        // The listing can include erased lines with no object behind them; held() drops those
        // before the id is opened.
        for (const KaDbObjectId& id : modelSpace(*fresh)->entityIds(true))
            if (id.stub()->held())
                starts.push_back(kaCast<KaDbLine>(id.safeOpenObject())->startPoint.x);
        std::sort(starts.begin(), starts.end());
        return starts;
    }
};

TEST(MergeOnFile, BothSidesAddingOneHandleAndAnUncommittedEditReachTheFile)
{
    FileBranches repo;
    // Both drawings stand on the same first commit, so each gives its first new line the same
    // handle although the lines differ. The assertion below guards that setup.
    const KaDbObjectId theirs = addLine(*repo.feature, 100);
    FileBranches::commit(repo.feature.get());
    const KaDbObjectId ours = addLine(*repo.db, 200);
    FileBranches::commit(repo.db.get());
    ASSERT_EQ(ours.handle(), theirs.handle());
    moveLine(repo.lines[3], 33); // not committed

    KaArray<KaDbHandle> conflicts;
    ASSERT_TRUE(KaHvRevisionControl::merge(repo.db.get(), conflicts, kWorkingWins, L"feature", false));
    EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), theirs.handle()), conflicts.end());
    // Naming "feature" makes its tip the second parent, which the parent count below relies on.
    FileBranches::commit(repo.db.get(), L"feature");
    // The uncommitted move turns 3 into 33, and the lines at 100 and 200 both survive although
    // they were added under one handle.
    EXPECT_EQ(repo.savedStarts(), (std::vector<double>{0, 1, 2, 4, 33, 100, 200}));
    EXPECT_EQ(parentsOf(repo.store.storage(), labelOf(repo.store.storage(), L"main")).size(), 2u);
}

TEST(MergeOnFile, AFastForwardIsSaved)
{
    FileBranches repo;
    moveLine(repo.featureLine(2), 7);
    FileBranches::commit(repo.feature.get());
    KaArray<KaDbHandle> conflicts;
    // "main" has no commit of its own since the branch point, so merge returns false and only
    // advances the label. No commit follows, so the merge itself has to save for 7 to replace 2 in
    // the reopened file.
    EXPECT_FALSE(KaHvRevisionControl::merge(repo.db.get(), conflicts, kWorkingWins, L"feature", false));
    EXPECT_EQ(repo.savedStarts(), (std::vector<double>{0, 1, 3, 4, 7}));
}

TEST(MergeOnFile, ALabelMovedThroughTheStorageOrTheDrawingIsSaved)
{
    FileBranches repo;
    const KaHvDigest tip = labelOf(repo.store.storage(), L"main");
    KaHvRevisionControl::resetBranch(&repo.store.storage(), L"by storage", tip);
    KaHvRevisionControl::resetBranch(repo.db.get(), L"by drawing", tip);
    // One label was moved through the storage and one through the drawing, with no commit after
    // either. Reading both from a new storage object shows that each move was saved by itself.
    repo.store.reopen();
    EXPECT_EQ(labelOf(repo.store.storage(), L"by storage"), tip);
    EXPECT_EQ(labelOf(repo.store.storage(), L"by drawing"), tip);
}

TEST(MergeOnFile, ALabelMovesOnlyOntoACommitTheRepositoryHolds)
{
    FileBranches repo;
    const KaHvDigest tip = labelOf(repo.store.storage(), L"main");
    const std::uint8_t bytes[] = {1, 2, 3};
    const KaHvDigest missing = computeDigest(bytes);
    // This digest names the stored data of a line, so the repository does hold it. A check for
    // mere presence would let the label move onto something that is no commit.
    const KaHvDigest notACommit = revisionStateOf(repo.db.get())->handleMap.at(repo.lines[0].handle());
    for (const KaHvDigest& digest : {missing, notACommit}) {
        EXPECT_NE(resultOf([&] { KaHvRevisionControl::resetBranch(&repo.store.storage(), L"main", digest); }),
                  eOk);
        EXPECT_NE(resultOf([&] { KaHvRevisionControl::resetBranch(repo.feature.get(), L"main", digest); }),
                  eOk);
    }
    // The refused moves must leave no trace in the file either, so the label is read again after
    // reopening.
    repo.store.reopen();
    EXPECT_EQ(labelOf(repo.store.storage(), L"main"), tip);
}

TEST(MergeOnFile, TheDrawingThatImportedTheFileMergesABranchItCommittedAfterASwitch)
{
    const BoundHistory history;
    const KaSmartPtr<KaDbDatabase> fresh = history.checkout(L"main", L"main");
    std::vector<double> starts;
    // No held() test is needed here, since this history erases no line.
    for (const KaDbObjectId& id : modelSpace(*fresh)->entityIds(true))
        starts.push_back(kaCast<KaDbLine>(id.safeOpenObject())->startPoint.x);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<double>{0, 4, 21, 22, 23, 30}));
    EXPECT_EQ(contentOf(*fresh), contentOf(*history.db));
}

// Each drawing reads and writes the file through its own loader and writers, and may save only when no
// other drawing saved since it opened the file; so each side commits before the next drawing opens it.
TEST(MergeOnFile, ADrawingBoundToTheFileMergesBothSidesAddingOneHandleAndAnUncommittedEdit)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.hv");
    const auto checkout = [&](const KaString& branch, const KaString& label) {
        return KaHvRevisionControl::checkout(
            karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kOpenExisting).get(),
            nullptr, branch, label, false);
    };
    auto db = kaCreate<KaDbDatabase>();
    std::vector<KaDbHandle> lines;
    lines.reserve(5);
    for (int i = 0; i < 5; ++i)
        lines.push_back(addLine(*db, i).handle());
    KaHvRevisionControl::import(
        karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kCreateAlways).get(), db.get(),
        L"main", note(L"first"));
    // This label keeps the first commit reachable by name once "main" moves on, so that "feature"
    // can branch off before the line at 200 exists.
    KaHvRevisionControl::resetBranch(db.get(), L"root", revisionStateOf(db.get())->revision);
    const KaDbObjectId ours = addLine(*db, 200);
    FileBranches::commit(db.get());
    KaSmartPtr<KaDbDatabase> feature = checkout(L"feature", L"root");
    const KaDbObjectId theirs = addLine(*feature, 100);
    FileBranches::commit(feature.get());
    ASSERT_EQ(ours.handle(), theirs.handle());

    // A new checkout takes over "main" because `db` opened the file before "feature" was saved and
    // could no longer save its own commit.
    KaSmartPtr<KaDbDatabase> main = checkout(L"main", L"main");
    moveLine(main->getKaDbObjectId(lines[3], false), 33); // not committed
    KaArray<KaDbHandle> conflicts;
    ASSERT_TRUE(KaHvRevisionControl::merge(main.get(), conflicts, kWorkingWins, L"feature", false));
    EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), theirs.handle()), conflicts.end());
    FileBranches::commit(main.get(), L"feature");

    const KaSmartPtr<KaDbDatabase> fresh = checkout(L"main", L"main");
    std::vector<double> starts;
    for (const KaDbObjectId& id : modelSpace(*fresh)->entityIds(true))
        starts.push_back(kaCast<KaDbLine>(id.safeOpenObject())->startPoint.x);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<double>{0, 1, 2, 4, 33, 100, 200}));
    KaHvDigest tip;
    KaHvCommitInfo info;
    KaHvRevisionControl::getBranchTip(fresh.get(), L"main", tip, &info);
    EXPECT_EQ(info.parents.size(), 2u);
    EXPECT_EQ(contentOf(*fresh), contentOf(*main));
}

// A merge that applies changes writes nothing, so a file that another writer saved meanwhile (or a
// failing disk) cannot report it failed while the drawing holds it; the commit after it is refused.
void mergeAfterAnotherWriterSaved(KaDbDatabase* db, const KaString& path, KaDbHandle moved)
{
    // The second writer saves an unrelated label, which is enough to make the file newer than the
    // one `db` knows, while "main" and "feature" stay where they are.
    const auto other = KaHvRepositoryFile::open(
        karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kOpenExisting));
    KaHvRevisionControl::resetBranch(other.get(), L"elsewhere", labelOf(*other, L"main"));
    KaArray<KaDbHandle> conflicts;
    bool applied = false;
    EXPECT_EQ(resultOf([&] {
                  applied = KaHvRevisionControl::merge(db, conflicts, kWorkingWins, L"feature", true);
              }),
              eOk);
    EXPECT_TRUE(applied);
    EXPECT_EQ(kaCast<KaDbLine>(db->getKaDbObjectId(moved, false).safeOpenObject())->startPoint.x, 7);
    // The merge stayed in the drawing, so the outdated view of the file comes to light only here,
    // as a write error.
    EXPECT_EQ(resultOf([&] { FileBranches::commit(db, L"feature"); }), eFileWriteError);
}

TEST(MergeOnFile, AMergeThatAppliesChangesNeedsNoSave)
{
    FileBranches repo;
    moveLine(repo.featureLine(2), 7);
    FileBranches::commit(repo.feature.get());
    // Without a commit of its own "main" would only be fast-forwarded, and merge would return
    // false instead of applying changes.
    moveLine(repo.lines[0], 9);
    FileBranches::commit(repo.db.get());
    mergeAfterAnotherWriterSaved(repo.db.get(), repo.store.path(), repo.lines[2].handle());

    // The same for a drawing bound to its file.
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.hv");
    const auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    };
    auto db = kaCreate<KaDbDatabase>();
    const KaDbHandle first = addLine(*db, 0).handle(), second = addLine(*db, 1).handle();
    KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"first"));
    // "feature" is placed on the first commit before "main" advances, so the two branches diverge
    // from there.
    KaHvRevisionControl::resetBranch(db.get(), L"feature", revisionStateOf(db.get())->revision);
    moveLine(db->getKaDbObjectId(first, false), 9);
    FileBranches::commit(db.get());
    const auto feature =
        KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"feature", L"feature", false);
    moveLine(feature->getKaDbObjectId(second, false), 7);
    FileBranches::commit(feature.get());
    // Opened after "feature" saved, so the only save this drawing has missed is the one made
    // inside the helper.
    const auto main =
        KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main", false);
    mergeAfterAnotherWriterSaved(main.get(), path, second);
}

} // namespace
