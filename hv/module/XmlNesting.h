#pragma once

#include <string_view>

namespace KaHv {

/// Throws `KaError` with `eInvalidInput` when `text` would take the XML parser, which recurses once for
/// every level of elements, deeper than the input limit.
///
/// The scan reads markup as the parser reads it, so that it misses no element the parser enters: comments
/// and character data to their own ends, other "<!" and "<?" markup to the next '>', start tags with their
/// quoted values. An XML declaration is taken only in its plain form, since the parser honours quotes in
/// some of its pseudo-attributes and not in others; any other form throws.
void checkXmlNesting(std::string_view text);

} // namespace KaHv
