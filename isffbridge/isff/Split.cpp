// Splitting cells too long for one element into shared cells.

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/CellNameMap.h"
#include "isffbridge/isff/Library.h"

#include "common/Limits.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Bounds start inverted, low at +1e15 and high at -1e15, so that the first real range replaces
// both when it is widened in.
constexpr double kFar = 1e15;
constexpr int kLastLevelBit = 63;

// Keeps the low byte of each character, so characters beyond one byte do not survive. The result
// serves only as the base for generating temporary cell names.
std::string narrow(const KaString& text)
{
    std::string result;
    for (const wchar_t character : text)
        result.push_back(static_cast<char>(character));
    return result;
}

// Grows the box low-high, axis by axis, until it also covers the other box.
void widen(HN_VERTEX& low, HN_VERTEX& high, const HN_VERTEX& otherLow, const HN_VERTEX& otherHigh)
{
    low = {std::min(low.x, otherLow.x), std::min(low.y, otherLow.y), std::min(low.z, otherLow.z)};
    high = {std::max(high.x, otherHigh.x), std::max(high.y, otherHigh.y), std::max(high.z, otherHigh.z)};
}

// Adds the record and everything below it to the totals the caller passes in. Nothing is reset
// here, so the caller must preset the range and the masks, and may call again to gather several
// records into one result.
void queryValues(const I_dgRecHeader* record, HN_VERTEX& low, HN_VERTEX& high, long& levelsUsed,
                 short& classMap, int depth)
{
    // Ends the recursion at the nesting limit; records deeper than that add nothing.
    if (!record || depth > halvex::kMaxNesting)
        return;
    // Level 1 sets bit 0 and level 10 sets bit 9. The mask by 63 keeps the shift in range: level 0
    // lands on bit 63, and level 65 shares bit 0 with level 1.
    levelsUsed =
        static_cast<long>(static_cast<unsigned long>(levelsUsed) | 1ul << ((record->GetLevel() - 1) & 63));
    if (const I_dgElemHeader* element = record->GetElemHeaderItf()) {
        // The low four bits of the properties choose one of 16 bits: class 3 sets 1 << 3 = 8.
        if (const I_dgDispElemHeader* display = element->GetDispElemHeaderItf())
            classMap = static_cast<short>(classMap | 1 << (display->GetProperties() & 15));
        HN_VERTEX recordLow, recordHigh;
        element->GetRange(recordLow, recordHigh);
        widen(low, high, recordLow, recordHigh);
    }
    if (I_dgRecordsList* children = record->GetSubRecordsList()) {
        for (unsigned i = 0; i < children->GetCount(); ++i)
            queryValues(children->GetRecordAt(i), low, high, levelsUsed, classMap, depth + 1);
    }
}

/// The number, counted from 1, of the lowest level in the mask; 63 without one below bit 62.
unsigned lowestLevel(long levelsUsed)
{
    // A mask of 0x28 has bits 3 and 5 set; the scan stops at bit 3 and gives level 4.
    for (int bit = 0; bit < kLastLevelBit - 1; ++bit) {
        if (static_cast<unsigned long>(levelsUsed) & 1ul << bit)
            return static_cast<unsigned>(bit + 1);
    }
    return kLastLevelBit;
}

// Gives the target the level of the source, and also its linkages, symbology, properties and range
// when the source has a display header.
void copyDisplay(const CRecHeader& from, CDispHeader& to)
{
    to.SetLevel(from.GetLevel());
    const auto* display = dynamic_cast<const CDispHeader*>(&from);
    if (!display)
        return;
    // The linkages go over as they are: association and fill only where the record has them, and
    // every other linkage with them.
    *to.getAttribData() = *display->getAttribData();
    to.SetGGroup(display->GetGGroup());
    to.SetLineSymb(display->GetLineSymb());
    to.SetProperties(display->GetProperties());
    HN_VERTEX low, high;
    display->GetRange(low, high);
    to.SetRange(low, high);
}

/// The container written in place of the one split: the same placement, no children yet.
std::unique_ptr<CRecHeader> replacementOf(const CRecHeader& record)
{
    HN_VERTEX low, high;
    // A cell and a shared cell definition have no common setters, so each kind is rebuilt field by
    // field through its own class.
    if (const auto* cell = dynamic_cast<const CIsffCellInst*>(&record)) {
        auto replacement = std::make_unique<CIsffCellInst>();
        cell->GetCellRange(low, high);
        replacement->SetCellRange(low, high);
        replacement->SetLevelsUsed(cell->GetLevelsUsed());
        replacement->SetName(cell->GetName());
        replacement->SetOrigin(cell->GetOrigin());
        replacement->SetTransformMatrix(const_cast<CIsffCellInst*>(cell)->GetTransformMatrix());
        copyDisplay(record, *replacement);
        return replacement;
    }
    // The cast to a reference throws std::bad_cast for any other record, so callers must pass one
    // of the two kinds.
    const auto& definition = dynamic_cast<const CIsffSharedCellDef&>(record);
    auto replacement = std::make_unique<CIsffSharedCellDef>();
    definition.GetCellRange(low, high);
    replacement->SetCellRange(low, high);
    replacement->SetName(definition.GetName());
    replacement->SetOrigin(definition.GetOrigin());
    replacement->SetLevelsUsed(definition.GetLevelsUsed());
    replacement->SetRotationMatrix(definition.GetRotationMatrix());
    copyDisplay(record, *replacement);
    return replacement;
}

// Builds the reference that stands in the split cell for one block. It has the block's origin,
// range, levels and class map, and the name that ties it to the definition.
std::unique_ptr<CIsffSharedCellInst> instanceOf(const CIsffSharedCellDef& definition, const char* name)
{
    auto instance = std::make_unique<CIsffSharedCellInst>();
    HN_VERTEX_A origin;
    static_cast<HN_VERTEX&>(origin) = definition.GetOrigin();
    instance->SetOrigin(origin, 0);
    instance->SetLevelsUsed(definition.GetLevelsUsed());
    HN_VERTEX low, high;
    definition.GetCellRange(low, high);
    instance->SetCellRange(low, high);
    instance->SetProperties(definition.GetProperties());
    instance->SetCLSMap(definition.classMap());
    // The definition is put on level 0, so the instance takes the lowest level its contents use
    // instead.
    instance->SetLevel(lowestLevel(definition.GetLevelsUsed()));
    instance->SetRange(low, high);
    instance->SetName(KaString(name, name + std::strlen(name)));
    return instance;
}

} // namespace

void I_dgLibraryImpl::QueryElemValuesRecursive(const I_dgRecHeader* record, HN_VERTEX& low, HN_VERTEX& high,
                                               long& levelsUsed, short& classMap)
{
    queryValues(record, low, high, levelsUsed, classMap, 0);
}

bool I_dgLibraryImpl::QuerySplitBlock(I_dgRecordsList* list, unsigned& count, unsigned** ends)
{
    // This overload has no output stream to measure for, so lengths are taken with a default
    // length counter.
    const CIsffOutStreamLengthCounter twoDimensional;
    return querySplitBlock(twoDimensional, list, count, ends);
}

// Packs the children, in order, into blocks of at most m_ulMaxEntitySize. Entry k of the result is
// the index just past block k. With a limit of 100 and lengths 60, 30 and 50, the ends are 2 and
// 3, so count is 2. The caller owns the array and must free it with delete[].
bool I_dgLibraryImpl::querySplitBlock(const CIsffOutStream& like, I_dgRecordsList* list, unsigned& count,
                                      unsigned** ends)
{
    if (!list || !ends)
        return false;
    const unsigned children = list->GetCount();
    // Value-initialised to zeros, which the increments below rely on. At least one entry is made,
    // because the check after the loop reads entry 0 even for an empty list.
    auto blockEnds = std::make_unique<unsigned[]>(std::max(children, 1u));
    count = 0;
    std::uint64_t total = 0;
    for (unsigned i = 1; i <= children; ++i) {
        const std::uint64_t length = measured(like, list->GetRecordAt(i - 1));
        if (length <= m_ulMaxEntitySize && total + length <= m_ulMaxEntitySize) {
            total += length;
            ++blockEnds[count];
        } else if (length > m_ulMaxEntitySize && total == 0) {
            // A child over the limit, met while the running total is zero, closes its block at
            // once. The next block then starts out empty at the same index: with a limit of 100,
            // lengths 150 and 20 give the ends 1 and 2. The test below keeps the index inside the
            // array.
            ++blockEnds[count];
            if (count + 1 < children)
                blockEnds[++count] = i;
        } else {
            // The child opens a new block. If it is itself over the limit, the total now is too,
            // so the child after it opens another.
            blockEnds[++count] = i;
            total = length;
        }
    }
    // Up to here count is the index of the last block; it becomes a number of blocks, and stays 0
    // for an empty list.
    if (blockEnds[count] != 0)
        ++count;
    *ends = blockEnds.release();
    return true;
}

// Copies the children from start up to, but not including, end into a new definition. The source
// list keeps its own records, and the caller owns the definition returned.
CIsffSharedCellDef* I_dgLibraryImpl::CreateSharedCellDef(I_dgRecordsList* list, unsigned start, unsigned end,
                                                         const char* name)
{
    if (!list || !name)
        return nullptr;
    // An end past the list is cut to its size; a start at or past the end gives a definition
    // without children.
    end = std::min(end, list->GetCount());
    auto definition = std::make_unique<CIsffSharedCellDef>();
    definition->SetName(KaString(name, name + std::strlen(name)));
    HN_VERTEX low{kFar, kFar, kFar}, high{-kFar, -kFar, -kFar};
    long levelsUsed = 0;
    short classMap = 0;
    for (unsigned i = start; i < end; ++i) {
        const auto* record = dynamic_cast<const CRecHeader*>(list->GetRecordAt(i));
        definition->append(std::unique_ptr<CRecHeader>(record->clone()));
        QueryElemValuesRecursive(record, low, high, levelsUsed, classMap);
    }
    // Records without a range (those kept raw) leave the block's range as a new definition has it:
    // the bounds preset for widening are no range, and no design could hold them.
    const bool widened = !(low == HN_VERTEX{kFar, kFar, kFar} && high == HN_VERTEX{-kFar, -kFar, -kFar});
    if (widened) {
        definition->SetRange(low, high);
        definition->SetCellRange(low, high);
    }
    definition->SetLevelsUsed(levelsUsed);
    definition->addClassMap(classMap);
    return definition.release();
}

// Writes a cell or shared cell definition as a short container of instances, with its children
// moved into shared definitions given to the stream. False means the record cannot be split this
// way, and it comes before anything is added to the stream.
bool I_dgLibraryImpl::SaveSplitList(CIsffOutStream& stream, I_dgRecHeader* record, unsigned long)
{
    auto* known = dynamic_cast<CRecHeader*>(record);
    if (!known || !stream.cellNameMap())
        return false;
    const unsigned type = known->GetType();
    auto* children = dynamic_cast<CIsffRecordsList*>(known->GetSubRecordsList());
    if ((type != KaDgElement::kCellHeader && type != KaDgElement::kSharedCellDefinition) || !children ||
        children->empty())
        return false;
    unsigned count = 0;
    unsigned* rawEnds = nullptr;
    if (!querySplitBlock(stream, children, count, &rawEnds))
        return false;
    // Takes over the raw array at once, so that it is freed even when a later step throws.
    const std::unique_ptr<unsigned[]> ends(rawEnds);

    std::unique_ptr<CRecHeader> replacement = replacementOf(*known);
    auto* blocks = dynamic_cast<CIsffRecordsList*>(replacement->GetSubRecordsList());
    const std::string name = narrow(dynamic_cast<const CIsffCellInst*>(known)
                                        ? dynamic_cast<const CIsffCellInst*>(known)->GetName()
                                        : dynamic_cast<const CIsffSharedCellDef*>(known)->GetName());
    for (unsigned k = 0; k < count; ++k) {
        // Room for six characters and the ending zero.
        char temporary[7] = {};
        stream.cellNameMap()->GenerateTempCellName(name.c_str(), temporary);
        // A block starts where the one before it ended, and the first starts at child 0.
        std::unique_ptr<CIsffSharedCellDef> definition(
            CreateSharedCellDef(children, k == 0 ? 0 : ends[k - 1], ends[k], temporary));
        definition->SetLevel(0);
        // The instance must be made before the release below, which hands the definition to the
        // stream and leaves the pointer null.
        blocks->append(instanceOf(*definition, temporary));
        stream.AddSharedCellDef(definition.release());
    }
    // Saved last, once all its instances are in place and their definitions are with the stream.
    SaveEntity(stream, replacement.get());
    return true;
}

// Appends to this list a shared cell definition made from a library cell, a cell or another
// definition, and leaves the source unchanged. The list owns the result, so the caller must not
// delete it; other record types give null.
I_dgSharedCellDef* CIsffRecordsList::AddSharedCellDefinition(I_dgRecHeader* source)
{
    auto* record = dynamic_cast<CRecHeader*>(source);
    if (!record)
        return nullptr;
    const unsigned type = record->GetType();
    if (type != KaDgElement::kCellLibraryHeader && type != KaDgElement::kCellHeader &&
        type != KaDgElement::kSharedCellDefinition)
        return nullptr;
    KaString name;
    if (auto* header = dynamic_cast<I_dgCellHeader*>(record))
        name = header->GetName();
    else if (auto* cell = dynamic_cast<I_dgCellInst*>(record))
        name = cell->GetName();
    else if (auto* definition = dynamic_cast<I_dgSharedCellDef*>(record))
        name = definition->GetName();
    // Drops trailing blanks: for "AB  " the last other character is at 1, so 2 characters stay. A
    // name of blanks alone gives npos, which wraps to 0 when 1 is added, and becomes empty.
    name = name.substr(0, name.find_last_not_of(L' ') + 1);

    // An exact copy of the children: each record copies itself, children and all.
    const auto* children = dynamic_cast<const CIsffRecordsList*>(record->GetSubRecordsList());
    auto copy = std::make_unique<CIsffSharedCellDef>();
    copy->SetName(name);
    HN_VERTEX low{kFar, kFar, kFar}, high{-kFar, -kFar, -kFar};
    long levelsUsed = 0;
    short classMap = 0;
    // Starts from the source itself, so its own level, class and range count along with those of
    // its children.
    I_dgLibraryObject.QueryElemValuesRecursive(record, low, high, levelsUsed, classMap);
    copy->SetLevelsUsed(levelsUsed);
    copy->SetCellRange(low, high);
    copy->addClassMap(classMap);
    if (children)
        copy->copyRecordsFrom(*children);
    return static_cast<CIsffSharedCellDef*>(append(std::move(copy)));
}
