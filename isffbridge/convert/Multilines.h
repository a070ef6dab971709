#pragma once

#include "host/design/KaDgMultiline.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/isff/MultiLine.h"

namespace Dgn7to8 {

/// The multiline of a record (36), unplaced. The cell names of its symbol patterns are appended to
/// `patternNames`, with `hasPatterns` set. A null record gives null.
KaSmartPtr<KaDgElement> ConvertMultiLine(DG7Context* ctx, I_dgRecHeader* rec, KaArray<KaString>& patternNames,
                                         bool& hasPatterns);

/// The thirteen properties that one symbology word of a multiline carries.
void ConvertMLAttr(I_dgMultiLine::ML_LINE_SYMBOLOGY& in, KaDgMultilineSymbology& out);

/// Vertex `index` as a point; a relative vertex is taken from vertex 0. An index at or beyond the
/// count throws `KaError(eInvalidIndex)`.
KaGePoint3d GetMLPointAt(I_dgMultiLine* ml, unsigned int index);

} // namespace Dgn7to8
