#include "host/drawing/KaDbObjectId.h"

#include <thread>

#include "host/drawing/KaDbObject.h"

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
    KaRxObjectPtr held = stub_->held();
    // A loading thread lets go of the resolver just before it binds the object it read.
    while (!held && (stub_->flags() & kStubReading)) {
        std::this_thread::yield();
        held = stub_->held();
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
