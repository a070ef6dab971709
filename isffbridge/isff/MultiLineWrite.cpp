/*
 * Writes a multiline in the field order that its reader expects. The counts go out ahead of the
 * parts they count, so subRecordCount has to foresee what writeSubRecords will emit; both rest on
 * lineMask and capMask, which in turn ask hasStyle. Sub-records are opened with a length of zero
 * and patched once their body is written. The stored entity is not changed: scaling and the
 * removal of fractions are done on copies.
 */
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/MultiLineLayout.h"
#include "isffbridge/isff/StoredPoints.h"

using namespace isff::multiline;

namespace {

// Throws instead of cutting the count down to its low byte, which would make a reader take too few
// parts and lose its place.
void writeCount(CIsffOutStream& stream, std::size_t count)
{
    if (count > 0xFF)
        throw KaError(eInvalidInput, "a multiline has more parts than its counts hold");
    stream.byte(static_cast<std::uint8_t>(count));
}

} // namespace

// Both symbology bits must be set and a style must be there. With modifiers set, the style must
// also hold at least one of the flags 0x79, which is kModifierBits moved down by 16. A style
// without such flags thus gets no modifier block.
bool CIsffMultiLine::hasStyle(int index, ML_LINE_SYMBOLOGY symbology, bool modifiers) const
{
    if ((symbology & (kUseStyle | kCustomStyle)) != (kUseStyle | kCustomStyle))
        return false;
    const CCustStyleAttrib* stored = style(index);
    return stored && (!modifiers || (stored->GetFlags() & kModifierBits >> kModifierShift) != 0);
}

/// The lines whose custom styles are written: those that call for one and have it.
std::uint16_t CIsffMultiLine::lineMask(bool modifiers) const
{
    std::uint16_t mask = 0;
    for (int i = 0; i < kMaskedLines && i < GetLinesCount(); ++i) {
        if (hasStyle(i, lines_[static_cast<std::size_t>(i)].symbology, modifiers))
            mask = static_cast<std::uint16_t>(mask | 1u << i);
    }
    return mask;
}

std::uint16_t CIsffMultiLine::capMask(bool modifiers) const
{
    // Must stay in the order of kCaps, as the two are matched by index. A start cap and joints
    // with styles give 2 | 8 = 0xA.
    const ML_LINE_SYMBOLOGY symbologies[] = {startCap_, endCap_, joints_};
    std::uint16_t mask = 0;
    for (std::size_t i = 0; i < std::size(kCaps); ++i) {
        if (hasStyle(kCaps[i].style, symbologies[i], modifiers))
            mask = static_cast<std::uint16_t>(mask | kCaps[i].bit);
    }
    return mask;
}

// Must agree with writeSubRecords, where each pattern and each mask other than zero makes one
// sub-record. One pattern, line styles without modifiers and cap styles with modifiers give 1 + 1
// + 0 + 1 + 1 = 4.
unsigned CIsffMultiLine::subRecordCount() const
{
    return static_cast<unsigned>(patterns_.size()) + (lineMask(false) != 0) + (lineMask(true) != 0) +
           (capMask(false) != 0) + (capMask(true) != 0);
}

void CIsffMultiLine::writeFixed(CIsffOutStream& stream) const
{
    std::size_t breaks = 0;
    for (const MLPoint& stored : points_)
        breaks += stored.breaks.size();
    stream.dfloat(startCapAngle_);
    stream.dfloat(endCapAngle_);
    stream.write(carriedBytes_.data(), carriedBytes_.size());
    writeCount(stream, lines_.size());
    writeCount(stream, points_.size());
    writeCount(stream, subRecordCount());
    // The total has to fit in a byte, which also keeps the running break index in writePoints
    // within its byte.
    writeCount(stream, breaks);
    stream.byte(fillColour_);
    stream.word(flags_);
    for (const std::uint16_t word : carriedWords5_)
        stream.word(word);
    for (const ML_LINE_SYMBOLOGY symbology : {startCap_, endCap_, joints_})
        stream.le32(symbology);
    for (const std::uint16_t word : carriedWords8_)
        stream.word(word);
    stream.int32(carriedInt_);
    stream.le32(assocId_);
}

void CIsffMultiLine::writePoints(CIsffOutStream& stream) const
{
    const CVertexAttrib* fractions = isff::pointFractions(*getAttribData(), points_.size());
    std::size_t breakIndex = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const MLPoint& stored = points_[i];
        // A copy, so that taking the fraction off leaves the point in memory as it was.
        HN_VERTEX_A vertex = stored.vertex;
        isff::applyFraction(fractions, i, stored.flags, vertex, -1);
        isff::writeStoredPoint(stream, vertex, isff::isAssociativePoint(stored.flags));
        stream.word(stored.flags);
        writeCount(stream, stored.breaks.size());
        // The index is the number of breaks before this point: points of 2, 0 and 1 breaks get 0,
        // 2 and 2. The breaks are written below in the same point order, so the indexes match
        // their places.
        writeCount(stream, breakIndex);
        breakIndex += stored.breaks.size();
    }
    for (const MLPoint& stored : points_) {
        for (const ML_BREAK& gap : stored.breaks) {
            stream.word(gap.linesMask);
            stream.word(gap.flags);
            isff::writeNative(stream, gap.offset);
            isff::writeNative(stream, gap.length);
        }
    }
}

/// Opens a sub-record; `close` pads it and gives it the length it takes, so that a reader that moves by
/// the length meets the next one.
namespace {

std::uint64_t openSubRecord(CIsffOutStream& stream, std::uint8_t kind, std::uint16_t mask)
{
    // The start is returned for closeSubRecord, which writes the length over the zero byte that
    // follows.
    const std::uint64_t start = stream.GetFilePosition();
    stream.byte(0);
    stream.byte(kind);
    stream.word(mask);
    return start;
}

void closeSubRecord(CIsffOutStream& stream, std::uint64_t start, std::uint8_t kind)
{
    // A body that brings the sub-record to 10 bytes has 5 words, is padded to 8 and so gains 6
    // zero bytes. An odd byte count is first filled up to a whole word.
    std::uint64_t words = (stream.GetFilePosition() - start + 1) / 2;
    if ((stream.GetFilePosition() - start) % 2 != 0)
        stream.byte(0);
    const std::uint64_t padded = (words + kSubRecordWords - 1) / kSubRecordWords * kSubRecordWords;
    stream.zeros(2 * (padded - words));
    if (padded > 0xFF)
        throw KaError(eInvalidInput, "a multiline sub-record is too long for its length byte");
    // The length is the low byte and the kind the high one, so the patch covers the two bytes from
    // openSubRecord and leaves the mask alone.
    stream.patchWord(start, padded | std::uint64_t(kind) << 8);
}

} // namespace

// The mask must come from lineMask or capMask with the same modifiers value: they set a bit only
// where a style exists, and the style is used below without a test. An empty mask writes nothing,
// as subRecordCount assumes.
void CIsffMultiLine::writeStyleSubRecord(CIsffOutStream& stream, unsigned kind, std::uint16_t mask,
                                         int firstStyle, bool modifiers) const
{
    if (mask == 0)
        return;
    const std::uint64_t start = openSubRecord(stream, static_cast<std::uint8_t>(kind), mask);
    for (int bit = 0; bit < kMaskedLines; ++bit) {
        if (!(mask & 1u << bit))
            continue;
        // The cap masks count from bit 1, the lines' from bit 0.
        const CCustStyleAttrib* stored = style(firstStyle + bit);
        if (!modifiers) {
            stream.biased(stored->GetCustLineStyleID()); // the body of a style of three words
            continue;
        }
        // Reverses the shift made by readModifiers: the flags 0x9 become 0x90000, and the scale
        // factor and origin width follow. Flags outside the modifier bits are dropped.
        const std::uint32_t bits = (stored->GetFlags() << kModifierShift) & kModifierBits;
        stream.biased(bits);
        for (const Modifier& modifier : kModifiers) {
            if (bits & modifier.bit)
                stream.dfloat((stored->*modifier.get)());
        }
    }
    closeSubRecord(stream, start, static_cast<std::uint8_t>(kind));
}

void CIsffMultiLine::writeSubRecords(CIsffOutStream& stream) const
{
    for (const CPatternAttrib& pattern : patterns_) {
        // The low five bits are replaced by the pattern kind and the upper three are kept, so
        // flags of 0xE0 are stored as 0xE1.
        const auto kind = static_cast<std::uint8_t>((pattern.flags & ~kPatternKindBits) | kPatternKind);
        const std::uint64_t start = openSubRecord(stream, kind, pattern.userId);
        pattern.writeBody(stream);
        // A pattern read with a length byte one short of its words, unpadded, goes back so.
        const std::uint64_t words = (stream.GetFilePosition() - start + 1) / 2;
        // A pattern that takes 12 words and was read with the length 11 gets 11 again and no
        // padding. The reader copes because it goes on from the end of the body when that lies
        // past the stated length.
        if (pattern.wordsToFollow + 1u == words && (stream.GetFilePosition() - start) % 2 == 0)
            stream.patchWord(start, pattern.wordsToFollow | std::uint64_t(kind) << 8);
        else
            closeSubRecord(stream, start, kind);
    }
    // Bits 1, 2 and 3 thus lead to the start cap, the end cap and the joints, which needs their
    // style numbers to be consecutive.
    constexpr int kCapBase = kStartCapStyle - 1; // mask bit 1 is the start cap
    // Styles go before their modifiers, since the reader drops modifiers for which it has no style
    // yet.
    writeStyleSubRecord(stream, kCapStyles, capMask(false), kCapBase, false);
    writeStyleSubRecord(stream, kCapModifiers, capMask(true), kCapBase, true);
    writeStyleSubRecord(stream, kLineStyles, lineMask(false), 0, false);
    writeStyleSubRecord(stream, kLineModifiers, lineMask(true), 0, true);
}

void CIsffMultiLine::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    writeFixed(stream);
    for (const LineDef& line : lines_) {
        isff::writeNative(stream, line.distance * stream.scale());
        stream.le32(line.symbology);
    }
    writePoints(stream);
    writeSubRecords(stream);
    stream.WriteAttributes(*this);
}
