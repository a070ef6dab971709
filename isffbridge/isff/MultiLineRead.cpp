/*
 * Rebuilds a multiline from its stored element, front to back. CIsffMultiLine::read drives the
 * work: the display header gives the position that bounds the sub-records, readFixed yields the
 * counts, the lines and points are sized from those, the breaks follow, and optional sub-records
 * bring patterns and custom styles. The steps share one stream position, so the order of the calls
 * is the order of the stored fields. Sizes are checked against the element before the lines,
 * points and breaks are read.
 */
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/MultiLineLayout.h"
#include "isffbridge/isff/StoredPoints.h"

#include <algorithm>

using namespace isff::multiline;

// Gives a negative, zero or positive result, of which readBreaks uses only the sign. The indexes
// it compares there come from single bytes, so the subtraction cannot overflow.
int BRK2INDX::compare(const void* first, const void* second)
{
    return static_cast<const BRK2INDX*>(first)->breakIndex - static_cast<const BRK2INDX*>(second)->breakIndex;
}

// Each count comes from one byte, so none exceeds 255. They are needed only while reading;
// afterwards the sizes of the vectors stand for them.
struct CIsffMultiLine::Counts {
    unsigned lines = 0, points = 0, subRecords = 0;
};

// The order and width of these reads must mirror writeFixed field by field, since a change on one
// side shifts everything after it.
void CIsffMultiLine::readFixed(CIsffStream& stream, Counts& counts)
{
    startCapAngle_ = stream.dfloat();
    endCapAngle_ = stream.dfloat();
    stream.read(carriedBytes_.data(), carriedBytes_.size());
    counts.lines = stream.byte();
    counts.points = stream.byte();
    counts.subRecords = stream.byte();
    stream.byte(); // the total of the breaks, which the points give again
    fillColour_ = stream.byte();
    flags_ = stream.word();
    for (std::uint16_t& word : carriedWords5_)
        word = stream.word();
    startCap_ = stream.le32();
    endCap_ = stream.le32();
    joints_ = stream.le32();
    for (std::uint16_t& word : carriedWords8_)
        word = stream.word();
    carriedInt_ = stream.int32();
    assocId_ = stream.le32();
}

void CIsffMultiLine::readPoints(CIsffStream& stream, std::vector<std::uint8_t>& breakIndexes)
{
    // The whole points of the element are refined by fractions from its attribute data. The factor
    // 1 adds them here, and writePoints passes -1 to take them off again.
    const CVertexAttrib* fractions = isff::pointFractions(*getAttribData(), points_.size());
    breakIndexes.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        MLPoint& stored = points_[i];
        HN_VERTEX_A& vertex = stored.vertex;
        const CAssocPoint encoded = isff::readStoredPoint(stream);
        stored.flags = stream.word();
        // Only makes room for the breaks; their contents lie after the last point and are filled
        // in by readBreaks.
        stored.breaks.resize(stream.byte());
        breakIndexes[i] = stream.byte();
        encoded.Fill_HN_VERTEX_A(vertex, isff::isAssociativePoint(stored.flags), stream.scale());
        isff::applyFraction(fractions, i, stored.flags, vertex, 1);
    }
}

/// The breaks lie in the order of the points' break indexes.
void CIsffMultiLine::readBreaks(CIsffStream& stream, const std::vector<std::uint8_t>& breakIndexes)
{
    // Points of 2, 0 and 1 breaks have the indexes 0, 2 and 2. The empty point ties with the third
    // one but reads nothing, so it does not matter which of them the sort puts first.
    std::vector<BRK2INDX> order(points_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = {static_cast<std::uint8_t>(i), breakIndexes[i]};
    std::sort(order.begin(), order.end(),
              [](const BRK2INDX& a, const BRK2INDX& b) { return BRK2INDX::compare(&a, &b) < 0; });
    for (const BRK2INDX& entry : order) {
        for (ML_BREAK& stored : points_[entry.point].breaks) {
            stored.linesMask = stream.word();
            stored.flags = stream.word();
            stored.offset = isff::readNative(stream);
            stored.length = isff::readNative(stream);
        }
    }
}

// Only the values whose bits are set are stored. Bits of 0x90000 mean that two doubles follow, the
// scale factor and the origin width, and the style gains the flags 0x9.
void CIsffMultiLine::readModifiers(CIsffStream& stream, int index)
{
    CCustStyleAttrib* target = style(index);
    const std::uint32_t bits = stream.biased();
    for (const Modifier& modifier : kModifiers) {
        // The shift has a mask of two bits, and either one is enough for its value to be present.
        if (bits & modifier.bit)
            (target->*modifier.set)(stream.dfloat());
    }
    // The style's flags name the values it holds, as its other readers set them.
    target->SetFlags(target->GetFlags() | (bits & kModifierBits) >> kModifierShift);
}

void CIsffMultiLine::readSubRecord(CIsffStream& stream, unsigned kind, std::uint16_t mask,
                                   const std::uint8_t header[2])
{
    switch (kind) {
    case kPatternKind: {
        // For a pattern the mask word is no mask: writeSubRecords puts the pattern's userId there.
        // The length byte is handed on too, because the writer compares it with the words it
        // produces.
        CPatternAttrib pattern(header[1], header[0], mask);
        pattern.readBody(stream);
        patterns_.push_back(pattern);
        return;
    }
    case kLineStyles:
    case kLineModifiers:
        // Mask bits past the last line are passed over, so no style is created for a line that
        // does not exist.
        for (int i = 0; i < kMaskedLines && i < GetLinesCount(); ++i) {
            if (!(mask & 1u << i))
                continue;
            if (kind == kLineStyles)
                static_cast<CCustStyleAttrib*>(CreateCustomStyle(i))->readBody(stream);
            else if (style(i))
                readModifiers(stream, i);
        }
        return;
    case kCapStyles:
    case kCapModifiers:
        for (const auto& cap : kCaps) {
            if (!(mask & cap.bit))
                continue;
            if (kind == kCapStyles)
                static_cast<CCustStyleAttrib*>(CreateCustomStyle(cap.style))->readBody(stream);
            else if (style(cap.style))
                readModifiers(stream, cap.style);
        }
        return;
    // An unknown kind takes nothing from the stream; readSubRecords then moves past it by its
    // length.
    default: return;
    }
}

/// A length that does not fit in the element ends the sub-records. A pattern may be stored with a
/// length byte that counts the words after its first, one short of what it takes: the next sub-record
/// then begins where its body ends. A sub-record may also be padded with zero words to a multiple of
/// four words beyond the length it states; a zero word never begins one, so the padding is passed over.
void CIsffMultiLine::readSubRecords(CIsffStream& stream, unsigned count, std::uint64_t end)
{
    constexpr std::uint64_t kPaddedBytes = 2 * kSubRecordWords;
    for (unsigned n = 0; n < count && stream.position() + 4 <= end; ++n) {
        const std::uint64_t start = stream.position();
        std::uint8_t header[2];
        stream.read(header, 2);
        const std::uint16_t mask = stream.word();
        const std::uint64_t next = start + 2 * std::uint64_t(header[0]);
        // The length counts words from the start of the sub-record, so less than 2 would not even
        // cover the four bytes of the header.
        if (header[0] < 2 || next > end)
            return;
        readSubRecord(stream, header[1] & kKindBits, mask, header);
        stream.seek(std::max(stream.position(), next));
        // Rounds what was taken up to 8 bytes: after 10 bytes paddedEnd is start + 16, so up to
        // three zero words are skipped, never beyond end.
        const std::uint64_t paddedEnd = std::min(end, start + (stream.position() - start + kPaddedBytes - 1) /
                                                                  kPaddedBytes * kPaddedBytes);
        while (stream.position() + 2 <= paddedEnd) {
            if (stream.word() != 0) {
                stream.seek(stream.position() - 2);
                break;
            }
        }
    }
}

void CIsffMultiLine::read(CIsffStream& stream)
{
    const std::uint64_t end = readDisplayHeader(stream);
    Counts counts;
    readFixed(stream, counts);
    if (counts.points == 0)
        kaThrowInvalidIndex();
    const std::uint64_t start = stream.position();
    stream.requireInElement(counts.lines * kLineBytes + counts.points * kPointBytes, 1);
    lines_.resize(counts.lines);
    for (LineDef& line : lines_) {
        line.distance = isff::readNative(stream) / stream.scale();
        line.symbology = stream.le32();
    }
    points_.resize(counts.points);
    std::vector<std::uint8_t> breakIndexes;
    readPoints(stream, breakIndexes);
    std::uint64_t breaks = 0;
    for (const MLPoint& stored : points_)
        breaks += stored.breaks.size();
    stream.requireInElement(breaks, kBreakBytes);
    readBreaks(stream, breakIndexes);
    const std::uint64_t plain =
        kLineBytes * counts.lines + kPointBytes * counts.points + kBreakBytes * breaks;
    // Two lines, three points and one break take 16 + 48 + 12 = 76 bytes. If exactly that much
    // lies before end, there is no room for sub-records, whatever their count says.
    if (end > start && end - start != plain && counts.subRecords != 0)
        readSubRecords(stream, counts.subRecords, end);
}
