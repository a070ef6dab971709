/*
 * Runs the loading procedure over partially checked out drawings and tests that each lazy object
 * is loaded once, with one thread or several. The fixtures import a drawing and take a partial
 * checkout, which leaves stubs flagged as not loaded; a test then loads them through
 * KaHvLoadMTProc or by opening ids directly. Progress, listed failures and the remaining lazy
 * stubs are checked against each other, and the content against the source drawing. Further tests
 * cover reads that fail, opens that race for one object and references to handles that hold
 * nothing.
 */
#include "host/drawing/KaDbHostAppProgressMeter.h"
#include "host/drawing/KaDbHostAppServices.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "tests/hv/revision/RevisionFixture.h"
#include "tests/support/Files.h"

#include <thread>

namespace {

using namespace test;

// Registered during static initialisation, so it is in place before the tests run. GoogleTest owns
// the environment and deletes it.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new LoadedModule);

// Looks only at stub flags, so it can be called before and after a load without changing the
// result.
std::size_t lazyCount(KaDbDatabase& db)
{
    std::size_t lazy = 0;
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next())
        lazy += (it.getCurrentObjectId().stub()->flags() & kStubNotLoaded) ? 1 : 0;
    return lazy;
}

// A drawing of `lines` lines stored in `storage`, and a partial checkout of it.
struct Stored {
    // The drawing has to be imported before the checkout can find branch main. The storage is held
    // by reference and must outlive this object.
    Stored(KaHvStorage& storage, int lines) : storage(storage)
    {
        for (int i = 0; i < lines; ++i)
            addLine(*db, i);
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
        // Of the storages passed in, only a repository file gets this explicit save; for the
        // others the cast gives null and the step is skipped.
        if (auto* file = dynamic_cast<KaHvRepositoryFile*>(&storage))
            file->save();
        // The last argument asks for a partial checkout, which is what leaves lazy objects for the
        // tests to load.
        copy = KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", true);
    }

    KaHvStorage& storage;
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> copy;
};

// Loads the lazy objects of the checkout on four threads, where only `victim` fails to load: it is listed
// with code 2 and stays lazy.
KaSmartPtr<KaHvLoadMTProc> loadOnThreadsFailingOnlyAt(Stored& stored, KaHvStorage& storage,
                                                      const KaDbObjectId& victim)
{
    // The storage is passed apart from `stored` and must be the one that the checkout reads from.
    // The procedure is returned so that a caller can also check its progress.
    auto procedure = KaHvLoadMTProc::createObject(stored.copy.get(), &storage);
    kaHvLoadOnThreads(*procedure, 4);
    const std::vector<KaHvLoadFailure> failures = procedure->failures();
    EXPECT_EQ(failures.size(), 1u);
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so an empty
    // list is guarded against by hand before its first element is read.
    if (!failures.empty()) {
        EXPECT_EQ(failures[0].id, victim);
        EXPECT_EQ(failures[0].code, 2);
    }
    // The flag and the count together show that the victim is the one object left lazy, and that
    // its failure did not stop the rest.
    EXPECT_TRUE(victim.stub()->flags() & kStubNotLoaded);
    EXPECT_EQ(lazyCount(*stored.copy), 1u);
    return procedure;
}

TEST(LoadingThreads, LoadEveryLazyObjectOnceWhateverTheThreadCount)
{
    TemporaryFolder folder;
    auto sqlite = kaCreate<KaHvSqliteStorage>();
    sqlite->open(folder.file("drawing.sqlite"));
    KaStaticRxObject<MemoryStorage> memory;
    for (KaHvStorage* storage :
         {static_cast<KaHvStorage*>(sqlite.get()), static_cast<KaHvStorage*>(&memory)}) {
        for (int threads : {1, 8}) {
            // A new checkout for each thread count, because loading leaves no lazy objects behind
            // for a second run.
            Stored stored(*storage, 350);
            const std::size_t lazy = lazyCount(*stored.copy);
            // More than the 350 lines are lazy, as the drawing holds other objects too. The
            // measured count is therefore what progress is compared with.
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
    // The second line of the model space. Its handle is taken from the source drawing and looked
    // up in the copy, where the same handle names the lazy counterpart.
    const KaDbObjectId victim =
        stored.copy->getKaDbObjectId(modelSpace(*stored.db)->entityIds(true)[1].handle(), false);
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(stored.copy.get());
    // The handle map gives the digest under which the object is stored. Removing it after the
    // partial checkout makes the later read fail while the checkout itself succeeds.
    storage.deleteKey(state->handleMap.at(victim.handle()));

    const std::size_t lazyBefore = lazyCount(*stored.copy);
    const auto procedure = loadOnThreadsFailingOnlyAt(stored, storage, victim);
    // Progress counts only objects that did load: with N lazy objects and one failure it ends at N
    // - 1.
    EXPECT_EQ(procedure->progress() + 1, lazyBefore);
}

// An outside storage whose read of one blob throws something that is not a standard exception.
class ForeignThrowingStorage : public MemoryStorage {
public:
    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext* context) override
    {
        // An int has no std::exception base, so a handler for standard exceptions alone would let
        // it escape from the loading thread.
        if (digest == victim)
            throw 42;
        return MemoryStorage::read(digest, context);
    }
    KaHvDigest victim;
};

TEST(LoadingThreads, AnyExceptionOfAStorageStaysInTheProcedure)
{
    KaStaticRxObject<ForeignThrowingStorage> storage;
    Stored stored(storage, 3);
    const KaDbObjectId victim =
        stored.copy->getKaDbObjectId(modelSpace(*stored.db)->entityIds(true)[1].handle(), false);
    // Set only after the fixture has imported and checked out, so that those steps do not meet the
    // throwing read.
    storage.victim = revisionStateOf(stored.copy.get())->handleMap.at(victim.handle());

    loadOnThreadsFailingOnlyAt(stored, storage, victim);
}

// A drawing of `lines` lines imported into a repository file, and a partial checkout of it.
struct StoredInFile {
    // Each step opens the file anew: the import creates it, and the checkout reads back what the
    // import wrote.
    explicit StoredInFile(int lines)
    {
        for (int i = 0; i < lines; ++i)
            addLine(*db, i);
        KaHvRevisionControl::import(open(kCreateAlways).get(), db.get(), L"main", note(L"first"));
        copy = KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main", true);
    }
    KaStreamBufPtr open(KaFileCreation creation) const
    {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    }
    // Takes the loader from the copy's revision state without a null check, so it is valid only
    // once the checkout has filled `copy`.
    KaHvDwgLoader& loader() const { return *revisionStateOf(copy.get())->containerLoader; }

    TemporaryFolder folder;
    // Initialised from `folder`, which must stay declared before it. Members are destroyed in
    // reverse order, so `copy` is released before the folder.
    KaString path = folder.file("drawing.hv");
    KaSmartPtr<KaDbDatabase> db = kaCreate<KaDbDatabase>();
    KaSmartPtr<KaDbDatabase> copy;
};

TEST(LoadingThreads, ARepositoryFileLoadsOnThreadsAndMetersEachObject)
{
    for (int threads : {1, 8}) {
        StoredInFile stored(350);
        const std::size_t lazy = lazyCount(*stored.copy);
        KaDbHostAppProgressMeter meter;
        stored.loader().setProgressMeter(&meter);
        // Objects are read through the loader's own reader, since the file was never opened here
        // as a separate storage.
        auto procedure = KaHvLoadMTProc::createObject(stored.copy.get(), stored.loader().reader());
        kaHvLoadOnThreads(*procedure, threads);
        EXPECT_EQ(meter.steps(), lazy) << threads << " threads";
        EXPECT_TRUE(procedure->failures().empty());
        EXPECT_EQ(lazyCount(*stored.copy), 0u);
        EXPECT_EQ(contentOf(*stored.copy), contentOf(*stored.db));
        // `meter` is declared after `stored` and so is destroyed first; clearing the pointer keeps
        // the loader from holding a dead meter.
        stored.loader().setProgressMeter(nullptr);
    }
}

// Every lazy id of `db` opened by four threads at once: each id yields one object to all of them.
void expectOneObjectPerIdWhenOpenedAtOnce(KaDbDatabase& db)
{
    // Collected before the threads start, because opening an object clears the flag that selects
    // it.
    std::vector<KaDbObjectId> ids;
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next())
        if (it.getCurrentObjectId().stub()->flags() & kStubNotLoaded)
            ids.push_back(it.getCurrentObjectId());
    constexpr int kThreads = 4;
    // Sized in full beforehand: each thread writes only to its own row, so the results need no
    // lock.
    std::vector<std::vector<KaDbObject*>> seen(kThreads, std::vector<KaDbObject*>(ids.size()));
    {
        // The jthreads join when this block ends, so `seen` is complete before it is compared.
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                // All threads go through the ids in the same order, which makes them likely to
                // meet on the same object.
                for (std::size_t i = 0; i < ids.size(); ++i)
                    seen[t][i] = ids[i].openObject().get();
            });
    }
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[t], seen[0]);
    // Equal rows could also be rows of nulls, so nulls are ruled out separately.
    EXPECT_EQ(std::count(seen[0].begin(), seen[0].end(), nullptr), 0);
    EXPECT_EQ(lazyCount(db), 0u);
}

TEST(LoadingThreads, OpensOfOneLazyObjectOnSeveralThreadsGetOneObject)
{
    KaStaticRxObject<MemoryStorage> storage;
    Stored stored(storage, 200);
    expectOneObjectPerIdWhenOpenedAtOnce(*stored.copy);
    StoredInFile file(200);
    expectOneObjectPerIdWhenOpenedAtOnce(*file.copy);
    EXPECT_EQ(contentOf(*file.copy), contentOf(*file.db));
}

// Covers both routes of a full checkout, from a file stream and from an SQLite storage, with eight
// threads allowed by the host services.
TEST(LoadingThreads, AFullCheckoutLoadsOnTheThreadsTheHostAllows)
{
    KaDbHostAppServices services;
    services.setNumThreads(KaDbHostAppServices::kLoadingThreads, 8);
    StoredInFile file(300);
    auto sqlite = kaCreate<KaHvSqliteStorage>();
    sqlite->open(file.folder.file("drawing.sqlite"));
    Stored stored(*sqlite, 300);

    const KaSmartPtr<KaDbDatabase> copies[] = {
        KaHvRevisionControl::checkout(file.open(kOpenExisting).get(), &services, L"main", L"main", false),
        KaHvRevisionControl::checkout(sqlite.get(), &services, L"main", L"main", false)};
    EXPECT_EQ(lazyCount(*copies[0]), 0u);
    EXPECT_EQ(contentOf(*copies[0]), contentOf(*file.db));
    EXPECT_EQ(lazyCount(*copies[1]), 0u);
    EXPECT_EQ(contentOf(*copies[1]), contentOf(*stored.db));
}

// Objects that refer to handles that hold nothing in the revision (dangling references) make the stubs
// of those handles as they load, on several threads at once.
TEST(LoadingThreads, ObjectsReferringToHandlesNotStoredMakeTheirStubsOnTheThreads)
{
    // Line i refers to handle 0x100000 + i, so 2000 lines name 2000 different handles and each
    // needs a stub of its own.
    constexpr int kLines = 2000;
    constexpr std::uint64_t kFirstMissing = 0x100000;
    KaStaticRxObject<MemoryStorage> storage;
    auto db = kaCreate<KaDbDatabase>();
    std::vector<KaDbObjectId> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(addLine(*db, i));
    for (int i = 0; i < kLines; ++i) {
        auto line = kaCast<KaDbLine>(lines[std::size_t(i)].openObject(KaDb::kForWrite));
        // Passing true creates the id in the source drawing although no object is ever stored
        // under it.
        line->setMaterial(db->getKaDbObjectId(KaDbHandle(kFirstMissing + i), true));
    }
    KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
    auto copy = KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", true);
    // Checks the starting point: a partial checkout has not yet made the stubs, so any found later
    // came from loading.
    ASSERT_FALSE(copy->getKaDbObjectId(KaDbHandle(kFirstMissing), false).stub());
    const std::size_t stubs = copy->handleTree().size();

    auto procedure = KaHvLoadMTProc::createObject(copy.get(), &storage);
    kaHvLoadOnThreads(*procedure, 8);
    EXPECT_TRUE(procedure->failures().empty());
    EXPECT_EQ(lazyCount(*copy), 0u);
    // Exactly one new stub per line: a handle inserted twice or lost by racing threads would
    // change the sum.
    EXPECT_EQ(copy->handleTree().size(), stubs + kLines);
    for (int i = 0; i < kLines; ++i) {
        const KaDbStub* stub = copy->getKaDbObjectId(KaDbHandle(kFirstMissing + i), false).stub();
        ASSERT_TRUE(stub) << i;
        EXPECT_EQ(stub->handle(), KaDbHandle(kFirstMissing + i));
        EXPECT_FALSE(stub->held());
    }
    EXPECT_EQ(contentOf(*copy), contentOf(*db));
}

} // namespace
