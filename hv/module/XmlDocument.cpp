#include "hv/module/XmlDocument.h"

#include "common/Limits.h"
#include "common/ScopeGuard.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaSystemServices.h"

#include <tinyxml.h>

namespace {

// The position after `end` at or after `at`; the text's end when there is none.
std::size_t skipPast(std::string_view text, std::size_t at, std::string_view end)
{
    const std::size_t found = text.find(end, at);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// The position after the '>' that closes a start tag, quotes honoured, and whether it closed the element.
std::size_t skipTag(std::string_view text, std::size_t at, bool& selfClosing)
{
    char quote = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = text[at - 1] == '/';
            return at + 1;
        }
    }
    selfClosing = true;
    return at;
}

// The parser recurses once for every level of elements, so the depth is checked before it runs.
void checkNesting(std::string_view text)
{
    int depth = 0;
    for (std::size_t at = text.find('<'); at < text.size(); at = text.find('<', at)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = skipPast(text, at, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(text, at, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipPast(text, at, "?>");
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            // An end tag outside every element is no end of one: the parser skips it.
            if (rest[1] == '/' && depth > 0)
                --depth;
            at = skipPast(text, at, ">");
        } else {
            bool selfClosing = false;
            at = skipTag(text, at + 1, selfClosing);
            if (!selfClosing && ++depth > halvex::kMaxNesting)
                throw KaError(eInvalidInput, L"The XML document is nested too deeply");
        }
    }
}

} // namespace

std::unique_ptr<TiXmlDocument> KaHv::parseXml(std::string_view text)
{
    checkNesting(text);
    const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
    TiXmlBase::SetCondenseWhiteSpace(false);
    const halvex::ScopeGuard restore([condensed] { TiXmlBase::SetCondenseWhiteSpace(condensed); });
    auto document = std::make_unique<TiXmlDocument>();
    const std::string copy(text);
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
