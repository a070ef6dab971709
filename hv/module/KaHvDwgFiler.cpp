#include "hv/module/KaHvDwgFiler.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbFilerController.h"
#include "host/root/KaCharMapper.h"
#include "host/root/KaRxDictionary.h"
#include "hv/module/XmlText.h"

#include <tinyxml.h>

using namespace KaHv;

// NOLINTNEXTLINE(bugprone-parent-virtual-call): the runtime parent is the DWG filer, past the undo filer
KA_DEFINE_CLASS_WITH(KaHvDwgFiler, KaDbDwgFiler, .constructor = &KaHvDwgFiler::pseudoConstructor);

KaRxObjectPtr KaHvDwgFiler::pseudoConstructor()
{
    return kaCreate<KaHvDwgFiler>();
}

KaHvDwgFiler::KaHvDwgFiler() : impl_(std::make_unique<KaHvDwgFilerImpl>()) {}
KaHvDwgFiler::~KaHvDwgFiler() = default;

KaRxObject* KaHvDwgFiler::queryX(const KaRxClass* protocol) const
{
    if (!protocol)
        return nullptr;
    return KaDbUndoFiler::queryX(protocol);
}

std::string KaHvDwgFiler::stepAndRead(TypesEnum type)
{
    impl_->stepToNextSchemaItem(type);
    return impl_->readText();
}

bool KaHvDwgFiler::rdBool()
{
    return stepAndRead(kBool) == "true";
}

KaString KaHvDwgFiler::rdString()
{
    return KaString(stepAndRead(kString));
}

std::int8_t KaHvDwgFiler::rdInt8()
{
    return std::int8_t(parseInteger(stepAndRead(kInt8)));
}

std::uint8_t KaHvDwgFiler::rdUInt8()
{
    return std::uint8_t(parseInteger(stepAndRead(kUInt8)));
}

std::int16_t KaHvDwgFiler::rdInt16()
{
    return std::int16_t(parseInteger(stepAndRead(kInt16)));
}

std::int32_t KaHvDwgFiler::rdInt32()
{
    return std::int32_t(parseInteger(stepAndRead(kInt32)));
}

std::int64_t KaHvDwgFiler::rdInt64()
{
    return parseInteger(stepAndRead(kInt64));
}

void* KaHvDwgFiler::rdAddress()
{
    throw KaError(eInvalidInput, L"Addresses cannot be filed");
}

double KaHvDwgFiler::rdDouble()
{
    return parseDouble(stepAndRead(kDouble));
}

KaDbHandle KaHvDwgFiler::rdDbHandle()
{
    return KaDbHandle(std::string_view(stepAndRead(kHandle)));
}

KaDbObjectId KaHvDwgFiler::readId(TypesEnum type)
{
    const KaDbHandle handle{std::string_view(stepAndRead(type))};
    KaDbDatabase* db = impl_->targetDatabase;
    return handle.isNull() || !db ? KaDbObjectId::kNull : db->getKaDbObjectId(handle, true);
}

KaDbObjectId KaHvDwgFiler::rdSoftOwnershipId()
{
    return readId(kSoftOwnershipId);
}

KaDbObjectId KaHvDwgFiler::rdHardOwnershipId()
{
    return readId(kHardOwnershipId);
}

KaDbObjectId KaHvDwgFiler::rdHardPointerId()
{
    return readId(kHardPointerId);
}

KaDbObjectId KaHvDwgFiler::rdSoftPointerId()
{
    return readId(kSoftPointerId);
}

KaGePoint2d KaHvDwgFiler::rdPoint2d()
{
    impl_->stepToNextSchemaItem(kPoint2d);
    const double x = impl_->readCoordinate();
    return {x, impl_->readCoordinate()};
}

KaGePoint3d KaHvDwgFiler::rdPoint3d()
{
    impl_->stepToNextSchemaItem(kPoint3d);
    const double x = impl_->readCoordinate(), y = impl_->readCoordinate();
    return {x, y, impl_->readCoordinate()};
}

KaGeVector2d KaHvDwgFiler::rdVector2d()
{
    impl_->stepToNextSchemaItem(kVector2d);
    const double x = impl_->readCoordinate();
    return {x, impl_->readCoordinate()};
}

KaGeVector3d KaHvDwgFiler::rdVector3d()
{
    impl_->stepToNextSchemaItem(kVector3d);
    const double x = impl_->readCoordinate(), y = impl_->readCoordinate();
    return {x, y, impl_->readCoordinate()};
}

KaGeScale3d KaHvDwgFiler::rdScale3d()
{
    impl_->stepToNextSchemaItem(kScale3d);
    const double x = impl_->readCoordinate(), y = impl_->readCoordinate();
    return {x, y, impl_->readCoordinate()};
}

void KaHvDwgFiler::writeInteger(TypesEnum type, std::int64_t value)
{
    impl_->stepToNextSchemaItem(type);
    impl_->remember(std::int32_t(value));
    impl_->addNode(std::to_string(value));
}

void KaHvDwgFiler::wrBool(bool value)
{
    impl_->stepToNextSchemaItem(kBool);
    impl_->remember(value ? 1 : 0);
    impl_->addNode(value ? "true" : "false");
}

void KaHvDwgFiler::wrString(const KaString& value)
{
    impl_->stepToNextSchemaItem(kString);
    impl_->addNode(KaCharMapper::unicodeToUtf8(value));
}

void KaHvDwgFiler::wrBytes(const void*, std::uint32_t)
{
    impl_->stepToNextSchemaItem(kBytes);
}

void KaHvDwgFiler::wrInt8(std::int8_t value)
{
    writeInteger(kInt8, value);
}

void KaHvDwgFiler::wrUInt8(std::uint8_t value)
{
    writeInteger(kUInt8, value);
}

void KaHvDwgFiler::wrInt16(std::int16_t value)
{
    writeInteger(kInt16, value);
}

void KaHvDwgFiler::wrInt32(std::int32_t value)
{
    impl_->stepToNextSchemaItem(kInt32);
    if (impl_->arrayLengthPending) {
        if (value < 0)
            impl_->reportError("Schema violation: negative array size");
        impl_->arrayRemaining = value;
    }
    impl_->remember(value);
    impl_->addNode(std::to_string(value));
}

void KaHvDwgFiler::wrInt64(std::int64_t value)
{
    writeInteger(kInt64, value);
}

void KaHvDwgFiler::wrAddress(const void*)
{
    throw KaError(eInvalidInput, L"Addresses cannot be filed");
}

void KaHvDwgFiler::wrDouble(double value)
{
    impl_->stepToNextSchemaItem(kDouble);
    impl_->addNode(doubleText(value));
}

void KaHvDwgFiler::wrDbHandle(const KaDbHandle& handle)
{
    impl_->stepToNextSchemaItem(kHandle);
    impl_->addNode(handle.ascii().toUtf8());
}

void KaHvDwgFiler::writeId(TypesEnum type, const KaDbObjectId& id)
{
    impl_->stepToNextSchemaItem(type);
    impl_->addNode(id.handle().ascii().toUtf8());
    if (type == kSoftOwnershipId || type == kHardOwnershipId)
        impl_->ownedQueue.push(id);
}

void KaHvDwgFiler::wrSoftOwnershipId(const KaDbObjectId& id)
{
    writeId(kSoftOwnershipId, id);
}

void KaHvDwgFiler::wrHardOwnershipId(const KaDbObjectId& id)
{
    writeId(kHardOwnershipId, id);
}

void KaHvDwgFiler::wrSoftPointerId(const KaDbObjectId& id)
{
    writeId(kSoftPointerId, id);
}

void KaHvDwgFiler::wrHardPointerId(const KaDbObjectId& id)
{
    writeId(kHardPointerId, id);
}

void KaHvDwgFiler::wrPoint2d(const KaGePoint2d& value)
{
    impl_->stepToNextSchemaItem(kPoint2d);
    impl_->writeCompound({{"X", value.x}, {"Y", value.y}});
}

void KaHvDwgFiler::wrPoint3d(const KaGePoint3d& value)
{
    impl_->stepToNextSchemaItem(kPoint3d);
    impl_->writeCompound({{"X", value.x}, {"Y", value.y}, {"Z", value.z}});
}

void KaHvDwgFiler::wrVector2d(const KaGeVector2d& value)
{
    impl_->stepToNextSchemaItem(kVector2d);
    impl_->writeCompound({{"X", value.x}, {"Y", value.y}});
}

void KaHvDwgFiler::wrVector3d(const KaGeVector3d& value)
{
    impl_->stepToNextSchemaItem(kVector3d);
    impl_->writeCompound({{"X", value.x}, {"Y", value.y}, {"Z", value.z}});
}

void KaHvDwgFiler::wrScale3d(const KaGeScale3d& value)
{
    impl_->stepToNextSchemaItem(kScale3d);
    impl_->writeCompound({{"SX", value.sx}, {"SY", value.sy}, {"SZ", value.sz}});
}

void KaHvDwgFiler::wrClass(const KaRxClass* rxClass)
{
    wrString(rxClass ? rxClass->name() : KaString());
}

KaRxClass* KaHvDwgFiler::rdClass()
{
    const KaRxObjectPtr found = karxClassDictionary()->getAt(rdString());
    if (!found)
        return nullptr;
    return kaCast<KaRxClass>(found).get();
}
