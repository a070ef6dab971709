#pragma once

#include "host/root/KaString.h"

#include <memory>
#include <string_view>

class TiXmlDocument;

namespace KaHv {

/// Parses XML text with blanks kept as they are. Elements nested deeper than the input limit, and text
/// that is no XML, throw `KaError` with `eInvalidInput`; the parser's blank setting is restored.
///
/// The parser drops an element's text when it is all blanks; `keepBlankTexts` keeps it, as the text of
/// a character data section, for a reader that takes values from element texts.
std::unique_ptr<TiXmlDocument> parseXml(std::string_view text, bool keepBlankTexts = false);
/// The whole content of a file, read through the system services; a file that cannot be opened throws
/// `eCannotOpenFile`, one that cannot be read `eFileReadError`.
std::string readFile(const KaString& path);
/// The printed form of a document: one tab a level, "\n" after each line.
std::string printXml(const TiXmlDocument& document);
/// Replaces the file at `path` with `text`; a failed write leaves the file as it was.
void writeFile(const KaString& path, std::string_view text);

} // namespace KaHv
