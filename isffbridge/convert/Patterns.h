#pragma once

#include "isffbridge/convert/DG7Context.h"

class CPatternAttrib;

namespace Dgn7to8 {

/// When a symbol, linear or cross pattern takes its two bound-line values: an element's pattern only
/// when its flags say so, a multiline's always.
enum class BoundLines { AsFlagged, Always };

/// Gives `element` the pattern linkage that the design's pattern describes: a symbol, linear or
/// cross pattern, else a proxy that keeps what was given. A symbol pattern's cell name goes to the
/// context, to be tied to its shared cell once every element exists.
void convertPattern(DG7Context& context, const CPatternAttrib& pattern, KaDgElement& element,
                    BoundLines boundLines = BoundLines::AsFlagged);

} // namespace Dgn7to8
