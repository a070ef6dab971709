/*
 * Files symbol tables, their records, blocks and dictionaries on top of the common object fields.
 * Lists are written as a 32-bit count followed by their items, and read back into containers
 * cleared beforehand. As with the other classes, each `in` mirrors its `out` step by step, and the
 * derived levels add their fields after those of the base. For a symbol table, reading also
 * rebuilds the index by name, which is not stored in the file.
 */
#include "host/drawing/KaDbDictionary.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "hv/module/KaHvExtensions.h"

#include <array>

using KaHv::expect;

namespace {

// Tags in the file that say which kind of ownership the entries of a dictionary use.
constexpr std::int32_t kHardContent = 1;
constexpr std::int32_t kSoftContent = 2;
// The order is that of the separate booleans in a block's record, so it must not be changed.
constexpr std::array<std::uint8_t, 4> kBlockFlagBits = {kBlockAnonymous, kBlockHasAttributes, kBlockFromXref,
                                                        kBlockXrefOverlaid};

// Writes the count and ids that `in` reads back with the soft pointer `rdArray`, as it does for
// the insert and sort ids.
void writeSoftIds(KaHvFiler* filer, const std::vector<KaDbObjectId>& ids)
{
    filer->wrInt32(std::int32_t(ids.size()));
    for (const KaDbObjectId& id : ids)
        filer->wrSoftPointerId(id);
}

std::int32_t readCount(KaHvFiler* filer)
{
    const std::int32_t count = filer->rdInt32();
    // Zero is a valid count and gives an empty list; a negative one is refused before a loop or a
    // byte read uses it.
    if (count < 0)
        throw KaError(eInvalidInput, L"A count is negative");
    return count;
}

template <class Bits>
Bits withBit(Bits bits, Bits bit, bool set)
{
    // The operators work on `int`, hence the casts back. With bits 5 and bit 4, clearing gives 1
    // and setting gives 5.
    return set ? Bits(bits | bit) : Bits(bits & ~bit);
}

} // namespace

void KaDbSymbolTableHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbObjectHvPE::out(object, filer);
    const KaDbSymbolTable& table = expect<KaDbSymbolTable>(object);
    filer->wrInt32(std::int32_t(table.recordIds().size()));
    for (const KaDbObjectId& id : table.recordIds())
        filer->wrSoftOwnershipId(id);
}

bool KaDbSymbolTableHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* table = dynamic_cast<KaDbSymbolTable*>(object);
    if (!KaDbObjectHvPE::in(object, filer) || !table)
        return false;
    table->assertWriteEnabled();
    const std::int32_t count = readCount(filer);
    std::vector<KaDbObjectId>& records = table->recordIds();
    records.clear();
    table->nameIndex().clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const KaDbObjectId id = filer->rdSoftOwnershipId();
        if (!id.isNull()) {
            // True after the first indexed record and false from the second on: one entry is in
            // order by itself, while more arrive in file order, which need not be the order of
            // names.
            table->indexSorted() = table->nameIndex().empty();
            // Holds the position in `records`, not the id. It is taken before the id is appended,
            // so it is the place the id is about to get.
            table->nameIndex().push_back(records.size());
        }
        records.push_back(id);
    }
    // Null ids at the end are dropped, those in between stay as gaps. Ids A, null, B, null give
    // three records and the index 0, 2; the index stays valid because it never refers to a null
    // id.
    while (!records.empty() && records.back().isNull())
        records.pop_back();
    return true;
}

void KaDbBlockTableHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbSymbolTableHvPE::out(object, filer);
    const KaDbBlockTable& table = expect<KaDbBlockTable>(object);
    // These two ids follow the record list, so `in` can read them only after the base has consumed
    // that list.
    filer->wrHardOwnershipId(table.modelSpace);
    filer->wrHardOwnershipId(table.paperSpace);
}

bool KaDbBlockTableHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* table = dynamic_cast<KaDbBlockTable*>(object);
    if (!KaDbSymbolTableHvPE::in(object, filer) || !table)
        return false;
    table->modelSpace = filer->rdHardOwnershipId();
    table->paperSpace = filer->rdHardOwnershipId();
    return true;
}

void KaDbSymbolTableRecordHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    const KaDbSymbolTableRecord& record = expect<KaDbSymbolTableRecord>(object);
    KaDbObjectHvPE::out(object, filer);
    filer->wrString(record.getName());
    filer->wrUInt8(record.recordFlags());
    filer->wrHardPointerId(record.xrefBlockId());
}

bool KaDbSymbolTableRecordHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* record = dynamic_cast<KaDbSymbolTableRecord*>(object);
    if (!KaDbObjectHvPE::in(object, filer) || !record)
        return false;
    record->setName(filer->rdString());
    record->setRecordFlags(filer->rdUInt8());
    record->setXrefBlockId(filer->rdHardPointerId());
    return true;
}

void KaDbBlockTableRecordHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbSymbolTableRecordHvPE::out(object, filer);
    const KaDbBlockTableRecord& block = expect<KaDbBlockTableRecord>(object);
    // These bits are also part of the flags byte that the base level has written; here each gets a
    // boolean of its own.
    for (std::uint8_t bit : kBlockFlagBits)
        filer->wrBool(block.recordFlags() & bit);
    filer->wrBool(block.status & kBlockXrefUnloaded);
    filer->wrHardOwnershipId(block.blockBegin);
    const bool fromXref = block.recordFlags() & kBlockFromXref;
    // A block that comes from an external reference is written with a count of 0, without its
    // entities.
    const std::vector<KaDbObjectId> entities = fromXref ? std::vector<KaDbObjectId>() : block.entityIds(true);
    filer->wrInt32(std::int32_t(entities.size()));
    for (const KaDbObjectId& id : entities)
        filer->wrHardOwnershipId(id);
    filer->wrHardOwnershipId(block.blockEnd);
    filer->wrPoint3d(block.origin);
    // Of the dependency only the path is filed; `in` builds a new one from it.
    filer->wrString(block.fileDependency.path);
    writeSoftIds(filer, block.insertIds);
    writeSoftIds(filer, block.sortIds);
    filer->wrHardPointerId(block.layout);
    filer->wrString(block.description);
    // The size is needed in front, as the bytes carry no end mark.
    filer->wrInt32(std::int32_t(block.previewData.size()));
    filer->wrBytes(block.previewData.data(), std::uint32_t(block.previewData.size()));
    filer->wrInt16(block.insertUnits);
    filer->wrBool(block.explodable);
    filer->wrUInt8(block.scaling);
}

bool KaDbBlockTableRecordHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* block = dynamic_cast<KaDbBlockTableRecord*>(object);
    if (!KaDbSymbolTableRecordHvPE::in(object, filer) || !block)
        return false;
    block->assertWriteEnabled();
    // Starts from the flags byte the base level has just read, so the bits outside
    // `kBlockFlagBits` are kept and the four listed ones are replaced by the booleans.
    std::uint8_t flags = block->recordFlags();
    for (std::uint8_t bit : kBlockFlagBits)
        flags = withBit<std::uint8_t>(flags, bit, filer->rdBool());
    block->setRecordFlags(flags);
    // The unloaded mark lives in `status`, not in the record flags, so it is merged there and the
    // other status bits stay.
    block->status = withBit<std::uint16_t>(block->status, kBlockXrefUnloaded, filer->rdBool());
    block->blockBegin = filer->rdHardOwnershipId();
    const std::int32_t count = readCount(filer);
    // The entity list is filled directly, in file order, which is the order `entityIds` gave when
    // it was written.
    std::vector<KaDbObjectId>& entities = block->entitiesForFiling();
    entities.clear();
    for (std::int32_t i = 0; i < count; ++i)
        entities.push_back(filer->rdHardOwnershipId());
    block->blockEnd = filer->rdHardOwnershipId();
    block->origin = filer->rdPoint3d();
    block->fileDependency = KaDb::FileDependency(filer->rdString());
    KaHv::Id::rdArray<KaHv::Id::SoftPointer>(filer, block->insertIds);
    KaHv::Id::rdArray<KaHv::Id::SoftPointer>(filer, block->sortIds);
    block->layout = filer->rdHardPointerId();
    block->description = filer->rdString();
    const std::int32_t size = readCount(filer);
    block->previewData = KaHv::readBytes(filer, size);
    block->insertUnits = filer->rdInt16();
    block->explodable = filer->rdBool();
    block->scaling = std::uint8_t(filer->rdInt8());
    return true;
}

void KaDbDictionaryHvPE::out(const KaRxObject* object, KaHvFiler* filer) const
{
    KaDbObjectHvPE::out(object, filer);
    const KaDbDictionary& dictionary = expect<KaDbDictionary>(object);
    // Ownership is a property of the whole dictionary, so one tag before the entries covers them,
    // and each id is then written in the matching form.
    const bool hard = dictionary.isHardOwner();
    filer->wrInt16(dictionary.mergeStyle());
    if (hard)
        filer->wrSubobject(kHardContent, "DbDictionary.HardContent");
    else
        filer->wrSubobject(kSoftContent, "DbDictionary.SoftContent");
    filer->wrInt32(std::int32_t(dictionary.entries().size()));
    for (const KaDbDictionary::Entry& entry : dictionary.entries()) {
        filer->wrString(entry.name);
        if (hard)
            filer->wrHardOwnershipId(entry.id);
        else
            filer->wrSoftOwnershipId(entry.id);
    }
}

bool KaDbDictionaryHvPE::in(KaRxObject* object, KaHvFiler* filer) const
{
    auto* dictionary = dynamic_cast<KaDbDictionary*>(object);
    if (!KaDbObjectHvPE::in(object, filer) || !dictionary)
        return false;
    dictionary->setMergeStyle(filer->rdInt16());
    // Stays 0 if the filer sets nothing, which counts as soft: only the tag 1 makes the dictionary
    // a hard owner.
    std::int32_t alternative = 0;
    filer->rdSubobject(alternative);
    const bool hard = alternative == kHardContent;
    dictionary->setHardOwner(hard);
    const std::int32_t count = readCount(filer);
    auto& entries = dictionary->entriesForFiling();
    entries.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        KaString name = filer->rdString();
        // The kind of id read must be the one the tag announced, as `out` chose its write call by
        // the same flag.
        entries.push_back({std::move(name), hard ? filer->rdHardOwnershipId() : filer->rdSoftOwnershipId()});
    }
    return true;
}
