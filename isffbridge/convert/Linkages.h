#pragma once

#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/isff/AttribData.h"

namespace Dgn7to8 {

/// The linkage user ids that the conversion knows besides those the design-file model reads.
enum LinkageId : unsigned short {
    kStrippedLinkage = 21038,
    kOleLinkage = 45086,
};

/// Gives `element` the design element's linkages, in file order, as linkages of the database. A
/// linkage of another class than its id calls for throws `KaError(eInvalidInput)`, and a stripped
/// linkage without a byte `KaError_InvalidIndex`.
void ConvertAttributes(DG7Context* context, I_dgRecHeader* record, const KaSmartPtr<KaDgElement>& element);

/// Makes `frame` the converted `cell` as an OLE frame: the cell's fields and its id.
void initOleElementByCellHeader(KaDgElement* frame, KaDgElement* cell);

} // namespace Dgn7to8
