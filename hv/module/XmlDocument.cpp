/*
 * Reads, parses, prints and writes XML documents for the module, with TinyXML as the parser and
 * printer. Parsing checks the nesting first, wraps blank texts if asked to, and then runs the
 * parser with its blank condensing switched off.
 */
#include "hv/module/XmlDocument.h"

#include "common/ScopeGuard.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/XmlNesting.h"

#include <tinyxml.h>

namespace {

// The same document, with each element content of blanks alone held in a character data section, which
// the parser keeps.
std::string withBlankTextsKept(std::string_view text, const std::vector<KaHv::XmlRange>& blanks)
{
    std::string kept;
    // The 12 extra bytes for each blank text are the 9 of the opening mark and the 3 of the
    // closing one.
    kept.reserve(text.size() + blanks.size() * 12);
    std::size_t copied = 0;
    // The ranges must be in ascending order and must not overlap, because `copied` only moves
    // forward.
    for (const KaHv::XmlRange& blank : blanks) {
        kept.append(text.substr(copied, blank.begin - copied));
        kept.append("<![CDATA[").append(blank.text).append("]]>");
        copied = blank.end;
    }
    kept.append(text.substr(copied));
    return kept;
}

} // namespace

std::unique_ptr<TiXmlDocument> KaHv::parseXml(std::string_view text, bool keepBlankTexts)
{
    std::vector<XmlRange> blanks;
    // This must precede the parse: TinyXML descends into nested elements by recursion, so very
    // deep input would use up the stack.
    checkXmlNesting(text, keepBlankTexts ? &blanks : nullptr);
    const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
    TiXmlBase::SetCondenseWhiteSpace(false);
    // The setting is static and shared by all TinyXML use in the process, so the guard puts it
    // back even when the parse ends in an exception.
    const halvex::ScopeGuard restore([condensed] { TiXmlBase::SetCondenseWhiteSpace(condensed); });
    auto document = std::make_unique<TiXmlDocument>();
    // The parser needs zero-terminated text, which a `string_view` does not promise, hence the
    // copy in both cases.
    const std::string copy = blanks.empty() ? std::string(text) : withBlankTextsKept(text, blanks);
    document->Parse(copy.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document->Error() || !document->RootElement())
        throw KaError(eInvalidInput, L"The XML document is damaged");
    return document;
}

std::string KaHv::readFile(const KaString& path)
{
    const KaStreamBufPtr stream = karxSystemServices()->createFile(path);
    const std::vector<std::uint8_t> bytes = stream->getVector(stream->length());
    return std::string(bytes.begin(), bytes.end());
}

std::string KaHv::printXml(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    return printer.Str();
}

void KaHv::writeFile(const KaString& path, std::string_view text)
{
    KaFileReplacement replacement(path);
    replacement.stream()->putBytes(text.data(), text.size());
    replacement.commit();
}
