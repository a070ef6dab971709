#include "HistoryFixture.h"
#include "tests/support/Errors.h"

namespace {

using namespace test;

// A repository file whose "main" holds five lines, and a second drawing whose commits advance "feature".
struct FileBranches {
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
    KaDbObjectId featureLine(std::size_t i) { return feature->getKaDbObjectId(lines[i].handle(), false); }
    static void commit(KaDbDatabase* db, const KaString& branch = L"")
    {
        KaHvRevisionControl::commit(db, note(L"next"), branch, nullptr, nullptr);
    }
    // The lines of "main" as a later session opening the file finds them.
    std::vector<double> savedStarts()
    {
        store.reopen();
        const auto fresh = KaHvRevisionControl::checkout(&store.storage(), nullptr, L"main", L"main", false);
        std::vector<double> starts;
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
    const KaDbObjectId theirs = addLine(*repo.feature, 100);
    FileBranches::commit(repo.feature.get());
    const KaDbObjectId ours = addLine(*repo.db, 200);
    FileBranches::commit(repo.db.get());
    ASSERT_EQ(ours.handle(), theirs.handle());
    moveLine(repo.lines[3], 33); // not committed

    KaArray<KaDbHandle> conflicts;
    ASSERT_TRUE(KaHvRevisionControl::merge(repo.db.get(), conflicts, kWorkingWins, L"feature", false));
    EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), theirs.handle()), conflicts.end());
    FileBranches::commit(repo.db.get(), L"feature");
    EXPECT_EQ(repo.savedStarts(), (std::vector<double>{0, 1, 2, 4, 33, 100, 200}));
    EXPECT_EQ(parentsOf(repo.store.storage(), labelOf(repo.store.storage(), L"main")).size(), 2u);
}

TEST(MergeOnFile, AFastForwardIsSaved)
{
    FileBranches repo;
    moveLine(repo.featureLine(2), 7);
    FileBranches::commit(repo.feature.get());
    KaArray<KaDbHandle> conflicts;
    EXPECT_FALSE(KaHvRevisionControl::merge(repo.db.get(), conflicts, kWorkingWins, L"feature", false));
    EXPECT_EQ(repo.savedStarts(), (std::vector<double>{0, 1, 3, 4, 7}));
}

TEST(MergeOnFile, ALabelMovedThroughTheStorageOrTheDrawingIsSaved)
{
    FileBranches repo;
    const KaHvDigest tip = labelOf(repo.store.storage(), L"main");
    KaHvRevisionControl::resetBranch(&repo.store.storage(), L"by storage", tip);
    KaHvRevisionControl::resetBranch(repo.db.get(), L"by drawing", tip);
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
    const KaHvDigest notACommit = revisionStateOf(repo.db.get())->handleMap.at(repo.lines[0].handle());
    for (const KaHvDigest& digest : {missing, notACommit}) {
        EXPECT_NE(resultOf([&] { KaHvRevisionControl::resetBranch(&repo.store.storage(), L"main", digest); }),
                  eOk);
        EXPECT_NE(resultOf([&] { KaHvRevisionControl::resetBranch(repo.feature.get(), L"main", digest); }),
                  eOk);
    }
    repo.store.reopen();
    EXPECT_EQ(labelOf(repo.store.storage(), L"main"), tip);
}

TEST(MergeOnFile, TheDrawingThatImportedTheFileMergesABranchItCommittedAfterASwitch)
{
    const BoundHistory history;
    const KaSmartPtr<KaDbDatabase> fresh = history.checkout(L"main", L"main");
    std::vector<double> starts;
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
    KaHvRevisionControl::resetBranch(db.get(), L"root", revisionStateOf(db.get())->revision);
    const KaDbObjectId ours = addLine(*db, 200);
    FileBranches::commit(db.get());
    KaSmartPtr<KaDbDatabase> feature = checkout(L"feature", L"root");
    const KaDbObjectId theirs = addLine(*feature, 100);
    FileBranches::commit(feature.get());
    ASSERT_EQ(ours.handle(), theirs.handle());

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

} // namespace
