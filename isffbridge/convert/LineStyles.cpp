/*
 * Gathers the named styles of the design's style-table records into the database's line-style
 * table, and notes in the context which table entry each design style id stands for.
 */
#include "isffbridge/convert/LineStyles.h"

#include "host/design/KaDgTables.h"
#include "isffbridge/convert/Dispatch.h"
#include "isffbridge/isff/DgnStore.h"

namespace Dgn7to8 {

namespace {

constexpr unsigned kStyleTableType = 66, kStyleTableLevel = 23;
constexpr unsigned kStyleIdMask = 0xFFFFFF;

const I_dgCustLineStyles* styleTable(const I_dgRecHeader* record)
{
    if (!record || record->GetType() != kStyleTableType || record->GetLevel() != kStyleTableLevel)
        return nullptr;
    return dynamic_cast<const I_dgCustLineStyles*>(record->GetEntityItf());
}

void convertEntry(DG7Context& context, KaDgLineStyleTable& table, const I_dgCustLineStyles::ACCORDANCE& entry)
{
    if (entry.name.empty())
        return;
    // Only the low 24 bits take part in the lookup key: an id of 0x05000012 is registered as 0x12.
    const unsigned id = static_cast<unsigned>(entry.id) & kStyleIdMask;
    const KaDgElementId existing = table.getByName(entry.name);
    // A name already in the table is reused, so two style ids sharing a name lead to one entry id.
    // For a new name, the entry id is read only after the record has been added to the table.
    if (existing.isNull()) {
        auto record = newElement<KaDgLineStyleTableRecord>();
        record->setName(entry.name);
        table.add(record.get());
        context.addLineStyleAssociation(id, record->getEntryId());
    } else if (auto record = kaCast<KaDgLineStyleTableRecord>(existing.openObject(KaDg::kForRead))) {
        context.addLineStyleAssociation(id, record->getEntryId());
    }
}

} // namespace

void ConvertLineStyles(DG7Context* context, I_dgRecordsList* records, KaSmartPtr<KaDgDatabase> database)
{
    ConvertLineStyles(context, records, std::move(database), nullptr);
}

void ConvertLineStyles(DG7Context* context, I_dgRecordsList* records, KaSmartPtr<KaDgDatabase> database,
                       RecordSelection selection)
{
    if (!context || !records)
        throw KaError(eInvalidInput);
    // Earlier associations are dropped before any record is read, so the context ends up with
    // those of this run alone; a call rejected above leaves them untouched.
    context->clearLineStyleAssociations();
    const auto table = database->getLineStyleTable(KaDg::kForWrite);
    VisitRecords(*records, selection, [&](const I_dgRecHeader* record) {
        if (const I_dgCustLineStyles* styles = styleTable(record))
            for (int entry = 0; entry < styles->GetAccordancesCount(); ++entry)
                convertEntry(*context, *table, styles->GetAccordanceAt(entry));
        return true;
    });
}

} // namespace Dgn7to8
