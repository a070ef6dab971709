/*
 * Saves a drawing database as XML and reads its header back. Both directions fill one filer with
 * the target database, the document and two cursors, one into the data elements and one into the
 * schema definitions, and then pass it to the serialization extension of the object at hand. A
 * save embeds the schema's root element in the document, so that a load takes its definitions from
 * the document and needs no schema file.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/KaHvModule.h"
#include "hv/module/KaHvObjectPE.h"
#include "hv/module/KaHvXmlFiler.h"
#include "hv/module/OwnershipWalk.h"
#include "hv/module/XmlDocument.h"

#include <tinyxml.h>

#include <cstring>

namespace {

constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchemaLocation = "http://schemas.invalid/xml/HalvexFormat.xsd";

KaSmartPtr<KaHvObjectPE> extensionOf(const KaRxObject* object)
{
    auto extension = kaQuery<KaHvObjectPE>(object);
    if (!extension)
        throw KaError(eInvalidInput, L"The object has no serialization extension");
    return extension;
}

std::unique_ptr<TiXmlDocument> loadSchema(const char* schemaPath)
{
    const KaString name(schemaPath ? schemaPath : "");
    KaString path = karxSystemServices()->findFile(name);
    if (path.empty())
        throw KaError(eCannotOpenFile, L"The schema cannot be found");
    return KaHv::parseXml(KaHv::readFile(path));
}

// Climbs from the class to its parents, so an object whose own class has no definition is written
// under that of its nearest defined ancestor; null when no class on the way has one.
TiXmlElement* definitionOf(const KaHvXmlFiler& filer, const KaRxClass* rxClass)
{
    for (; rxClass; rxClass = rxClass->myParent()) {
        if (TiXmlElement* definition = filer.findDefinition(rxClass->name().toUtf8().c_str()))
            return definition;
    }
    return nullptr;
}

void writeObject(KaHvXmlFiler& filer, TiXmlElement* root, const KaDbObjectId& id)
{
    const KaDbObjectPtr object = id.safeOpenObject();
    const KaRxClass* rxClass = object->isA();
    auto* element = new TiXmlElement(rxClass->name().toUtf8().c_str());
    // Linked before it is filled: the tree then owns the element and frees it if the extension
    // throws.
    root->LinkEndChild(element);
    filer.dataCursor = element;
    filer.schemaCursor = definitionOf(filer, rxClass);
    extensionOf(object.get())->out(object.get(), &filer);
    // Back to the root, so that the cursor does not stay inside a finished object between two
    // steps of the walk.
    filer.dataCursor = root;
}

} // namespace

TiXmlDocument* KaHvModule::saveToXml(KaDbDatabase* database, const char* schemaPath,
                                     const KaDbObjectId& id) const
{
    if (!database)
        throw KaError(eInvalidInput, L"No database");
    KaHvXmlFiler filer;
    filer.targetDatabase = database;
    const std::unique_ptr<TiXmlDocument> schema = loadSchema(schemaPath);
    filer.schemaRoot = schema->FirstChildElement();
    filer.schemaCursor = filer.findDefinition("KaDbDatabase");

    auto document = std::make_unique<TiXmlDocument>();
    filer.document = document.get();
    auto* root = new TiXmlElement("HalvexDrawing");
    root->SetAttribute("xmlns:xs", kSchemaNamespace);
    root->SetAttribute("xmlns:xsi", kInstanceNamespace);
    root->SetAttribute("xsi:noNamespaceSchemaLocation", kSchemaLocation);
    document->LinkEndChild(root);
    // InsertEndChild adds a copy, so the document carries its own schema, while the filer keeps
    // pointing into `schema`, which has to live until the walk is over.
    root->InsertEndChild(*filer.schemaRoot);
    filer.dataCursor = new TiXmlElement("KaDbDatabase");
    root->LinkEndChild(filer.dataCursor);
    // Header values belong to a save of the whole drawing; with a given id the KaDbDatabase
    // element stays empty.
    if (id.isNull())
        extensionOf(database)->out(database, &filer);
    filer.dataCursor = root;

    KaHv::walkOwnership(filer, id, [&](const KaDbObjectId& next) { writeObject(filer, root, next); });
    // The caller owns the returned document; up to here an exception frees it with its elements.
    return document.release();
}

void KaHvModule::loadFromXml(TiXmlDocument* document, KaDbDatabase* database) const
{
    TiXmlElement* root = document ? document->RootElement() : nullptr;
    KaHvXmlFiler filer;
    filer.targetDatabase = database;
    filer.document = document;
    filer.writing = false;
    filer.schemaRoot = root ? root->FirstChildElement("xs:schema") : nullptr;
    filer.schemaCursor = filer.findDefinition("KaDbDatabase");
    filer.dataCursor = root ? root->FirstChildElement("KaDbDatabase") : nullptr;
    // A schema without the header's definition fails at the first value, as a save does.
    if (!database || !filer.schemaRoot || !filer.dataCursor)
        throw KaError(eInvalidInput, L"The document holds no drawing header under a schema");
    extensionOf(database)->in(database, &filer);
}
