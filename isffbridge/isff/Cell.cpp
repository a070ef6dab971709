/*
 * Reads and writes cell elements: a plain cell header, a cell instance, a shared cell definition
 * and a shared cell instance. The first three carry a length word that spans their nested
 * elements: reading turns it into the offset `end_`, and writing puts a zero there, writes the
 * fields and the children, then patches in the real count. Fields go out in the order in which
 * they come in, since that order is the file's layout. Bytes after the known fields are kept in
 * `tail_` and written back, so they survive a round trip.
 */
#include "isffbridge/isff/Cell.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Library.h"
#include "isffbridge/isff/Linkages.h"

namespace {

// Each word of the description packs three characters, so nine words hold 27.
constexpr std::size_t kDescriptionWords = 9;
constexpr std::size_t kDescriptionCharacters = 27;

/// The end of the nested elements: the words after word 18 counted from the position after it.
long nestedEnd(CIsffStream& stream)
{
    // The word must be read first, as the count starts at the position behind it. If the word lies
    // at offset 34 and holds 100, the position is then 36 and the end is 236.
    const std::uint16_t words = stream.word();
    return static_cast<long>(stream.position() + 2 * std::uint64_t(words));
}

void finishNested(CIsffOutStream& stream, const CIsffRecordsList& children, std::uint64_t lengthAt)
{
    isff::writeNested(stream, children);
    // The reverse of `nestedEnd`: the 2 takes off the length word itself. With the word at 34 and
    // the children ending at 236, the count is (236 - 34 - 2) / 2 = 100.
    const std::uint64_t words = (stream.GetFilePosition() - lengthAt - 2) / 2;
    // A cell too long for its length word is still measured: the writer splits it by that measure.
    if (stream.IsMeasure() && words > isff::kMaxWord)
        return;
    stream.patchWord(lengthAt, words);
}

/// The length word of a cell with its own fields, the fields, the cell's attributes and its nested
/// elements; the length word is patched last.
template <class Cell, class Fields>
void writeNestedBody(CIsffOutStream& stream, const Cell& cell, Fields fields)
{
    // Remembers where the placeholder goes, because the count is unknown until the fields,
    // attributes and children have been written.
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.word(0);
    fields();
    stream.WriteAttributes(cell);
    finishNested(stream, cell, lengthAt);
}

/// Three `int` coordinates, whatever the design's dimension.
void readPoint3(CIsffStream& stream, HN_VERTEX& point)
{
    // The stream's own operator for this type would leave out z in a 2D design, so the coordinates
    // are read one by one.
    point.x = stream.getDouble();
    point.y = stream.getDouble();
    point.z = stream.getDouble();
}

void writePoint3(CIsffOutStream& stream, const HN_VERTEX& point)
{
    stream.scaled(point.x);
    stream.scaled(point.y);
    stream.scaled(point.z);
}

// A null source leaves the target matrix as it was.
void copyTransform(const DG_TRANSFORM* from, DG_TRANSFORM& to)
{
    if (from)
        to = *from;
}

} // namespace

CIsffCellHeader::CIsffCellHeader(const CRecHeader& header) : CElHeader(header.headerWord()) {}

// Written out by hand, so a new field must be added here too or copies will lose it. The list base
// starts empty and gets its records from `copyRecordsFrom` in the body.
CIsffCellHeader::CIsffCellHeader(const CIsffCellHeader& other)
    : CElHeader(other), I_dgCellHeader(other), CIsffRecordsList(), name_(other.name_),
      words22to25_(other.words22to25_), description_(other.description_), tail_(other.tail_), end_(other.end_)
{
    std::copy(std::begin(other.words14to15_), std::end(other.words14to15_), words14to15_);
    std::copy(std::begin(other.words19to21_), std::end(other.words19to21_), words19to21_);
    copyRecordsFrom(other);
}

// Decodes two words at a time into pieces of six characters. Throws if fewer than nine words are
// held; `read` and `SetDescription` both leave nine.
KaString CIsffCellHeader::GetDescription() const
{
    if (description_.size() < kDescriptionWords)
        kaThrowInvalidIndex();
    KaString text;
    for (std::size_t i = 0; i < kDescriptionWords; i += 2) {
        CIsffRad50 piece;
        // The ninth word has no partner, so the fifth piece takes zero as its low half.
        const std::uint16_t low =
            i + 1 < kDescriptionWords ? static_cast<std::uint16_t>(description_[i + 1]) : 0;
        piece.value = std::uint32_t(static_cast<std::uint16_t>(description_[i])) << 16 | low;
        text += piece.GetString();
    }
    // For a blank description the search returns `npos`, and adding 1 wraps it to 0, which gives
    // an empty text.
    return text.substr(0, text.find_last_not_of(L' ') + 1);
}

void CIsffCellHeader::SetDescription(const KaString& description)
{
    // Cuts to what fits, then pads to 30 so that five full pieces of six can be taken. `DOOR`
    // fills the first piece with two spaces after it, and the other pieces are blank.
    KaString text = description.substr(0, kDescriptionCharacters);
    text.resize(30, L' ');
    description_.assign(kDescriptionWords, 0);
    for (std::size_t piece = 0; piece < 5; ++piece) {
        CIsffRad50 name;
        name.SetString(text.substr(6 * piece, 6));
        description_[2 * piece] = static_cast<std::int16_t>(name.value >> 16);
        // The low half of the fifth piece would be a tenth word. It stands for padding alone, so
        // dropping it loses nothing.
        if (2 * piece + 1 < kDescriptionWords)
            description_[2 * piece + 1] = static_cast<std::int16_t>(name.value);
    }
}

void CIsffCellHeader::read(CIsffStream& stream)
{
    readRange(stream);
    words14to15_[0] = stream.word();
    words14to15_[1] = stream.word();
    stream >> name_;
    end_ = nestedEnd(stream);
    for (std::uint16_t& word : words19to21_)
        word = stream.word();
    for (std::int16_t& word : words22to25_)
        stream >> word;
    description_.resize(kDescriptionWords);
    for (std::int16_t& word : description_)
        stream >> word;
    // An element cut short by the end of the file keeps what there is.
    const std::uint64_t end = std::min(stream.elementEnd(), stream.length());
    // The comparison keeps the unsigned subtraction from wrapping when the position is already at
    // or past the end.
    tail_.resize(end > stream.position() ? end - stream.position() : 0);
    stream >> tail_;
}

void CIsffCellHeader::write(CIsffOutStream& stream) const
{
    stream.WriteRecHeader(*this);
    writeRange(stream);
    stream.word(words14to15_[0]);
    stream.word(words14to15_[1]);
    stream << name_;
    const std::uint64_t lengthAt = stream.GetFilePosition();
    stream.word(0);
    for (const std::uint16_t word : words19to21_)
        stream.word(word);
    for (const std::int16_t word : words22to25_)
        stream << word;
    // Writes nine words whatever the vector holds, with zeros for those not there, so that what
    // follows keeps its place.
    for (std::size_t i = 0; i < kDescriptionWords; ++i)
        stream << (i < description_.size() ? description_[i] : std::int16_t(0));
    // The tail runs to the end of the element as it was read, so whatever followed the description
    // goes out with it and no separate call writes attributes.
    stream << tail_;
    finishNested(stream, *this, lengthAt);
}

CIsffCellInst::CIsffCellInst() : CDispHeader(KaDgElement::kCellHeader, 1)
{
    SetProperties(kNewProperties);
}

CIsffCellInst::CIsffCellInst(const CIsffCellInst& other)
    : CDispHeader(other), I_dgCellInst(other), CIsffRecordsList(), name_(other.name_), word21_(other.word21_),
      levelsUsed_(other.levelsUsed_), low_(other.low_), high_(other.high_), transform_(other.transform_),
      origin_(other.origin_), tail_(other.tail_), end_(other.end_)
{
    copyRecordsFrom(other);
}

void CIsffCellInst::GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const
{
    low = low_;
    high = high_;
}

// Assigns just the `HN_VERTEX` part of each stored corner, whose own type is kept.
void CIsffCellInst::SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high)
{
    static_cast<HN_VERTEX&>(low_) = low;
    static_cast<HN_VERTEX&>(high_) = high;
}

void CIsffCellInst::SetTransformMatrix(DG_TRANSFORM* transform)
{
    copyTransform(transform, transform_);
}

// One list of fields serves both directions, with `Self` const when writing, so reading and
// writing cannot drift apart. Changing the order changes the file's layout.
template <class Archive, class Self>
void CIsffCellInst::layout(Archive& ar, Self& self)
{
    ar.io(self.name_);
    ar.io(self.word21_);
    ar.io(self.levelsUsed_);
    ar.io(self.low_);
    ar.io(self.high_);
    ar.io(self.transform_);
    ar.io(self.origin_);
}

void CIsffCellInst::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    // The length word is the first thing after the display header, so it has to be taken before
    // the shared field list runs.
    end_ = nestedEnd(stream);
    layout(stream, *this);
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffCellInst::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    // The tail belongs to the fields and must go out inside this callback: the attributes and the
    // nested elements follow as soon as it returns.
    writeNestedBody(stream, *this, [&] {
        layout(stream, *this);
        stream << tail_;
    });
}

CIsffSharedCellDef::CIsffSharedCellDef() : CDispHeader(KaDgElement::kSharedCellDefinition, 1)
{
    SetProperties(0x0200);
}

CIsffSharedCellDef::CIsffSharedCellDef(const CIsffSharedCellDef& other)
    : CDispHeader(other), I_dgSharedCellDef(other), CIsffRecordsList(), words19to20_(other.words19to20_),
      word21_(other.word21_), levelsUsed_(other.levelsUsed_), low_(other.low_), high_(other.high_),
      rotation_(other.rotation_), origin_(other.origin_), reservedValue_(other.reservedValue_),
      name_(other.name_), uniqueId_(other.uniqueId_), tail_(other.tail_), end_(other.end_)
{
    copyRecordsFrom(other);
}

void CIsffSharedCellDef::GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const
{
    low = low_;
    high = high_;
}

void CIsffSharedCellDef::SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high)
{
    static_cast<HN_VERTEX&>(low_) = low;
    static_cast<HN_VERTEX&>(high_) = high;
}

void CIsffSharedCellDef::SetRotationMatrix(const DG_TRANSFORM* rotation)
{
    copyTransform(rotation, rotation_);
}

template <class Archive, class Self>
void CIsffSharedCellDef::layout(Archive& ar, Self& self)
{
    ar.io(self.words19to20_);
    ar.io(self.word21_);
    ar.io(self.levelsUsed_);
    ar.io(self.low_);
    ar.io(self.high_);
    ar.io(self.rotation_);
    ar.io(self.origin_);
    // Bypasses `io`, which reads 32-bit integers high word first: the bytes 01 00 00 00 are 1 here
    // but would give 65536 through `int32`. The branch is resolved at compile time because `le32`
    // returns a value in one direction and takes one in the other.
    if constexpr (Archive::kReading)
        self.reservedValue_ = ar.le32();
    else
        ar.le32(self.reservedValue_);
    ar.io(self.name_);
    ar.io(self.uniqueId_);
}

void CIsffSharedCellDef::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    end_ = nestedEnd(stream);
    layout(stream, *this);
    tail_ = readBodyTail(stream, bodyEnd);
}

void CIsffSharedCellDef::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    writeNestedBody(stream, *this, [&] {
        layout(stream, *this);
        stream << tail_;
    });
}

CIsffSharedCellInst::CIsffSharedCellInst() : CDispHeader(KaDgElement::kSharedCell, 1) {}

// Reports success whatever the ID is, zero included.
bool CIsffSharedCellInst::GetAssocID(AssociationId& id) const
{
    id = associationId_;
    return true;
}

HN_VERTEX_A CIsffSharedCellInst::GetOrigin(HN_COORD_MODE& mode) const
{
    mode = has(kAssociativeOrigin) ? 1 : 0;
    return origin_;
}

void CIsffSharedCellInst::GetCellRange(HN_VERTEX& low, HN_VERTEX& high) const
{
    low = low_;
    high = high_;
}

// Any mode other than 1 clears the flag. Origin and mode are set together because the flag decides
// how the origin is stored and read back.
void CIsffSharedCellInst::SetOrigin(const HN_VERTEX_A& origin, HN_COORD_MODE mode)
{
    origin_ = origin;
    set(kAssociativeOrigin, mode == 1);
}

void CIsffSharedCellInst::SetCellRange(const HN_VERTEX& low, const HN_VERTEX& high)
{
    low_ = low;
    high_ = high;
}

void CIsffSharedCellInst::SetRotationMatrix(const DG_TRANSFORM* rotation)
{
    copyTransform(rotation, rotation_);
}

void CIsffSharedCellInst::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    overrides_ = stream.word();
    words19to20_ = stream.int32();
    stream >> clsMap_ >> levelsUsed_;
    // The corners have three coordinates even in a 2D design. Reading them by dimension would skip
    // 8 bytes too few, and the rotation would start in the wrong place.
    readPoint3(stream, low_);
    readPoint3(stream, high_);
    stream >> rotation_;
    // The origin's bytes have two meanings, a point or an association, so they are taken raw first
    // and then interpreted by the flag.
    CAssocPoint origin;
    origin.value = stream.le32();
    stream.read(origin.b, sizeof origin.b);
    origin.Fill_HN_VERTEX_A(origin_, has(kAssociativeOrigin), stream.scale());
    associationId_ = stream.le32();
    stream >> name_ >> uniqueId_;
    tail_ = readBodyTail(stream, bodyEnd);
    // Must come after the origin has been filled, since the fractions held in the attributes are
    // added to it.
    isff::addVertexFractions(*getAttribData(), &origin_, 1);
}

void CIsffSharedCellInst::write(CIsffOutStream& stream) const
{
    // Works on a copy, so the origin in memory keeps its fractions while the stored one is brought
    // back to the units of the file, undoing the last step of `read`.
    HN_VERTEX_A origin = origin_;
    static_cast<HN_VERTEX&>(origin) =
        isff::storedUnits(isff::vertexFractions(*getAttribData(), 1), 0, origin_);
    const CAssocPoint stored(origin, has(kAssociativeOrigin), stream.scale());
    writeDisplayHeader(stream);
    stream.word(overrides_);
    stream.int32(words19to20_);
    stream << clsMap_ << levelsUsed_;
    writePoint3(stream, low_);
    writePoint3(stream, high_);
    stream << rotation_;
    stream.le32(stored.value);
    stream.write(stored.b, sizeof stored.b);
    stream.le32(associationId_);
    stream << name_ << uniqueId_ << tail_;
    stream.WriteAttributes(*this);
}
