#include "host/drawing/KaDbSymbolTable.h"

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"

namespace {
constexpr std::uint32_t kFiled = kClassFiledByUndo | kClassLoadsOnThreads;
// A preview is read in pieces, so that a damaged count allocates only as far as bytes arrive.
constexpr std::uint32_t kPreviewChunk = 4096;

void writeIds(KaDbDwgFiler* filer, const std::vector<KaDbObjectId>& ids)
{
    filer->wrInt32(std::int32_t(ids.size()));
    for (const KaDbObjectId& id : ids)
        filer->wrSoftPointerId(id);
}

std::vector<KaDbObjectId> readIds(KaDbDwgFiler* filer)
{
    const std::uint32_t count = kadbReadCount(filer);
    std::vector<KaDbObjectId> ids;
    for (std::uint32_t i = 0; i < count; ++i)
        ids.push_back(filer->rdSoftPointerId());
    return ids;
}
} // namespace

KA_DEFINE_CLASS_WITH(KaDbSymbolTableRecord, KaDbObject, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbSymbolTable, KaDbObject, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbBlockTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbLayerTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbLinetypeTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbBlockTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbLayerTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbTextStyleTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbLinetypeTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbViewTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbUCSTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbViewportTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbRegAppTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbDimStyleTable, KaDbSymbolTable, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbTextStyleTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbViewTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbUCSTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbViewportTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbRegAppTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbDimStyleTableRecord, KaDbSymbolTableRecord, .flags = kFiled);
KA_DEFINE_CLASS_WITH(KaDbMaterial, KaDbObject, .flags = kFiled);

void KaDbSymbolTableRecord::setName(const KaString& name)
{
    assertWriteEnabled();
    name_ = name;
}

void KaDbSymbolTableRecord::setRecordFlags(std::uint8_t flags)
{
    assertWriteEnabled();
    recordFlags_ = flags;
}

void KaDbSymbolTableRecord::setXrefBlockId(const KaDbObjectId& id)
{
    assertWriteEnabled();
    xrefBlock_ = id;
}

void KaDbSymbolTableRecord::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    filer->wrString(name_);
    filer->wrUInt8(recordFlags_);
    filer->wrHardPointerId(xrefBlock_);
}

void KaDbSymbolTableRecord::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    name_ = filer->rdString();
    recordFlags_ = filer->rdUInt8();
    xrefBlock_ = filer->rdHardPointerId();
}

KaDbObjectId KaDbSymbolTable::add(KaDbSymbolTableRecord* record)
{
    if (!database())
        throw KaError(eInvalidInput, L"The table is not in a database");
    if (!getAt(record->getName()).isNull())
        throw KaError(eDuplicateKey);
    assertWriteEnabled();
    const KaDbObjectId id = database()->addKaDbObject(record, objectId());
    nameIndex_.push_back(records_.size());
    records_.push_back(id);
    return id;
}

KaDbObjectId KaDbSymbolTable::getAt(const KaString& name) const
{
    for (const KaDbObjectId& id : records_) {
        const auto record = kadbOpen<KaDbSymbolTableRecord>(id);
        if (record && record->getName() == name)
            return id;
    }
    return {};
}

void KaDbSymbolTable::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    filer->wrInt32(std::int32_t(records_.size()));
    for (const KaDbObjectId& id : records_)
        filer->wrSoftOwnershipId(id);
}

void KaDbSymbolTable::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    const std::uint32_t count = kadbReadCount(filer);
    records_.clear();
    nameIndex_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const KaDbObjectId id = filer->rdSoftOwnershipId();
        if (!id.isNull())
            nameIndex_.push_back(records_.size());
        records_.push_back(id);
    }
}

void KaDbBlockTable::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbSymbolTable::dwgOutFields(filer);
    filer->wrHardOwnershipId(modelSpace);
    filer->wrHardOwnershipId(paperSpace);
}

void KaDbBlockTable::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbSymbolTable::dwgInFields(filer);
    modelSpace = filer->rdHardOwnershipId();
    paperSpace = filer->rdHardOwnershipId();
}

KaDbObjectId KaDbBlockTableRecord::appendKaDbEntity(KaDbObject* entity)
{
    if (!database())
        throw KaError(eInvalidInput, L"The block is not in a database");
    assertWriteEnabled();
    const KaDbObjectId id = database()->addKaDbObject(entity, objectId());
    entities_.push_back(id);
    return id;
}

std::vector<KaDbObjectId> KaDbBlockTableRecord::entityIds(bool skipErased) const
{
    if (!skipErased)
        return entities_;
    std::vector<KaDbObjectId> ids;
    for (const KaDbObjectId& id : entities_) {
        if (!id.isErased())
            ids.push_back(id);
    }
    return ids;
}

void KaDbBlockTableRecord::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbSymbolTableRecord::dwgOutFields(filer);
    filer->wrInt16(std::int16_t(status));
    filer->wrHardOwnershipId(blockBegin);
    filer->wrInt32(std::int32_t(entities_.size()));
    for (const KaDbObjectId& id : entities_)
        filer->wrHardOwnershipId(id);
    filer->wrHardOwnershipId(blockEnd);
    filer->wrPoint3d(origin);
    filer->wrString(fileDependency.path);
    writeIds(filer, insertIds);
    writeIds(filer, sortIds);
    filer->wrHardPointerId(layout);
    filer->wrString(description);
    filer->wrInt32(std::int32_t(previewData.size()));
    filer->wrBytes(previewData.data(), std::uint32_t(previewData.size()));
    filer->wrInt16(insertUnits);
    filer->wrBool(explodable);
    filer->wrUInt8(scaling);
}

void KaDbBlockTableRecord::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbSymbolTableRecord::dwgInFields(filer);
    status = std::uint16_t(filer->rdInt16());
    blockBegin = filer->rdHardOwnershipId();
    const std::uint32_t count = kadbReadCount(filer);
    entities_.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        entities_.push_back(filer->rdHardOwnershipId());
    blockEnd = filer->rdHardOwnershipId();
    origin = filer->rdPoint3d();
    fileDependency = KaDb::FileDependency(filer->rdString());
    insertIds = readIds(filer);
    sortIds = readIds(filer);
    layout = filer->rdHardPointerId();
    description = filer->rdString();
    const std::uint32_t size = kadbReadCount(filer);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t done = 0; done < size;) {
        const std::uint32_t take = std::min<std::uint32_t>(kPreviewChunk, size - done);
        bytes.resize(done + take);
        filer->rdBytes(bytes.data() + done, take);
        done += take;
    }
    previewData = KaBinaryData(std::move(bytes));
    insertUnits = filer->rdInt16();
    explodable = filer->rdBool();
    scaling = filer->rdUInt8();
}

void KaDbLayerTableRecord::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbSymbolTableRecord::dwgOutFields(filer);
    filer->wrInt32(std::int32_t(color.color()));
    filer->wrString(color.colorName());
    filer->wrString(color.bookName());
    filer->wrHardPointerId(linetype);
    filer->wrInt16(lineWeight);
}

void KaDbLayerTableRecord::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbSymbolTableRecord::dwgInFields(filer);
    color.setColor(std::uint32_t(filer->rdInt32()));
    KaString colorName = filer->rdString();
    color.setNames(std::move(colorName), filer->rdString());
    linetype = filer->rdHardPointerId();
    lineWeight = filer->rdInt16();
}

void KaDbLinetypeTableRecord::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbSymbolTableRecord::dwgOutFields(filer);
    filer->wrString(comments);
    filer->wrDouble(patternLength);
}

void KaDbLinetypeTableRecord::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbSymbolTableRecord::dwgInFields(filer);
    comments = filer->rdString();
    patternLength = filer->rdDouble();
}

void KaDbMaterial::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    filer->wrString(name);
}

void KaDbMaterial::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    name = filer->rdString();
}
