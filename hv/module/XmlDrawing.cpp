#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbObject.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/KaHvModule.h"
#include "hv/module/KaHvObjectPE.h"
#include "hv/module/KaHvXmlFiler.h"
#include "hv/module/XmlDocument.h"

#include <tinyxml.h>

#include <cstring>

namespace {

constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchemaLocation = "http://schemas.invalid/xml/HalvexFormat.xsd";
constexpr std::size_t kNoParent = SIZE_MAX;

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

TiXmlElement* definitionOf(const KaHvXmlFiler& filer, const KaRxClass* rxClass)
{
    for (; rxClass; rxClass = rxClass->myParent()) {
        if (TiXmlElement* definition = filer.findDefinition(rxClass->name().toUtf8().c_str()))
            return definition;
    }
    return nullptr;
}

// One object reached by the walk, and the object whose ownership reference reached it.
struct Visit {
    KaDbObjectId id;
    std::size_t parent = kNoParent;
};

bool isOwnAncestor(const std::vector<Visit>& visited, const Visit& visit)
{
    for (std::size_t at = visit.parent; at != kNoParent; at = visited[at].parent) {
        if (visited[at].id == visit.id)
            return true;
    }
    return false;
}

void takeQueued(KaHvXmlFiler& filer, std::deque<Visit>& pending, std::size_t parent)
{
    for (; !filer.ownedQueue.empty(); filer.ownedQueue.pop())
        pending.push_back({filer.ownedQueue.front(), parent});
}

void writeObject(KaHvXmlFiler& filer, TiXmlElement* root, const KaDbObjectId& id)
{
    const KaDbObjectPtr object = id.safeOpenObject();
    const KaRxClass* rxClass = object->isA();
    auto* element = new TiXmlElement(rxClass->name().toUtf8().c_str());
    root->LinkEndChild(element);
    filer.dataCursor = element;
    filer.schemaCursor = definitionOf(filer, rxClass);
    extensionOf(object.get())->out(object.get(), &filer);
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
    root->InsertEndChild(*filer.schemaRoot);
    filer.dataCursor = new TiXmlElement("KaDbDatabase");
    root->LinkEndChild(filer.dataCursor);
    if (id.isNull())
        extensionOf(database)->out(database, &filer);
    filer.dataCursor = root;

    // Breadth first along ownership. An object reached twice is written twice, but an object that owns
    // one of its owners would make the walk endless, so an id that is its own ancestor is skipped.
    std::vector<Visit> visited;
    std::deque<Visit> pending;
    takeQueued(filer, pending, kNoParent);
    if (id.isValid())
        pending.push_front({id, kNoParent});
    while (!pending.empty()) {
        const Visit visit = pending.front();
        pending.pop_front();
        filer.resetWalk();
        if (!visit.id.isValid() || isOwnAncestor(visited, visit))
            continue;
        visited.push_back(visit);
        writeObject(filer, root, visit.id);
        takeQueued(filer, pending, visited.size() - 1);
    }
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
    if (!database || !filer.schemaRoot || !filer.schemaCursor || !filer.dataCursor)
        throw KaError(eInvalidInput, L"The document holds no drawing header under a schema");
    extensionOf(database)->in(database, &filer);
}
