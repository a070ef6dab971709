/*
 * Keeps the ordered records of a design level, reading some of them only on first use. records_
 * and pending_ run side by side by index: appendPending adds an empty place with its start,
 * keepSource hands over the stream, and a later GetRecordAt, at or walk from begin fills the place
 * through readPending. settle then moves firstPending_ on and drops the source once nothing is
 * left to read. Create goes through makeDefault and append, and the two recursive searches stop at
 * a nesting limit.
 */
#include "isffbridge/isff/RecordsList.h"

#include "isffbridge/isff/ApplicationBlock.h"
#include "isffbridge/isff/Arc.h"
#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/BSplineSurface.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/ColorMap.h"
#include "isffbridge/isff/Complex.h"
#include "isffbridge/isff/DgnStore.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/Levels.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/Raster.h"
#include "isffbridge/isff/RasterReference.h"
#include "isffbridge/isff/Reference.h"
#include "isffbridge/isff/Settings.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Solid.h"
#include "isffbridge/isff/TagSet.h"
#include "isffbridge/isff/Text.h"

#include "common/Limits.h"

#include <algorithm>
#include <limits>

namespace {

// Picks the class by type and, for design file headers, group data and table entries, by level as
// well. A level without a case there breaks out to the last line: kGroupData at level 3 becomes a
// CIsffUnknown built with that type and level, not null.
std::unique_ptr<CRecHeader> makeDefault(KaDgElement::ElementTypes type, unsigned short level)
{
    switch (type) {
    case KaDgElement::kCellLibraryHeader: return std::make_unique<CIsffCellHeader>(CRecHeader(type, level));
    case KaDgElement::kCellHeader: return std::make_unique<CIsffCellInst>();
    case KaDgElement::kTextNode: return std::make_unique<CIsffTextNode>();
    case KaDgElement::kComplexString:
    case KaDgElement::kComplexShape: return std::make_unique<CIsffComplexShape>(type);
    case KaDgElement::kText: return std::make_unique<CIsffText>();
    case KaDgElement::kEllipse:
    case KaDgElement::kArc: return std::make_unique<CIsffArc>(type);
    case KaDgElement::kSurface:
    case KaDgElement::kSolid: return std::make_unique<CIsffSurface3D>(type);
    case KaDgElement::kCone: return std::make_unique<CIsffCone3D>();
    case KaDgElement::kBSplineCurve: return std::make_unique<CIsffBSplineCurve>();
    case KaDgElement::kBSplineSurface: return std::make_unique<CIsffBSplineSurface>(CRecHeader(type, level));
    case KaDgElement::kTag: return std::make_unique<CIsffTag>(CRecHeader(type, level));
    case KaDgElement::kRasterHeader: return std::make_unique<CIsffRasterHeader>();
    case KaDgElement::kRasterData: return std::make_unique<CIsffRasterData>();
    case KaDgElement::kRasterReference: return CIsffRasterReference::created(level);
    case KaDgElement::kDgnStoreComponent:
        // The component is made at level 1, whatever level was asked for.
        return std::make_unique<CIsffDgnStoreComponent>(CRecHeader(type, 1));
    case KaDgElement::kSharedCellDefinition: return std::make_unique<CIsffSharedCellDef>();
    case KaDgElement::kSharedCell: return std::make_unique<CIsffSharedCellInst>();
    case KaDgElement::kLine: return std::make_unique<CIsffLine>();
    case KaDgElement::kMultiLine: return std::make_unique<CIsffMultiLine>();
    case KaDgElement::kDimension: return std::make_unique<CIsffDimension>();
    case KaDgElement::kLineString: return std::make_unique<CIsffShape>(type, 2);
    case KaDgElement::kShape:
    case KaDgElement::kCurve: return std::make_unique<CIsffShape>(type, 0);
    case KaDgElement::kDesignFileHeader:
        if (level == 8)
            return std::make_unique<CIsffSettings>(CRecHeader(type, level));
        break;
    case KaDgElement::kGroupData:
        if (level == 1)
            return std::make_unique<CIsffColorMap>();
        if (level == 9)
            return std::make_unique<CIsffReference>();
        break;
    case KaDgElement::kLevelSymbology: return std::make_unique<CIsffLevelSymbology>(CRecHeader(type, level));
    case KaDgElement::kTableEntry:
        switch (level) {
        case 5: return std::make_unique<CIsffReference>(type, level);
        case 6: return std::make_unique<CIsffNamedLevel>(CRecHeader(type, level));
        case 7: return std::make_unique<CIsffMicroStationViews>(CRecHeader(type, level));
        case 9: return std::make_unique<CIsffMicroStationTCB>(CRecHeader(type, level));
        case 23: return std::make_unique<CIsffCustLineStyleDef>(CRecHeader(type, level));
        case 24: return std::make_unique<CIsffTagSet>(CRecHeader(type, level));
        default: break;
        }
        break;
    default: break;
    }
    return std::make_unique<CIsffUnknown>(type, level);
}

// Tests a record before its children, and its children before the next sibling. The outer list is
// depth 0, so lists nested deeper than kMaxNesting are not searched. The loop's begin() first
// reads the places still pending.
const CRecHeader* findByAssocId(const CIsffRecordsList& list, AssociationId id, int depth)
{
    if (depth > halvex::kMaxNesting)
        return nullptr;
    for (const auto& record : list) {
        if (!record)
            continue;
        if (const auto* display = dynamic_cast<const CDispHeader*>(record.get())) {
            // Starts from 0 for each record, so a number taken from an earlier one cannot match
            // here.
            AssociationId found = 0;
            display->GetAssocID(found);
            if (found == id)
                return record.get();
        }
        if (const auto* children = dynamic_cast<const CIsffRecordsList*>(record->GetSubRecordsList())) {
            if (const CRecHeader* hit = findByAssocId(*children, id, depth + 1))
                return hit;
        }
    }
    return nullptr;
}

// Level 0 stands for any level, so it cannot be used to ask for level 0 alone. A record that
// matches is returned before its children are looked at. A negative start, or one at or past the
// end, gives null: start 3 in a list of three finds nothing.
CRecHeader* find(const CIsffRecordsList& list, int type, unsigned level, bool recursive, int startIndex,
                 int depth)
{
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) >= list.size() || depth > halvex::kMaxNesting)
        return nullptr;
    for (std::size_t i = static_cast<std::size_t>(startIndex); i < list.size(); ++i) {
        // This test must come before at(), which throws on an empty place.
        if (!list.begin()[static_cast<std::ptrdiff_t>(i)])
            continue; // released
        CRecHeader& record = list.at(i);
        if (record.GetType() == static_cast<unsigned>(type) && (level == 0 || record.GetLevel() == level))
            return &record;
        if (!recursive)
            continue;
        if (const auto* children = dynamic_cast<const CIsffRecordsList*>(record.GetSubRecordsList())) {
            // startIndex counts in the outer list only; a nested list is searched from its first
            // record.
            if (CRecHeader* hit = find(*children, type, level, true, 0, depth + 1))
                return hit;
        }
    }
    return nullptr;
}

} // namespace

CIsffRecordsList::CIsffRecordsList() = default;

// The body runs before the members are destroyed. vertexArena_ is declared ahead of records_, so
// the records go first while the arena still exists; keep that order.
CIsffRecordsList::~CIsffRecordsList()
{
    vertexArena_.holdBlocks();
}

void CIsffRecordsList::appendPending(std::uint64_t start, bool is3D)
{
    // Pending keeps the start in 32 bits, so a larger one would be cut by the cast below.
    if (start > std::numeric_limits<std::uint32_t>::max())
        throw KaError(eInvalidInput, "the design is too long");
    // Places are mostly appended one after another, and a growth by one element is then a plain append.
    try {
        // Records added by append have no entry in pending_. With three records and one entry,
        // this adds two entries that are not held, and the new place gets index 3 in both vectors.
        if (pending_.size() != records_.size())
            pending_.resize(records_.size());
        pending_.push_back({static_cast<std::uint32_t>(start), true, is3D});
        records_.emplace_back();
    } catch (const std::bad_alloc&) {
        // A place whose record could not be appended is none.
        pending_.resize(std::min(pending_.size(), records_.size()));
        throw KaError(eOutOfMemory);
    }
    // Counted only once both vectors have grown, so a failed append does not leave a place counted
    // that does not exist.
    ++pendingLeft_;
}

// Call it after the places are appended; until then they read as empty. The settle call skips
// leading places that are not held, and releases source and holder at once when nothing is
// pending.
void CIsffRecordsList::keepSource(std::unique_ptr<CIsffStream> source, KaStreamBufPtr holder)
{
    source_ = std::move(source);
    sourceHolder_ = std::move(holder);
    settle(firstPending_);
}

void CIsffRecordsList::readPending(std::size_t index) const
{
    Pending& pending = pending_[index];
    // Before the load hands its stream over, the place reads as empty.
    if (!source_)
        return;
    records_[index] = I_dgLibraryObject.readElementAt(*source_, const_cast<CIsffRecordsList&>(*this),
                                                      pending.start, pending.is3D);
    // Cleared only after the read has succeeded: if readElementAt throws, the place is still held
    // and counted, and can be asked for again.
    pending.held = false;
    --pendingLeft_;
    settle(index);
}

void CIsffRecordsList::readAllPendingNow() const
{
    // source_ is tested on each pass because reading the last held place makes settle reset it.
    for (std::size_t i = firstPending_; i < pending_.size() && pendingLeft_ > 0 && source_; ++i)
        if (pending_[i].held)
            readPending(i);
}

// Only a change at the front lets bytes go. With places 0, 1 and 2 held, reading 1 does nothing
// here; reading 0 then moves the front to 2 and releases what lies before its start.
void CIsffRecordsList::settle(std::size_t index) const
{
    if (index != firstPending_ || !source_)
        return;
    while (firstPending_ < pending_.size() && !pending_[firstPending_].held)
        ++firstPending_;
    if (pendingLeft_ == 0) {
        // The stream goes before its holder, since it may read the holder's bytes in place.
        // Returning here also keeps the line below from indexing pending_ past its end.
        source_.reset();
        sourceHolder_ = {};
        return;
    }
    source_->releaseBefore(pending_[firstPending_].start);
}

I_dgRecHeader* CIsffRecordsList::GetFileSettings()
{
    // A type-9 element that is not the design's control block is kept raw, and may come first. When
    // deleted elements are read, deleted elements that the design passes over (control blocks, group
    // data, damaged elements) may stand before the design's control block: the reader keeps them raw
    // only so that the design comes back whole, and they do not hide it.
    for (const auto& record : records_) {
        // The loop goes over records_ itself, so it reads no pending place; an empty place fails
        // both casts and ends the search with null.
        if (dynamic_cast<const CIsffSettings*>(record.get()))
            return record.get();
        const auto* raw = dynamic_cast<const CIsffUnknown*>(record.get());
        if (!raw || !raw->IsDeleted() || !raw->standsInForSkipped())
            return nullptr;
    }
    return nullptr;
}

I_dgRecHeader* CIsffRecordsList::Create(KaDgElement::ElementTypes type, unsigned short level)
{
    CRecHeader* record = append(makeDefault(type, level));
    // The colour map made last becomes the one that GetColorMap answers.
    if (auto* colorMap = dynamic_cast<CIsffColorMap*>(record))
        colorMap_ = colorMap;
    return record;
}

I_dgColorMap* CIsffRecordsList::GetColorMap()
{
    return colorMap_;
}

CIsffLevelSymbology* CIsffRecordsList::GetLevelSymbology()
{
    if (!levelSymbology_)
        levelSymbology_ = static_cast<CIsffLevelSymbology*>(Create(KaDgElement::kLevelSymbology, 0));
    return levelSymbology_;
}

// Unlike at, answers null for an empty place or an index past the end.
I_dgRecHeader* CIsffRecordsList::GetRecordAt(unsigned index)
{
    if (index >= records_.size())
        return nullptr;
    if (isPending(index))
        readPending(index);
    return records_[index].get();
}

I_dgRecHeader* CIsffRecordsList::GetElementByAssocID(AssociationId id) const
{
    return const_cast<CRecHeader*>(findByAssocId(*this, id, 0));
}

CRecHeader* CIsffRecordsList::Find(int type, unsigned level, bool recursive, int startIndex) const
{
    return find(*this, type, level, recursive, startIndex, 0);
}

CRecHeader& CIsffRecordsList::at(std::size_t index) const
{
    if (isPending(index))
        readPending(index);
    // Tested after the read, so a place that is still empty throws just as an index past the end
    // does.
    if (index >= records_.size() || !records_[index])
        kaThrowInvalidIndex();
    return *records_[index];
}

// Walking `other` reads its pending places first. Empty places are not copied, so records after
// one move down: places A, empty, B become A, B.
void CIsffRecordsList::copyRecordsFrom(const CIsffRecordsList& other)
{
    // Filled aside, so a clone that throws leaves this list as it was.
    std::vector<std::unique_ptr<CRecHeader>> copies;
    copies.reserve(other.size());
    for (const auto& record : other)
        if (record)
            copies.emplace_back(record->clone());
    records_ = std::move(copies);
    namedLevels_ = nullptr;
}

void CIsffRecordsList::releaseAt(std::size_t index)
{
    if (index >= records_.size())
        return;
    // Must come before the reset, while the pointer can still be compared with namedLevels_.
    forget(records_[index].get());
    records_[index].reset();
    if (isPending(index)) {
        // A place released before it was read is never read later, and its bytes may be let go.
        pending_[index].held = false;
        --pendingLeft_;
        settle(index);
    }
}

// Later named-level elements go into namedLevels_, so it must not outlive its record.
void CIsffRecordsList::forget(const CRecHeader* record)
{
    if (record && record == static_cast<const CRecHeader*>(namedLevels_))
        namedLevels_ = nullptr;
}

// The pointer answered stays good when the vector grows, because the records themselves do not
// move.
CRecHeader* CIsffRecordsList::append(std::unique_ptr<CRecHeader> record)
{
    try {
        records_.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        throw KaError(eOutOfMemory);
    }
    return records_.back().get();
}
