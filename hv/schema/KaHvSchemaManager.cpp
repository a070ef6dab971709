#include "hv/schema/KaHvSchemaManager.h"

#include "host/root/KaCharMapper.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDictionary.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/XmlNesting.h"
#include "hv/schema/KaHvXmlSchemaToBinary.h"
#include "hv/schema/SchemaManagerImpl.h"
#include "hv/schema/SchemaText.h"

#include <tinyxml.h>

// The module makes the one instance; the class makes none by name.
KA_DEFINE_CLASS_WITH(
    KaHvSchemaManager, KaRxObject, .constructor = []() -> KaRxObjectPtr { return nullptr; });

namespace {

constexpr std::size_t kExtension = 4;
const KaString kDataExtension = L".hxds";
const KaString kBinaryExtension = L".hsbf";

bool endsWithNoCase(const KaString& name, const KaString& tail)
{
    if (name.size() < tail.size())
        return false;
    return SchemaText::equalsNoCase(KaCharMapper::unicodeToUtf8(name.substr(name.size() - tail.size())),
                                    KaCharMapper::unicodeToUtf8(tail));
}

KaSmartPtr<SchemaManagerImpl> loadedSchemes()
{
    return kaCast<SchemaManagerImpl>(karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER"));
}

} // namespace

KaStreamBufPtr compileSchemaFile(const KaString& path)
{
    KaStreamBufPtr file = karxSystemServices()->createFile(path, kFileRead, kShareDenyNo, kOpenExisting);
    file->rewind();
    const std::vector<std::uint8_t> bytes = file->getVector(file->length());
    return compileSchemaText(std::string(bytes.begin(), bytes.end()));
}

KaStreamBufPtr compileSchemaText(const std::string& text)
{
    // The parser recurses once a level; a document deeper than the input limit is refused first.
    KaHv::checkXmlNesting(text);
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error())
        throw KaError(L"Can not be converted");
    KaStaticRxObject<KaHvXmlSchemaToBinary> compiler;
    compiler.init(document.RootElement(), 1, 1, 0);
    KaStreamBufPtr scheme = compiler.startConvert();
    if (!scheme || scheme->length() == 0)
        throw KaError(L"Can not be converted");
    scheme->rewind();
    return scheme;
}

KaString KaHvSchemaManager::find(const KaString& name) const
{
    KaString path = karxSystemServices()->findFile(name);
    if (path.empty())
        throw KaError(L"Scheme file not found");
    return path;
}

void KaHvSchemaManager::requireLoaded() const
{
    const KaRxObjectPtr service = karxServiceDictionary()->getAt(L"KARX_SCHEMA_MANAGER");
    const KaSmartPtr<SchemaManagerImpl> schemes = kaCast<SchemaManagerImpl>(service.get());
    if (!schemes || !schemes->isSchemeLoaded())
        throw KaError(L"Hv was not initialized by kaHvInitialize");
}

bool KaHvSchemaManager::registerSchema(const KaString& name)
{
    requireLoaded();
    if (name.empty())
        throw KaError(L"Scheme name is empty");
    if (registered_.count(name))
        return false;
    const KaString path = find(name);
    const bool data = endsWithNoCase(name, L"hxds");
    if (!data && !endsWithNoCase(name, L"hsbf"))
        throw KaError(L"The type of file incorrect");
    if (data)
        mergeSchema(path);
    else
        mergeSchemaBin(path);
    const KaString base =
        name.size() >= kExtension + 1 ? name.substr(0, name.size() - kExtension - 1) : KaString();
    registered_.insert(name);
    registered_.insert(base);
    registered_.insert(base + (data ? kBinaryExtension : kDataExtension));
    return true;
}

bool KaHvSchemaManager::registerSchema(const KaString& name, KaHv::SaveType type)
{
    requireLoaded();
    if (name.empty())
        throw KaError(L"Scheme name is empty");
    if (registered_.count(name))
        return false;
    const bool data = type != KaHv::kBinaryScheme;
    const KaString& extension = data ? kDataExtension : kBinaryExtension;
    const KaString fileName = endsWithNoCase(name, extension) ? name : KaString(name + extension);
    if (registered_.count(fileName))
        return false;
    const KaString path = find(fileName);
    if (data)
        mergeSchema(path);
    else
        mergeSchemaBin(path);
    registered_.insert(fileName);
    registered_.insert(name);
    registered_.insert(name + (data ? kBinaryExtension : kDataExtension));
    return true;
}

void KaHvSchemaManager::convertSchema(const KaString& name)
{
    if (name.empty())
        throw KaError(L"Scheme name is empty");
    const KaString path = find(name);
    KaStreamBufPtr scheme = compileSchemaFile(path);
    const KaString output = path.substr(0, path.size() - std::min(path.size(), kExtension)) + L"hsbf";
    // A write that fails part-way leaves the scheme compiled before.
    KaFileReplacement replacement(output);
    scheme->copyDataTo(replacement.stream().get());
    replacement.commit();
}

void KaHvSchemaManager::mergeSchema(const KaString& path)
{
    KaStreamBufPtr scheme = compileSchemaFile(path);
    loadedSchemes()->addScheme(scheme);
}

void KaHvSchemaManager::mergeSchemaBin(const KaString& path)
{
    KaStreamBufPtr file = karxSystemServices()->createFile(path, kFileRead, kShareDenyNo, kOpenExisting);
    file->rewind();
    KaStreamBufPtr copy = KaMemoryStream::createNew(file->getVector(file->length()));
    loadedSchemes()->addScheme(copy);
}
