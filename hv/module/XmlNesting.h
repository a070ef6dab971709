#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace KaHv {

/// Bytes `begin` to `end` of a document, and the characters that they stand for.
struct XmlRange {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

/// Throws `KaError` with `eInvalidInput` when `text` would take the XML parser, which recurses once for
/// every level of elements, deeper than the input limit.
///
/// The scan reads markup as the parser reads it, so that it misses no element the parser enters: comments
/// and character data to their own ends, other "<!" and "<?" markup to the next '>', start tags with their
/// quoted values. An XML declaration is taken only in its plain form, since the parser honours quotes in
/// some of its pseudo-attributes and not in others; any other form throws.
///
/// With `blankContents`, it also gives, in text order, the content of each element that holds blanks
/// and nothing else, written as they are or as character references.
void checkXmlNesting(std::string_view text, std::vector<XmlRange>* blankContents = nullptr);

} // namespace KaHv
