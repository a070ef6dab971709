/*
 * Implements the fields shared by all entities and the filing of lines, arcs, polylines, block
 * references and solids. Each dwgOutFields calls its base class first and then writes its own
 * fields, and dwgInFields reads them back in exactly that order. The data carry no field names, so
 * a field added, moved or resized on one side alone shifts everything after it. Counts read from
 * the data pass through kadbReadCount before they drive a loop.
 */
#include "host/drawing/KaDbEntity.h"

#include "host/drawing/KaDbSymbolTable.h"

#include <array>

KA_DEFINE_CLASS_WITH(KaDbEntity, KaDbObject, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

namespace {

// Must stay sorted in ascending order, since lineWeightIndex does a binary search in it. Positions
// 0 to 23 are the stored indexes, so inserting a value would change the meaning of the indexes
// after it.
constexpr std::array<int, 24> kLineWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                              53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
constexpr std::uint8_t kByLwDefaultIndex = 29, kByBlockIndex = 30, kByLayerIndex = 31;

// Gives an empty string when the id does not open as a symbol table record.
KaString recordName(const KaDbObjectId& id)
{
    const auto record = kadbOpen<KaDbSymbolTableRecord>(id);
    return record ? record->getName() : KaString();
}

} // namespace

int KaDbUtils::lineWeightByIndex(std::uint8_t index)
{
    if (index < kLineWeights.size())
        return kLineWeights[index];
    if (index == kByLayerIndex)
        return -1;
    if (index == kByBlockIndex)
        return -2;
    // Reached by the by-default index 29 and also by indexes that stand for nothing here, such as
    // 24 to 28, so those come back as 29 when converted again.
    return -3;
}

std::uint8_t KaDbUtils::lineWeightIndex(int weight)
{
    if (weight == -1)
        return kByLayerIndex;
    if (weight == -2)
        return kByBlockIndex;
    // Weights below zero other than -1 and -2 count as the default. Past this point the weight is
    // at least 0, the first table value, so the search below cannot end at the beginning and the
    // subtraction cannot go below 0.
    if (weight < 0)
        return kByLwDefaultIndex;
    const auto above = std::upper_bound(kLineWeights.begin(), kLineWeights.end(), weight);
    // Rounds down to the nearest listed weight. For 27 the first larger value is 30 at position 8,
    // so the result is 7, which stands for 25; anything above 211 gives the last index, 23.
    return std::uint8_t(above - kLineWeights.begin() - 1);
}

std::uint32_t kadbReadCount(KaDbDwgFiler* filer, std::uint32_t limit)
{
    const std::int32_t count = filer->rdInt32();
    // The sign is tested before the conversion, because -1 would otherwise turn into 4294967295. A
    // count equal to the limit is still accepted.
    if (count < 0 || std::uint32_t(count) > limit)
        throw KaError(eInvalidInput, L"The object data are damaged");
    return std::uint32_t(count);
}

// Defines a setter that checks for write access before it touches the field, so a refused change
// leaves the entity as it was. Use it for plain assignments only; setVisualStyle is written out
// because it also has to choose a slot.
#define KA_ENTITY_SETTER(Name, field, Type)                                                                  \
    void KaDbEntity::Name(Type value)                                                                        \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        field = value;                                                                                       \
    }

KA_ENTITY_SETTER(setLayer, layer_, const KaDbObjectId&)
KA_ENTITY_SETTER(setLinetype, linetype_, const KaDbObjectId&)
KA_ENTITY_SETTER(setMaterial, material_, const KaDbObjectId&)
KA_ENTITY_SETTER(setColor, color_, KaCmEntityColor)
KA_ENTITY_SETTER(setLinetypeScale, linetypeScale_, double)
KA_ENTITY_SETTER(setTransparency, transparency_, std::int32_t)
KA_ENTITY_SETTER(setVisibility, visibility_, std::int8_t)
KA_ENTITY_SETTER(setPlotStyle, plotStyle_, const KaDbObjectId&)
KA_ENTITY_SETTER(setShadowReference, shadow_, const KaDbObjectId&)
KA_ENTITY_SETTER(setEntityFlags, entityFlags_, std::uint8_t)
KA_ENTITY_SETTER(setLineWeightIndex, lineWeightIndex_, std::uint8_t)

void KaDbEntity::setVisualStyle(int kind, const KaDbObjectId& id, bool)
{
    assertWriteEnabled();
    // The remainder picks the slot, so kinds 0, 1 and 2 have one each and kind 3 shares slot 0.
    visualStyles_[kind % 3] = id;
}

KaString KaDbEntity::layer() const
{
    // The entity stores only the id and looks the name up on each call, so a renamed layer shows
    // its new name without any change to the entity.
    return recordName(layer_);
}

KaString KaDbEntity::linetype() const
{
    return recordName(linetype_);
}

KaString KaDbEntity::material() const
{
    // Materials are opened as their own type and not through recordName, which expects symbol
    // table records.
    const auto material = kadbOpen<KaDbMaterial>(material_);
    return material ? material->name : KaString();
}

void KaDbEntity::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbObject::dwgOutFields(filer);
    filer->wrHardPointerId(layer_);
    // The colour is filed as the bit pattern of a signed 32-bit integer; dwgInFields casts it back
    // to unsigned, so no bits are lost.
    filer->wrInt32(std::int32_t(color_.color()));
    filer->wrInt32(transparency_);
    filer->wrDouble(linetypeScale_);
    filer->wrHardPointerId(shadow_);
    filer->wrHardPointerId(linetype_);
    filer->wrInt8(visibility_);
    filer->wrHardPointerId(plotStyle_);
    for (const KaDbObjectId& style : visualStyles_)
        filer->wrHardPointerId(style);
    filer->wrHardPointerId(material_);
    filer->wrUInt8(entityFlags_);
    filer->wrUInt8(lineWeightIndex_);
}

void KaDbEntity::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbObject::dwgInFields(filer);
    layer_ = filer->rdHardPointerId();
    color_.setColor(std::uint32_t(filer->rdInt32()));
    transparency_ = filer->rdInt32();
    linetypeScale_ = filer->rdDouble();
    shadow_ = filer->rdHardPointerId();
    linetype_ = filer->rdHardPointerId();
    visibility_ = filer->rdInt8();
    plotStyle_ = filer->rdHardPointerId();
    for (KaDbObjectId& style : visualStyles_)
        style = filer->rdHardPointerId();
    material_ = filer->rdHardPointerId();
    entityFlags_ = filer->rdUInt8();
    lineWeightIndex_ = filer->rdUInt8();
}

KA_DEFINE_CLASS_WITH(KaDbLine, KaDbEntity, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

void KaDbLine::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbEntity::dwgOutFields(filer);
    filer->wrPoint3d(startPoint);
    filer->wrPoint3d(endPoint);
    // Thickness and normal go through the short forms of the filer, so they must be read with
    // rdThickness and rdExtrusion; a plain rdDouble would take the flag for part of the number.
    filer->wrThickness(thickness);
    filer->wrExtrusion(normal);
}

void KaDbLine::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbEntity::dwgInFields(filer);
    startPoint = filer->rdPoint3d();
    endPoint = filer->rdPoint3d();
    thickness = filer->rdThickness();
    normal = filer->rdExtrusion();
}

KA_DEFINE_CLASS_WITH(KaDbArc, KaDbEntity, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

void KaDbArc::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbEntity::dwgOutFields(filer);
    filer->wrPoint3d(center);
    filer->wrDouble(radius);
    // Thickness and normal sit between the radius and the angles, and the reader depends on that
    // place.
    filer->wrThickness(thickness);
    filer->wrExtrusion(normal);
    filer->wrDouble(startAngle);
    filer->wrDouble(endAngle);
}

void KaDbArc::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbEntity::dwgInFields(filer);
    center = filer->rdPoint3d();
    radius = filer->rdDouble();
    thickness = filer->rdThickness();
    normal = filer->rdExtrusion();
    startAngle = filer->rdDouble();
    endAngle = filer->rdDouble();
}

KA_DEFINE_CLASS_WITH(KaDbPolyline, KaDbEntity, .name = L"AcDbPolyline", .dxfName = L"LWPOLYLINE",
                     .flags = kClassFiledByUndo | kClassLoadsOnThreads);

void KaDbPolyline::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbEntity::dwgOutFields(filer);
    filer->wrInt16(polylineFlags);
    filer->wrDouble(constantWidth);
    filer->wrDouble(elevation);
    filer->wrThickness(thickness);
    filer->wrExtrusion(normal);
    // The count precedes the vertices because nothing marks their end.
    filer->wrInt32(std::int32_t(vertices.size()));
    for (const Vertex& vertex : vertices) {
        filer->wrPoint2d(vertex.point);
        filer->wrDouble(vertex.bulge);
        filer->wrDouble(vertex.startWidth);
        filer->wrDouble(vertex.endWidth);
    }
}

void KaDbPolyline::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbEntity::dwgInFields(filer);
    polylineFlags = filer->rdInt16();
    constantWidth = filer->rdDouble();
    elevation = filer->rdDouble();
    thickness = filer->rdThickness();
    normal = filer->rdExtrusion();
    const std::uint32_t count = kadbReadCount(filer);
    // Vertices already held are discarded, so reading into a used polyline does not append to
    // them. The vector grows only as vertices arrive, which keeps memory in line with the data
    // actually present, whatever the count says.
    vertices.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Vertex vertex;
        vertex.point = filer->rdPoint2d();
        vertex.bulge = filer->rdDouble();
        vertex.startWidth = filer->rdDouble();
        vertex.endWidth = filer->rdDouble();
        vertices.push_back(vertex);
    }
}

KA_DEFINE_CLASS_WITH(KaDbBlockReference, KaDbEntity, .flags = kClassFiledByUndo | kClassLoadsOnThreads);

void KaDbBlockReference::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbEntity::dwgOutFields(filer);
    // Only the id of the block is filed, not its content, so several references can share one
    // block table record.
    filer->wrHardPointerId(blockTableRecord);
    filer->wrPoint3d(position);
    filer->wrScale3d(scaleFactors);
    filer->wrDouble(rotation);
    filer->wrExtrusion(normal);
}

void KaDbBlockReference::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbEntity::dwgInFields(filer);
    blockTableRecord = filer->rdHardPointerId();
    position = filer->rdPoint3d();
    scaleFactors = filer->rdScale3d();
    rotation = filer->rdDouble();
    normal = filer->rdExtrusion();
}

// The one class that files itself differently for undo records, so that both ways of storing run.
KA_DEFINE_CLASS_WITH(KaDb3dSolid, KaDbEntity, .flags = kClassLoadsOnThreads);

void KaDb3dSolid::dwgOutFields(KaDbDwgFiler* filer) const
{
    KaDbEntity::dwgOutFields(filer);
    // The length goes first, as the reader needs it to know how many bytes belong to the solid.
    filer->wrInt32(std::int32_t(modelerData.size()));
    filer->wrBytes(modelerData.data(), std::uint32_t(modelerData.size()));
}

void KaDb3dSolid::dwgInFields(KaDbDwgFiler* filer)
{
    KaDbEntity::dwgInFields(filer);
    const std::uint32_t size = kadbReadCount(filer);
    std::vector<std::uint8_t> bytes;
    constexpr std::uint32_t kPiece = 4096;
    for (std::uint32_t done = 0; done < size;) {
        // Reads at most 4096 bytes at a time and enlarges the buffer just before each read. A size
        // of 10000 is taken as 4096, 4096 and 1808. If the data end early, the filer throws before
        // the buffer has grown to the full stated size.
        const std::uint32_t take = std::min(kPiece, size - done);
        bytes.resize(done + take);
        filer->rdBytes(bytes.data() + done, take);
        done += take;
    }
    // Assigned only after every piece has been read, so a failed read leaves the previous modeler
    // data in place. A size of 0 skips the loop and stores empty data.
    modelerData = KaBinaryData(std::move(bytes));
}
