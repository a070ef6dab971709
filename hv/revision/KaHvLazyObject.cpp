/*
 * Helps resolvers decide whether a query wants the object itself and whether their id already
 * holds it.
 */
#include "hv/revision/KaHvLazyObject.h"

#include "host/drawing/KaDbObject.h"

bool KaHvLazyObject::asksForObject(const KaRxClass* protocol)
{
    return protocol && KaDbObject::desc() && protocol->isDerivedFrom(KaDbObject::desc());
}

KaSmartPtr<KaDbObject> kaHvLoadedObject(const KaDbObjectId& id, const KaRxObject* resolver)
{
    const KaRxObjectPtr held = id.stub()->held();
    // While kStubNotLoaded is set the id counts as lazy, whatever it holds.
    if (held.get() == resolver || (id.stub()->flags() & kStubNotLoaded))
        return nullptr;
    return KaSmartPtr<KaDbObject>(dynamic_cast<KaDbObject*>(held.get()));
}
