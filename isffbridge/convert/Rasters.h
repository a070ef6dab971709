#pragma once

#include "host/design/KaDgRaster.h"
#include "isffbridge/isff/RecHeader.h"

namespace Dgn7to8 {

/// The header of a raster record (87), unplaced; its components follow as its sub-records. A missing
/// record or interface throws `KaError(eInvalidInput)`.
KaSmartPtr<KaDgElement> ConvertRasterHeader2D(I_dgRecHeader* rec);
KaSmartPtr<KaDgElement> ConvertRasterHeader3D(I_dgRecHeader* rec);
/// The flag word and the two colours of a raster header into the nine raster properties.
void ConvertRasterFlags(I_dgRecHeader* rec, KaDgRasterProperties* flags);
/// One raster component (88), its pixel bytes as read; unplaced.
KaSmartPtr<KaDgElement> ConvertRasterComponent(I_dgRecHeader* rec);
/// The attachment of a raster file (90), placed into `owner` before its properties are set.
KaSmartPtr<KaDgElement> ConvertRasterReference(I_dgRecHeader* rec, KaSmartPtr<KaDgElement> owner);

} // namespace Dgn7to8
