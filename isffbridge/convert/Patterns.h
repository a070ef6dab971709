#pragma once

#include "isffbridge/convert/DG7Context.h"

class CPatternAttrib;

namespace Dgn7to8 {

/// Gives `element` the pattern linkage that the design's pattern describes: a symbol, linear or
/// cross pattern, else a proxy that keeps what was given. A symbol pattern's cell name goes to the
/// context, to be tied to its shared cell once every element exists.
void convertPattern(DG7Context& context, const CPatternAttrib& pattern, KaDgElement& element);

} // namespace Dgn7to8
