/*
 * Packs a vertex into the 12-byte stored point and unpacks it again. A plain point holds three
 * scaled 32-bit coordinates; an associative one holds an association id, a kind in the last byte
 * and seven bytes whose meaning the kind decides. The constructor and Fill_HN_VERTEX_A are
 * counterparts, so a change to one kind's bytes has to be made in both.
 */
#include "isffbridge/isff/AssocPoint.h"

#include "host/root/KaError.h"

#include <cmath>
#include <numbers>

namespace {

// 1.0 is stored as the largest signed 32-bit value, -1.0 as its negative.
constexpr double kFraction = 2147483647.0;
constexpr double kAngleUnits = 360000.0;

enum AssocKind { kLinear = 1, kProjection, kArc, kMultiline, kBSpline, kMidpoint, kOrigin, kIntersection };

void storeLittle32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t loadLittle32(const std::uint8_t* bytes)
{
    // The top byte is widened first, since as an int a byte from 0x80 up would reach the sign bit
    // when shifted by 24.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
}

void storeWord(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t loadWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t fraction(double value)
{
    return static_cast<std::uint32_t>(isff::storedInt32(kFraction * value, "a fraction is out of its range"));
}

double fraction(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(loadLittle32(bytes)) / kFraction;
}

// A plain point's coordinates are read back as signed values: one that rounds beyond them would come
// back as another number.
std::uint32_t plainCoordinate(double value, double scale)
{
    const double product = value * scale;
    // Truncated like the cast in Correction, so the test sees the number to be stored. 3000000000
    // passes Correction but would be read back as -1294967296, so it is refused here.
    const double rounded = std::trunc(value > 0 ? product + 0.5 : product - 0.5);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw KaError(eInvalidInput, "a coordinate is out of the range of the design format");
    return Correction(value, scale);
}

} // namespace

std::uint32_t Correction(const double& value, const double& scale)
{
    const double product = value * scale;
    // Halves go away from zero: 12.5 becomes 13 and -12.5 becomes -13. Zero takes the second
    // branch, and its -0.5 is cut to 0.
    const double rounded = value > 0 ? product + 0.5 : product - 0.5;
    // The range takes in signed and unsigned 32-bit values alike, and the negation refuses NaN.
    if (!(rounded > -2147483649.0 && rounded < 4294967296.0))
        throw KaError(eInvalidInput, "a coordinate is out of the range of the design format");
    // Goes through a 64-bit integer because casting a negative double straight to unsigned is
    // undefined; -1 becomes 0xFFFFFFFF.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded));
}

double Correction(int stored, const double& scale, bool isSigned)
{
    return (isSigned ? static_cast<double>(stored)
                     : static_cast<double>(static_cast<std::uint32_t>(stored))) /
           scale;
}

CAssocPoint::CAssocPoint(const HN_VERTEX_A& vertex, bool associative, const double& scale)
{
    // Without a kind the reader takes the three values as coordinates, whatever the point's mode says.
    if (!associative || vertex.assoc.assocType == 0) {
        // z fills b[4] to b[7], and b[7] is the kind byte of an associative point, so the stored
        // bytes alone do not say which form they have; the decoder needs the caller's flag.
        value = plainCoordinate(vertex.x, scale);
        storeLittle32(b, plainCoordinate(vertex.y, scale));
        storeLittle32(b + 4, plainCoordinate(vertex.z, scale));
        return;
    }
    const HN_ASSOC_POINT& a = vertex.assoc;
    b[7] = static_cast<std::uint8_t>(a.assocType);
    value = a.assocId;
    switch (a.assocType) {
    case kLinear:
        storeWord(b, a.type1.word1);
        storeWord(b + 2, a.type1.word2);
        storeWord(b + 4, a.type1.word3);
        break;
    case kProjection:
    case kIntersection: {
        const auto& pair = a.assocType == kProjection ? a.type2 : a.type8;
        storeLittle32(b, pair.value);
        b[4] = pair.p0;
        b[5] = pair.p1;
        b[6] = pair.p2;
        break;
    }
    case kArc:
        b[4] = static_cast<std::uint8_t>(a.type3.keyPoint);
        // The angle counts only for key point 0; otherwise its four bytes stay zero and decoding
        // gives 0. 90 degrees is stored as 32400000.
        if (a.type3.keyPoint == 0)
            storeLittle32(b, static_cast<std::uint32_t>(
                                 isff::storedInt32(a.type3.angle / std::numbers::pi * 180 * kAngleUnits,
                                                   "an angle is out of its range")));
        break;
    case kMultiline:
        b[4] = static_cast<std::uint8_t>(a.type4.flags);
        storeLittle32(b, fraction(a.type4.fraction));
        break;
    case kBSpline: storeLittle32(b, fraction(a.type5.fraction)); break;
    case kMidpoint:
        b[4] = a.type6.number & 0x7F;
        storeLittle32(b, fraction(a.type6.fraction));
        break;
    // A kind not listed keeps its id and kind byte; the seven bytes between stay zero.
    default: break;
    }
}

void CAssocPoint::Fill_HN_VERTEX_A(HN_VERTEX_A& vertex, bool associative, const double& scale) const
{
    HN_ASSOC_POINT& a = vertex.assoc;
    a.assocType = b[7];
    if (!associative || b[7] == 0) {
        a.assocType = 0;
        vertex.x = static_cast<std::int32_t>(value) / scale;
        vertex.y = static_cast<std::int32_t>(loadLittle32(b)) / scale;
        vertex.z = static_cast<std::int32_t>(loadLittle32(b + 4)) / scale;
        return;
    }
    a.assocId = value;
    switch (a.assocType) {
    case kLinear: a.type1 = {loadWord(b), loadWord(b + 2), loadWord(b + 4)}; break;
    case kProjection:
        a.type2 = {loadLittle32(b), 0, b[5], b[6]};
        a.type8 = {loadLittle32(b), b[4], b[5], b[6]};
        break;
    case kArc:
        a.type3.keyPoint = b[4];
        a.type3.angle =
            b[4] == 0 ? static_cast<std::int32_t>(loadLittle32(b)) / kAngleUnits * std::numbers::pi / 180 : 0;
        break;
    case kMultiline:
        // The top three bits come from the vertex as passed in, so its flags must be set
        // beforehand: 0xE123 with a stored 0x45 gives 0xE045.
        a.type4.flags = static_cast<std::uint16_t>((a.type4.flags & 0xE000) | b[4]);
        a.type4.fraction = fraction(b);
        break;
    case kBSpline: a.type5.fraction = fraction(b); break;
    case kMidpoint:
        a.type6.number = b[4] & 0x7F;
        a.type6.fraction = fraction(b);
        break;
    case kIntersection: a.type8 = {loadLittle32(b), b[4], b[5], b[6]}; break;
    default: break;
    }
}
