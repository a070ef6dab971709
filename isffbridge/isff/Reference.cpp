/*
 * Reads, edits and writes reference attachments and the order in which they are listed. One layout
 * template names the fixed fields of an attachment for both directions, and read and write add the
 * clip points and the uninterpreted tail around it. The order element is recognised by fromBody
 * from a raw body and split into leading bytes, numbers and trailing bytes. Both classes remember
 * what was read, and write puts the bytes after it back only while the count of clip points, or
 * the list of numbers, still matches.
 */
#include "isffbridge/isff/Reference.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/CheckedIndex.h"

#include <algorithm>

namespace {

using isff::checkedIndex;

/// The clip boundary written for a reference that has none: a square of one unit about the origin.
constexpr CLPoint2D kDefaultClip[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

constexpr std::uint8_t kOrderSignature[] = {'c', 'T', 'x', 'U'};
// The signature takes bytes 32 to 35 of the body. Bytes 36 to 45 are kept unread in leading_, and
// the numbers start at 46, one byte each.
constexpr std::size_t kSignatureAt = 32;
constexpr std::size_t kEntriesAt = 46;

// Capped before the cast, which alone would keep the size modulo 65536: 65541 would become 5.
std::uint16_t lengthOf(const KaString& text)
{
    return static_cast<std::uint16_t>(std::min(text.size(), isff::kMaxWord));
}

} // namespace

CIsffReference::CIsffReference(KaDgElement::ElementTypes type, int level)
    : CDispHeader(type, static_cast<unsigned short>(level))
{
    // A new reference starts with all 64 bits set in each view's mask.
    levelsDisplayed_.fill(~std::uint64_t(0));
}

// Starts a reference that read will fill, with zeros in place of the defaults a new one has.
// levelsDisplayed_ has no initial value of its own, so both constructors must fill it.
CIsffReference::CIsffReference(const CRecHeader& header)
    : CDispHeader(header), attachFlags_(0), displayFlags_(0), scale_(0), int32Kept_(0)
{
    levelsDisplayed_.fill(0);
}

void CIsffReference::SetDescription(const KaString& text)
{
    description_.text = text;
    descriptionLength_ = lengthOf(text);
}

void CIsffReference::SetFileName(const KaString& name)
{
    fileName_.text = name;
    fileNameLength_ = lengthOf(name);
}

void CIsffReference::SetLogicalName(const KaString& name)
{
    logicalName_.text = name;
    logicalNameLength_ = lengthOf(name);
}

// Copies the matrix, so the caller keeps its own; null leaves the present one unchanged.
void CIsffReference::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    if (rotation)
        static_cast<DG_TRANSFORM&>(rotation_) = *rotation;
}

unsigned long CIsffReference::GetLevelsDisplayed(int view) const
{
    return levelsDisplayed_[checkedIndex(levelsDisplayed_, view)];
}

void CIsffReference::SetLevelsDisplayed(int view, const unsigned long& levels)
{
    levelsDisplayed_[checkedIndex(levelsDisplayed_, view)] = levels;
}

// One set bit in a group is enough. 0x0103 gives colour from 0x0100, no weight, and style from
// 0x0003.
void CIsffReference::GetLevelSymbOverr(bool& colour, bool& weight, bool& style) const
{
    colour = (symbOverrides_ & 0xFF00) != 0;
    weight = (symbOverrides_ & 0x00F8) != 0;
    style = (symbOverrides_ & 0x0007) != 0;
}

// Replaces the whole word with full groups, which share no bits, so adding them is the same as
// combining them. Colour and style give 0xFF07; a word read as 0x0103 and set again from its three
// answers becomes 0xFF07 too.
void CIsffReference::SetLevelSymbOverr(bool colour, bool weight, bool style)
{
    symbOverrides_ =
        static_cast<std::uint16_t>((colour ? 0xFF00 : 0) + (weight ? 0x00F8 : 0) + (style ? 0x0007 : 0));
}

DG_LINE_SYMB CIsffReference::GetLevelSymbology(int index) const
{
    return levelSymbologies_[checkedIndex(levelSymbologies_, index)];
}

void CIsffReference::SetLevelSymbology(int index, DG_LINE_SYMB symbology)
{
    levelSymbologies_[checkedIndex(levelSymbologies_, index)] = symbology;
}

// Clip points are flat: z is answered as 0 here and dropped by SetClipBoundaryPtAt.
void CIsffReference::GetClipBoundaryPtAt(int index, HN_VERTEX& point) const
{
    const CLPoint2D& clip = clipPoints_[checkedIndex(clipPoints_, index)];
    point = {clip.x, clip.y, 0};
}

// Cuts or extends at the end, and takes a negative count as 0. Set the count before the points, as
// SetClipBoundaryPtAt does not grow the list.
void CIsffReference::SetClipBoundaryPtsCount(int count)
{
    clipPoints_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIsffReference::SetClipBoundaryPtAt(int index, HN_VERTEX& point)
{
    clipPoints_[checkedIndex(clipPoints_, index)] = {point.x, point.y};
}

// The order of these lines is the order of the fields in the element, so moving one changes
// reading and writing alike. Self is const when writing and not when reading.
template <class Archive, class Self>
void CIsffReference::layout(Archive& ar, Self& self)
{
    ar.io(self.fileNameLength_);
    ar.io(self.fileName_);
    ar.io(self.fileNum_);
    ar.io(self.attachFlags_);
    ar.io(self.displayFlags_);
    if constexpr (Archive::kReading)
        ar.read(self.groupsAfterFlags_.data(), self.groupsAfterFlags_.size());
    else
        ar.write(self.groupsAfterFlags_.data(), self.groupsAfterFlags_.size());
    for (auto& levels : self.levelsDisplayed_)
        ar.io(levels);
    ar.io(self.referenceOffset_);
    ar.io(self.rotation_);
    ar.io(self.scale_);
    ar.io(self.masterOffset_);
    ar.io(self.logicalNameLength_);
    ar.io(self.logicalName_);
    ar.io(self.descriptionLength_);
    ar.io(self.description_);
    ar.io(self.symbOverrides_);
    for (auto& symbology : self.levelSymbologies_)
        ar.io(symbology);
    ar.io(self.int32Kept_);
}

void CIsffReference::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    layout(stream, *this);
    const std::uint16_t count = stream.word();
    // The count comes from the file, so it is checked against the element, at 8 bytes a point,
    // before the vector is sized by it.
    stream.requireInElement(count, 8);
    clipPoints_.resize(count);
    for (CLPoint2D& point : clipPoints_)
        stream >> point;
    clipCountAsRead_ = count;
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffReference::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    layout(stream, *this);
    // The count is written as one word, so a longer boundary is refused rather than cut.
    if (clipPoints_.size() > isff::kMaxWord)
        throw KaError(eInvalidInput, "a clip boundary is too long for the design format");
    const std::size_t clipCount = clipPoints_.empty() ? std::size(kDefaultClip) : clipPoints_.size();
    stream.word(static_cast<std::uint16_t>(clipCount));
    if (clipPoints_.empty()) {
        // The default corners are divided by the stream's scale, unlike stored points: at a scale
        // of 1000, a corner at 1 is passed as 0.001.
        for (const CLPoint2D& point : kDefaultClip)
            stream << CLPoint2D{point.x / stream.scale(), point.y / stream.scale()};
    } else {
        for (const CLPoint2D& point : clipPoints_)
            stream << point;
    }
    // What followed the clip points, while they still take the room they did.
    if (clipCount == clipCountAsRead_)
        stream << tail_;
    // The linkages go back with it.
    stream.WriteAttributes(*this);
}

CIsffReferenceOrder::CIsffReferenceOrder(std::uint16_t headerWord, KaBinaryData body) : CElHeader(headerWord)
{
    // Cuts the numbers and what follows them off the body, leaving the 46 leading bytes.
    body.resize(kEntriesAt);
    leading_ = std::move(body);
}

std::unique_ptr<CIsffReferenceOrder> CIsffReferenceOrder::fromBody(std::uint16_t headerWord,
                                                                   const KaBinaryData& body)
{
    // More than 46 bytes are needed, so the signature lies inside the body and at least one number
    // byte follows.
    if (body.size() <= kEntriesAt ||
        !std::equal(std::begin(kOrderSignature), std::end(kOrderSignature), body.begin() + kSignatureAt))
        return nullptr;
    std::vector<std::uint8_t> entries;
    bool zeroSeen = false;
    for (std::size_t i = kEntriesAt; i < body.size(); ++i) {
        // The first zero is itself an entry and the second ends the list. Bytes 3 0 1 2 0 0 9 give
        // the entries 3 0 1 2 and leave 0 0 9 as trailing.
        if (body[i] == 0 && zeroSeen)
            break;
        zeroSeen = zeroSeen || body[i] == 0;
        entries.push_back(body[i]);
    }
    if (entries.size() < 2)
        return nullptr;
    auto order = std::make_unique<CIsffReferenceOrder>(headerWord, body);
    order->trailing_ =
        KaBinaryData(body.begin() + static_cast<std::ptrdiff_t>(kEntriesAt + entries.size()), body.end());
    // Copied before the move on the next line empties entries.
    order->referencesAsRead_ = entries;
    order->references_ = std::move(entries);
    return order;
}

unsigned char CIsffReferenceOrder::GetReferenceNumberAt(int index) const
{
    if (index < 0)
        kaThrowInvalidIndex();
    return static_cast<std::size_t>(index) < references_.size() ? references_[static_cast<std::size_t>(index)]
                                                                : 0;
}

void CIsffReferenceOrder::SetReferenceAt(int index, unsigned char number)
{
    if (index < 0)
        kaThrowInvalidIndex();
    // A number past the end is ignored; the list grows only through AddReference.
    if (static_cast<std::size_t>(index) < references_.size())
        references_[static_cast<std::size_t>(index)] = number;
}

void CIsffReferenceOrder::DeleteReferenceAt(int index)
{
    if (index < 0)
        kaThrowInvalidIndex();
    if (static_cast<std::size_t>(index) < references_.size())
        references_.erase(references_.begin() + index);
}

void CIsffReferenceOrder::write(CIsffOutStream& stream) const
{
    // Written back as it was read: the leading bytes with the signature, then the numbers, which a
    // zero ends once they hold one; without one, the element's end ends them.
    stream.WriteRecHeader(*this);
    stream << leading_;
    stream.write(references_.data(), references_.size());
    // Compared by value, so an edit that is undone brings the trailing bytes back, closing zero
    // included.
    if (references_ == referencesAsRead_)
        stream << trailing_;
    else if (std::find(references_.begin(), references_.end(), 0) != references_.end())
        stream.byte(0);
}
