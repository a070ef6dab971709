/*
 * Exports a whole drawing database, or single objects with what they own, as XML shaped by a
 * schema. The command collects handles and a path pattern, then has `saveDwgToXml` build one
 * document for each id and writes it to its own file. `saveDwgToXml` prepares a new filer with its
 * schema and target document, and `walkOwnership` then calls `writeObject` for each object it
 * reaches. The ids that an object files as owned are what keeps that walk going.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/HandleList.h"
#include "hv/module/KaHvCommands.h"
#include "hv/module/KaHvDwgFiler.h"
#include "hv/module/OutputPath.h"
#include "hv/module/OwnershipWalk.h"
#include "hv/module/XmlDocument.h"

#include <tinyxml.h>

#include <optional>

namespace {

void writeObject(KaHvDwgFiler& filer, TiXmlElement* root, const KaDbObjectId& id)
{
    KaHvDwgFilerImpl& state = filer.impl();
    const KaDbObjectPtr object = id.safeOpenObject();
    const KaAnsiString name = object->isA()->name().toUtf8();
    auto* element = new TiXmlElement(name.c_str());
    // Linking hands the element to the tree, so an error further on does not leak it. Objects are
    // placed side by side under the root, not inside their owners.
    root->LinkEndChild(element);
    state.dataCursor = element;
    state.schemaCursor = state.findDefinition(name.c_str());
    if (!state.schemaCursor)
        state.reportError("class description is not in schema: " + name);
    object->dwgOut(&filer);
    state.dataCursor = root;
}

} // namespace

TiXmlDocument* KaHvDwgFiler::saveDwgToXml(KaDbDatabase* database, const char* schemaPath,
                                          const KaDbObjectId& id)
{
    if (!desc())
        throw KaError(eNotRegistered);
    if (!database)
        throw KaError(eInvalidInput, L"No database");
    const KaSmartPtr<KaHvDwgFiler> filer = kaCast<KaHvDwgFiler>(desc()->create());
    KaHvDwgFilerImpl& state = filer->impl();
    state.targetDatabase = database;
    const KaString path = karxSystemServices()->findFile(KaString(schemaPath ? schemaPath : ""));
    if (path.empty())
        throw KaError(eCannotOpenFile, L"The data schema cannot be found");
    // `schemaRoot` and the schema cursor point into this document, so it has to live until the
    // walk has ended.
    const std::unique_ptr<TiXmlDocument> schema = KaHv::parseXml(KaHv::readFile(path));
    state.schemaRoot = schema->FirstChildElement();
    state.schemaCursor = state.findDefinition("KaDbDatabase");

    auto document = std::make_unique<TiXmlDocument>();
    state.document = document.get();
    auto* root = new TiXmlElement("HalvexDrawing");
    document->LinkEndChild(root);
    // A null id means the whole database. Its own fields are written first, which queues the ids
    // it owns; the walk then begins with these, as a null id is no valid start.
    if (id.isNull()) {
        state.dataCursor = new TiXmlElement("KaDbDatabase");
        root->LinkEndChild(state.dataCursor);
        database->dwgOutFields(filer.get());
    }
    state.dataCursor = root;

    KaHv::walkOwnership(state, id, [&](const KaDbObjectId& next) { writeObject(*filer, root, next); });
    // Ownership of the document passes to the caller, who must delete it, as `execute` does
    // through a `unique_ptr`.
    return document.release();
}

void _xmlsave_cmd::execute(KaEdCommandContext* context)
{
    KaDbDatabase* database = kaCast<KaDbCommandContext>(context)->database();
    KaEdUserIO* io = context->userIO();
    std::vector<KaDbObjectId> ids;
    KaHv::addHandles(database, io->getString(L"Enter entity handles:", 2, L"", L""), ids);
    const KaString path = io->getFilePath(L"Enter path to save file to:", 1, L"", L"xml",
                                          database->fileName(), L"XML files (*.xml)|*.xml", L"");
    if (ids.empty())
        ids.push_back(KaDbObjectId::kNull);
    for (const KaDbObjectId& id : ids) {
        const std::unique_ptr<TiXmlDocument> document(KaHvDwgFiler::saveDwgToXml(database, "HX.hxds", id));
        // The handle fills the directive of the pattern: "out_%s.xml" with the handle 1F gives
        // "out_1F.xml". The whole database has no handle, so its path must be free of "%".
        const auto handle = id.isNull() ? std::nullopt : std::optional<KaString>(id.handle().ascii());
        KaHv::writeFile(KaHv::outputPath(path, handle), KaHv::printXml(*document));
    }
}
