#include "host/design/KaDgElementId.h"

#include "host/design/KaDgDatabase.h"

KaDgElementId::KaDgElementId(std::shared_ptr<const KaDgDatabaseAnchor> anchor, std::uint64_t handle)
    : anchor_(std::move(anchor)), handle_(handle)
{}

KaDgDatabase* KaDgElementId::database() const
{
    return anchor_ ? anchor_->database : nullptr;
}

KaSmartPtr<KaDgElement> KaDgElementId::openObject(int, bool openErased) const
{
    KaDgDatabase* db = database();
    return db ? db->elementAt(handle_, openErased) : nullptr;
}

KaSmartPtr<KaDgElement> KaDgElementId::safeOpenObject(int mode, bool openErased) const
{
    KaSmartPtr<KaDgElement> element = openObject(mode, openErased);
    if (!element)
        throw KaError(eInvalidInput);
    return element;
}
