/*
 * Loads a database's lazy objects from a loop that several threads can run at once. Each thread
 * takes a batch of ids from the shared iterator, loads them one by one through the resolver each
 * id holds, then adds its successes to the progress count and the meter. A load that throws or
 * gives null goes to fail, which puts the id back in its lazy state and records it. Separate
 * mutexes guard the walk and the failure list, so recording a failure does not hold up the walk.
 */
#include "hv/revision/KaHvLoadMTProc.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/drawing/KaDbHostAppProgressMeter.h"
#include "host/drawing/KaDbObject.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/revision/KaDbHskObjectResolver.h"
#include "hv/revision/KaHvMTLoadResolver.h"

namespace {

// Whatever went wrong, a failed load is listed with this code.
constexpr int kLoadFailed = 2;
// The repository file reads by position, so every loading thread may use the same index.
constexpr int kLoadingThread = 0;

} // namespace

KaSmartPtr<KaHvLoadMTProc> KaHvLoadMTProc::createObject(KaDbDatabase* database, KaHvStorage* storage)
{
    return kaCreate<KaHvLoadMTProc>(database, storage);
}

KaSmartPtr<KaHvLoadMTProc> KaHvLoadMTProc::createObject(KaHvFilerController* controller)
{
    return createObject(controller->database(), controller->storage());
}

KaHvLoadMTProc::KaHvLoadMTProc(KaDbDatabase* database, KaHvStorage* storage)
    : database_(database), storage_(storage),
      iterator_(std::make_unique<KaHandleTreeIterator>(database->handleTree())),
      context_(storage->createThreadContext())
{}

KaHvLoadMTProc::~KaHvLoadMTProc()
{
    storage_->deleteThreadContext(context_);
}

std::size_t KaHvLoadMTProc::takeBatch(std::vector<KaDbObjectId>& batch)
{
    batch.clear();
    // Guards the shared iterator, so no id is handed to two threads. Both locks end with this
    // call, before any object of the batch is loaded.
    const std::lock_guard lock(mutex_);
    // Other threads of the procedure add the stubs of handles that the objects they load refer to.
    const std::shared_lock tree(database_->handleTree().mutex());
    // A walk over 250 ids gives batches of 100, 100 and 50; the next one is empty, which ends the
    // calling thread's loop.
    for (; batch.size() < kBatch && !iterator_->done(); iterator_->next())
        batch.push_back(iterator_->getCurrentObjectId());
    return batch.size();
}

void KaHvLoadMTProc::fail(const KaDbObjectId& id, const KaRxObjectPtr& resolver)
{
    // The failed load may have left something else in the id, so the resolver goes back in.
    if (id.stub()->held().get() != resolver.get())
        id.stub()->hold(resolver);
    // Without this flag load would skip the id, and kaHvLoadedObject could take it for loaded.
    id.stub()->setFlags(kStubNotLoaded);
    if (id.isErased())
        return;
    const std::lock_guard lock(failuresMutex_);
    failures_.push_back({id, kLoadFailed});
}

// The object loaded through whichever resolver the id holds; null when it holds none.
KaSmartPtr<KaDbObject> KaHvLoadMTProc::loadThrough(const KaRxObject* held) const
{
    if (const auto* resolver = dynamic_cast<const KaDbHskObjectResolver*>(held))
        return resolver->loadObject(context_);
    if (const auto* resolver = dynamic_cast<const KaHvMTLoadResolver*>(held))
        return resolver->loadObject(kLoadingThread);
    return nullptr;
}

bool KaHvLoadMTProc::load(const KaDbObjectId& id)
{
    // This reference keeps the resolver alive while the load replaces it in the id, and lets fail
    // put it back.
    const KaRxObjectPtr held = id.stub()->held();
    if (!(id.stub()->flags() & kStubNotLoaded) || !held)
        return false;
    // Ids holding any other kind of object are skipped here, before the load, so they are not
    // listed as failures.
    if (!dynamic_cast<const KaDbHskObjectResolver*>(held.get()) &&
        !dynamic_cast<const KaHvMTLoadResolver*>(held.get()))
        return false;
    KaSmartPtr<KaDbObject> object;
    try {
        object = loadThrough(held.get());
    } catch (...) {
        // An outside storage may throw what it likes; no failure leaves a loading thread.
        object = nullptr;
    }
    // Null counts as a failure too, including when a resolver declines to load the object on this
    // thread.
    if (!object) {
        fail(id, held);
        return false;
    }
    return true;
}

void KaHvLoadMTProc::apcEntryPoint(long)
{
    std::vector<KaDbObjectId> batch;
    batch.reserve(kBatch);
    while (takeBatch(batch) > 0) {
        std::uint64_t loaded = 0;
        for (const KaDbObjectId& id : batch)
            loaded += load(id) ? 1 : 0;
        progress_.fetch_add(loaded, std::memory_order_relaxed);
        advanceMeter(loaded);
    }
}

void KaHvLoadMTProc::advanceMeter(std::uint64_t loaded) const
{
    KaDbFilerController* controller = database_->controller();
    if (!controller || loaded == 0)
        return;
    // The loading threads share one meter, so its steps are made under the controller's lock.
    const std::lock_guard lock(controller->progressMutex());
    if (KaDbHostAppProgressMeter* meter = controller->progressMeter())
        for (std::uint64_t i = 0; i < loaded; ++i)
            meter->meterProgress();
}

std::vector<KaHvLoadFailure> KaHvLoadMTProc::failures() const
{
    const std::lock_guard lock(failuresMutex_);
    return failures_;
}

void kaHvLoadOnThreads(KaHvLoadMTProc& procedure, int threads)
{
    kaRunApcAtom(procedure, threads);
}
