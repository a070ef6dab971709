/*
 * Maps handles to stubs and gives out new handles from the seed. Look-ups first search under a
 * shared lock; only a miss that must create goes on to `make` under the exclusive lock. `make` is
 * the one place where stubs are built, and it moves the seed past each new handle.
 */
#include "host/drawing/KaDbHandleTree.h"

#include "host/root/KaError.h"

#include <limits>

namespace {

constexpr KaDbHandle kLastHandle(std::numeric_limits<std::uint64_t>::max());

} // namespace

KaDbHandleTree::~KaDbHandleTree()
{
    // The arena frees its memory without running destructors, so the stubs are destroyed by hand
    // while their storage still exists.
    for (auto& [handle, stub] : stubs_)
        stub->~KaDbStub();
}

KaDbStub* KaDbHandleTree::find(KaDbHandle handle, bool create)
{
    if (handle.isNull())
        return nullptr;
    {
        // A drawing read in handle order asks for each stub after the last, which needs no search.
        const std::shared_lock lock(mutex_);
        if (!stubs_.empty() && !(stubs_.rbegin()->first < handle)) {
            const auto found = stubs_.find(handle);
            if (found != stubs_.end())
                return found->second;
        }
    }
    if (!create)
        return nullptr;
    const std::unique_lock lock(mutex_);
    return make(handle);
}

KaDbStub* KaDbHandleTree::make(KaDbHandle handle)
{
    // Another thread may have made it since it was looked for.
    const bool last = stubs_.empty() || stubs_.rbegin()->first < handle;
    const auto found = last ? stubs_.end() : stubs_.lower_bound(handle);
    if (found != stubs_.end() && found->first == handle)
        return found->second;
    // The seed must stay above every handle, and none is above the last.
    if (handle == kLastHandle)
        throw KaError(eInvalidInput, L"The handle is beyond the handles a drawing can give out");
    auto* stub = new (arena_.allocate(sizeof(KaDbStub), alignof(KaDbStub))) KaDbStub(database_, handle);
    // `found` is the first entry above the handle, or the end, which is the hint that spares a
    // second search.
    stubs_.emplace_hint(found, handle, stub);
    // With the seed at 0x20, making handle 0x50 moves the seed to 0x51; making 0x10 leaves it
    // alone.
    if (handle >= seed_)
        seed_ = KaDbHandle(handle.value() + 1);
    return stub;
}

KaDbStub* KaDbHandleTree::newStub()
{
    const std::unique_lock lock(mutex_);
    return make(seed_);
}

void KaDbHandleTree::setSeed(KaDbHandle seed)
{
    const std::unique_lock lock(mutex_);
    // The + 1 cannot wrap to 0, because `make` refuses the last handle.
    const KaDbHandle lowest = stubs_.empty() ? KaDbHandle(1) : KaDbHandle(stubs_.rbegin()->first.value() + 1);
    seed_ = std::max(seed, lowest);
}

void KaDbHandleTree::swapHandles(KaDbStub* first, KaDbStub* second)
{
    if (!first || !second || first == second)
        return;
    const std::unique_lock lock(mutex_);
    auto a = stubs_.find(first->handle_);
    auto b = stubs_.find(second->handle_);
    if (a == stubs_.end() || b == stubs_.end() || a->second != first || b->second != second)
        throw KaError(eInvalidInput, L"The objects are not of this database");
    // The handle inside each stub and the map's pointer must change together; the keys stay put,
    // so the map's order holds.
    std::swap(first->handle_, second->handle_);
    std::swap(a->second, b->second);
}
