#include "host/design/KaDgTables.h"

#include "host/design/KaDgCells.h"
#include "host/design/KaDgModel.h"
#include "host/design/KaDgTags.h"
#include "host/root/KaRxClass.h"

KA_DEFINE_CLASS(KaDgLineStyleTableRecord, KaDgTableRecord);
KA_DEFINE_CLASS(KaDgLineStyleTable, KaDgTable);
KA_DEFINE_CLASS(KaDgModelTable, KaDgTable);
KA_DEFINE_CLASS(KaDgSharedCellDefinitionTable, KaDgTable);
KA_DEFINE_CLASS(KaDgTagDefinitionSetTable, KaDgTable);

namespace {
constexpr unsigned kFirstModelEntryId = 0;
constexpr unsigned kFirstDefinitionEntryId = 1;
} // namespace

KaDgLineStyleTable::KaDgLineStyleTable() : KaDgTable(&KaDgLineStyleTableRecord::desc, kFirstEntryId) {}

KaDgModelTable::KaDgModelTable() : KaDgTable(&KaDgModel::desc, kFirstModelEntryId) {}

KaDgSharedCellDefinitionTable::KaDgSharedCellDefinitionTable()
    : KaDgTable(&KaDgSharedCellDefinition::desc, kFirstDefinitionEntryId)
{}

KaDgTagDefinitionSetTable::KaDgTagDefinitionSetTable()
    : KaDgTable(&KaDgTagDefinitionSet::desc, kFirstDefinitionEntryId)
{}
