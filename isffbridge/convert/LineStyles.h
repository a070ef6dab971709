#pragma once

#include "host/design/KaDgDatabase.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/convert/RecordSelection.h"

namespace Dgn7to8 {

/// Gives every custom line-style name of the design a record of the line-style table, and tells the
/// context which entry id stands for each design style id (its low 24 bits). Null arguments throw
/// `KaError(eInvalidInput)`.
void ConvertLineStyles(DG7Context* context, I_dgRecordsList* records, KaSmartPtr<KaDgDatabase> database);
/// The same, over the selected records only.
void ConvertLineStyles(DG7Context* context, I_dgRecordsList* records, KaSmartPtr<KaDgDatabase> database,
                       RecordSelection selection);

} // namespace Dgn7to8
