#pragma once

#include "host/design/KaDgDatabase.h"
#include "isffbridge/convert/RecordSelection.h"

namespace Dgn7to8 {

/// Gives the first eight views of the active view group the design's views: rotation, extents or
/// camera, switches, window rectangle and displayed levels. The list must hold a control block.
void ConvertViews(KaSmartPtr<KaDgDatabase> database, I_dgRecordsList* records);
/// The same, looking for the window layout among the selected records only.
void ConvertViews(KaSmartPtr<KaDgDatabase> database, I_dgRecordsList* records, RecordSelection selection);

} // namespace Dgn7to8
