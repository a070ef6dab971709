#pragma once

#include "host/design/KaDgElement.h"
#include "isffbridge/isff/RecHeader.h"

namespace Dgn7to8 {

/// The attachment of a reference record (level 5 or 9), placed into `owner` before its level masks
/// and level records are added. `refNumber` takes the record's reference number before anything is
/// made. A missing record or interface, or another level, throws `KaError(eInvalidInput)`.
KaSmartPtr<KaDgElement> ConvertReference(I_dgRecHeader* rec, KaSmartPtr<KaDgElement> owner,
                                         unsigned char& refNumber);

/// The reference numbers of the order record, in their order; unplaced.
KaSmartPtr<KaDgElement> ConvertReferenceOrder(I_dgRecHeader* rec);

/// The DgnStore component record (38) with its sizes, checksum and data as stored; unplaced.
KaSmartPtr<KaDgElement> ConvertDgnStoreComp(I_dgRecHeader* rec);

} // namespace Dgn7to8
