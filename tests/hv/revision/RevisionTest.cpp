/*
 * Drives the revision control calls on drawings kept in a memory storage and checks three things
 * together: the content of the drawing, its revision state and the labels of the storage. Most
 * tests build a small imported drawing, edit it, run one operation and compare a fresh checkout
 * with the live drawing. The failure tests repeat an operation with the fault one step later each
 * time, until it gets through; after each failure the old state must still hold, and a plain retry
 * must work. The lock depth is checked along the way, since an error must not leave the storage
 * locked.
 */
#include "HistoryFixture.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/KaHvSqlAdapters.h"
#include "hv/revision/LocalChanges.h"
#include "tests/support/Errors.h"

namespace {

using namespace test;

// Registered while globals are initialised, so the module is loaded before the first test of the
// program runs. googletest takes ownership of the environment.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new LoadedModule);

struct Repository {
    // Declared before the drawing and so destroyed after it, because the drawing stays bound to
    // this storage once it is imported.
    KaStaticRxObject<MemoryStorage> storage;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;

    Repository()
    {
        for (int i = 0; i < 5; ++i)
            lines.push_back(addLine(*db, i));
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
    }

    KaSmartPtr<KaDbDatabase> checkout(const KaString& label, bool partial = false)
    {
        // The label serves both as what to check out and as the branch the copy works on.
        return KaHvRevisionControl::checkout(&storage, nullptr, label, label, partial);
    }

    void commit(const KaString& branch = L"")
    {
        // An empty branch commits to the one the drawing is on. Another name moves that branch as
        // well as the drawing's own.
        KaHvRevisionControl::commit(db.get(), note(L"next"), branch, nullptr, nullptr);
    }
};

TEST(Revision, CommitStoresEditsErasuresAndAdditions)
{
    Repository repo;
    moveLine(repo.lines[1], 10);
    repo.lines[2].openObject(KaDb::kForWrite)->erase();
    const KaDbObjectId added = addLine(*repo.db, 20);
    KaArray<KaDbObjectId> modified;
    getModifiededObjects(repo.db, modified);
    const auto listed = [&](const KaDbObjectId& id) {
        return std::find(modified.begin(), modified.end(), id) != modified.end();
    };
    // The list holds live objects that were changed or added. The erased line is not in it,
    // although the commit below has to record the erasure.
    EXPECT_TRUE(listed(repo.lines[1]) && listed(added));
    EXPECT_FALSE(listed(repo.lines[2]) || listed(repo.lines[3])); // erased, and unchanged
    // Blobs are keyed by content, so unchanged objects add nothing. The small growth checked below
    // shows that the commit did not store the whole drawing again.
    const std::size_t before = repo.storage.blobCount();
    repo.commit();
    // The two new objects and the owner that lists the new line, then the map, header and commit.
    EXPECT_LT(repo.storage.blobCount() - before, 10u);

    for (bool partial : {false, true}) {
        KaSmartPtr<KaDbDatabase> copy = repo.checkout(L"main", partial);
        const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(copy.get());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->revision, labelOf(repo.storage, L"main"));
        if (partial) {
            const KaDbObjectId line = copy->getKaDbObjectId(repo.lines[1].handle(), false);
            // A partial checkout only creates stubs; opening an object is what loads it and clears
            // the flag.
            EXPECT_TRUE(line.stub()->flags() & kStubNotLoaded);
            line.openObject();
            EXPECT_FALSE(line.stub()->flags() & kStubNotLoaded);
        }
        EXPECT_EQ(contentOf(*copy), contentOf(*repo.db));
        // Loading, whether at once or on demand, must not count as an edit, or a fresh copy would
        // start with local changes.
        EXPECT_TRUE(changedObjects(copy.get(), *state).empty());
        EXPECT_EQ(repo.storage.lockDepth(), 0);
    }
    EXPECT_TRUE(changedObjects(repo.db.get(), *revisionStateOf(repo.db.get())).empty());
}

TEST(Revision, ParentsFollowTheBranchesNamed)
{
    Repository repo;
    const KaHvDigest first = labelOf(repo.storage, L"main");
    repo.commit(L"feature");
    // main is read here although the commit named feature: both labels now point to the same
    // commit.
    const KaHvDigest second = labelOf(repo.storage, L"main");
    EXPECT_EQ(labelOf(repo.storage, L"feature"), second);

    KaHvCommit commit;
    commit.read(*repo.storage.read(second, nullptr));
    EXPECT_EQ(std::vector<KaHvDigest>(commit.info.parents.begin(), commit.info.parents.end()),
              std::vector<KaHvDigest>{first});

    // A second import into an existing branch stores only what differs, and has the tip as parent.
    auto other = kaCreate<KaDbDatabase>();
    // The imported drawing is new and knows of no revision, so the parent can only come from the
    // label already in the storage.
    const std::size_t before = repo.storage.blobCount();
    KaHvRevisionControl::import(&repo.storage, other.get(), L"main", note(L"again"));
    commit.read(*repo.storage.read(labelOf(repo.storage, L"main"), nullptr));
    ASSERT_EQ(commit.info.parents.size(), 1u);
    EXPECT_EQ(commit.info.parents[0], second);
    EXPECT_GT(repo.storage.blobCount(), before);
}

TEST(Revision, RefusedSwitchLeavesTheNextCommitOnTheOldBranch)
{
    Repository repo;
    repo.commit(L"feature");
    moveLine(repo.lines[0], 7);
    // Committed without a name, this goes to main. Naming feature above did not move the drawing
    // over to it.
    repo.commit();
    const KaHvDigest feature = labelOf(repo.storage, L"feature");

    moveLine(repo.lines[0], 8);
    EXPECT_EQ(test::messageOf(
                  [&] { KaHvRevisionControl::switchBranch(repo.db.get(), L"feature", L"", nullptr, false); }),
              "Database has local changes");
    // If the refused switch had already changed the branch in the revision state, this commit
    // would move feature instead of main.
    repo.commit();
    EXPECT_EQ(labelOf(repo.storage, L"feature"), feature);
    EXPECT_EQ(labelOf(repo.storage, L"main"), revisionStateOf(repo.db.get())->revision);
    EXPECT_EQ(repo.storage.lockDepth(), 0);
}

TEST(Revision, SwitchRewritesWhatDiffersAndBringsBackErasedObjects)
{
    Repository repo;
    repo.commit(L"feature");
    moveLine(repo.lines[0], 7);
    repo.lines[3].openObject(KaDb::kForWrite)->erase();
    addLine(*repo.db, 30);
    repo.commit();
    const auto mainContent = contentOf(*repo.db);

    // A forced switch overwrites only what the two revisions hold differently: the line erased here,
    // which both hold alike, stays erased and is still a local change.
    repo.lines[4].openObject(KaDb::kForWrite)->erase();
    KaHvRevisionControl::switchBranch(repo.db.get(), L"feature", L"", nullptr, true);
    // The expected drawing is built apart from the one under test: a fresh checkout of feature
    // with the same local erasure made by hand.
    auto expected = repo.checkout(L"feature");
    expected->getKaDbObjectId(repo.lines[4].handle(), false).openObject(KaDb::kForWrite)->erase();
    EXPECT_EQ(contentOf(*repo.db), contentOf(*expected));
    EXPECT_EQ(KaHvRevisionControl::getLocalChanges(repo.db.get()).size(), 1u);
    EXPECT_EQ(revisionStateOf(repo.db.get())->branch, KaString(L"feature"));
    // Committed there, the erasure lets the switch back run unforced.
    repo.commit(L"feature");

    KaHvRevisionControl::switchBranch(repo.db.get(), L"main", L"", nullptr, false);
    EXPECT_EQ(contentOf(*repo.db), mainContent);
    // The failed switch must leave the label in the revision state at main, which the last line
    // checks.
    EXPECT_EQ(test::messageOf(
                  [&] { KaHvRevisionControl::switchBranch(repo.db.get(), L"none", L"", nullptr, false); }),
              "Missing branch: none");
    EXPECT_EQ(revisionStateOf(repo.db.get())->label, KaString(L"main"));
}

TEST(Revision, ASwitchToDamagedDataChangesNothing)
{
    Repository repo;
    const auto before = contentOf(*repo.db);
    const KaHvDigest start = revisionStateOf(repo.db.get())->revision;
    // A second drawing on the same storage makes the feature commit, so the first one stays at its
    // starting revision without local changes.
    auto feature = repo.checkout(L"main");
    for (int i : {1, 3})
        moveLine(feature->getKaDbObjectId(repo.lines[i].handle(), false), 10 + i);
    KaHvRevisionControl::commit(feature.get(), note(L"moved"), L"feature", nullptr, nullptr);
    // The lower handle is rewritten last.
    repo.storage.damage(revisionStateOf(feature.get())->handleMap.at(repo.lines[1].handle()), 20);

    EXPECT_EQ(
        resultOf([&] { KaHvRevisionControl::switchBranch(repo.db.get(), L"feature", L"", nullptr, false); }),
        eInvalidInput);
    EXPECT_EQ(contentOf(*repo.db), before);
    EXPECT_EQ(revisionStateOf(repo.db.get())->revision, start);
    EXPECT_TRUE(KaHvRevisionControl::getLocalChanges(repo.db.get()).empty());
}

TEST(Revision, AFailedCommitChangesNothingAndARetrySucceeds)
{
    // Everything is rebuilt on each pass, so one failure does not affect the next. The loop ends
    // at the first commit that makes fewer writes than failAt allows.
    for (int failAt = 0;; ++failAt) {
        Repository repo;
        moveLine(repo.lines[1], 10);
        repo.lines[2].openObject(KaDb::kForWrite)->erase();
        const KaHvDigest tip = labelOf(repo.storage, L"main");
        // Copied by value. A reference into the live state would change along with it and the
        // comparison below could not fail.
        const KaHvHandleMap map = revisionStateOf(repo.db.get())->handleMap;
        repo.storage.failWritesFrom(failAt);
        if (test::resultOf([&] { repo.commit(); }) == eOk)
            break;
        EXPECT_EQ(labelOf(repo.storage, L"main"), tip);
        EXPECT_EQ(revisionStateOf(repo.db.get())->revision, tip);
        EXPECT_EQ(revisionStateOf(repo.db.get())->handleMap, map);
        EXPECT_EQ(repo.storage.lockDepth(), 0);
        // Writes go on failing until this is called, so the retry has to come after it.
        repo.storage.stopFailing();
        repo.commit();
        // The retry must store all of the edits. Had the failed attempt marked objects as already
        // stored, they would be absent from this checkout.
        EXPECT_EQ(contentOf(*repo.checkout(L"main")), contentOf(*repo.db)) << "failing from write " << failAt;
    }
}

// A solid that a file stores in a simpler form: saving it drops its modeler data.
class DecomposingSolid : public KaDb3dSolid {
public:
    KaSmartPtr<KaDbObject> decomposeForSave(int version, KaDbObjectId&, bool&) override
    {
        // The calls are recorded so that the test can check how often the saved form is asked for
        // and with which number.
        versions.push_back(version);
        // This changes the solid itself without any undo record, and it is what makes the stored
        // stream differ from the one taken before the import.
        modelerData = {};
        return kaCreate<KaDb3dSolid>();
    }
    std::vector<int> versions;
};

class CountingDatabase : public KaDbDatabase {
public:
    // Only counts; the base class is not called.
    void closeInput() override { ++closed; }
    int closed = 0;
};

TEST(Revision, ImportClosesTheInputAndStoresObjectsNotFiledByUndoInTheirSavedForm)
{
    KaStaticRxObject<MemoryStorage> storage;
    auto db = kaCreate<CountingDatabase>();
    addLine(*db, 0);
    auto solid = kaCreate<DecomposingSolid>();
    solid->modelerData = KaBinaryData{1, 2, 3, 4};
    const KaDbObjectId id = modelSpace(*db)->appendKaDbEntity(solid.get());
    // The stream while the solid still has its four bytes of modeler data, kept as the form that
    // must not be stored.
    const auto before = contentOf(*db).at(id.handle().value());

    KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));

    EXPECT_EQ(db->closed, 1);
    // A vector of one element: the saved form is asked for exactly once, with 33.
    EXPECT_EQ(solid->versions, std::vector<int>{33});
    KaSmartPtr<KaStreamBuf> stored =
        storage.read(revisionStateOf(db.get())->handleMap.at(id.handle()), nullptr);
    stored->rewind();
    const auto bytes = stored->getVector(stored->length());
    // The two checks belong together: the stored bytes are no longer those from before the import,
    // and they match the live drawing, which would otherwise differ from its own revision at once.
    EXPECT_NE(bytes, before);
    EXPECT_EQ(bytes, contentOf(*db).at(id.handle().value()));
}

// A solid whose saved form cannot be made, noting whether undo was recording when it was asked.
class FailingDecomposition : public KaDb3dSolid {
public:
    KaSmartPtr<KaDbObject> decomposeForSave(int, KaDbObjectId&, bool&) override
    {
        // Noted before the possible throw, so the test can read it in both cases.
        undoWasOff = database()->isUndoRecordingDisabled();
        if (fail)
            throw KaError(eInvalidInput);
        return nullptr;
    }
    bool fail = false, undoWasOff = false;
};

TEST(Revision, ImportTakesSavedFormsWithoutUndoAndLeavesUndoAsItWas)
{
    // Four combinations. Restoring to a fixed value instead of the former one would fail for one
    // setting of offBefore, and restoring only on success would fail when the solid throws.
    for (const bool fail : {false, true})
        for (const bool offBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << "fail " << fail << ", undo off before " << offBefore);
            KaStaticRxObject<MemoryStorage> storage;
            auto db = kaCreate<KaDbDatabase>();
            auto solid = kaCreate<FailingDecomposition>();
            solid->fail = fail;
            modelSpace(*db)->appendKaDbEntity(solid.get());
            db->disableUndoRecording(offBefore);

            if (fail)
                EXPECT_THROW(KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first")),
                             KaError);
            else
                KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));

            // Undo must be off during the call even when it was on before, and back at its former
            // setting afterwards, also when the import ends in an exception.
            EXPECT_TRUE(solid->undoWasOff);
            EXPECT_EQ(db->isUndoRecordingDisabled(), offBefore);
        }
}

TEST(Revision, ImportOfALazyDrawingStoresEveryObject)
{
    KaStaticRxObject<MemoryStorage> other; // outlives the databases bound to it
    Repository repo;
    // Nothing but stubs is guaranteed here, so the import has to fetch the objects from the first
    // storage before it can write them to the other.
    KaSmartPtr<KaDbDatabase> lazy = repo.checkout(L"main", true);
    KaHvRevisionControl::import(&other, lazy.get(), L"copy", note(L"copy"));
    EXPECT_EQ(contentOf(*KaHvRevisionControl::checkout(&other, nullptr, L"copy", L"copy", false)),
              contentOf(*repo.db));
    // After the import the drawing is measured against its new revision, and against that one it
    // has no changes.
    EXPECT_TRUE(changedObjects(lazy.get(), *revisionStateOf(lazy.get())).empty());
}

TEST(Revision, OtherSchemesStoreEveryObjectAgain)
{
    Repository repo;
    KaSmartPtr<KaDbDatabase> lazy = repo.checkout(L"main", true);
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(lazy.get());
    KaStaticRxObject<KaHvSqlWriter> writer(KaSmartPtr<KaHvStorage>(&repo.storage));
    auto controller = KaHvFilerController::createObject();
    controller->setDatabase(lazy.get());
    KaHvDigest schemes;
    // An arbitrary digest that stands for no stored blob. It only has to differ from the schemes
    // the drawing was stored under.
    schemes.bytes.fill(0x5C);
    KaHvRevisionControl::commit(controller.get(), &writer, lazy.get(), note(L"other"), L"", nullptr, nullptr,
                                &schemes);
    // No object was edited, yet all have to be loaded, since a stream stored under the former
    // schemes cannot be carried over into a commit that names others.
    for (const auto& [handle, digest] : state->handleMap)
        EXPECT_FALSE(lazy->getKaDbObjectId(handle, false).stub()->flags() & kStubNotLoaded);

    // Repeated with the same schemes, so the commit checked below is one for which they are no
    // longer new.
    KaHvRevisionControl::commit(controller.get(), &writer, lazy.get(), note(L"same"), L"", nullptr, nullptr,
                                &schemes);
    KaHvCommit commit;
    // The state was fetched before both commits and its revision is read after them, so it follows
    // the drawing and is no snapshot.
    commit.read(*repo.storage.read(state->revision, nullptr));
    EXPECT_EQ(commit.schemesDigest, schemes);
}

// A commit that names another branch moves two labels; when the second cannot move, the first goes
// back, so that no branch holds a commit reported failed.
TEST(Revision, ACommitWhoseSecondLabelFailsLeavesTheFirstWhereItWas)
{
    // Refuses one label in the two ways a storage can: by an exception or by answering false.
    // Other labels still go through, so main can be moved and then put back.
    struct RefusedLabel : MemoryStorage {
        bool throws = false;
        bool setLabel(const KaString& name, const KaHvDigest& digest) override
        {
            if (name != KaString(L"feature"))
                return MemoryStorage::setLabel(name, digest);
            if (throws)
                throw KaError(eFileWriteError);
            return false;
        }
    };
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the label write throws" : "the label is not stored");
        KaStaticRxObject<RefusedLabel> storage;
        storage.throws = throws;
        auto db = kaCreate<KaDbDatabase>();
        const KaDbObjectId line = addLine(*db, 0);
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
        const KaHvDigest tip = labelOf(storage, L"main");
        moveLine(line, 5);

        // An answer of false has to reach the caller as the same error as a thrown one, or a label
        // that never moved would pass for a success.
        EXPECT_EQ(resultOf([&] {
                      KaHvRevisionControl::commit(db.get(), note(L"next"), L"feature", nullptr, nullptr);
                  }),
                  eFileWriteError);
        EXPECT_EQ(labelOf(storage, L"main"), tip);
        EXPECT_EQ(revisionStateOf(db.get())->revision, tip);
        // The moved line is still a local change, so the next commit will pick it up.
        EXPECT_EQ(KaHvRevisionControl::getLocalChanges(db.get()).size(), 1u);
        EXPECT_EQ(storage.lockDepth(), 0);
    }
}

// A commit whose one write or label move fails, whichever it is, reports the failure and leaves every
// label, the revision state and the local changes as they were; the next commit goes through.
TEST(Revision, ACommitFailingAtAnyOneCallMovesNoLabel)
{
    // Counts writes and label moves together and fails just one of them. The calls after it work,
    // so whatever the commit does to put labels back can succeed.
    struct FailsOneCall : MemoryStorage {
        int calls = 0;
        int failAt = -1;
        void countCall()
        {
            // The count is compared before it goes up: a failAt of 0 hits the first call, and -1
            // matches none because the count starts at 0.
            if (calls++ == failAt)
                throw KaError(eFileWriteError);
        }
        void write(KaStreamBuf* stream, KaHvDigest& digest) override
        {
            countCall();
            MemoryStorage::write(stream, digest);
        }
        bool setLabel(const KaString& name, const KaHvDigest& digest) override
        {
            countCall();
            return MemoryStorage::setLabel(name, digest);
        }
    };
    // The branch named by the commit: none, the state's own, an existing other one, a new one.
    for (const wchar_t* named : {L"", L"main", L"feature", L"new"}) {
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(testing::Message()
                         << "branch '" << KaString(named).toUtf8() << "', call " << failAt);
            KaStaticRxObject<FailsOneCall> storage;
            auto db = kaCreate<KaDbDatabase>();
            const KaDbObjectId line = addLine(*db, 0);
            // feature is imported first and main second, so the drawing ends on main while feature
            // remains as another existing branch.
            KaHvRevisionControl::import(&storage, db.get(), L"feature", note(L"first"));
            KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
            const KaHvBranchMap before = [&] {
                KaHvBranchMap labels;
                storage.getBranchList(labels);
                return labels;
            }();
            const KaHvDigest tip = revisionStateOf(db.get())->revision;
            moveLine(line, 5);
            // The two imports have run the counter up, so it starts again at 0 and failAt counts
            // calls of the commit alone.
            storage.calls = 0;
            storage.failAt = failAt;
            const KaResult result = resultOf(
                [&] { KaHvRevisionControl::commit(db.get(), note(L"next"), named, nullptr, nullptr); });
            storage.failAt = -1;
            if (result == eOk) {
                // Getting through only after call 3 has failed proves that at least four calls
                // were made and hit. Without this, a commit that never reached the overridden
                // methods would pass on the first try.
                EXPECT_GT(failAt, 3);
                break;
            }
            KaHvBranchMap after;
            storage.getBranchList(after);
            // The full list is compared, so a label newly created by the failed commit is found as
            // well as one that moved.
            EXPECT_EQ(after, before);
            EXPECT_EQ(revisionStateOf(db.get())->revision, tip);
            EXPECT_EQ(KaHvRevisionControl::getLocalChanges(db.get()).size(), 1u);
            EXPECT_EQ(storage.lockDepth(), 0);
            KaHvRevisionControl::commit(db.get(), note(L"again"), named, nullptr, nullptr);
            // Whatever branch was named, the drawing's own branch main ends at the new revision.
            EXPECT_EQ(labelOf(storage, L"main"), revisionStateOf(db.get())->revision);
        }
    }
}

TEST(Revision, ALockThatCannotBeReleasedFailsTheImportOrCommit)
{
    // A storage that makes its writes durable when the lock goes, and fails to.
    struct FailingRelease : MemoryStorage {
        bool fail = false;
        void releaseExclusiveLock() override
        {
            // The lock is let go first and the error raised after it, so the depth is back at 0
            // even when the release reports a failure.
            MemoryStorage::releaseExclusiveLock();
            if (fail)
                throw KaError(eFileWriteError);
        }
    };
    KaStaticRxObject<FailingRelease> storage;
    auto db = kaCreate<KaDbDatabase>();
    const KaDbObjectId line = addLine(*db, 0);
    const auto import = [&] { KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first")); };
    const auto commit = [&] { KaHvRevisionControl::commit(db.get(), note(L"next"), L"", nullptr, nullptr); };

    storage.fail = true;
    // All writes have worked by the time the lock is released. The import must still count as
    // failed and leave the drawing without a revision state.
    EXPECT_EQ(resultOf(import), eFileWriteError);
    EXPECT_FALSE(revisionStateOf(db.get()));
    storage.fail = false;
    import();
    const KaHvDigest first = revisionStateOf(db.get())->revision;

    moveLine(line, 5);
    storage.fail = true;
    EXPECT_EQ(resultOf(commit), eFileWriteError);
    // The revision state may move only after the release has succeeded; otherwise the drawing
    // would rest on a commit that may not be durable, and its edit would no longer show as a local
    // change.
    EXPECT_EQ(revisionStateOf(db.get())->revision, first);
    EXPECT_EQ(KaHvRevisionControl::getLocalChanges(db.get()).size(), 1u);
    storage.fail = false;
    commit();
    EXPECT_NE(revisionStateOf(db.get())->revision, first);
    EXPECT_TRUE(KaHvRevisionControl::getLocalChanges(db.get()).empty());
    EXPECT_EQ(storage.lockDepth(), 0);
}

TEST(Revision, DamagedOrMissingDataIsAnErrorNeverAWrongDrawing)
{
    Repository repo;
    const KaHvDigest digest = revisionStateOf(repo.db.get())->handleMap.at(repo.lines[1].handle());
    repo.storage.damage(digest, 20);
    // A partial checkout does not read the line's blob and so succeeds. The damage shows when the
    // line is opened, while the full checkout below fails at once.
    KaSmartPtr<KaDbDatabase> copy = repo.checkout(L"main", true);
    const KaDbObjectId line = copy->getKaDbObjectId(repo.lines[1].handle(), false);
    EXPECT_EQ(test::resultOf([&] { line.openObject(); }), eInvalidInput);
    EXPECT_EQ(test::resultOf([&] { repo.checkout(L"main"); }), eInvalidInput);
    EXPECT_EQ(test::messageOf([&] { repo.checkout(L"nothing"); }), "Missing branch: nothing");
    EXPECT_EQ(repo.storage.lockDepth(), 0);
    // A drawing that was neither imported nor checked out has no revision state, and so nothing to
    // commit to.
    auto plain = kaCreate<KaDbDatabase>();
    EXPECT_EQ(
        test::messageOf([&] { KaHvRevisionControl::commit(plain.get(), note(L""), L"", nullptr, nullptr); }),
        "File was not read from HV");
}

// Objects stored under other schemes than the loaded ones are converted as they load. When the
// stored schemes are missing or damaged, the checkout fails: restoring the streams under the
// loaded schemes would give another drawing. A list that is no schemes list, and schemes that
// cannot convert the objects, still restore them as they were stored.
TEST(Revision, DamagedOrMissingStoredSchemesAreAnError)
{
    const auto spoilNothing = [](MemoryStorage&, const KaHvDigest&, const KaHvDigest&) {};
    const struct {
        // The fields after spoil have defaults, so a row gives only what differs from an unspoiled
        // case. The rows with a spoiled or deleted blob have to repeat both flags to reach the
        // result.
        const char* name;
        std::function<void(MemoryStorage&, const KaHvDigest& list, const KaHvDigest& scheme)> spoil;
        bool listed = true;        // false: the commit names a blob that is no schemes list
        bool describesLine = true; // false: the schemes know no class of the drawing
        KaResult result = eOk;
    } cases[] = {
        {"intact", spoilNothing},
        {"a byte of the list flipped", [](auto& s, auto& list, auto&) { s.damage(list, 7); }, true, true,
         eInvalidInput},
        {"a byte of a scheme flipped", [](auto& s, auto&, auto& scheme) { s.damage(scheme, 40); }, true, true,
         eInvalidInput},
        {"the list missing", [](auto& s, auto& list, auto&) { s.deleteKey(list); }, true, true,
         eInvalidInput},
        {"a scheme missing", [](auto& s, auto&, auto& scheme) { s.deleteKey(scheme); }, true, true,
         eInvalidInput},
        {"no schemes list", spoilNothing, false},
        {"schemes that cannot convert", spoilNothing, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Repository repo;
        // The added scheme makes the list differ from the loaded one, which forces a conversion.
        // With the commit's own list the spoiled blobs might never be needed.
        std::vector<KaHvDigest> schemes = schemesWithAnExtra(repo.storage, labelOf(repo.storage, L"main"));
        // Keeps only the extra scheme, which describes a class the drawing does not use.
        if (!c.describesLine)
            schemes = {schemes.back()};
        // A list is a count byte followed by 20-byte digests, so a single byte 7 announces seven
        // schemes and holds none.
        const KaHvDigest list =
            storeBytes(repo.storage, c.listed ? schemesListOf(schemes) : std::vector<std::uint8_t>{7});
        repo.storage.setLabel(L"older", recommitUnder(repo.storage, labelOf(repo.storage, L"main"), list));
        // Spoiled only after the commit has been stored again, so that the commit itself is intact
        // and the fault lies in what it refers to.
        c.spoil(repo.storage, list, schemes.front());

        const auto checkout = [&] { return repo.checkout(L"older"); };
        EXPECT_EQ(resultOf(checkout), c.result);
        if (c.result == eOk) {
            // The two rows that succeed without usable schemes must give the same drawing as the
            // intact one.
            EXPECT_EQ(contentOf(*checkout()), contentOf(*repo.db));
        }
        EXPECT_EQ(repo.storage.lockDepth(), 0);
    }
}

// Merges, patches and compression under failing writes: a failure leaves every label and every
// revision as it was, and a retry succeeds.
KaHvBranchMap labelsOf(KaHvStorage& storage)
{
    KaHvBranchMap labels;
    storage.getBranchList(labels);
    return labels;
}

TEST(Revision, FailedMergesPatchesAndCompressionsChangeNothingAndARetrySucceeds)
{
    // Three loops follow the same pattern, for merge, patch and compression: build afresh, fail
    // the writes from failAt on, check the old state, retry, and stop at the first attempt that
    // needed no retry.
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        Store store(StorageKind::kMemory);
        History history(store);
        auto& memory = static_cast<MemoryStorage&>(store.storage());
        // A label at the root of the history gives the merge a branch that is behind main.
        memory.setLabel(L"old", history.root);
        auto old = KaHvRevisionControl::checkout(&memory, nullptr, L"old", L"old", false);
        const KaHvBranchMap labels = labelsOf(memory);
        memory.failWritesFrom(failAt);
        KaArray<KaDbHandle> conflicts;
        const auto merge = [&] {
            KaHvRevisionControl::merge(old.get(), conflicts, kWorkingWins, L"main", false);
        };
        const bool failed = test::resultOf(merge) != eOk;
        memory.stopFailing();
        EXPECT_EQ(memory.lockDepth(), 0);
        if (failed) {
            EXPECT_EQ(labelsOf(memory), labels);
            // Retried on the same drawing, so the failed merge must have left the drawing usable
            // as well as the labels.
            merge();
        }
        EXPECT_EQ(labelOf(memory, L"old"), labelOf(memory, L"main"));
        if (!failed)
            break;
    }

    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        Store source(StorageKind::kMemory), mirror(StorageKind::kMemory, "mirror");
        History history(source);
        auto copy = kaCreate<KaDbDatabase>();
        // Rebuilds the starting drawing in the mirror. Its commit comes out with the same digest
        // as the root in the source, as the check after a failure shows, so the patch finds the
        // revision it starts from.
        for (int i = 0; i < 5; ++i)
            addLine(*copy, i);
        KaHvRevisionControl::import(&mirror.storage(), copy.get(), L"main", note(L"first"));
        const KaHvDigest tip = labelOf(source.storage(), L"main");
        const auto patch = KaHvRevisionControl::makePatch(&source.storage(), history.root, tip);
        auto& memory = static_cast<MemoryStorage&>(mirror.storage());
        memory.failWritesFrom(failAt);
        const auto apply = [&] {
            // The same patch stream serves both attempts, and the first may have stopped partway
            // through it.
            patch->rewind();
            KaHvRevisionControl::applyPatch(&memory, patch.get(), L"main");
        };
        const bool failed = test::resultOf(apply) != eOk;
        memory.stopFailing();
        EXPECT_EQ(memory.lockDepth(), 0);
        if (failed) {
            EXPECT_EQ(labelOf(memory, L"main"), history.root);
            apply();
        }
        // The commit is looked up by the digest it has in the source, so the patch must have
        // brought it over unchanged.
        EXPECT_EQ(contentOf(*mirror.checkoutCommit(tip)), history.contents.at(tip));
        if (!failed)
            break;
    }

    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        Store store(StorageKind::kMemory);
        History history(store);
        auto& memory = static_cast<MemoryStorage&>(store.storage());
        memory.failWritesFrom(failAt);
        const auto compress = [&] { KaHvRevisionControl::compressRevisionData(&memory, 2, true); };
        const bool failed = test::resultOf(compress) != eOk;
        memory.stopFailing();
        EXPECT_EQ(memory.lockDepth(), 0);
        // Compression rewrites how revisions are kept and not what they hold, so each commit is
        // checked out and compared, after a failed run as well as a complete one.
        for (const auto& [commit, content] : history.contents)
            EXPECT_EQ(contentOf(*store.checkoutCommit(commit)), content);
        if (!failed)
            break;
        // The retry starts from whatever the interrupted run left behind, and the contents are
        // compared once more after it.
        compress();
        for (const auto& [commit, content] : history.contents)
            EXPECT_EQ(contentOf(*store.checkoutCommit(commit)), content);
    }
}

} // namespace
