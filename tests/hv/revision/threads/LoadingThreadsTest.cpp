#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/hv/revision/RevisionFixture.h"
#include "tests/support/Files.h"

namespace {

using namespace test;

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new LoadedModule);

std::size_t lazyCount(KaDbDatabase& db)
{
    std::size_t lazy = 0;
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next())
        lazy += (it.getCurrentObjectId().stub()->flags() & kStubNotLoaded) ? 1 : 0;
    return lazy;
}

// A drawing of `lines` lines stored in `storage`, and a partial checkout of it.
struct Stored {
    Stored(KaHvStorage& storage, int lines) : storage(storage)
    {
        for (int i = 0; i < lines; ++i)
            addLine(*db, i);
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
        if (auto* file = dynamic_cast<KaHvRepositoryFile*>(&storage))
            file->save();
        copy = KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", true);
    }

    KaHvStorage& storage;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> copy;
};

TEST(LoadingThreads, LoadEveryLazyObjectOnceWhateverTheThreadCount)
{
    TemporaryFolder folder;
    auto sqlite = kaCreate<KaHvSqliteStorage>();
    sqlite->open(folder.file("drawing.sqlite"));
    KaStaticRxObject<MemoryStorage> memory;
    for (KaHvStorage* storage :
         {static_cast<KaHvStorage*>(sqlite.get()), static_cast<KaHvStorage*>(&memory)}) {
        for (int threads : {1, 8}) {
            Stored stored(*storage, 350);
            const std::size_t lazy = lazyCount(*stored.copy);
            ASSERT_GT(lazy, 350u);
            auto procedure = KaHvLoadMTProc::createObject(stored.copy.get(), storage);
            kaHvLoadOnThreads(*procedure, threads);
            EXPECT_EQ(procedure->progress(), lazy) << threads << " threads";
            EXPECT_TRUE(procedure->failures().empty());
            EXPECT_EQ(lazyCount(*stored.copy), 0u);
            EXPECT_EQ(contentOf(*stored.copy), contentOf(*stored.db));

            // All loaded already: every batch is skipped and the meter stays.
            auto again = KaHvLoadMTProc::createObject(stored.copy.get(), storage);
            kaHvLoadOnThreads(*again, threads);
            EXPECT_EQ(again->progress(), 0u);
        }
    }
}

TEST(LoadingThreads, AMissingStreamStaysLazyAndIsListed)
{
    KaStaticRxObject<MemoryStorage> storage;
    Stored stored(storage, 3);
    const KaDbObjectId victim =
        stored.copy->getKaDbObjectId(modelSpace(*stored.db)->entityIds(true)[1].handle(), false);
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(stored.copy.get());
    storage.deleteKey(state->handleMap.at(victim.handle()));

    const std::size_t lazyBefore = lazyCount(*stored.copy);
    auto procedure = KaHvLoadMTProc::createObject(stored.copy.get(), &storage);
    kaHvLoadOnThreads(*procedure, 4);
    const std::vector<KaHvLoadFailure> failures = procedure->failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].id, victim);
    EXPECT_EQ(failures[0].code, 2);
    EXPECT_TRUE(victim.stub()->flags() & kStubNotLoaded);
    EXPECT_EQ(lazyCount(*stored.copy), 1u);
    EXPECT_EQ(procedure->progress() + 1, lazyBefore);
}

} // namespace
