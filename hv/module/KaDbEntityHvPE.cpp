/*
 * Files the fields shared by database objects, then those shared by entities, then those of lines,
 * block references and solids. Each level calls the level above it first, so a record starts with
 * the object's fields and ends with the most derived ones. The filer carries no field names here,
 * so each `in` must read exactly what its `out` wrote, in the same order and widths. An `in`
 * returns false when the object is of another class, and the derived levels pass that on.
 */
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "hv/module/KaHvExtensions.h"

using KaHv::expect;

namespace {

// An entity has a visual style of each of the kinds 0, 1 and 2.
constexpr int kVisualStyleKinds = 3;

} // namespace

void KaDbObjectHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    const KaDbObject& o = *kaCast<KaDbObject>(object);
    filer->wrDbHandle(o.handle());
    filer->wrSoftPointerId(o.ownerId());
    filer->wrInt32(std::int32_t(o.reactors().size()));
    // The count goes before the ids so that the array read in `in` knows where to stop.
    for (const KaDbObjectId& reactor : o.reactors())
        filer->wrSoftPointerId(reactor);
    filer->wrHardOwnershipId(o.extensionDictionary());
    filer->wrBool(o.objectFlags() & kObjectNoUndo);
    filer->wrBool(o.hasAttachedData());
}

bool KaDbObjectHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* o = dynamic_cast<KaDbObject*>(object);
    if (!o)
        return false;
    const KaDbHandle handle = filer->rdDbHandle();
    const KaDbObjectId owner = filer->rdSoftPointerId();
    // A new object, one without an id, is added to the filer's database under the handle and owner
    // just read. An object that already has an id, or a filer without a database, gets the owner
    // only, and the handle is not used.
    if (o->objectId().isNull() && filer->database())
        filer->database()->addKaDbObject(o, owner, handle);
    else
        o->setOwnerId(owner);
    KaHv::Id::rdArray<KaHv::Id::SoftPointer>(filer, o->reactorsForFiling());
    o->setExtensionDictionary(filer->rdHardOwnershipId());
    const bool noUndo = filer->rdBool();
    // Only this one bit is replaced; the object's other flags keep their values.
    o->setObjectFlags(noUndo ? o->objectFlags() | kObjectNoUndo
                             : o->objectFlags() & ~std::uint32_t(kObjectNoUndo));
    // Read and dropped: it takes up the place of the attached data flag that `out` writes, and
    // without it the next level would begin one value too early.
    filer->rdBool();
    return true;
}

void KaDbEntityHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbObjectHvPE::out(object, filer);
    const KaDbEntity& e = expect<KaDbEntity>(object);
    filer->wrHardPointerId(e.layerId());
    KaHv::wrEntityColor(filer, e.entityColor());
    filer->wrInt32(e.transparency());
    filer->wrDouble(e.linetypeScale());
    filer->wrHardPointerId(e.shadowReference());
    filer->wrHardPointerId(e.linetypeId());
    filer->wrInt8(e.visibility());
    filer->wrHardPointerId(e.plotStyleId());
    for (int kind = 0; kind < kVisualStyleKinds; ++kind)
        filer->wrHardPointerId(e.visualStyle(kind));
    filer->wrHardPointerId(e.materialId());
    // The noteworthy bit is masked out, so it does not reach the file.
    filer->wrInt16(std::int16_t(e.entityFlags() & ~kEntityNoteworthy));
    // The file holds the line weight itself, not its index; `in` turns it back into an index.
    filer->wrInt16(std::int16_t(KaDbUtils::lineWeightByIndex(e.lineWeightIndex())));
}

bool KaDbEntityHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    if (!KaDbObjectHvPE::in(object, filer))
        return false;
    auto* e = dynamic_cast<KaDbEntity*>(object);
    if (!e)
        return false;
    e->setLayer(filer->rdHardPointerId());
    KaCmEntityColor color;
    KaHv::rdEntityColor(filer, color);
    e->setColor(color);
    e->setTransparency(filer->rdInt32());
    e->setLinetypeScale(filer->rdDouble());
    e->setShadowReference(filer->rdHardPointerId());
    e->setLinetype(filer->rdHardPointerId());
    e->setVisibility(filer->rdInt8());
    e->setPlotStyle(filer->rdHardPointerId());
    // The order of the kinds is part of the format: the ids for 0, 1 and 2 follow one another
    // without a tag.
    for (int kind = 0; kind < kVisualStyleKinds; ++kind)
        e->setVisualStyle(kind, filer->rdHardPointerId(), false);
    e->setMaterial(filer->rdHardPointerId());
    e->setEntityFlags(std::uint8_t(filer->rdInt16()));
    e->setLineWeightIndex(KaDbUtils::lineWeightIndex(filer->rdInt16()));
    return true;
}

void KaDbLineHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbEntityHvPE::out(object, filer);
    const KaDbLine& line = expect<KaDbLine>(object);
    filer->wrPoint3d(line.startPoint);
    filer->wrPoint3d(line.endPoint);
    filer->wrDouble(line.thickness);
    filer->wrVector3d(line.normal);
}

bool KaDbLineHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* line = dynamic_cast<KaDbLine*>(object);
    // The base is read before the cast's result is tested, so its fields are consumed and set even
    // when the object is not a line.
    if (!KaDbEntityHvPE::in(object, filer) || !line)
        return false;
    // The fields below are assigned directly and not through setters, so write access has to be
    // checked here.
    line->assertWriteEnabled();
    line->startPoint = filer->rdPoint3d();
    line->endPoint = filer->rdPoint3d();
    line->thickness = filer->rdDouble();
    line->normal = filer->rdVector3d();
    return true;
}

void KaDbBlockReferenceHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbEntityHvPE::out(object, filer);
    const KaDbBlockReference& reference = expect<KaDbBlockReference>(object);
    filer->wrPoint3d(reference.position);
    filer->wrScale3d(reference.scaleFactors);
    filer->wrDouble(reference.rotation);
}

bool KaDbBlockReferenceHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* reference = dynamic_cast<KaDbBlockReference*>(object);
    if (!KaDbEntityHvPE::in(object, filer) || !reference)
        return false;
    reference->assertWriteEnabled();
    reference->position = filer->rdPoint3d();
    reference->scaleFactors = filer->rdScale3d();
    reference->rotation = filer->rdDouble();
    return true;
}

void KaDb3dSolidHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbEntityHvPE::out(object, filer);
    // Called for its check of the class alone; a solid adds no fields of its own to those of an
    // entity.
    expect<KaDb3dSolid>(object);
}

bool KaDb3dSolidHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    return KaDbEntityHvPE::in(object, filer) && dynamic_cast<KaDb3dSolid*>(object);
}
