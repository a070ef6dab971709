#pragma once

#include "isffbridge/convert/DG7Context.h"

// Texts and text nodes, returned unplaced. Sizes are the design's multipliers x 0.006; a node's line
// spacing is in master units. A text record without its interface throws `KaError(eInvalidInput)`.
namespace Dgn7to8 {

KaSmartPtr<KaDgElement> ConvertText2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertText3D(I_dgRecHeader* record);
/// Null for a record without the node's interface.
KaSmartPtr<KaDgElement> ConvertTextNode2D(DG7Context* context, I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertTextNode3D(DG7Context* context, I_dgRecHeader* record);

} // namespace Dgn7to8
