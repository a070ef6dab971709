#pragma once

#include "host/design/KaDgDatabase.h"
#include "isffbridge/convert/DG7Context.h"

namespace Dgn7to8 {

/// Moves the tag converted from `record` onto the origin of the text that its origin is tied to. A
/// tag id that opens as another class throws `KaError_NotThatKindOfClass`.
void recalculateTagOriginAssociation(DG7Context& context, const I_dgRecHeader* record,
                                     KaSmartPtr<KaDgDatabase> database);

} // namespace Dgn7to8
