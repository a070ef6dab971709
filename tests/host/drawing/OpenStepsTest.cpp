#include "host/drawing/KaApcAtom.h"
#include "host/drawing/KaDbDatabaseReactor.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/drawing/KaDbStyles.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/drawing/KaRxEvent.h"
#include "tests/host/drawing/DrawingFixture.h"

#include <atomic>
#include <set>
#include <thread>

namespace {

KaSmartPtr<KaDbDictionary> dictionary(const KaDbObjectId& id)
{
    return kadbOpen<KaDbDictionary>(id);
}

KaDbObjectId entry(KaDbDatabase& db, const wchar_t* key, const wchar_t* name)
{
    const KaDbObjectId kind = dictionary(db.namedObjectsDictionaryId())->getAt(key);
    return kind.isNull() ? kind : dictionary(kind)->getAt(name);
}

struct Verify {
    void (*verify)(KaDbDatabase*);
    const wchar_t* key;
    const wchar_t* name;
};

constexpr Verify kVerifies[] = {
    {&kadbVerifyDefMaterials, L"MATERIALS", L"ByLayer"},
    {&kadbVerifyDefVisualStyles, L"VISUALSTYLES", L"Wireframe"},
    {&kadbVerifyDefTableStyle, L"TABLESTYLES", L"Standard"},
    {&kadbVerifyDefMLeaderStyle, L"MLEADERSTYLES", L"Standard"},
};

TEST(OpenSteps, VerifyingDefaultsCreatesWhatIsMissingOnceAndKeepsWhatIsThere)
{
    for (const Verify& row : kVerifies) {
        auto db = kaCreate<KaDbDatabase>();
        const KaDbObjectId present = entry(*db, row.key, row.name);
        ASSERT_FALSE(present.isNull()) << "a new drawing has its defaults";
        const KaDbHandle seed = db->handseed();
        row.verify(db.get());
        EXPECT_EQ(entry(*db, row.key, row.name), present);
        EXPECT_EQ(db->handseed(), seed);

        present.openObject(KaDb::kForWrite)->erase();
        row.verify(db.get());
        const KaDbObjectId made = entry(*db, row.key, row.name);
        EXPECT_NE(made, present);
        EXPECT_FALSE(made.isErased());
        const KaDbHandle after = db->handseed();
        row.verify(db.get());
        EXPECT_EQ(db->handseed(), after);

        dictionary(db->namedObjectsDictionaryId())->remove(row.key);
        row.verify(db.get());
        EXPECT_FALSE(entry(*db, row.key, row.name).isNull());
    }
    auto empty = kaCreate<KaDbDatabase>(false);
    for (const Verify& row : kVerifies)
        row.verify(empty.get()); // nowhere to keep them: nothing happens
    EXPECT_TRUE(getScaleListDictionaryId(empty.get(), true).isNull());
}

struct Recorder : KaRxEventReactor {
    std::vector<std::pair<std::string, KaDbDatabase*>> heard;
    void partialOpenNotice(KaDbDatabase* db) override { heard.emplace_back("partial", db); }
    void initialDwgFileOpenComplete(KaDbDatabase* db) override { heard.emplace_back("complete", db); }
};

TEST(OpenSteps, NoticesReachEveryRegisteredReactorOnce)
{
    auto db = kaCreate<KaDbDatabase>(false);
    Recorder first, second;
    KaRxEventImpl::addReactor(&first);
    KaRxEventImpl::addReactor(&first);
    KaRxEventImpl::addReactor(&second);
    KaRxEventImpl::fire_partialOpenNotice(db.get());
    KaRxEventImpl::removeReactor(&second);
    KaRxEventImpl::fire_initialDwgFileOpenComplete(db.get());
    KaRxEventImpl::removeReactor(&first);
    KaRxEventImpl::fire_partialOpenNotice(db.get());
    using Heard = std::vector<std::pair<std::string, KaDbDatabase*>>;
    EXPECT_EQ(first.heard, (Heard{{"partial", db.get()}, {"complete", db.get()}}));
    EXPECT_EQ(second.heard, (Heard{{"partial", db.get()}}));
}

TEST(OpenSteps, TheLayoutUpdaterKeepsTheBlockTableOnTheHeadersSpaces)
{
    auto db = kaCreate<KaDbDatabase>();
    auto table = kadbOpen<KaDbBlockTable>(db->blockTableId());
    table->modelSpace = {};
    db->addReactor(dbLayoutUpdater());
    db->addReactor(dbLayoutUpdater());
    EXPECT_EQ(db->reactors().size(), 1u);
    auto block = kaCreate<KaDbBlockTableRecord>();
    block->setName(L"Extra");
    table->add(block.get());
    EXPECT_EQ(table->modelSpace, db->modelSpaceId());

    table->paperSpace = {};
    db->removeReactor(dbLayoutUpdater());
    auto other = kaCreate<KaDbBlockTableRecord>();
    other->setName(L"Other");
    table->add(other.get());
    EXPECT_TRUE(table->paperSpace.isNull());
    kaAdjustLayouts(db.get());
    EXPECT_EQ(table->paperSpace, db->paperSpaceId());
}

TEST(OpenSteps, TheLastEntityIsFoundAgainAfterTheCacheIsUpdated)
{
    auto db = kaCreate<KaDbDatabase>();
    EXPECT_TRUE(db->entLast().isNull());
    auto model = kadbOpen<KaDbBlockTableRecord>(db->modelSpaceId());
    const KaDbObjectId first = model->appendKaDbEntity(kaCreate<KaDbLine>().get());
    EXPECT_TRUE(db->entLast().isNull()) << "kept until the cache is updated";
    KaDbDatabaseImpl::updateEntLastCache(db.get());
    EXPECT_EQ(db->entLast(), first);
    const KaDbObjectId second = model->appendKaDbEntity(kaCreate<KaDbLine>().get());
    second.openObject(KaDb::kForWrite)->erase();
    KaDbDatabaseImpl::updateEntLastCache(db.get());
    EXPECT_EQ(db->entLast(), first);
}

// Counts the threads that run it, and holds each until all have arrived.
struct Gathering : KaApcAtom {
    explicit Gathering(int expected) : expected(expected) {}
    using KaApcAtom::apcEntryPoint;
    void apcEntryPoint(long) override
    {
        ++arrived;
        while (arrived < expected)
            std::this_thread::yield();
    }
    int expected;
    std::atomic<int> arrived{0};
};

struct ThreadedController : KaDbFilerController {
    KaSmartPtr<KaApcAtom> beginMTLoading(int threads) override
    {
        asked.push_back(threads);
        return work;
    }
    KaSmartPtr<KaApcAtom> work;
    std::vector<int> asked;
};

TEST(OpenSteps, LoadingRunsTheControllersWorkOnItsThreadsOnlyWhenAskedTo)
{
    auto db = kaCreate<KaDbDatabase>();
    auto controller = kaCreate<ThreadedController>();
    controller->work = kaCreate<Gathering>(3);
    db->setController(controller.get());
    controller->setThreadCount(3);
    controller->loadDrawingMT();
    EXPECT_TRUE(controller->asked.empty()) << "multi-threaded loading is off";
    controller->setMTLoading(true);
    controller->loadDrawingMT();
    EXPECT_EQ(controller->asked, std::vector<int>{3});
    EXPECT_EQ(static_cast<Gathering&>(*controller->work).arrived, 3);
    controller->setThreadCount(0);
    EXPECT_EQ(controller->threadCount(), 1);
    controller->loadDrawingMT();
    EXPECT_EQ(controller->asked.size(), 1u) << "one thread loads on the caller's";
}

} // namespace
