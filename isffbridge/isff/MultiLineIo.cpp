/*
 * Reads and writes the stored form of a multiline. Reading goes from the display header through
 * the fixed fields, lines, points and breaks to the optional sub-records, and the counts in the
 * fixed part size all that follows. Writing takes the same order, deriving the counts and style
 * masks from what is held. The field order of each reader must match that of its writer, and
 * subRecordCount must agree with what writeSubRecords emits. Sub-records carry their own length,
 * so a kind that is not handled is stepped over.
 */
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/MultiLine.h"
#include "isffbridge/isff/StoredPoints.h"

#include <algorithm>
#include <cmath>

// The stored multiline. Its 32-bit fields are low word first, but the carried int's; sub-records of a
// pattern, of custom styles and of their modifiers follow the breaks, before the linkages.

namespace {

// Stored sizes, used to check the counts against the element and to find out whether sub-records
// follow. A line is a distance and a symbology of 4 bytes each; a point takes 16 bytes with its
// flags, break count and break index; a break is two words and two 4-byte numbers.
constexpr std::uint64_t kLineBytes = 8;
constexpr std::uint64_t kPointBytes = 16;
constexpr std::uint64_t kBreakBytes = 12;
constexpr std::uint32_t kUseStyle = 1u << 16;
constexpr std::uint32_t kCustomStyle = 1u << 23;
constexpr std::uint8_t kKindBits = 0x0F;
constexpr std::uint8_t kPatternKindBits = 0x1F;
// The mask is one word, so only the first 16 lines can have a custom style. The bound also keeps
// line indexes off styles 16 to 18, which belong to the caps and joints.
constexpr int kMaskedLines = 16;
constexpr unsigned kSubRecordWords = 4; // sub-records are padded to a multiple of this

enum SubRecordKind : unsigned {
    kPatternKind = 1,
    kLineStyles = 2,
    kLineModifiers = 3,
    kCapStyles = 4,
    kCapModifiers = 5,
};

/// The cap styles by their mask bits: start cap, end cap, joints.
constexpr struct {
    // The entry order matters: capMask pairs these entries by position with the start cap, end cap
    // and joint symbologies.
    std::uint16_t bit;
    int style;
} kCaps[] = {{2, CIsffMultiLine::kStartCapStyle},
             {4, CIsffMultiLine::kEndCapStyle},
             {8, CIsffMultiLine::kJointsStyle}};

/// The values of a modifier block in their stored order, by their bit; a style flag is the bit >> 16.
struct Modifier {
    // The last entry of the table below has two bits, and either one means that the single shift
    // value is present. Changing the table order would change the stored order of the values.
    std::uint32_t bit;
    void (I_dgCustStyleAttrib::*set)(const double&);
    const double& (I_dgCustStyleAttrib::*get)() const;
};
constexpr Modifier kModifiers[] = {
    {0x10000, &I_dgCustStyleAttrib::SetScaleFactor, &I_dgCustStyleAttrib::GetScaleFactor},
    {0x80000, &I_dgCustStyleAttrib::SetOriginWidth, &I_dgCustStyleAttrib::GetOriginWidth},
    {0x100000, &I_dgCustStyleAttrib::SetEndWidth, &I_dgCustStyleAttrib::GetEndWidth},
    {0x600000, &I_dgCustStyleAttrib::SetShift, &I_dgCustStyleAttrib::GetShift},
};
constexpr std::uint32_t kModifierBits = 0x10000 | 0x80000 | 0x100000 | 0x600000;
constexpr int kModifierShift = 16;

// Counts are stored in one byte, so 255 passes and 256 throws instead of wrapping to 0. The throw
// comes in the middle of the record, after earlier fields have gone to the stream.
void writeCount(CIsffOutStream& stream, std::size_t count)
{
    if (count > 0xFF)
        throw KaError(eInvalidInput, "a multiline has more parts than its counts hold");
    stream.byte(static_cast<std::uint8_t>(count));
}

} // namespace

int BRK2INDX::compare(const void* first, const void* second)
{
    // Both bytes are promoted to int before the subtraction, so the result lies between -255 and
    // 255 and cannot wrap.
    return static_cast<const BRK2INDX*>(first)->breakIndex - static_cast<const BRK2INDX*>(second)->breakIndex;
}

// Carries the stored counts from readFixed to read, which checks them against the element before
// it sizes the arrays.
struct CIsffMultiLine::Counts {
    unsigned lines = 0, points = 0, subRecords = 0;
};

void CIsffMultiLine::readFixed(CIsffStream& stream, Counts& counts)
{
    startCapAngle_ = stream.dfloat();
    endCapAngle_ = stream.dfloat();
    // The carried fields are kept as they come and written back unchanged; nothing here interprets
    // them.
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
    // The fractions are looked up once for the whole point array and then applied by point index.
    const CVertexAttrib* fractions = isff::pointFractions(*getAttribData(), points_.size());
    breakIndexes.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        MLPoint& stored = points_[i];
        HN_VERTEX_A& vertex = stored.vertex;
        // The coordinates come before the flags that say how to decode them, so the raw bytes wait
        // here until the flags are read.
        CAssocPoint encoded;
        encoded.value = stream.le32();
        stream.read(encoded.b, sizeof encoded.b);
        stored.flags = stream.word();
        // This only makes room for the breaks; readBreaks fills them after all points have been
        // read.
        stored.breaks.resize(stream.byte());
        breakIndexes[i] = stream.byte();
        // The low two flag bits choose the decoding, and the higher ones play no part: flags 5
        // give mode 1, flags 6 give mode 2.
        encoded.Fill_HN_VERTEX_A(vertex, (stored.flags & 3) == 1, stream.scale());
        isff::applyFraction(fractions, i, stored.flags, vertex, 1);
    }
}

/// The breaks lie in the order of the points' break indexes.
void CIsffMultiLine::readBreaks(CIsffStream& stream, const std::vector<std::uint8_t>& breakIndexes)
{
    // The breaks are not necessarily stored in point order. If the first point has break index 2
    // and the second has 0, the second point's breaks are read first. The point number fits its
    // byte because the point count was itself read from one byte.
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

// The style must exist already, since target is used without a test; readSubRecord checks this
// before calling.
void CIsffMultiLine::readModifiers(CIsffStream& stream, int index)
{
    CCustStyleAttrib* target = style(index);
    const std::uint32_t bits = stream.biased();
    for (const Modifier& modifier : kModifiers) {
        // Only the values whose bit is set are stored, with no gaps for the others. Bits 0x210000,
        // for example, bring a scale factor and then a shift, and add 0x21 to the style's flags.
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
        // For a pattern the mask word is the user ID, and the whole kind byte goes in as flags, so
        // its upper bits are kept for writing.
        CPatternAttrib pattern(header[1], header[0], mask);
        pattern.readBody(stream);
        patterns_.push_back(pattern);
        return;
    }
    case kLineStyles:
    case kLineModifiers:
        // Bit i stands for line i, and bits beyond the line count are ignored. The lines must
        // therefore be sized before the sub-records are read.
        for (int i = 0; i < kMaskedLines && i < GetLinesCount(); ++i) {
            if (!(mask & 1u << i))
                continue;
            // The cast is valid because CreateCustomStyle makes nothing but CCustStyleAttrib
            // objects. It reuses a style that is already there.
            if (kind == kLineStyles)
                static_cast<CCustStyleAttrib*>(CreateCustomStyle(i))->readBody(stream);
            else if (style(i))
                readModifiers(stream, i);
        }
        return;
    case kCapStyles:
    case kCapModifiers:
        // The loop follows the table, start cap, end cap, joints, which is also the ascending bit
        // order in which writeStyleSubRecord puts them out.
        for (const auto& cap : kCaps) {
            if (!(mask & cap.bit))
                continue;
            if (kind == kCapStyles)
                static_cast<CCustStyleAttrib*>(CreateCustomStyle(cap.style))->readBody(stream);
            else if (style(cap.style))
                readModifiers(stream, cap.style);
        }
        return;
    default: return;
    }
}

/// Each sub-record is read within the length it claims; a length that does not fit ends them.
void CIsffMultiLine::readSubRecords(CIsffStream& stream, unsigned count, std::uint64_t end)
{
    // Four bytes are the smallest header: length, kind and mask. Fewer bytes before the end stop
    // the loop, even if the count promises more.
    for (unsigned n = 0; n < count && stream.position() + 4 <= end; ++n) {
        const std::uint64_t start = stream.position();
        std::uint8_t header[2];
        stream.read(header, 2);
        const std::uint16_t mask = stream.word();
        // The length byte counts 16-bit words from the start of the header. A sub-record at
        // position 100 with length 8 ends at 116.
        const std::uint64_t next = start + 2 * std::uint64_t(header[0]);
        // Two words are the header alone, so a smaller length could never move the reader forward
        // past what it has read.
        if (header[0] < 2 || next > end)
            return;
        readSubRecord(stream, header[1] & kKindBits, mask, header);
        if (stream.position() > next)
            throw KaError(eInvalidInput, "a multiline sub-record passes its length");
        // The seek skips padding, and the whole body of a kind that readSubRecord does not handle.
        stream.seek(next);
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
    // The product is checked before the arrays are sized, so that a count too large for the
    // element throws first. Two lines and three points need 16 + 48 = 64 bytes.
    stream.requireInElement(counts.lines * kLineBytes + counts.points * kPointBytes, 1);
    lines_.resize(counts.lines);
    for (LineDef& line : lines_) {
        // Line distances are divided by the stream's scale here and multiplied by it in write;
        // break offsets and lengths are taken without scaling.
        line.distance = isff::readNative(stream) / stream.scale();
        line.symbology = stream.le32();
    }
    points_.resize(counts.points);
    std::vector<std::uint8_t> breakIndexes;
    readPoints(stream, breakIndexes);
    std::uint64_t breaks = 0;
    // The total is summed from the points and not taken from the fixed part, because readBreaks
    // follows the counts of the points.
    for (const MLPoint& stored : points_)
        breaks += stored.breaks.size();
    stream.requireInElement(breaks, kBreakBytes);
    readBreaks(stream, breakIndexes);
    const std::uint64_t plain =
        kLineBytes * counts.lines + kPointBytes * counts.points + kBreakBytes * breaks;
    // Sub-records are looked for only if the space left differs from what lines, points and breaks
    // fill. With 2 lines, 3 points and 1 break that is 16 + 48 + 12 = 76 bytes. The test of end
    // against start comes first because the subtraction is unsigned and would wrap.
    if (end > start && end - start != plain && counts.subRecords != 0)
        readSubRecords(stream, counts.subRecords, end);
}

bool CIsffMultiLine::hasStyle(int index, ML_LINE_SYMBOLOGY symbology, bool modifiers) const
{
    // Both bits, 0x810000 together, must be set in the symbology. A style made by
    // CreateCustomStyle is therefore not written until its line or cap asks for it.
    if ((symbology & (kUseStyle | kCustomStyle)) != (kUseStyle | kCustomStyle))
        return false;
    const CCustStyleAttrib* stored = style(index);
    // For modifiers the style must also hold at least one of the four values; the shifted mask is
    // 0x79. Without this test a modifier block with no values would be written.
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
    const ML_LINE_SYMBOLOGY symbologies[] = {startCap_, endCap_, joints_};
    std::uint16_t mask = 0;
    for (std::size_t i = 0; i < std::size(kCaps); ++i) {
        if (hasStyle(kCaps[i].style, symbologies[i], modifiers))
            mask = static_cast<std::uint16_t>(mask | kCaps[i].bit);
    }
    return mask;
}

unsigned CIsffMultiLine::subRecordCount() const
{
    // Each kind of style sub-record covers all its lines or caps at once and so counts once. One
    // pattern plus line styles with modifiers and plain caps gives 1 + 1 + 1 = 3.
    return static_cast<unsigned>(patterns_.size()) + (lineMask(false) != 0) + (lineMask(true) != 0) +
           (capMask(false) != 0) + (capMask(true) != 0);
}

void CIsffMultiLine::writeFixed(CIsffOutStream& stream) const
{
    // The total is needed ahead of the points, so it is summed first. Its limit of 255 also keeps
    // the running break index in writePoints within a byte.
    std::size_t breaks = 0;
    for (const MLPoint& stored : points_)
        breaks += stored.breaks.size();
    stream.dfloat(startCapAngle_);
    stream.dfloat(endCapAngle_);
    stream.write(carriedBytes_.data(), carriedBytes_.size());
    writeCount(stream, lines_.size());
    writeCount(stream, points_.size());
    writeCount(stream, subRecordCount());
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
        // The fraction is taken off a copy with sign -1, the reverse of the +1 in readPoints, so
        // writing leaves the held vertex unchanged.
        HN_VERTEX_A vertex = stored.vertex;
        isff::applyFraction(fractions, i, stored.flags, vertex, -1);
        isff::writeStoredPoint(stream, vertex, (stored.flags & 3) == 1);
        stream.word(stored.flags);
        writeCount(stream, stored.breaks.size());
        // The index is the number of breaks before this point. Points with 2, 0 and 1 breaks get
        // 0, 2 and 2; the tie does no harm because the middle point has no breaks to read.
        writeCount(stream, breakIndex);
        breakIndex += stored.breaks.size();
    }
    // Breaks go out in point order, which matches the ascending break indexes just written.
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
    const std::uint64_t start = stream.GetFilePosition();
    // The length is not known yet, so a zero holds its place until closeSubRecord patches it. The
    // returned position must be passed on to that call.
    stream.byte(0);
    stream.byte(kind);
    stream.word(mask);
    return start;
}

void closeSubRecord(CIsffOutStream& stream, std::uint64_t start, std::uint8_t kind)
{
    // An odd byte count is rounded up to a whole word, and the words then to a multiple of four.
    // Nine bytes make 5 words: one zero byte completes the fifth, and three zero words bring the
    // length to 8.
    std::uint64_t words = (stream.GetFilePosition() - start + 1) / 2;
    if ((stream.GetFilePosition() - start) % 2 != 0)
        stream.byte(0);
    const std::uint64_t padded = (words + kSubRecordWords - 1) / kSubRecordWords * kSubRecordWords;
    stream.zeros(2 * (padded - words));
    // As the padded length is a multiple of four, the longest that fits the byte is 252 words, or
    // 504 bytes.
    if (padded > 0xFF)
        throw KaError(eInvalidInput, "a multiline sub-record is too long for its length byte");
    // The first word is rewritten whole, with the length in the low byte and the kind in the high
    // one, so the kind has to be given again.
    stream.patchWord(start, padded | std::uint64_t(kind) << 8);
}

} // namespace

void CIsffMultiLine::writeStyleSubRecord(CIsffOutStream& stream, unsigned kind, std::uint16_t mask,
                                         int firstStyle, bool modifiers) const
{
    // An empty mask writes nothing, in step with subRecordCount, which leaves such a sub-record
    // out of the count.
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
        // This reverses the shift of readModifiers: flags 0x21 become 0x210000. Flags outside the
        // four values are masked off, so the bits written name exactly the values that follow.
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
        // The low five bits are replaced by the pattern kind and the upper three are kept: flags
        // 0x91 are written as 0x81.
        const auto kind = static_cast<std::uint8_t>((pattern.flags & ~kPatternKindBits) | kPatternKind);
        const std::uint64_t start = openSubRecord(stream, kind, pattern.userId);
        pattern.writeBody(stream);
        closeSubRecord(stream, start, kind);
    }
    constexpr int kCapBase = kStartCapStyle - 1; // mask bit 1 is the start cap
    // Styles go before their modifiers because the reader applies modifiers only to a style that
    // it has already made. With the base of 15, mask bit 1 leads to style 16, bit 2 to 17 and bit
    // 3 to 18.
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
    // The linkages come last, since read expects the sub-records directly after the breaks.
    stream.WriteAttributes(*this);
}
