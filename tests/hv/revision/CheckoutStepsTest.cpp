/*
 * Checks what happens around a checkout: the state of the drawing when reactors hear of it, the
 * set-up that a new drawing gets and a given one does not, and the loading of HX_Hv by name.
 * Repository imports a drawing with one line into memory storage as the branch main, and the tests
 * check copies out of it. Recorder copies the state at the moment of a notice, because lock,
 * loading flag and unloaded objects have changed by the time checkout returns.
 */
#include "RevisionFixture.h"
#include "host/drawing/KaDbDatabaseReactor.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbStyles.h"
#include "host/drawing/KaRxEvent.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "tests/support/Files.h"

#include <algorithm>

namespace {

using namespace test;

// What the drawing was like when each notice reached it.
struct Heard {
    std::string notice;
    bool loading = false;
    int lockDepth = 0;
    int threadingMode = 0;
    // Objects known by handle but not loaded at that moment.
    std::size_t lazy = 0;
};

std::size_t lazyCount(KaDbDatabase& db)
{
    std::size_t lazy = 0;
    // Reads the flag from the stub without opening the object, since an open could load it and
    // change the count.
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next())
        lazy += (it.getCurrentObjectId().stub()->flags() & kStubNotLoaded) ? 1 : 0;
    return lazy;
}

struct Recorder : KaRxEventReactor {
    // Listens for just as long as it lives. The destructor must take it off the list, or a later
    // checkout would notify an object that is gone.
    explicit Recorder(const MemoryStorage& storage) : storage(storage) { KaRxEventImpl::addReactor(this); }
    ~Recorder() override { KaRxEventImpl::removeReactor(this); }
    void partialOpenNotice(KaDbDatabase* db) override { record("partial", *db); }
    void initialDwgFileOpenComplete(KaDbDatabase* db) override { record("complete", *db); }
    void record(const char* notice, KaDbDatabase& db)
    {
        heard.push_back({notice, db.isLoading(), storage.lockDepth(), db.multiThreadedMode(), lazyCount(db)});
    }
    // A reference, so that the lock depth is the current one at each notice. The storage must
    // outlive the recorder.
    const MemoryStorage& storage;
    std::vector<Heard> heard;
};

struct Repository {
    // Declared before the database and so destroyed after it.
    KaStaticRxObject<MemoryStorage> storage;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaDbObjectId line;

    explicit Repository(bool withoutMaterials = false)
    {
        // The line is added, and the materials removed, before the import, so that the first
        // revision already has the one and lacks the other.
        line = addLine(*db, 1);
        if (withoutMaterials)
            kadbOpen<KaDbDictionary>(db->namedObjectsDictionaryId())->remove(L"MATERIALS");
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
    }

    KaSmartPtr<KaDbDatabase> checkout(bool partial, KaDbHostAppServices* services = nullptr)
    {
        return KaHvRevisionControl::checkout(&storage, services, L"main", L"main", partial);
    }
};

bool hasLayoutUpdater(const KaDbDatabase& db)
{
    // Exactly one: a missing updater fails, and so does one that was added twice.
    return std::count(db.reactors().begin(), db.reactors().end(), dbLayoutUpdater()) == 1;
}

TEST(CheckoutSteps, APartialOpenIsAnnouncedUnderTheLockAndLoadsNoDrawingObject)
{
    Repository repo;
    Recorder recorder(repo.storage);
    KaSmartPtr<KaDbDatabase> copy = repo.checkout(true);
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.heard[0].notice, "partial");
    EXPECT_TRUE(recorder.heard[0].loading);
    EXPECT_EQ(recorder.heard[0].lockDepth, 1);
    EXPECT_EQ(recorder.heard[0].threadingMode, 0) << "one loading thread";
    EXPECT_GT(recorder.heard[0].lazy, 0u);
    EXPECT_EQ(recorder.heard[1].notice, "complete");
    EXPECT_EQ(recorder.heard[1].lockDepth, 0) << "the lock goes before the drawing is announced";
    EXPECT_TRUE(recorder.heard[1].loading);
    // The line keeps its handle in the copy, so the handle from the source finds it there. Its
    // stub still being marked shows that neither the checkout nor the notices loaded it.
    EXPECT_TRUE(copy->getKaDbObjectId(repo.line.handle(), false).stub()->flags() & kStubNotLoaded);
    EXPECT_TRUE(kaQuery<KaDbFilerController>(copy->controller())->isPartialLoading());
    EXPECT_FALSE(copy->isLoading());
    EXPECT_FALSE(copy->isUndoRecordingDisabled());
    // Opening in part must not count as an edit.
    EXPECT_TRUE(KaHvRevisionControl::getLocalChanges(copy.get()).empty());
}

TEST(CheckoutSteps, ANewDrawingIsSetUpOnceAndAGivenOneIsLeftAsItIs)
{
    Repository repo(true);
    KaSmartPtr<KaDbDatabase> copy = repo.checkout(false);
    EXPECT_TRUE(hasLayoutUpdater(*copy));
    EXPECT_EQ(copy->currentVersion().version, KaDb::kDHL_1032);
    EXPECT_EQ(copy->currentVersion().maintenance, 4);
    EXPECT_EQ(copy->entLast(), copy->getKaDbObjectId(repo.line.handle(), false));
    const KaDbObjectId materials =
        kadbOpen<KaDbDictionary>(copy->namedObjectsDictionaryId())->getAt(L"MATERIALS");
    ASSERT_FALSE(materials.isNull()) << "the missing defaults are made";
    EXPECT_FALSE(kadbOpen<KaDbDictionary>(materials)->getAt(L"ByLayer").isNull());
    // The defaults made on checkout are not in the stored revision, so they show up as local
    // changes.
    const std::size_t made = KaHvRevisionControl::getLocalChanges(copy.get()).size();
    EXPECT_GT(made, 0u);
    // A new object would take a handle and move the seed. An unchanged seed shows that the second
    // call found the materials complete and made nothing.
    const KaDbHandle seed = copy->handseed();
    kadbVerifyDefMaterials(copy.get());
    EXPECT_EQ(copy->handseed(), seed);

    auto given = kaCreate<KaDbDatabase>(false);
    // Undo recording is switched off before the checkout and must be on afterwards, even for a
    // drawing that the caller supplied. Reactors, version and missing materials stay as they were.
    given->disableUndoRecording(true);
    KaHvRevisionControl::checkout(given.get(), &repo.storage, nullptr, L"main", L"main", false);
    EXPECT_TRUE(given->reactors().empty());
    EXPECT_EQ(given->currentVersion().maintenance, 0);
    EXPECT_TRUE(kadbOpen<KaDbDictionary>(given->namedObjectsDictionaryId())->getAt(L"MATERIALS").isNull());
    EXPECT_FALSE(given->isUndoRecordingDisabled());
}

// A host that links the module but has not loaded it by name can still check a drawing out.
TEST(CheckoutSteps, LoadsTheModuleByNameWhenTheHostHasNot)
{
    Repository repo;
    // Taken while the module is still loaded, so the comparison does not depend on the unloading
    // that is being tested.
    const auto expected = contentOf(*repo.db);
    ASSERT_TRUE(karxDynamicLinker()->unloadModule(L"HX_Hv"));
    KaSmartPtr<KaDbDatabase> copy = repo.checkout(false);
    EXPECT_TRUE(karxDynamicLinker()->getModule(L"HX_Hv"));
    EXPECT_EQ(contentOf(*copy), expected);
}

// So can a branch switch, which rewrites objects through the module's classes and schemes.
TEST(CheckoutSteps, ASwitchLoadsTheModuleByNameWhenTheHostHasNot)
{
    Repository repo;
    // The first commit goes to feature. The second gives no branch name and lands on main, so
    // after the move the two branches differ in the position of the line.
    KaHvRevisionControl::commit(repo.db.get(), note(L"feature"), L"feature", nullptr, nullptr);
    moveLine(repo.line, 7);
    KaHvRevisionControl::commit(repo.db.get(), note(L"moved"), L"", nullptr, nullptr);
    const auto moved = contentOf(*repo.db);
    KaHvRevisionControl::switchBranch(repo.db.get(), L"feature", L"", nullptr, false);
    // Makes sure the switch back has something to rewrite; with equal branches the last comparison
    // would prove nothing.
    ASSERT_NE(contentOf(*repo.db), moved);

    ASSERT_TRUE(karxDynamicLinker()->unloadModule(L"HX_Hv"));
    KaHvRevisionControl::switchBranch(repo.db.get(), L"main", L"", nullptr, false);
    EXPECT_TRUE(karxDynamicLinker()->getModule(L"HX_Hv"));
    EXPECT_EQ(contentOf(*repo.db), moved);
}

} // namespace
