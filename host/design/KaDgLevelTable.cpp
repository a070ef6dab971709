#include "host/design/KaDgLevelTable.h"

#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgLevelTableRecord, KaDgTableRecord);
KA_DEFINE_CLASS(KaDgLevelTable, KaDgTable);

namespace {
constexpr unsigned kFirstLevelEntryId = 1;
} // namespace

KaDgLevelTable::KaDgLevelTable() : KaDgTable(&KaDgLevelTableRecord::desc, kFirstLevelEntryId) {}

KaDgElementId KaDgLevelTable::getAtNumber(unsigned number, bool) const
{
    auto found = byNumber_.find(number);
    return found == byNumber_.end() || found->second->isErased() ? KaDgElementId()
                                                                 : found->second->elementId();
}

KaDgElementId KaDgLevelTable::addDefaultLevel(KaDgLevelTableRecord* level)
{
    return addWithEntryId(level, kDefaultLevelEntryId);
}

void KaDgLevelTable::added(KaDgElement& element, KaDgNamedRecord& record)
{
    auto& level = static_cast<KaDgLevelTableRecord&>(element);
    level.number_ = record.getEntryId() == kDefaultLevelEntryId ? kDefaultLevelNumber : record.getEntryId();
    byNumber_.emplace(level.number_, &element);
}
