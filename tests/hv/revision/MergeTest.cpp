/*
 * These tests merge "feature" into a drawing on "main" and check the merged lines, the reported
 * conflicts, the labels and the errors. TwoBranches sets up the common start: both drawings stand
 * on one commit, each side edits and commits, merge changes the working drawing, and a commit
 * naming "feature" records the result with two parents. Several tests repeat this on each storage
 * kind, and compare the drawing after the merge with a fresh checkout after the commit. The memory
 * storage also counts its locks, which must be back at zero after success and failure alike.
 */
#include "HistoryFixture.h"
#include "hv/revision/MergeBase.h"
#include "tests/support/Errors.h"
#include "tests/support/Files.h"

namespace {

using namespace test;

// A repository whose "main" holds five lines, and a second drawing checked out of it whose commits
// advance "feature".
struct TwoBranches {
    // The order of these members matters: `storage` is bound from `store`, so `store` must be
    // built first, and it is also destroyed after the drawings that use it.
    Store store;
    // The reference names the object the store had at construction. Calling store.reopen() on a
    // repository file would replace that object and leave this reference behind.
    KaHvStorage& storage;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> feature;
    std::vector<KaDbObjectId> lines;

    explicit TwoBranches(StorageKind kind = StorageKind::kMemory) : store(kind), storage(store.storage())
    {
        for (int i = 0; i < 5; ++i)
            lines.push_back(addLine(*db, i));
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
        feature = KaHvRevisionControl::checkout(&storage, nullptr, L"feature", L"main", false);
    }

    KaDbObjectId featureLine(std::size_t i) { return feature->getKaDbObjectId(lines[i].handle(), false); }
    static void commit(KaDbDatabase* db, const KaString& branch = L"")
    {
        KaHvRevisionControl::commit(db, note(L"next"), branch, nullptr, nullptr);
    }
    bool merge(KaArray<KaDbHandle>& conflicts, KaHvMergePolicy policy = kWorkingWins)
    {
        return KaHvRevisionControl::merge(db.get(), conflicts, policy, L"feature", false);
    }
};

// Gives the start x of the lines in model space, sorted so that expected lists don't depend on the
// order in which a merge puts entities into the block.
std::vector<double> lineStarts(KaDbDatabase& db)
{
    std::vector<double> starts;
    for (const KaDbObjectId& id : modelSpace(db)->entityIds(true)) {
        if (!id.stub()->held())
            continue; // an erased line stays listed in its block, without an object
        starts.push_back(kaCast<KaDbLine>(id.safeOpenObject())->startPoint.x);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

TEST(Merge, BothSidesAddingOneHandleKeepBothLinesAndTwoParents)
{
    for (StorageKind kind : kStorageKinds) {
        SCOPED_TRACE(nameOf(kind));
        TwoBranches repo(kind);
        // Each side adds its first line after the shared commit, so both lines get the same
        // handle. Merge has to keep both, and still report the handle as a conflict.
        const KaDbObjectId theirs = addLine(*repo.feature, 100);
        TwoBranches::commit(repo.feature.get());
        const KaDbObjectId ours = addLine(*repo.db, 200);
        TwoBranches::commit(repo.db.get());
        ASSERT_EQ(ours.handle(), theirs.handle());

        KaArray<KaDbHandle> conflicts;
        ASSERT_TRUE(repo.merge(conflicts));
        EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), theirs.handle()), conflicts.end());
        EXPECT_TRUE(std::is_sorted(conflicts.begin(), conflicts.end()));
        TwoBranches::commit(repo.db.get(), L"feature");

        const KaHvDigest tip = labelOf(repo.storage, L"main");
        KaHvCommit commit;
        commit.read(*repo.storage.read(tip, nullptr));
        EXPECT_EQ(commit.info.parents.size(), 2u);
        const auto fresh = KaHvRevisionControl::checkout(&repo.storage, nullptr, L"main", L"main", false);
        EXPECT_EQ(lineStarts(*fresh), (std::vector<double>{0, 1, 2, 3, 4, 100, 200}));
        // Only the memory storage exposes a lock count, so the cast is valid for this kind alone.
        if (kind == StorageKind::kMemory) {
            EXPECT_EQ(static_cast<MemoryStorage&>(repo.storage).lockDepth(), 0);
        }
    }
}

TEST(Merge, UncommittedEditsAndMergedObjectsReachTheNextCommit)
{
    TwoBranches repo;
    moveLine(repo.featureLine(1), 11);
    addLine(*repo.feature, 100); // the model space changes on both sides
    TwoBranches::commit(repo.feature.get());
    addLine(*repo.db, 200);
    TwoBranches::commit(repo.db.get());
    moveLine(repo.lines[3], 33); // not committed

    KaArray<KaDbHandle> conflicts;
    ASSERT_TRUE(repo.merge(conflicts));
    EXPECT_EQ(lineStarts(*repo.db), (std::vector<double>{0, 2, 4, 11, 33, 100, 200}));
    TwoBranches::commit(repo.db.get(), L"feature");
    const auto fresh = KaHvRevisionControl::checkout(&repo.storage, nullptr, L"main", L"main", false);
    EXPECT_EQ(lineStarts(*fresh), (std::vector<double>{0, 2, 4, 11, 33, 100, 200}));
}

TEST(Merge, ConflictsFollowThePolicy)
{
    struct Case {
        KaHvMergePolicy policy;
        bool erasedHere; // else erased on the target; the other side moves the line
        std::vector<double> expected;
    };
    const Case cases[] = {
        {kTargetWins, false, {0, 2, 3, 4}},
        {kWorkingWins, false, {0, 2, 3, 4, 10}},
        {kTargetWins, true, {0, 2, 3, 4, 10}},
        {kWorkingWins, true, {0, 2, 3, 4}},
    };
    for (StorageKind kind : kStorageKinds)
        for (const Case& c : cases) {
            // Subtracting the array's start from the element's address gives the case index for
            // the trace.
            SCOPED_TRACE(std::string(nameOf(kind)) + " case " + std::to_string(&c - cases));
            TwoBranches repo(kind);
            KaDbObjectId erased = c.erasedHere ? repo.lines[1] : repo.featureLine(1);
            KaDbObjectId moved = c.erasedHere ? repo.featureLine(1) : repo.lines[1];
            erased.openObject(KaDb::kForWrite)->erase();
            moveLine(moved, 10);
            TwoBranches::commit(repo.feature.get());
            TwoBranches::commit(repo.db.get());

            KaArray<KaDbHandle> conflicts;
            ASSERT_TRUE(repo.merge(conflicts, c.policy));
            EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), repo.lines[1].handle()), conflicts.end());
            EXPECT_EQ(lineStarts(*repo.db), c.expected) << c.policy << c.erasedHere;
            TwoBranches::commit(repo.db.get(), L"feature");
            // A new checkout shows that the outcome chosen by the policy was committed, an erasure
            // included, and not merely shown in the merged drawing.
            const auto fresh = KaHvRevisionControl::checkout(&repo.storage, nullptr, L"main", L"main", false);
            EXPECT_EQ(lineStarts(*fresh), c.expected) << c.policy << c.erasedHere;
        }
}

TEST(Merge, ClassesOfBothSidesReachTheNextCommit)
{
    for (StorageKind kind : kStorageKinds) {
        SCOPED_TRACE(nameOf(kind));
        TwoBranches repo(kind);
        // Registers a class by name alone in the given drawing. Each side enters a different one,
        // so the merged class map has to be the union of both.
        const auto enter = [](KaDbDatabase& db, const wchar_t* name) {
            KaDbClassMapEntry entry;
            entry.className = name;
            db.classMap().add(entry);
        };
        enter(*repo.feature, L"THEIRCLASS");
        moveLine(repo.featureLine(2), 12);
        TwoBranches::commit(repo.feature.get());
        enter(*repo.db, L"OURCLASS");
        moveLine(repo.lines[3], 13);
        TwoBranches::commit(repo.db.get());

        KaArray<KaDbHandle> conflicts;
        ASSERT_TRUE(repo.merge(conflicts));
        TwoBranches::commit(repo.db.get(), L"feature");
        const auto fresh = KaHvRevisionControl::checkout(&repo.storage, nullptr, L"main", L"main", false);
        EXPECT_TRUE(fresh->classMap().find(L"OURCLASS"));
        EXPECT_TRUE(fresh->classMap().find(L"THEIRCLASS"));
        EXPECT_EQ(lineStarts(*fresh), (std::vector<double>{0, 1, 4, 12, 13}));
    }
}

// A line that both sides edited is merged from the target's stream converted from its commit's
// schemes, and the target's values win; when those schemes are damaged, the merge fails rather than
// merge the stream unconverted.
TEST(Merge, TheTargetsStoredSchemesConvertItsStreamsOrFailTheMerge)
{
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        TwoBranches repo;
        auto line = kaCast<KaDbLine>(repo.featureLine(1).openObject(KaDb::kForWrite));
        line->assertWriteEnabled();
        // Only the end point changes on this side, so the start x remains 1. The working side
        // below changes the start x to 12, which makes both sides editors of the same line.
        line->endPoint.y = 5;
        TwoBranches::commit(repo.feature.get());
        moveLine(repo.lines[1], 12);
        TwoBranches::commit(repo.db.get());
        const KaHvDigest tip = labelOf(repo.storage, L"feature");
        // Another schemes list is stored and the tip is committed again under its digest. Moving
        // "feature" onto that commit makes the merge depend on this list for the target's streams.
        const KaHvDigest list =
            storeBytes(repo.storage, schemesListOf(schemesWithAnExtra(repo.storage, tip)));
        repo.storage.setLabel(L"feature", recommitUnder(repo.storage, tip, list));
        // The damage is done after both sides are committed and the label is set, so the setup
        // runs on an intact list and the merge meets the broken one.
        if (damaged)
            static_cast<MemoryStorage&>(repo.storage).damage(list, 7);

        KaArray<KaDbHandle> conflicts;
        EXPECT_EQ(resultOf([&] { repo.merge(conflicts, kTargetWins); }), damaged ? eInvalidInput : eOk);
        // Checked for both outcomes: a merge that fails halfway must release its locks too.
        EXPECT_EQ(static_cast<MemoryStorage&>(repo.storage).lockDepth(), 0);
        if (!damaged) {
            const auto merged = kaCast<KaDbLine>(repo.lines[1].safeOpenObject());
            // The target wins the whole line: its unmoved start x of 1 replaces the working side's
            // 12, and its end y of 5 arrives.
            EXPECT_EQ(merged->startPoint.x, 1);
            EXPECT_EQ(merged->endPoint.y, 5);
        }
    }
}

TEST(Merge, ContainedSidesMoveOnlyLabels)
{
    TwoBranches repo;
    const KaHvDigest start = labelOf(repo.storage, L"main");
    moveLine(repo.featureLine(2), 7);
    TwoBranches::commit(repo.feature.get());
    const KaHvDigest ahead = labelOf(repo.storage, L"feature");
    KaArray<KaDbHandle> conflicts;
    // "main" is contained in "feature", so there is nothing to apply and merge returns false. With
    // the last argument true the label stays put; the second call passes false and "main" advances
    // to the tip of "feature".
    EXPECT_FALSE(KaHvRevisionControl::merge(repo.db.get(), conflicts, kWorkingWins, L"feature", true));
    EXPECT_EQ(labelOf(repo.storage, L"main"), start);
    EXPECT_FALSE(repo.merge(conflicts));
    EXPECT_EQ(labelOf(repo.storage, L"main"), ahead);
    EXPECT_EQ(lineStarts(*repo.db), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(conflicts.size(), 0u);

    EXPECT_EQ(messageOf([&] {
                  KaHvRevisionControl::merge(repo.db.get(), conflicts, kWorkingWins, L"none", false);
              }),
              "Invalid target branch");
    // A policy value outside the enumeration is refused as invalid input.
    EXPECT_EQ(resultOf([&] {
                  KaHvRevisionControl::merge(repo.db.get(), conflicts, KaHvMergePolicy(7), L"", false);
              }),
              eInvalidInput);
    // This drawing was neither imported into a repository nor checked out of one, so it has no
    // history to merge with.
    auto loose = kaCreate<KaDbDatabase>();
    EXPECT_EQ(
        messageOf([&] { KaHvRevisionControl::merge(loose.get(), conflicts, kWorkingWins, L"", false); }),
        "File was not read from HV");
}

TEST(Merge, AFastForwardThatTheStorageRefusesIsAnError)
{
    struct RefusingLabels : MemoryStorage {
        // Off during the setup, because the import and the commit on "feature" have to set labels
        // themselves.
        bool refuse = false;
        bool setLabel(const KaString& name, const KaHvDigest& digest) override
        {
            return !refuse && MemoryStorage::setLabel(name, digest);
        }
    };
    // Declared before the drawings so that it is destroyed after them.
    KaStaticRxObject<RefusingLabels> storage;
    auto db = kaCreate<KaDbDatabase>();
    addLine(*db, 0);
    KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
    const auto feature = KaHvRevisionControl::checkout(&storage, nullptr, L"feature", L"main", false);
    addLine(*feature, 1);
    TwoBranches::commit(feature.get());
    const KaHvDigest start = labelOf(storage, L"main");

    storage.refuse = true;
    KaArray<KaDbHandle> conflicts;
    // The storage reports the refusal only by returning false from setLabel. Merge has to turn
    // that into an error, or its own false would look like a completed fast-forward.
    EXPECT_EQ(
        resultOf([&] { KaHvRevisionControl::merge(db.get(), conflicts, kWorkingWins, L"feature", false); }),
        eFileWriteError);
    EXPECT_EQ(labelOf(storage, L"main"), start);
    EXPECT_EQ(storage.lockDepth(), 0);
}

TEST(Merge, BaseSearchGivesPathsAndSeesAncestry)
{
    TwoBranches repo;
    // `start` is the commit both branches grow from; one commit on each side makes it their
    // nearest common ancestor.
    const KaHvDigest start = labelOf(repo.storage, L"main");
    moveLine(repo.featureLine(0), 9);
    TwoBranches::commit(repo.feature.get());
    addLine(*repo.db, 8);
    TwoBranches::commit(repo.db.get());
    const KaHvDigest ours = labelOf(repo.storage, L"main"), theirs = labelOf(repo.storage, L"feature");
    KaHvDigest base;
    KaArray<KaHvDigest> first, second;
    ASSERT_TRUE(findMergeBase(&repo.storage, ours, theirs, base, &first, &second));
    EXPECT_EQ(base, start);
    // Each path runs from the base to its tip with both ends included, so one commit past the base
    // gives two entries.
    EXPECT_EQ(std::vector<KaHvDigest>(first.begin(), first.end()), (std::vector<KaHvDigest>{start, ours}));
    EXPECT_EQ(std::vector<KaHvDigest>(second.begin(), second.end()),
              (std::vector<KaHvDigest>{start, theirs}));
    EXPECT_TRUE(isAncestor(repo.storage, start, ours));
    // The two tips are siblings: they share a base, but neither stands on the other.
    EXPECT_FALSE(isAncestor(repo.storage, theirs, ours));
}

} // namespace
