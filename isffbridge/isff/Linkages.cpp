/*
 * Counts, reads and writes the bodies of four linkage kinds: pattern, custom line style, text and
 * vertex fractions. Flag words or a stored count decide which fields follow, and the fields carry
 * no tags of their own. So GetActualLengthInWords, readBody and writeBody of a kind must change
 * together: one word too many or too few shifts whatever comes after it. The free functions at the
 * end use the vertex linkage to add fractions to an element's points, and to take them off again
 * when whole units are to be stored.
 */
#include "isffbridge/isff/Linkages.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"

#include <cmath>

namespace {

// Maps 1.0 to 2147483647, the largest signed 32-bit value, so a term from -1 to 1 fits its field.
constexpr double kFraction = 2147483647.0;
// An entry of 32767 stands for exactly one whole unit.
constexpr double kVertexFraction = 32767.0;
constexpr double kTextDistance = 0.006;
constexpr double kSlantUnits = 360000.0;

/// A value that the file holds as an integer of `value` x `factor`, truncated toward zero.
std::int32_t storedInt(double value, double factor)
{
    return isff::storedInt32(value * factor, "a linkage value is out of the range of its field");
}

// The cast to a signed type restores negative values: 0xFFFFFFFF becomes -1. Returning a double
// makes the callers' divisions floating point, and it holds any 32-bit integer exactly.
double leInt(CIsffStream& stream)
{
    return static_cast<std::int32_t>(stream.le32());
}

void writeLeInt(CIsffOutStream& stream, std::int32_t value)
{
    stream.le32(static_cast<std::uint32_t>(value));
}

/// The four rotation values: a quaternion in 3D, the upper-left 2 x 2 in 2D.
void readPatternRotation(CIsffStream& stream, DG_TRANSFORM& rotation)
{
    std::array<std::int32_t, 4> stored;
    // Four values are taken in both dimensions, which is why the rotation counts as 8 words
    // whether the design is 2D or 3D.
    for (std::int32_t& value : stored)
        value = static_cast<std::int32_t>(stream.le32());
    if (stream.is3D()) {
        CMatrix33 matrix;
        isff::setStoredQuaternion(matrix, stored);
        isff::toTransform(matrix, rotation);
        return;
    }
    // Starts from the default transform, since only four terms come from the file and the old
    // contents must not show through.
    rotation = DG_TRANSFORM();
    rotation.m[0][0] = stored[0] / kFraction;
    rotation.m[0][1] = stored[1] / kFraction;
    rotation.m[1][0] = stored[2] / kFraction;
    rotation.m[1][1] = stored[3] / kFraction;
    rotation.m[2][2] = 0;
}

void writePatternRotation(CIsffOutStream& stream, const DG_TRANSFORM& rotation)
{
    if (stream.is3D()) {
        for (const std::int32_t value : isff::storedQuaternion(isff::toMatrix(rotation)))
            writeLeInt(stream, value);
        return;
    }
    // Row by row, the order in which readPatternRotation assigns them.
    const double q[4] = {rotation.m[0][0], rotation.m[0][1], rotation.m[1][0], rotation.m[1][1]};
    for (const double value : q)
        writeLeInt(stream, storedInt(value, kFraction));
}

/// The custom style's file bits of both flag halves, beside the model's.
struct StyleBit {
    // True selects the low 16 bits of the 32-bit flag value, false the high 16.
    bool secondHalf;
    std::uint16_t fileBit;
    I_dgCustStyleAttrib::FLAGS flag;
};
// Used in both directions, so a bit without a row here is dropped on reading and on writing. File
// flags 0x00010008, for example, give 0x1 from the high half and 0x20000 from the low half.
constexpr StyleBit kStyleBits[] = {
    {false, 0x0001, 0x1},     {false, 0x0008, 0x8},    {false, 0x0010, 0x10},    {false, 0x0020, 0x20},
    {false, 0x0040, 0x40},    {false, 0x0080, 0x80},   {true, 0x0001, 0x10000},  {true, 0x0008, 0x20000},
    {true, 0x0010, 0x40000},  {true, 0x0020, 0x80000}, {true, 0x0040, 0x100000}, {true, 0x4000, 1u << 30},
    {true, 0x8000, 1u << 31},
};
/// The values of both groups, in their stored order, by the flags that make each present. The second
/// group's flags are not the first group's moved up by one distance.
constexpr struct {
    // A mask may have two bits, as kShift does with 0x60; either bit makes the one value present.
    // Between the groups, 0x1 moves up 16 bits to 0x10000, but 0x8 moves only 14, to 0x20000.
    I_dgCustStyleAttrib::FLAGS mask, secondMask;
    std::size_t index;
} kStyleValues[] = {
    {I_dgCustStyleAttrib::kScaleFactor, I_dgCustStyleAttrib::kSecondScaleFactor, CCustStyleAttrib::kFactor},
    {I_dgCustStyleAttrib::kOriginWidth, I_dgCustStyleAttrib::kSecondOriginWidth, CCustStyleAttrib::kOrigin},
    {I_dgCustStyleAttrib::kEndWidth, I_dgCustStyleAttrib::kSecondEndWidth, CCustStyleAttrib::kEnd},
    {I_dgCustStyleAttrib::kShift, I_dgCustStyleAttrib::kSecondShift, CCustStyleAttrib::kShiftValue},
};

} // namespace

// The base of 4 is the two flag words written by writeBody and two words of the frame. With
// kSpace1, kScale and kTolerance set the result is 4 + 4 + 4 + 2 = 14. Any of the three
// kLineSymbology bits adds its single word once.
unsigned CPatternAttrib::GetActualLengthInWords() const
{
    static constexpr struct {
        FLAGS flag;
        unsigned words;
    } kFields[] = {{kSpace1, 4},   {kAngle1, 4},   {kSpace2, 4},    {kAngle2, 4},
                   {kScale, 4},    {kCellName, 2}, {kTolerance, 2}, {kLineSymbology, 1},
                   {kRotation, 8}, {kOffset, 6},   {kExtraWord, 1}};
    unsigned words = 4;
    for (const auto& field : kFields)
        words += (patternFlags & field.flag) ? field.words : 0;
    words += (secondFlags & kSecondDouble) ? 4 : 0;
    words += (secondFlags & kSecondWord) ? 1 : 0;
    return words;
}

void CPatternAttrib::readBody(CIsffStream& stream)
{
    patternFlags = stream.word();
    secondFlags = stream.word();
    // The list holds copies of its pairs, so the members go in by address to be filled. A field
    // whose flag is clear keeps the value it had.
    for (const auto& [flag, value] :
         {std::pair{kSpace1, &space1}, std::pair{kAngle1, &angle1}, std::pair{kSpace2, &space2},
          std::pair{kAngle2, &angle2}, std::pair{kScale, &scale}}) {
        if (patternFlags & flag)
            *value = stream.dfloat();
    }
    if (patternFlags & kCellName)
        cellName.value = static_cast<std::uint32_t>(stream.int32());
    if (patternFlags & kTolerance)
        tolerance = leInt(stream) / stream.scale();
    if (patternFlags & kLineSymbology)
        symbology = stream.word();
    if (patternFlags & kRotation)
        readPatternRotation(stream, rotation);
    // Braces evaluate their items from left to right, so x, y and z are read in stored order;
    // function-call arguments would not promise that. All three are present in 2D too, hence 6
    // words.
    if (patternFlags & kOffset)
        offset = {leInt(stream) / stream.scale(), leInt(stream) / stream.scale(),
                  leInt(stream) / stream.scale()};
    if (patternFlags & kExtraWord)
        extraWord = stream.word();
    if (secondFlags & kSecondDouble)
        secondDouble = stream.dfloat();
    if (secondFlags & kSecondWord)
        secondWord = stream.word();
}

void CPatternAttrib::writeBody(CIsffOutStream& stream) const
{
    stream.word(patternFlags);
    stream.word(secondFlags);
    for (const auto& [flag, value] :
         {std::pair{kSpace1, space1}, std::pair{kAngle1, angle1}, std::pair{kSpace2, space2},
          std::pair{kAngle2, angle2}, std::pair{kScale, scale}}) {
        if (patternFlags & flag)
            stream.dfloat(value);
    }
    if (patternFlags & kCellName)
        stream.int32(static_cast<std::int32_t>(cellName.value));
    if (patternFlags & kTolerance)
        writeLeInt(stream, storedInt(tolerance, stream.scale()));
    if (patternFlags & kLineSymbology)
        stream.word(symbology);
    if (patternFlags & kRotation)
        writePatternRotation(stream, rotation);
    if (patternFlags & kOffset) {
        for (const double value : {offset.x, offset.y, offset.z})
            writeLeInt(stream, storedInt(value, stream.scale()));
    }
    if (patternFlags & kExtraWord)
        stream.word(extraWord);
    if (secondFlags & kSecondDouble)
        stream.dfloat(secondDouble);
    if (secondFlags & kSecondWord)
        stream.word(secondWord);
}

std::uint16_t CPatternAttrib::GetBoundLines() const
{
    // For the user ID 32040, which is 0x7D28, this gives 0x287D.
    return static_cast<std::uint16_t>((userId & 0xFF) << 8 | userId >> 8);
}

// Without flags only the id follows the frame, 4 words in all. Otherwise the flag value adds 2,
// each first-group value 4 as a double and each second-group value 2 as an integer. kScaleFactor
// with one kSecondShift bit makes 6 + 4 + 2 = 12.
unsigned CCustStyleAttrib::GetActualLengthInWords() const
{
    if (styleFlags == 0)
        return 4;
    unsigned words = 6;
    for (const auto& value : kStyleValues) {
        words += (styleFlags & value.mask) ? 4 : 0;
        words += (styleFlags & value.secondMask) ? 2 : 0;
    }
    return words;
}

void CCustStyleAttrib::readBody(CIsffStream& stream)
{
    styleId = stream.biased();
    // The short form ends after the id; reading flags here would run into the data behind the
    // linkage. styleFlags stays as it was, 0 in a new object.
    if (wordsToFollow == 3)
        return;
    const std::uint32_t fileFlags = stream.biased();
    styleFlags = 0;
    for (const StyleBit& bit : kStyleBits) {
        const std::uint16_t half = static_cast<std::uint16_t>(bit.secondHalf ? fileFlags : fileFlags >> 16);
        if (half & bit.fileBit)
            styleFlags |= bit.flag;
    }
    for (const auto& value : kStyleValues) {
        if (styleFlags & value.mask)
            values[value.index] = stream.dfloat();
    }
    // A loop of its own, because the whole first group is stored before the second. These values
    // are scaled integers and land kGroupSize places further on: the second shift is values[7].
    for (const auto& value : kStyleValues) {
        if (styleFlags & value.secondMask)
            values[kGroupSize + value.index] = stream.int32() / stream.scale();
    }
}

void CCustStyleAttrib::writeBody(CIsffOutStream& stream) const
{
    stream.biased(styleId);
    // Stops where the 4-word form ends, in step with GetActualLengthInWords.
    if (styleFlags == 0)
        return;
    std::uint32_t fileFlags = 0;
    for (const StyleBit& bit : kStyleBits) {
        if (styleFlags & bit.flag)
            fileFlags |= bit.secondHalf ? bit.fileBit : std::uint32_t(bit.fileBit) << 16;
    }
    stream.biased(fileFlags);
    for (const auto& value : kStyleValues) {
        if (styleFlags & value.mask)
            stream.dfloat(values[value.index]);
    }
    for (const auto& value : kStyleValues) {
        if (styleFlags & value.secondMask)
            stream.scaled(values[kGroupSize + value.index]);
    }
}

unsigned CTextAttrib::GetActualLengthInWords() const
{
    return 3 + ((DG_TEXT_OPTIONS::flags & kFirstDistance) ? 2 : 0) +
           ((DG_TEXT_OPTIONS::flags & kSlant) ? 2 : 0) + (hasDistanceC() ? 2 : 0);
}

void CTextAttrib::readBody(CIsffStream& stream)
{
    // Resets the options part alone, leaving the frame's fields, so that a distance or slant
    // absent from the file doesn't survive from earlier contents.
    static_cast<DG_TEXT_OPTIONS&>(*this) = DG_TEXT_OPTIONS();
    DG_TEXT_OPTIONS::flags = stream.word();
    // One stored field serves either distance, and kFirstIsB says which. At a scale of 1000, a
    // stored 5000 reads as 5000 / 1000 x 0.006 = 0.03.
    if (DG_TEXT_OPTIONS::flags & kFirstDistance)
        ((DG_TEXT_OPTIONS::flags & kFirstIsB) ? distanceB : distanceA) =
            leInt(stream) / stream.scale() * kTextDistance;
    if (DG_TEXT_OPTIONS::flags & kSlant) {
        slant = leInt(stream) / kSlantUnits;
        // Negative slants are stored as their angle plus 360: 126000000 / 360000 = 350 becomes
        // -10, and writeBody turns -10 back into 350.
        if (slant > 90)
            slant -= 360;
    }
    if (hasDistanceC()) {
        if (wordsToFollow >= 7)
            distanceC = leInt(stream) / stream.scale() * kTextDistance;
        else
            DG_TEXT_OPTIONS::flags &= static_cast<std::uint16_t>(~kDistanceC);
    }
}

void CTextAttrib::writeBody(CIsffOutStream& stream) const
{
    stream.word(DG_TEXT_OPTIONS::flags);
    if (DG_TEXT_OPTIONS::flags & kFirstDistance)
        writeLeInt(stream, storedInt((DG_TEXT_OPTIONS::flags & kFirstIsB) ? distanceB : distanceA,
                                     stream.scale() / kTextDistance));
    if (DG_TEXT_OPTIONS::flags & kSlant)
        writeLeInt(stream, storedInt(slant < 0 ? slant + 360 : slant, kSlantUnits));
    if (hasDistanceC())
        writeLeInt(stream, storedInt(distanceC, stream.scale() / kTextDistance));
}

unsigned CVertexAttrib::GetActualLengthInWords() const
{
    return 4 + (regroupedWords != 0 ? regroupedWords : entryCount * (is3D ? 3u : 2u));
}

void CVertexAttrib::readBody(CIsffStream& stream)
{
    is3D = stream.is3D();
    const auto dataWords = static_cast<std::int16_t>(stream.word());
    secondWord = stream.word();
    const int perEntry = is3D ? 3 : 2;
    // Whole entries only: 7 words in 3D give 2 entries. A count that is negative as a signed word
    // gives none.
    entryCount = static_cast<std::uint16_t>(std::max(dataWords / perEntry, 0));
    // Comes before the resize, so the count from the file is checked against the element before it
    // sets an allocation. An entry takes 6 bytes in 3D and 4 in 2D.
    stream.requireInElement(entryCount, 2 * std::uint64_t(perEntry));
    entries.resize(entryCount);
    for (HN_VERTEX_ATTR& entry : entries)
        stream >> entry;
}

void CVertexAttrib::writeBody(CIsffOutStream& stream) const
{
    const std::size_t perEntry = is3D ? 3 : 2;
    const std::size_t words = regroupedWords != 0 ? regroupedWords : entryCount * perEntry;
    // Both counts are public fields that can differ from the size of entries, so this guards the
    // indexing below and throws before any word goes out.
    if (entries.size() * perEntry < words)
        kaThrowInvalidIndex();
    stream.word(static_cast<std::uint16_t>(words));
    stream.word(secondWord);
    for (std::size_t i = 0; i < words; ++i) {
        const HN_VERTEX_ATTR& entry = entries[i / perEntry];
        const std::int16_t values[3] = {entry.x, entry.y, entry.z};
        stream.word(static_cast<std::uint16_t>(values[i % perEntry]));
    }
}

// Four 2D entries hold 8 values, which become (x0, y0, x1), (y1, x2, y2) and (x3, y3, 0).
// regroupedWords is then 8, so the closing zero is neither counted nor written and the length
// stays 12 words. entryCount keeps the old number of entries.
void CVertexAttrib::convert2dTo3d()
{
    std::vector<std::int16_t> values;
    for (const HN_VERTEX_ATTR& entry : entries) {
        values.push_back(entry.x);
        values.push_back(entry.y);
    }
    entries.clear();
    regroupedWords = static_cast<std::uint16_t>(values.size());
    for (std::size_t i = 0; i < values.size(); i += 3) {
        HN_VERTEX_ATTR entry;
        entry.x = values[i];
        entry.y = i + 1 < values.size() ? values[i + 1] : 0;
        entry.z = i + 2 < values.size() ? values[i + 2] : 0;
        entries.push_back(entry);
    }
    is3D = true;
}

// The first linkage with the vertex user ID that isn't a database one decides: if it doesn't fit,
// the search ends with null. The test on entries.size() lets callers index an entry for each
// point.
const CVertexAttrib* isff::vertexFractions(const CAttribData& area, std::size_t points)
{
    for (std::size_t i = 0; i < area.size(); ++i) {
        const CBaseAttrib* linkage = area.at(i);
        if (linkage->IsDMRSLinkage() || linkage->userId != kVertexLinkage)
            continue;
        const auto* vertex = dynamic_cast<const CVertexAttrib*>(linkage);
        return vertex && vertex->entryCount == points && vertex->entries.size() >= points ? vertex : nullptr;
    }
    return nullptr;
}

// A point at x = 10 with an entry of 8192 moves to about 10.25. Without a fitting linkage the
// points stay as they are.
void isff::addVertexFractions(const CAttribData& area, HN_VERTEX* points, std::size_t count)
{
    const CVertexAttrib* fractions = vertexFractions(area, count);
    if (!fractions)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        points[i].x += fractions->entries[i].x / kVertexFraction;
        points[i].y += fractions->entries[i].y / kVertexFraction;
        points[i].z += fractions->entries[i].z / kVertexFraction;
    }
}

// Reverses addVertexFractions for one point; index must be below the number of entries. Rounding
// absorbs what the coarse fraction leaves over: 10.25 less 8192 / 32767 is about 9.99999, which
// becomes 10.
HN_VERTEX isff::storedUnits(const CVertexAttrib* fractions, std::size_t index, const HN_VERTEX& point)
{
    if (!fractions)
        return point;
    const HN_VERTEX_ATTR& entry = fractions->entries[index];
    return {std::round(point.x - entry.x / kVertexFraction), std::round(point.y - entry.y / kVertexFraction),
            std::round(point.z - entry.z / kVertexFraction)};
}
