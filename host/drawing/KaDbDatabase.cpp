#include "host/drawing/KaDbDatabase.h"

#include "host/drawing/KaDbDatabaseReactor.h"
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/drawing/KaDbSymbolTable.h"

KA_DEFINE_CLASS(KaDbDatabase, KaRxObject);

namespace {

// The header's names of the table ids, in the order of `KaDbTable`.
constexpr std::array<std::string_view, kTableCount> kTableVariables = {
    "BLOCKTABLE", "LAYERTABLE",    "TEXTSTYLETABLE", "LINETYPETABLE", "VIEWTABLE",
    "UCSTABLE",   "VIEWPORTTABLE", "REGAPPTABLE",    "DIMSTYLETABLE",
};

} // namespace

KaDbDatabase::KaDbDatabase(bool buildDefault)
{
    if (buildDefault)
        buildDefaultDrawing();
}

KaDbDatabase::~KaDbDatabase()
{
    // Objects may refer to their database while they go; release them before anything else.
    for (auto& [handle, stub] : tree_.stubs())
        stub->hold(nullptr);
}

KaDbObjectId KaDbDatabase::addKaDbObject(KaDbObject* object, const KaDbObjectId& owner, KaDbHandle handle)
{
    if (!object || object->id_.stub())
        throw KaError(eInvalidInput, L"The object is in a database already");
    KaDbStub* stub = handle.isNull() ? tree_.newStub() : tree_.find(handle, true);
    if (stub->held())
        throw KaError(eInvalidInput, L"The handle is in use");
    stub->clearFlags(kStubNotLoaded | kStubUnchanged | kStubErased);
    stub->hold(KaRxObjectPtr(object));
    object->id_ = KaDbObjectId(stub);
    object->owner_ = owner;
    stub->setOwner(owner.stub());
    classMap_.use(object->saveAsClass(object->isA()));
    for (KaDbDatabaseReactor* reactor : std::vector(reactors_))
        reactor->objectAppended(this, object);
    return object->id_;
}

KaDbObjectId KaDbDatabase::getKaDbObjectId(const KaDbHandle& handle, bool create, std::int32_t)
{
    return KaDbObjectId(tree_.find(handle, create));
}

void KaDbDatabase::bindObject(const KaDbObjectId& id, KaDbObject* object)
{
    KaDbStub* stub = id.stub();
    if (!stub || stub->database() != this || !object || object->id_.stub())
        throw KaError(eInvalidInput, L"The object cannot be bound");
    if (stub->held() && !(stub->flags() & kStubNotLoaded))
        throw KaError(eInvalidInput, L"The id holds an object already");
    stub->hold(KaRxObjectPtr(object));
    stub->clearFlags(kStubNotLoaded);
    object->id_ = id;
    stub->setOwner(object->owner_.stub());
}

void KaDbDatabase::swapHandles(const KaDbObjectId& first, const KaDbObjectId& second)
{
    tree_.swapHandles(first.stub(), second.stub());
}

void KaDbDatabase::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbHeader copy = header_;
    copy.put("HANDSEED", handseed());
    copy.dwgOut(filer);
}

void KaDbDatabase::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbHeader read;
    read.dwgIn(filer);
    header_ = std::move(read);
    setHandseed(header_.get<KaDbHandle>("HANDSEED"));
}

KaDbObjectId KaDbDatabase::idAt(std::string_view name) const
{
    return header_.get<KaDbObjectId>(name);
}

std::string_view KaDbDatabase::tableVariable(KaDbTable table)
{
    return kTableVariables.at(std::size_t(table));
}

KaDbObjectId KaDbDatabase::tableId(KaDbTable table) const
{
    return idAt(tableVariable(table));
}

KaDbObjectId KaDbDatabase::namedObjectsDictionaryId() const
{
    return idAt("NAMEDOBJECTS");
}

KaDbObjectId KaDbDatabase::modelSpaceId() const
{
    return idAt("MODELSPACE");
}

KaDbObjectId KaDbDatabase::paperSpaceId() const
{
    return idAt("PAPERSPACE");
}

KaDbObjectId KaDbDatabase::byLayerLinetype() const
{
    return idAt("BYLAYER");
}

KaDbObjectId KaDbDatabase::byBlockLinetype() const
{
    return idAt("BYBLOCK");
}

KaDbObjectId KaDbDatabase::continuousLinetype() const
{
    return idAt("CONTINUOUS");
}

KaTimeStamp KaDbDatabase::creationTime() const
{
    return header_.get<KaTimeStamp>("TDCREATE");
}

KaTimeStamp KaDbDatabase::updateTime() const
{
    return header_.get<KaTimeStamp>("TDUPDATE");
}

void KaDbDatabase::setSummaryInfo(const KaDbDatabaseSummaryInfo& info)
{
    summary_ = KaDbDatabaseSummaryInfo(this);
    for (std::size_t i = 0; i < KaDbDatabaseSummaryInfo::kTextCount; ++i)
        summary_.setText(i, info.text(i));
    for (std::size_t i = 0; i < info.numCustomInfo(); ++i)
        summary_.addCustomSummaryInfo(info.customInfo(i).first, info.customInfo(i).second);
}

void KaDbDatabase::setController(KaDbFilerController* controller)
{
    controller_ = controller;
    if (controller)
        controller->setDatabase(this);
}

void kadbSwapHandles(const KaDbObjectId& first, const KaDbObjectId& second)
{
    KaDbDatabase* database = first.database();
    if (!database || database != second.database())
        throw KaError(eInvalidInput, L"The objects are not of one database");
    database->swapHandles(first, second);
}
