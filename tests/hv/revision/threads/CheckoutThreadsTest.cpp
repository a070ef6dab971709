/*
 * Checks out drawings in full with four loading threads and tests what the host sees while and
 * after they load. One test reads from a storage and records the state at the moment the drawing
 * is announced as open, the other reads from a file stream. Both then compare the copy with the
 * source, so threaded loading must lose and alter nothing.
 */
#include "host/drawing/KaDbHostAppServices.h"
#include "host/drawing/KaRxEvent.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "tests/hv/revision/RevisionFixture.h"
#include "tests/support/Files.h"

namespace {

using namespace test;

// Reads the flag on each stub in the handle tree and opens no object, so counting does not itself
// load what it counts.
std::size_t lazyCount(KaDbDatabase& db)
{
    std::size_t lazy = 0;
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next())
        lazy += (it.getCurrentObjectId().stub()->flags() & kStubNotLoaded) ? 1 : 0;
    return lazy;
}

// The threading mode and the lazy objects of each drawing announced as open.
struct Recorder : KaRxEventReactor {
    Recorder() { KaRxEventImpl::addReactor(this); }
    ~Recorder() override { KaRxEventImpl::removeReactor(this); }
    void initialDwgFileOpenComplete(KaDbDatabase* db) override
    {
        // Both values are taken during the event, because the mode is back at 0 once checkout
        // returns.
        heard.emplace_back(db->multiThreadedMode(), lazyCount(*db));
    }
    std::vector<std::pair<int, std::size_t>> heard;
};

TEST(CheckoutThreads, AFullOpenOnThreadsLoadsThroughTheControllersProcedure)
{
    KaStaticRxObject<MemoryStorage> storage;
    auto db = kaCreate<KaDbDatabase>();
    for (int i = 0; i < 250; ++i)
        addLine(*db, i);
    KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
    // Registered after the import and before the checkout, so the single announcement expected
    // below is that of the copy.
    Recorder recorder;
    KaDbHostAppServices services;
    services.setNumThreads(KaDbHostAppServices::kLoadingThreads, 4);
    KaSmartPtr<KaDbDatabase> copy =
        KaHvRevisionControl::checkout(&storage, &services, L"main", L"main", false);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].first, 2) << "the drawing loads on threads until it is announced";
    EXPECT_EQ(recorder.heard[0].second, 0u);
    EXPECT_EQ(copy->multiThreadedMode(), 0);
    auto* controller = dynamic_cast<KaHvFilerController*>(copy->controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isMTLoading());
    EXPECT_EQ(controller->threadCount(), 4);
    EXPECT_FALSE(controller->isMTMode());
    EXPECT_EQ(controller->storage(), &storage);
    // Asking the controller again shows which procedure type it hands out, since the one used by
    // the checkout is gone from view.
    EXPECT_NE(dynamic_cast<KaHvLoadMTProc*>(controller->beginMTLoading(4).get()), nullptr);
    EXPECT_EQ(contentOf(*copy), contentOf(*db));
    EXPECT_TRUE(KaHvRevisionControl::getLocalChanges(copy.get()).empty());
}

TEST(CheckoutThreads, AFullOpenOfARepositoryFileOnThreadsLoadsThroughTheLoader)
{
    TemporaryFolder folder;
    const KaString path = folder.file("drawing.hv");
    // Opens a new stream on each call: kCreateAlways for the import, kOpenExisting for the
    // checkout that must find its result.
    const auto file = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    };
    auto db = kaCreate<KaDbDatabase>();
    for (int i = 0; i < 250; ++i)
        addLine(*db, i);
    KaHvRevisionControl::import(file(kCreateAlways).get(), db.get(), L"main", note(L"first"));
    KaDbHostAppServices services;
    services.setNumThreads(KaDbHostAppServices::kLoadingThreads, 4);
    KaSmartPtr<KaDbDatabase> copy =
        KaHvRevisionControl::checkout(file(kOpenExisting).get(), &services, L"main", L"main", false);
    // Checked out of a file stream instead of a storage, the copy has a KaHvDwgLoader as its
    // controller.
    auto* loader = dynamic_cast<KaHvDwgLoader*>(copy->controller());
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isMTLoading());
    EXPECT_FALSE(loader->isMTMode()) << "the loader's own resolvers settle concurrent opens";
    EXPECT_NE(dynamic_cast<KaHvLoadMTProc*>(loader->beginMTLoading(4).get()), nullptr);
    EXPECT_EQ(lazyCount(*copy), 0u);
    EXPECT_EQ(contentOf(*copy), contentOf(*db));
}

} // namespace
