#pragma once

#include "isffbridge/isff/RecHeader.h"

// Lines, line strings, shapes, curves, conics, ellipses, arcs, point strings and cones. Each answers
// a new element that is in no owner yet; a record without the element's interface throws
// `KaError(eInvalidInput)`.
namespace Dgn7to8 {

KaSmartPtr<KaDgElement> ConvertLine2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertLine3D(I_dgRecHeader* record);
/// Line string, shape, curve or conic by the record's type; null for any other type.
KaSmartPtr<KaDgElement> ConvertMultiVertices2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertMultiVertices3D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertEllipse2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertEllipse3D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertArc2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertArc3D(I_dgRecHeader* record);
/// Fewer orientations than vertices throws `KaError_InvalidIndex` after the vertices that have one.
KaSmartPtr<KaDgElement> ConvertPointString2D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertPointString3D(I_dgRecHeader* record);
KaSmartPtr<KaDgElement> ConvertCone(I_dgRecHeader* record);

} // namespace Dgn7to8
