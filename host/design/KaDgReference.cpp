#include "host/design/KaDgReference.h"

#include "host/design/KaDgDatabase.h"
#include "host/design/KaDgLevelTable.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgReferenceAttachmentHeader, KaDgGraphicsElement);
KA_DEFINE_CLASS(KaDgReferenceOrder, KaDgElement);

void KaDgReferenceAttachmentHeader::setClipPointsCount(std::size_t count)
{
    if (count > kMaxClipPoints)
        throw KaError(eOutOfMemory);
    clipPoints_.resize(count);
}

KaSmartPtr<KaDgLevelTable> KaDgReferenceAttachmentHeader::getLevelTable(int)
{
    KaDgDatabase* db = database();
    if (!db)
        return nullptr;
    if (auto table = kaQuery<KaDgLevelTable>(levelTable_.openObject(KaDg::kForWrite)))
        return table;
    // The table belongs to the attachment without being one of its components.
    KaSmartPtr<KaDgLevelTable> table = KaDgLevelTable::createObject();
    db->place(table.get(), elementId());
    levelTable_ = table->elementId();
    return table;
}

void KaDgReferenceOrder::append(std::uint8_t referenceNumber, std::int32_t reservedValue)
{
    entries_.push_back({referenceNumber, reservedValue, 0});
}
