#pragma once

#include "host/design/KaDgDatabase.h"
#include "isffbridge/isff/RecHeader.h"

// Containers: only the header is made here; the dispatcher converts the components into it. The
// caller holds what is returned, except the model and the definition, which the database already
// holds. A record without the element's interface throws `KaError(eInvalidInput)`.
namespace Dgn7to8 {

/// A new model in the model table, made the active model; null without a database.
KaSmartPtr<KaDgElement> ConvertLibraryCellHeader(I_dgRecHeader* record, KaDgDatabase* database, bool is3d);
KaSmartPtr<KaDgElement> ConvertCell2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertCell3D(I_dgRecHeader* record);
/// A complex string (12) or shape (14); null for any other type.
KaSmartPtr<KaDgElement> ConvertComplex(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> Convert3DObject(I_dgRecHeader* record, bool isSolid = false);
/// A definition in the database's definition table, named by the name and the unique id.
KaSmartPtr<KaDgElement> ConvertSharedCellDefinition(KaSmartPtr<KaDgDatabase> database, I_dgRecHeader* record,
                                                    bool is3d);
KaSmartPtr<KaDgElement> ConvertSharedCellInstance(I_dgRecHeader* record);

} // namespace Dgn7to8
