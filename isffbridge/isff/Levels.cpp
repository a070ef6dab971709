/*
 * Gathers level and group entries from many elements into one record and writes them back either
 * byte for byte or laid out anew. `read` and `merge` keep the raw elements beside the entries
 * those gave; `write` repeats the raw elements while the two still agree, and otherwise builds new
 * ones from the entries. Mutable access sets `edited_`, which tells the next `read` or `merge`
 * that the entries must be compared and the number index rebuilt. The level symbology record is
 * separate: a flag word and 64 fixed slots.
 */
#include "isffbridge/isff/Levels.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/CheckedIndex.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kLevelKind = 0;
constexpr std::uint16_t kGroupKind = 1;
// Eight level entries fill an element exactly: 36 header bytes, 3 words and 8 * 104 bytes make
// 874, which is 2 * 437.
constexpr std::size_t kEntriesPerElement = 8;
/// Every named-level element written has this many words before its linkages.
constexpr std::uint64_t kElementWords = 437;
/// The header word, words to follow, range and display header before an element's body.
constexpr std::uint64_t kDisplayHeaderBytes = 36;
// The sum of the fields and gaps in `levelLayout`: 2 + 16 + 18 + 32 + 34 + 2. A group entry is 16
// + 18 + 2 + 2.
constexpr std::size_t kLevelEntryBytes = 104;
constexpr std::size_t kGroupEntryBytes = 38;
constexpr std::size_t kLevelSymbologySkipped = 20;

template <class T>
T& checked(std::vector<T>& entries, int index)
{
    return entries[isff::checkedIndex(entries, index)];
}

// Serves reading and writing alike, so the two cannot disagree on the order of the fields or the
// gaps between them.
template <class Archive, class Entry>
void levelLayout(Archive& ar, Entry& entry)
{
    ar.io(entry.number);
    ar.io(entry.name);
    ar.gap(18);
    ar.io(entry.comment);
    ar.gap(34);
    ar.io(entry.groupId);
}

template <class Archive, class Entry>
void groupLayout(Archive& ar, Entry& entry)
{
    ar.io(entry.name);
    ar.gap(18);
    ar.io(entry.groupId);
    ar.io(entry.parentId);
}

} // namespace

// A negative count empties the list; added groups start with an empty name and zero ids.
void CIsffNamedLevel::SetGroupsCount(int count)
{
    edited_ = true;
    groups_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIsffNamedLevel::SetLevelsCount(int count)
{
    edited_ = true;
    levels_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

const CIsffNamedLevel::LevelDefinition& CIsffNamedLevel::level(int index) const
{
    return checked(const_cast<std::vector<LevelDefinition>&>(levels_), index);
}

// Counts as a change even if the caller writes nothing, since the returned reference can be
// written to unseen. A bad index throws before the mark is set.
CIsffNamedLevel::LevelDefinition& CIsffNamedLevel::level(int index)
{
    LevelDefinition& entry = checked(levels_, index);
    edited_ = true;
    return entry;
}

const CIsffNamedLevel::GroupDefinition& CIsffNamedLevel::group(int index) const
{
    return checked(const_cast<std::vector<GroupDefinition>&>(groups_), index);
}

CIsffNamedLevel::GroupDefinition& CIsffNamedLevel::group(int index)
{
    GroupDefinition& entry = checked(groups_, index);
    edited_ = true;
    return entry;
}

// Edits can leave a number in the list twice. Levels 5, 7, 5 index number 5 at position 0, so a
// later element's level 5 replaces entry 0 and leaves entry 2 alone.
void CIsffNamedLevel::indexLevels()
{
    levelAt_.clear();
    for (std::size_t i = 0; i < levels_.size(); ++i)
        levelAt_.try_emplace(levels_[i].number, i);
}

// Needs a current index, and keeps it current. With `alsoAsRead`, both lists must hold the same
// levels in the same places, as one position serves both.
void CIsffNamedLevel::takeLevel(const LevelDefinition& entry, bool alsoAsRead)
{
    const auto held = levelAt_.find(entry.number);
    if (held != levelAt_.end()) {
        levels_[held->second] = entry;
        if (alsoAsRead)
            levelsAsRead_[held->second] = entry;
        return;
    }
    levels_.push_back(entry);
    if (alsoAsRead)
        levelsAsRead_.push_back(entry);
    levelAt_.emplace(entry.number, levels_.size() - 1);
}

// Entries that were changed and then set back compare equal, so they count as read again.
bool CIsffNamedLevel::entriesAsRead() const
{
    return !edited_ || (levels_ == levelsAsRead_ && groups_ == groupsAsRead_);
}

void CIsffNamedLevel::forgetElementsAsRead()
{
    // The entries stay marked changed. Kept, the entries the dropped elements gave could match
    // again after later elements, which would then be written back alone.
    elementsAsRead_.clear();
    levelsAsRead_.clear();
    groupsAsRead_.clear();
}

void CIsffNamedLevel::read(CIsffStream& stream)
{
    const std::uint64_t start = stream.position();
    // The whole body is copied first, cut at the end of the stream if need be; the seek then goes
    // back to parse the same bytes.
    ElementAsRead element{headerWord(), KaBinaryData(std::min(stream.elementEnd(), stream.length()) - start)};
    stream >> element.body;
    stream.seek(start);
    header_.readDisplayHeader(stream);
    stream.word();
    const std::uint16_t kind = stream.word();
    const std::uint16_t count = stream.word();
    const bool groups = (kind & 1) != 0;
    stream.requireInElement(count, groups ? kGroupEntryBytes : kLevelEntryBytes);
    // Has to be asked before the loop changes the entries. An unedited record needs no new index,
    // because `takeLevel` maintains it.
    const bool asRead = entriesAsRead();
    if (edited_)
        indexLevels();
    std::vector<std::uint16_t> seen;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (groups) {
            GroupDefinition entry;
            groupLayout(stream, entry);
            groups_.push_back(entry);
            continue;
        }
        LevelDefinition entry;
        levelLayout(stream, entry);
        // Within one element the first entry of a number counts.
        if (std::find(seen.begin(), seen.end(), entry.number) != seen.end())
            continue;
        seen.push_back(entry.number);
        takeLevel(entry, false);
    }
    if (!asRead) {
        forgetElementsAsRead();
        return;
    }
    elementsAsRead_.push_back(std::move(element));
    levelsAsRead_ = levels_;
    groupsAsRead_ = groups_;
    edited_ = false;
}

// Levels replace by number, while groups are appended without matching. Relies on `later` being
// unchanged since it was read, as its raw elements are taken over along with its entries.
void CIsffNamedLevel::merge(const CIsffNamedLevel& later)
{
    const bool asRead = entriesAsRead();
    if (edited_)
        indexLevels();
    for (const LevelDefinition& entry : later.levels_)
        takeLevel(entry, asRead);
    groups_.insert(groups_.end(), later.groups_.begin(), later.groups_.end());
    header_ = later.header_;
    if (!asRead) {
        forgetElementsAsRead();
        return;
    }
    groupsAsRead_.insert(groupsAsRead_.end(), later.groups_.begin(), later.groups_.end());
    elementsAsRead_.insert(elementsAsRead_.end(), later.elementsAsRead_.begin(), later.elementsAsRead_.end());
    edited_ = false;
}

template <class Entry, class WriteEntry>
void CIsffNamedLevel::writeElements(CIsffOutStream& stream, const std::vector<Entry>& entries,
                                    std::uint16_t kind, WriteEntry writeEntry) const
{
    CDisplayHeaderOnly header(header_);
    header.setHeaderWord(headerWord());
    for (std::size_t first = 0; first < entries.size(); first += kEntriesPerElement) {
        const std::size_t count = std::min(kEntriesPerElement, entries.size() - first);
        header.writeDisplayHeader(stream);
        // The position is now past the display header, so 36 bytes back is the element's start,
        // from which the padding is measured. Of 20 levels, the third element holds 4: it reaches
        // 42 + 416 = 458 bytes and gets 416 zeros.
        const std::uint64_t start = stream.GetFilePosition() - kDisplayHeaderBytes;
        stream.word(0);
        stream.word(kind);
        stream.word(static_cast<std::uint16_t>(count));
        for (std::size_t i = first; i < first + count; ++i)
            writeEntry(stream, entries[i]);
        stream.zeros(start + 2 * kElementWords - stream.GetFilePosition());
        stream.WriteAttributes(header);
    }
}

void CIsffNamedLevel::write(CIsffOutStream& stream) const
{
    // A changed header word also forces the new layout, since the raw elements carry the old one.
    // Without raw elements and entries, nothing is written.
    if (!elementsAsRead_.empty() && headerWord() == elementsAsRead_.front().headerWord &&
        levels_ == levelsAsRead_ && groups_ == groupsAsRead_) {
        for (const ElementAsRead& element : elementsAsRead_) {
            stream.WriteRecHeader(CRecHeader(element.headerWord));
            stream << element.body;
        }
        return;
    }
    writeElements(stream, levels_, kLevelKind,
                  [](CIsffOutStream& out, const LevelDefinition& entry) { levelLayout(out, entry); });
    writeElements(stream, groups_, kGroupKind,
                  [](CIsffOutStream& out, const GroupDefinition& entry) { groupLayout(out, entry); });
}

// Levels count from 1: level 1 is slot 0 and level 64 is slot 63.
std::size_t CIsffLevelSymbology::index(int level)
{
    if (level < 1 || static_cast<std::size_t>(level) > kLevels)
        kaThrowInvalidIndex();
    return static_cast<std::size_t>(level - 1);
}

DG_LINE_SYMB CIsffLevelSymbology::GetLevelSymbAt(int level) const
{
    return symbologies_[index(level)];
}

void CIsffLevelSymbology::SetLevelSymbAt(int level, DG_LINE_SYMB symbology)
{
    symbologies_[index(level)] = symbology;
}

void CIsffLevelSymbology::read(CIsffStream& stream)
{
    stream.gap(kLevelSymbologySkipped);
    flags_ = stream.biased();
    for (DG_LINE_SYMB& symbology : symbologies_)
        symbology = stream.word();
}

void CIsffLevelSymbology::write(CIsffOutStream& stream) const
{
    stream.WriteRecHeader(*this);
    // As many zeros as `read` skips, so that the flags stand where it looks for them.
    stream.zeros(kLevelSymbologySkipped);
    stream.biased(flags_);
    for (const DG_LINE_SYMB symbology : symbologies_)
        stream.word(symbology);
}
