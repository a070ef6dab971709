#include "hv/module/XmlDocument.h"

#include "common/ScopeGuard.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/XmlNesting.h"

#include <tinyxml.h>

std::unique_ptr<TiXmlDocument> KaHv::parseXml(std::string_view text)
{
    checkXmlNesting(text);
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
