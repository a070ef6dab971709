#include "host/root/KaRxObject.h"

#include "host/root/KaRxClass.h"

KaRxObject::~KaRxObject() = default;

void KaRxObject::addRef() const
{
    references_.fetch_add(1, std::memory_order_relaxed);
}

void KaRxObject::release() const
{
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

KaRxClass* KaRxObject::isA() const
{
    return desc();
}

bool KaRxObject::isKindOf(const KaRxClass* rxClass) const
{
    return isA()->isDerivedFrom(rxClass);
}

KaRxObject* KaRxObject::queryX(const KaRxClass* protocol) const
{
    const KaRxClass* own = isA();
    return own->isDerivedFrom(protocol) ? const_cast<KaRxObject*>(this) : own->findX(protocol);
}
