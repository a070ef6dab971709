/*
 * Turns the body of a stored dimension into the members of CIsffDimension and back. Reading takes
 * the display header, whose result is the end of the body, then the fixed fields, the points, the
 * option blocks and last the texts, which need the flags and offsets of the points. Writing keeps
 * the same order, but gathers the texts in a pool while the points go out and appends it after the
 * options. The sequence of stream calls is the layout itself, so a change to a reading method
 * needs its twin in the writing one.
 */
#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/StoredPoints.h"

#include <algorithm>
#include <cmath>

// The stored dimension. Sizes, geometry, the rotation, point offsets and tolerances are 32-bit values
// low word first, read and written so; option blocks and the pool of the points' texts follow the
// points.

namespace {

// Scales a fraction to a stored integer and back: 1.0 becomes 2147483647, the largest signed
// 32-bit value, so -1.0 to 1.0 fits.
constexpr double kFraction = 2147483647.0;
// One point on the stream: 12 bytes of encoded position, 4 of offset, 2 of text offset and 2 of
// flags.
constexpr std::uint64_t kPointBytes = 20;
// Marks a point without texts. writePoints refuses to start a point's texts at this offset or
// beyond, so a real offset cannot be taken for the mark.
constexpr std::uint16_t kNoTexts = 0xFFFF;
// Flag bits 8 to 13, one for each text a point can have. Text k has bit kTextsShift + k, so text 2
// has 0x0400.
constexpr std::uint16_t kTextsBits = 0x3F00;
constexpr int kTextsShift = 8;
constexpr int kTexts = 6;
constexpr int kTermTypeBits = 3;
constexpr std::size_t kNameLength = 6;

using Geometry = I_dgDimension::PARAM_GEOMETRY;
// The stream order of the geometry values. readFixed and writeFixed both walk this table, so
// reordering it changes the stored layout on both sides.
constexpr double Geometry::*kGeometry[] = {
    &Geometry::witnessOffset,    &Geometry::witnessExtend, &Geometry::textLift,
    &Geometry::textMargin,       &Geometry::margin,        &Geometry::terminatorWidth,
    &Geometry::terminatorHeight, &Geometry::stackOffset,   &Geometry::centerSize,
};

/// The rotation's four stored values: a quaternion in 3D, the upper-left 2 x 2 in 2D.
constexpr int kRotationEntries[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

/// The option kinds, their content's size where it is fixed, their present bits, and their order
/// when written; kinds 3 and 4 give way to the names of kinds 5 and 6.
struct OptionKind {
    unsigned kind;
    // Bytes of content after the block's two header bytes. For kind 2 readOption takes it as a
    // minimum, for the others as the exact size.
    std::size_t size;
    std::uint16_t bit;
};
constexpr OptionKind kOptionKinds[] = {
    {5, 6, I_dgDimension::kFirstName},      {6, 6, I_dgDimension::kSecondName},
    {4, 2, I_dgDimension::kSecondSymbol},   {3, 2, I_dgDimension::kFirstSymbol},
    {7, 2, I_dgDimension::kKind7},          {8, 6, I_dgDimension::kPrefixSuffix},
    {11, 6, I_dgDimension::kTermSymbology}, {2, 18, I_dgDimension::kTerminators},
    {1, 30, I_dgDimension::kTolerance},     {9, 14, I_dgDimension::kKind9},
};

// Gives null for a kind that the table lacks, such as 10; readOption then refuses the block.
const OptionKind* optionKind(unsigned kind)
{
    for (const OptionKind& option : kOptionKinds) {
        if (option.kind == kind)
            return &option;
    }
    return nullptr;
}

// The type must be set before the call, since it decides how the four stored bytes are taken: as a
// packed name for a cell, as raw data for the rest.
void LoadCustTerm(CIsffStream& stream, I_dgDimension::OPTIONS::CUSTOM_TERM& term)
{
    // Cleared first, so that a name shorter than kNameLength ends in a zero, which is where
    // SaveCustTerm stops.
    std::fill(std::begin(term.data), std::end(term.data), 0);
    if (term.type != I_dgDimension::kTermCell) {
        stream.read(term.data, 4);
        return;
    }
    CIsffRad50 name;
    stream >> name;
    const KaString text = name.GetString();
    for (std::size_t i = 0; i < text.size() && i < kNameLength; ++i)
        term.data[i] = static_cast<unsigned char>(text[i]);
}

// Mirrors LoadCustTerm. Either form takes four bytes on the stream, which the size 18 of kind 2
// counts on: 2 for the types and 4 x 4 for the terminators.
void SaveCustTerm(CIsffOutStream& stream, const I_dgDimension::OPTIONS::CUSTOM_TERM& term)
{
    if (term.type != I_dgDimension::kTermCell) {
        stream.write(term.data, 4);
        return;
    }
    KaString text;
    for (std::size_t i = 0; i < kNameLength && term.data[i] != 0; ++i)
        text.push_back(static_cast<wchar_t>(term.data[i]));
    CIsffRad50 name;
    name.SetString(text);
    stream << name;
}

} // namespace

// Returns the counts of points and option blocks for the steps that follow. They are not kept as
// such: on writing they come from points_ and optionCount.
std::pair<unsigned, unsigned> CIsffDimension::readFixed(CIsffStream& stream)
{
    unitsScale_ = stream.dfloat();
    carriedWord_ = stream.word();
    carriedByte_ = stream.byte();
    type_ = stream.byte();
    viewIndex_ = stream.byte();
    const unsigned points = stream.byte();
    const unsigned blocks = stream.word();
    extLineSymb_ = stream.word();
    stream >> secondaryLabel_;
    // Lengths are divided by the stream's scale here and multiplied by it in writeFixed.
    textWidth_ = isff::readNative(stream) / stream.scale();
    textHeight_ = isff::readNative(stream) / stream.scale();
    for (std::uint8_t* byte :
         {&textFont_, &textColour_, &textFlags_, &carriedTextByte_, &secondaryAccuracy_, &primaryAccuracy_})
        *byte = stream.byte();
    flagsA_ = stream.word();
    for (const auto member : kGeometry)
        geometry_.*member = isff::readNative(stream) / stream.scale();
    flagsB_ = stream.biased();
    flagsC_ = stream.biased();
    assocId_ = static_cast<AssociationId>(stream.int32());
    double q[4];
    for (int i = 0; i < 4; ++i) {
        // The integers are kept beside the fractions, so that writeFixed can give back the same
        // bits for a 3D rotation that has not changed.
        storedQuaternion_[i] = isff::readNative(stream);
        q[i] = storedQuaternion_[i] / kFraction;
    }
    is3D_ = stream.is3D();
    quaternionRead_ = is3D_;
    if (is3D_) {
        CMatrix33 matrix;
        matrix.TranslateFromQuat(q[0], q[1], q[2], q[3]);
        for (int i = 0; i < 9; ++i)
            rotation_.m[i / 3][i % 3] = matrix.m[i];
        // The matrix as it came from the stored quaternion; writeFixed compares against it to see
        // whether the rotation was altered.
        rotationRead_ = rotation_;
    } else {
        // Only the upper-left entries are set here; the value at i = 1, for example, goes to row
        // 0, column 1.
        for (int i = 0; i < 4; ++i)
            rotation_.m[kRotationEntries[i][0]][kRotationEntries[i][1]] = q[i];
    }
    return {points, blocks};
}

// The linkages in the attribute data are consulted here, so they have to be loaded before the
// points are read.
void CIsffDimension::readPoints(CIsffStream& stream, unsigned count)
{
    // Asked before the points are sized, so that the count from the stream is held against the
    // element first.
    stream.requireInElement(count, kPointBytes);
    SetPointsCount(static_cast<int>(count));
    CAttribData& area = *getAttribData();
    // In a 2D stream the first vertex linkage with more entries than there are points is
    // converted. This comes before pointFractions, which looks at the same attribute data for this
    // count.
    for (std::size_t i = 0; i < area.size() && !stream.is3D(); ++i) {
        auto* linkage = dynamic_cast<CVertexAttrib*>(area.at(i));
        if (linkage && !linkage->IsDMRSLinkage() && linkage->userId == kVertexLinkage) {
            if (linkage->entries.size() > count)
                linkage->convert2dTo3d();
            break;
        }
    }
    const CVertexAttrib* fractions = isff::pointFractions(area, count);
    for (std::size_t i = 0; i < count; ++i) {
        DimPoint& stored = points_[i];
        // How the position is to be decoded depends on the flags, which are stored after it. The
        // encoded bytes are therefore held until the flags are known.
        CAssocPoint encoded;
        encoded.value = stream.le32();
        stream.read(encoded.b, sizeof encoded.b);
        stored.offset = isff::readNative(stream) / stream.scale();
        stored.textOffset = stream.word();
        stored.flags = stream.word();
        encoded.Fill_HN_VERTEX_A(stored.vertex, (stored.flags & 3) == 1, stream.scale());
        // The fraction is applied with 1 here and with -1 in writePoints, which takes it out
        // again.
        isff::applyFraction(fractions, i, stored.flags, stored.vertex, 1);
    }
}

bool CIsffDimension::readOption(CIsffStream& stream, unsigned kind, std::size_t size)
{
    const OptionKind* option = optionKind(kind);
    // A block of an unlisted kind or an unexpected size is refused before a byte of its content is
    // read. Kind 2 may be longer than 18 bytes; readOptions steps over the rest.
    if (!option || (kind == 2 ? size < option->size : size != option->size))
        return false;
    _OPTIONS& o = options_;
    switch (kind) {
    case 1:
        stream.gap(2);
        for (double& value : o.tolerance)
            value = isff::readNative(stream) / stream.scale();
        o.toleranceBytes[0] = stream.byte();
        stream.gap(1);
        stream.read(o.toleranceBytes + 1, 2);
        break;
    case 2: {
        const std::uint16_t types = stream.word();
        // Each terminator has three bits of the word, the first one lowest: 0x0011 gives type 1 to
        // terminator 0 and type 2 to terminator 1.
        for (int i = 0; i < 4; ++i) {
            o.terms[i].type = static_cast<CUST_TERM_TYPE>(types >> (kTermTypeBits * i) & 7);
            LoadCustTerm(stream, o.terms[i]);
        }
        break;
    }
    case 3: stream.read(o.kind3, 2); break;
    case 4: stream.read(o.kind4, 2); break;
    case 5: stream.gap(2), stream >> o.name5; break;
    case 6: stream.gap(2), stream >> o.name6; break;
    case 7: stream.read(o.kind7, 2); break;
    case 8: stream.gap(2), stream.read(o.kind8, 4); break;
    case 9:
        o.kind9Values[0] = stream.int32();
        o.kind9Values[1] = stream.int32();
        stream.gap(2);
        stream >> o.kind9Texts[0] >> o.kind9Texts[1];
        break;
    case 11: o.kind11Word = stream.word(), o.kind11Value = stream.biased(); break;
    default: return false;
    }
    // Set only after the content was read, so a refused block leaves no bit and is not written
    // later.
    o.present |= option->bit;
    return true;
}

/// A block of length 0, or one that passes the body, ends the blocks.
void CIsffDimension::readOptions(CIsffStream& stream, unsigned count, std::uint64_t end)
{
    options_.present = 0;
    for (unsigned n = 0; n < count && stream.position() + 2 <= end; ++n) {
        const std::uint64_t start = stream.position();
        const std::uint8_t length = stream.byte();
        const std::uint8_t kind = stream.byte();
        // The length counts 16-bit words and includes the two header bytes. Length 4 puts the next
        // block 8 bytes after this one's start and leaves 6 bytes of content.
        const std::uint64_t next = start + 2 * std::uint64_t(length);
        if (length == 0 || next > end)
            break;
        readOption(stream, kind, next - start - 2);
        // Goes to the next block whatever readOption consumed, which is nothing for a block it
        // refused.
        stream.seek(next);
    }
}

// A point's texts lie one after another from its offset, each closed by a zero, in the order of
// their flag bits. With flags 0x0500, offset 0 and a pool of "12", zero, "mm", zero, text 0
// becomes "12", the position moves to 3, and text 2 becomes "mm".
void CIsffDimension::readTexts(CIsffStream& stream, std::uint64_t end)
{
    std::vector<std::uint8_t> pool;
    if (stream.position() < end) {
        pool.resize(end - stream.position());
        stream.read(pool.data(), pool.size());
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        std::size_t at = points_[i].textOffset;
        if (at == kNoTexts)
            continue;
        for (int k = 0; k < kTexts; ++k) {
            if (!(points_[i].flags & 1u << (kTextsShift + k)))
                continue;
            // The offset comes from the stream and may lie past the pool. It is clamped so that
            // the iterator stays valid, and the test below then throws, as it does for a text
            // without its closing zero.
            const auto zero = std::find(pool.begin() + static_cast<std::ptrdiff_t>(std::min(at, pool.size())),
                                        pool.end(), 0);
            if (at >= pool.size() || zero == pool.end())
                kaThrowInvalidIndex();
            KaString& text = texts_[i].strings[k];
            for (auto c = pool.begin() + static_cast<std::ptrdiff_t>(at); c != zero; ++c)
                text.push_back(static_cast<wchar_t>(*c));
            // Steps over the zero. An empty text is a lone zero and also moves the position by
            // one.
            at = static_cast<std::size_t>(zero - pool.begin()) + 1;
        }
    }
}

void CIsffDimension::read(CIsffStream& stream)
{
    const std::uint64_t end = readDisplayHeader(stream);
    const auto [points, blocks] = readFixed(stream);
    readPoints(stream, points);
    readOptions(stream, blocks, end);
    readTexts(stream, end);
}

// Must give the number of blocks that writeOptions puts out, because writeFixed stores it ahead of
// them. With both kFirstName and kFirstSymbol present the loop counts 2 and the correction leaves
// 1.
unsigned CIsffDimension::optionCount() const
{
    unsigned count = 0;
    for (const OptionKind& option : kOptionKinds)
        count += (options_.present & option.bit) != 0;
    // A symbol's bytes give way to its name.
    count -= (options_.present & kFirstName) && (options_.present & kFirstSymbol);
    count -= (options_.present & kSecondName) && (options_.present & kSecondSymbol);
    return count;
}

void CIsffDimension::writeFixed(CIsffOutStream& stream) const
{
    // The count is stored in one byte, so 255 points are the most that can be written.
    if (points_.size() > 0xFF)
        throw KaError(eInvalidInput, "a dimension has more points than its count holds");
    stream.dfloat(unitsScale_);
    stream.word(carriedWord_);
    for (const std::uint8_t byte :
         {carriedByte_, type_, viewIndex_, static_cast<std::uint8_t>(points_.size())})
        stream.byte(byte);
    stream.word(static_cast<std::uint16_t>(optionCount()));
    stream.word(extLineSymb_);
    stream << secondaryLabel_;
    isff::writeNative(stream, textWidth_ * stream.scale());
    isff::writeNative(stream, textHeight_ * stream.scale());
    for (const std::uint8_t byte :
         {textFont_, textColour_, textFlags_, carriedTextByte_, secondaryAccuracy_, primaryAccuracy_})
        stream.byte(byte);
    stream.word(static_cast<std::uint16_t>(flagsA_));
    for (const auto member : kGeometry)
        isff::writeNative(stream, geometry_.*member * stream.scale());
    stream.biased(flagsB_);
    stream.biased(flagsC_);
    stream.int32(static_cast<std::int32_t>(assocId_));
    // An untouched 3D rotation goes out as the integers it was read from, because the way through
    // the matrix and back need not return the same values.
    if (stream.is3D() && quaternionRead_ && rotation_ == rotationRead_) {
        for (const std::int32_t value : storedQuaternion_)
            stream.le32(static_cast<std::uint32_t>(value));
        return;
    }
    double q[4];
    if (stream.is3D()) {
        CMatrix33 matrix;
        for (int i = 0; i < 9; ++i)
            matrix.m[i] = rotation_.m[i / 3][i % 3];
        matrix.TranslateToQuat(q[0], q[1], q[2], q[3]);
    } else {
        for (int i = 0; i < 4; ++i)
            q[i] = rotation_.m[kRotationEntries[i][0]][kRotationEntries[i][1]];
    }
    // Rounded, not truncated: a fraction read back and multiplied again can fall a hair short of the
    // value it came from, and truncation would then lower the stored rotation on every save.
    for (const double value : q)
        isff::writeNative(stream, std::round(value * kFraction));
}

// Writes the points and fills the pool with their texts, which the caller must write after the
// option blocks. Offsets are taken from the pool's size as it grows; the textOffset that was read
// is not used.
void CIsffDimension::writePoints(CIsffOutStream& stream, std::vector<std::uint8_t>& pool) const
{
    if (texts_.size() < points_.size())
        kaThrowInvalidIndex();
    const CVertexAttrib* fractions = isff::pointFractions(*getAttribData(), points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const DimPoint& stored = points_[i];
        // A copy, since the fraction is taken out for the stream only and the point keeps its full
        // value.
        HN_VERTEX_A vertex = stored.vertex;
        isff::applyFraction(fractions, i, stored.flags, vertex, -1);
        isff::writeStoredPoint(stream, vertex, (stored.flags & 3) == 1);
        isff::writeNative(stream, stored.offset * stream.scale());
        const bool hasTexts = (stored.flags & kTextsBits) != 0;
        // Only the start of a point's texts has to fit the 16-bit offset, so the last point's
        // texts may run past it.
        if (hasTexts && pool.size() >= kNoTexts)
            throw KaError(eInvalidInput, "a dimension's texts are too long for their offsets");
        stream.word(hasTexts ? static_cast<std::uint16_t>(pool.size()) : kNoTexts);
        stream.word(stored.flags);
        for (int k = 0; k < kTexts; ++k) {
            if (!(stored.flags & 1u << (kTextsShift + k)))
                continue;
            for (const wchar_t c : texts_[i].strings[k])
                pool.push_back(static_cast<std::uint8_t>(c));
            // Written for an empty text too; without it readTexts would give the next text to this
            // flag.
            pool.push_back(0);
        }
    }
}

void CIsffDimension::writeOptions(CIsffOutStream& stream) const
{
    const _OPTIONS& o = options_;
    // Blocks go out in the order of the table, not in the order in which they were read.
    for (const OptionKind& option : kOptionKinds) {
        if (!(o.present & option.bit))
            continue;
        if ((option.kind == 3 && (o.present & kFirstName)) || (option.kind == 4 && (o.present & kSecondName)))
            continue;
        // The length in words, header included: 30 bytes of content give 30 / 2 + 1 = 16.
        stream.byte(static_cast<std::uint8_t>(option.size / 2 + 1));
        stream.byte(static_cast<std::uint8_t>(option.kind));
        switch (option.kind) {
        case 1:
            stream.word(0);
            for (const double value : o.tolerance)
                isff::writeNative(stream, value * stream.scale());
            stream.byte(o.toleranceBytes[0]);
            stream.byte(0);
            stream.write(o.toleranceBytes + 1, 2);
            break;
        case 2: {
            std::uint16_t types = 0;
            for (int i = 0; i < 4; ++i)
                types = static_cast<std::uint16_t>(types | (o.terms[i].type & 7) << (kTermTypeBits * i));
            stream.word(types);
            for (const auto& term : o.terms)
                SaveCustTerm(stream, term);
            break;
        }
        case 3: stream.write(o.kind3, 2); break;
        case 4: stream.write(o.kind4, 2); break;
        case 5: stream.word(0), stream << o.name5; break;
        case 6: stream.word(0), stream << o.name6; break;
        case 7: stream.write(o.kind7, 2); break;
        case 8: stream.word(0), stream.write(o.kind8, 4); break;
        case 9:
            stream.int32(o.kind9Values[0]);
            stream.int32(o.kind9Values[1]);
            stream.word(0);
            stream << o.kind9Texts[0] << o.kind9Texts[1];
            break;
        case 11: stream.word(o.kind11Word), stream.biased(o.kind11Value); break;
        default: break;
        }
    }
}

void CIsffDimension::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    writeFixed(stream);
    // Starts empty, as the offsets in the points count from the pool's first byte.
    std::vector<std::uint8_t> pool;
    writePoints(stream, pool);
    writeOptions(stream);
    stream.write(pool.data(), pool.size());
    stream.WriteAttributes(*this);
}
