#include "hv/module/KaHvModule.h"

#include "host/drawing/KaDbClassMap.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaRxDictionary.h"
#include "hv/module/KaHvDwgFiler.h"
#include "hv/module/KaHvFilerController.h"
#include "hv/module/KaHvModuleImpl.h"
#include "hv/module/KaHvProxy.h"

namespace {

// Fixed class numbers of the file format.
constexpr std::uint16_t kBlockReferenceIndex = 7;
constexpr std::uint16_t kLineIndex = 19;
constexpr std::uint16_t kSolidIndex = 38;
constexpr std::uint16_t kDictionaryIndex = 42;
constexpr std::uint16_t kBlockTableIndex = 48;
constexpr std::uint16_t kBlockRecordIndex = 49;

template <std::uint16_t index>
KaRxClass* fixedClass()
{
    return kadbDwgClassMapDesc(index);
}

KaRxClass* required(KaRxClass* rxClass)
{
    if (!rxClass)
        throw KaError(eNotRegistered);
    return rxClass;
}

KaHvCommand* commandsOf(KaHvModuleImpl& impl, int i)
{
    KaHvCommand* commands[] = {&impl.hvsaveCommand, &impl.hvloadCommand, &impl.xmlsaveCommand};
    return commands[i];
}

constexpr int kCommandCount = 3;

// Attached in this order, removed in the order of `kDetachOrder`.
std::array<std::pair<KaRxClass*, KaRxObject*>, 9> attachments(KaHvModuleImpl& impl)
{
    return {{
        {KaDbObject::desc(), &impl.objectExtension},
        {fixedClass<kDictionaryIndex>(), &impl.dictionaryExtension},
        {KaDbDatabase::desc(), &impl.databaseExtension},
        {KaDbSymbolTable::desc(), &impl.symbolTableExtension},
        {fixedClass<kBlockTableIndex>(), &impl.blockTableExtension},
        {KaDbSymbolTableRecord::desc(), &impl.symbolTableRecordExtension},
        {fixedClass<kBlockRecordIndex>(), &impl.blockTableRecordExtension},
        {KaDbEntity::desc(), &impl.entityExtension},
        {fixedClass<kBlockReferenceIndex>(), &impl.blockReferenceExtension},
    }};
}

// Published in this order, and removed in the same order.
std::array<std::pair<const wchar_t*, KaRxObject*>, 3> services(KaHvModuleImpl& impl)
{
    return {{
        {L"KARX_SCHEMA_SERVICES", &impl.schemaServices},
        {L"KARX_SCHEMA_MANAGER", &impl.loadedSchemes},
        {L"KARX_CHANGES_CALCULATION", &impl.changesCalculation},
    }};
}

constexpr std::array<std::size_t, 9> kDetachOrder = {0, 1, 2, 4, 3, 5, 6, 7, 8};

} // namespace

KaHvModule::KaHvModule() = default;
KaHvModule::~KaHvModule() = default;

void KaHvModule::initApp()
{
    // The host holds the commands, extensions and services of the state in force: a second start-up
    // fails as its first registration would, and leaves that state alone.
    if (impl_)
        throw KaError(eAlreadyRegistered);
    impl_ = std::make_unique<KaHvModuleImpl>();
    KaHvObjectPE::rxInit();
    KaHvDwgFiler::rxInit();
    for (auto [hostClass, extension] : attachments(*impl_))
        required(hostClass)->addX(KaHvObjectPE::desc(), extension);
    initOptionalProtorolExtensions();
    for (int i = 0; i < kCommandCount; ++i)
        commandsOf(*impl_, i)->setModule(this);
    for (int i = 0; i < kCommandCount; ++i)
        kaedRegCmds()->addCommand(commandsOf(*impl_, i));
    KaHvFilerController::rxInit();
    KaHvSchemaManager::rxInit();
    KaHvProxyObject::rxInit();
    KaHvProxyEntity::rxInit();
    SchemaManagerImpl::rxInit();
    HvObjectChangesCalculation::rxInit();
    for (const auto& [key, service] : services(*impl_))
        karxServiceDictionary()->putAt(key, service);
}

void KaHvModule::uninitApp()
{
    for (const auto& [key, service] : services(*impl_))
        karxServiceDictionary()->remove(key);
    KaHvSchemaManager::rxUninit();
    KaHvFilerController::rxUninit();
    KaHvProxyObject::rxUninit();
    KaHvProxyEntity::rxUninit();
    SchemaManagerImpl::rxUninit();
    HvObjectChangesCalculation::rxUninit();
    const auto attached = attachments(*impl_);
    for (std::size_t i : kDetachOrder)
        required(attached[i].first)->delX(KaHvObjectPE::desc());
    uninitOptionalProtorolExtensions();
    KaHvDwgFiler::rxUninit();
    KaHvObjectPE::rxUninit();
    for (int i = 0; i < kCommandCount; ++i) {
        const KaHvCommand* command = commandsOf(*impl_, i);
        kaedRegCmds()->removeCmd(command->groupName(), command->globalName());
    }
    impl_.reset();
}

void KaHvModule::initOptionalProtorolExtensions()
{
    if (KaRxClass* line = kadbDwgClassMapDesc(kLineIndex))
        line->addX(KaHvObjectPE::desc(), &impl_->lineExtension);
    if (KaRxClass* solid = kadbDwgClassMapDesc(kSolidIndex))
        solid->addX(KaHvObjectPE::desc(), &impl_->solidExtension);
}

void KaHvModule::uninitOptionalProtorolExtensions()
{
    for (std::uint16_t index : {kLineIndex, kSolidIndex}) {
        if (KaRxClass* rxClass = kadbDwgClassMapDesc(index))
            rxClass->delX(KaHvObjectPE::desc());
    }
}

KA_DEFINE_MODULE(KaHvModule);
