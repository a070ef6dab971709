/*
 * Implements the commands that save drawing data to an XML-based file and load it back. Saving
 * first gathers a path and options from the user, then builds, extends, optionally strips and
 * writes one document for each requested object, or a single one when no object was named. Loading
 * parses the file before it hands the document to the module.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "hv/module/HandleList.h"
#include "hv/module/KaHvCommands.h"
#include "hv/module/KaHvModule.h"
#include "hv/module/OutputPath.h"
#include "hv/module/XmlDocument.h"

#include <tinyxml.h>

#include <optional>

namespace {

struct SaveRequest {
    KaString path;
    KaAnsiString schemaPath = "HX.xsd";
    std::vector<KaDbObjectId> ids;
    bool strip = false;
};

// The values are the positions of the words in the keyword list `handle xsd strip` that `ask`
// passes, so the two must change together.
enum Keyword { kHandle = 0, kXsd = 1, kStrip = 2 };

void askForKeyword(KaEdUserIO* io, KaDbDatabase* database, int keyword, SaveRequest& request)
{
    if (keyword == kHandle) {
        // Ids are appended, so choosing this keyword again adds to the earlier answer.
        KaHv::addHandles(database, io->getString(L"Enter entity handles:", 2, L"", L""), request.ids);
    } else if (keyword == kXsd) {
        request.schemaPath = io->getFilePath(L"Enter path to XSD file:", 0, L"", L"xsd", L"",
                                             L"XML Schema format files (*.xsd)|*.xsd", L"")
                                 .toUtf8();
    } else if (keyword == kStrip) {
        request.strip = true;
    }
}

SaveRequest ask(KaEdUserIO* io, KaDbDatabase* database)
{
    SaveRequest request;
    // A keyword arrives as an exception in place of a path; its option is noted and the question
    // is put again, until a path that is not empty comes back.
    while (request.path.empty()) {
        try {
            request.path = io->getFilePath(L"Enter path to save file to[handle/xsd/strip]:", 1, L"", L"hv",
                                           database->fileName(), L"Halvex format files (*.hv)|*.hv",
                                           L"handle xsd strip");
        } catch (const KaEdKeyword& keyword) {
            askForKeyword(io, database, keyword.keywordIndex(), request);
        }
    }
    return request;
}

void addValue(TiXmlElement* decoding, const KaDbObjectId& id, const KaString& name)
{
    auto* value = new TiXmlElement("Value");
    value->SetAttribute("handle", id.handle().ascii().toUtf8().c_str());
    value->SetAttribute("name", name.toUtf8().c_str());
    // The document tree takes ownership of the element, which is why it is created with `new` and
    // not deleted here.
    decoding->LinkEndChild(value);
}

void addHandlesDecoding(TiXmlDocument& document, const KaDbObjectId& id)
{
    TiXmlElement* root = document.RootElement();
    if (!root)
        return;
    auto* decoding = new TiXmlElement("HandlesDecoding");
    // Linked before the entity is looked up, so the element is present, though empty, for a null
    // id or an object that is not an entity.
    root->LinkEndChild(decoding);
    const auto entity = id.isNull() ? nullptr : kaQuery<KaDbEntity>(id.openObject());
    if (!entity)
        return;
    addValue(decoding, entity->layerId(), entity->layer());
    addValue(decoding, entity->linetypeId(), entity->linetype());
    addValue(decoding, entity->materialId(), entity->material());
}

void strip(TiXmlDocument& document)
{
    TiXmlElement* root = document.RootElement();
    if (!root)
        return;
    // Removing an attribute invalidates a pointer to it, so the loop takes the first one afresh
    // each time until none is left.
    while (const TiXmlAttribute* first = root->FirstAttribute())
        root->RemoveAttribute(first->Name());
    // Only the first child element goes; the elements after it stay.
    if (TiXmlElement* schema = root->FirstChildElement())
        root->RemoveChild(schema);
}

void saveOne(const KaHvModule& module, KaDbDatabase* database, const SaveRequest& request,
             const KaDbObjectId& id)
{
    const std::unique_ptr<TiXmlDocument> document(module.saveToXml(database, request.schemaPath.c_str(), id));
    addHandlesDecoding(*document, id);
    const std::optional<KaString> handle =
        id.isNull() ? std::nullopt : std::optional<KaString>(id.handle().ascii());
    // The handle is passed along with the requested path when one object is saved, and left out
    // for a null id.
    const KaString path = KaHv::outputPath(request.path, handle);
    if (request.strip)
        strip(*document);
    KaHv::writeFile(path, KaHv::printXml(*document));
}

} // namespace

void _hvsave_cmd::execute(KaEdCommandContext* context)
{
    KaDbDatabase* database = kaCast<KaDbCommandContext>(context)->database();
    const SaveRequest request = ask(context->userIO(), database);
    // With no handles given, one document is made with the null id.
    if (request.ids.empty())
        return saveOne(*hvModule(), database, request, KaDbObjectId::kNull);
    for (const KaDbObjectId& id : request.ids)
        saveOne(*hvModule(), database, request, id);
}

void _hvload_cmd::execute(KaEdCommandContext* context)
{
    const std::unique_ptr<TiXmlDocument> document = KaHv::parseXml(KaHv::readFile(path_), true);
    KaDbDatabase* database = kaCast<KaDbCommandContext>(context)->database();
    hvModule()->loadFromXml(document.get(), database);
}
