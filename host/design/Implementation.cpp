#include "host/design/Implementation.h"

#include "host/design/KaDgGraphicsElement.h"

CDGElementGeneral::~CDGElementGeneral() = default;

void CDGComplexGeneral::addItem(KaDgElement* child)
{
    element_.addComponent(child);
}

bool CDGComplexGeneral::removeItem(const KaDgElementId& id, bool erase)
{
    KaSmartPtr<KaDgElement> child = id.openObject(KaDg::kForWrite, true);
    if (!child || child->ownerId() != element_.elementId() || !element_.removeComponent(child.get()))
        return false;
    child->owner_ = KaDgElementId();
    if (erase)
        child->erase(true);
    return true;
}

KaSmartPtr<KaDgElementIterator> CDGComplexGeneral::createIterator() const
{
    return element_.createIterator();
}
