#include "host/drawing/KaDbObjectId.h"

#include "host/drawing/KaDbObject.h"

#include <thread>

const KaDbObjectId KaDbObjectId::kNull;

KaRxObjectPtr KaDbStub::held() const
{
    std::lock_guard lock(lock_);
    return object_;
}

KaRxObjectPtr KaDbStub::hold(KaRxObjectPtr object)
{
    std::lock_guard lock(lock_);
    std::swap(object_, object);
    return object;
}

KaSmartPtr<KaDbObject> KaDbObjectId::openObject(KaDb::OpenMode) const
{
    if (!isValid())
        return nullptr;
    // Asked for an object, a resolver loads it; `held` keeps it alive while it replaces itself. What is
    // held decides, not the flag: another thread may finish the load between reading the two.
    // A loading thread lets go of the resolver just before it binds the object it read, and only then
    // ends the lazy and reading states: an empty stub seen in either state is looked at again. A lazy
    // stub that stays empty is given up on after a while.
    constexpr int kPatience = 1 << 16;
    KaRxObjectPtr held;
    for (int tries = 0;; ++tries) {
        const std::uint32_t flags = stub_->flags();
        held = stub_->held();
        const bool loading = (flags & kStubReading) || ((flags & kStubNotLoaded) && tries < kPatience);
        if (held || !loading)
            break;
        std::this_thread::yield();
    }
    if (!held)
        return nullptr;
    return kaQuery<KaDbObject>(held);
}

KaSmartPtr<KaDbObject> KaDbObjectId::safeOpenObject() const
{
    auto object = openObject();
    if (!object)
        throw KaError(eInvalidInput, L"The object cannot be opened");
    return object;
}
