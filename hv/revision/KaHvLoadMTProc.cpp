#include "hv/revision/KaHvLoadMTProc.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "hv/revision/KaDbHskObjectResolver.h"

#include <thread>

namespace {

// Whatever went wrong, a failed load is listed with this code.
constexpr int kLoadFailed = 2;

} // namespace

KaSmartPtr<KaHvLoadMTProc> KaHvLoadMTProc::createObject(KaDbDatabase* database, KaHvStorage* storage)
{
    return kaCreate<KaHvLoadMTProc>(database, storage);
}

KaHvLoadMTProc::KaHvLoadMTProc(KaDbDatabase* database, KaHvStorage* storage)
    : storage_(storage), iterator_(std::make_unique<KaHandleTreeIterator>(database->handleTree())),
      context_(storage->createThreadContext())
{}

KaHvLoadMTProc::~KaHvLoadMTProc()
{
    storage_->deleteThreadContext(context_);
}

std::size_t KaHvLoadMTProc::takeBatch(std::vector<KaDbObjectId>& batch)
{
    batch.clear();
    const std::lock_guard lock(mutex_);
    for (; batch.size() < kBatch && !iterator_->done(); iterator_->next())
        batch.push_back(iterator_->getCurrentObjectId());
    return batch.size();
}

void KaHvLoadMTProc::fail(const KaDbObjectId& id, const KaRxObjectPtr& resolver)
{
    if (id.stub()->held().get() != resolver.get())
        id.stub()->hold(resolver);
    id.stub()->setFlags(kStubNotLoaded);
    if (id.isErased())
        return;
    const std::lock_guard lock(failuresMutex_);
    failures_.push_back({id, kLoadFailed});
}

bool KaHvLoadMTProc::load(const KaDbObjectId& id)
{
    const KaRxObjectPtr held = id.stub()->held();
    const auto* resolver = dynamic_cast<const KaDbHskObjectResolver*>(held.get());
    if (!(id.stub()->flags() & kStubNotLoaded) || !resolver)
        return false;
    KaSmartPtr<KaDbObject> object;
    try {
        object = resolver->loadObject(context_);
    } catch (const std::exception&) {
        object = nullptr;
    }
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
    }
}

std::vector<KaHvLoadFailure> KaHvLoadMTProc::failures() const
{
    const std::lock_guard lock(failuresMutex_);
    return failures_;
}

void kaHvLoadOnThreads(KaHvLoadMTProc& procedure, int threads)
{
    std::vector<std::jthread> running;
    for (int i = 1; i < threads; ++i)
        running.emplace_back([&procedure] { procedure.apcEntryPoint(0); });
    procedure.apcEntryPoint(0);
}
