#include "host/design/Implementation.h"

#include "host/design/KaDgDatabase.h"
#include "host/design/KaDgGraphicsElement.h"

CDGElementGeneral::~CDGElementGeneral() = default;

KaDgDatabase* CDGElementGeneral::database() const
{
    if (KaDgDatabase* placed = element_.database())
        return placed;
    return database_ ? database_->database : nullptr;
}

void CDGElementGeneral::setDatabase(KaDgDatabase* database)
{
    database_ = database ? database->anchor() : nullptr;
}

void CDGComplexGeneral::addItem(KaDgElement* child)
{
    element().addComponent(child);
}

bool CDGComplexGeneral::removeItem(const KaDgElementId& id, bool)
{
    KaSmartPtr<KaDgElement> child = id.openObject(KaDg::kForWrite, true);
    if (!child || child->ownerId() != element().elementId() || !element().removeComponent(child.get()))
        return false;
    child->ownerHandle_ = 0;
    child->pendingOwner_ = nullptr;
    return true;
}

KaSmartPtr<KaDgElementIterator> CDGComplexGeneral::createIterator() const
{
    return element().createIterator();
}
