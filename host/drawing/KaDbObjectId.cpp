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
    // A loading thread lets go of the resolver just before it binds the object it read, and ends its
    // reading only after: an empty stub seen while it reads is looked at again.
    KaRxObjectPtr held;
    for (;;) {
        const bool reading = stub_->flags() & kStubReading;
        held = stub_->held();
        if (held || !reading)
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
