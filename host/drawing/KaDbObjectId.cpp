#include "host/drawing/KaDbObjectId.h"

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
    const KaRxObjectPtr held = stub_->held();
    if (!held)
        return nullptr;
    if (stub_->flags() & kStubNotLoaded) {
        // The resolver loads the object when it is asked for one; keep it alive while it replaces itself.
        return kaQuery<KaDbObject>(held->queryX(KaDbObject::desc()));
    }
    return kaQuery<KaDbObject>(held);
}

KaSmartPtr<KaDbObject> KaDbObjectId::safeOpenObject() const
{
    auto object = openObject();
    if (!object)
        throw KaError(eInvalidInput, L"The object cannot be opened");
    return object;
}
