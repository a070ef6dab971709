#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaString.h"

#include "host/root/KaError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

// The plain values of the design-file model. Coordinates are in units of resolution (UORs).

/// Bits 0-2 line style, 3-7 weight, 8-15 colour index.
using DG_LINE_SYMB = std::uint16_t;
/// An association number, held in the association linkage.
using AssociationId = std::uint32_t;

struct HN_VERTEX {
    double x = 0, y = 0, z = 0;
    bool operator==(const HN_VERTEX&) const = default;
};

/// Two or three `int` coordinates; z only in a 3D design.
struct CLPoint : HN_VERTEX {};
struct CLPoint2D {
    double x = 0, y = 0;
    bool operator==(const CLPoint2D&) const = default;
};
/// Three `int` coordinates.
struct CLPoint3D : HN_VERTEX {};
/// Three plain little-endian 32-bit coordinates.
struct CL1Point3D : HN_VERTEX {};
/// Two or three doubles; z only in a 3D design.
struct CFPoint : HN_VERTEX {};
/// Three doubles, never scaled.
struct CFPoint3D : HN_VERTEX {};

/// A 3 x 3 matrix, row by row.
struct DG_TRANSFORM {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    /// A rotation's stored fractions, as `CMatrix33::readFrom`.
    std::array<std::int32_t, 4> readFrom{};
    /// A 2D rotation's stored angle, as `CMatrix33::readAngle`.
    std::int32_t readAngle = 0;
    bool operator==(const DG_TRANSFORM& other) const
    {
        return std::equal(&m[0][0], &m[0][0] + 9, &other.m[0][0]);
    }
};

/// Stored as `int` entries of value x 214748.36475: 2 x 2 in 2D, 3 x 3 in 3D.
struct CTransformation : DG_TRANSFORM {};
/// Stored as doubles: 3 x 3 in 3D; 2 x 2 and 40 bytes of padding in 2D.
struct CTransformation3D : DG_TRANSFORM {
    /// In 2D, the 40 bytes after the four entries, which need not be zeros, and the entries they
    /// were read with: written back for as long as the entries are still those.
    std::array<std::uint8_t, 40> skipped{};
    std::array<double, 4> skippedAfter{};
};

/// A rotation, row by row (m0 m1 m2 / m3 m4 m5 / m6 m7 m8). Stored as a quaternion in 3D and as an
/// angle in 2D.
struct CMatrix33 {
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    /// The four fractions a 3D rotation was read from (x 2147483647), written back for as long as
    /// they still read as `m`. Four stored fractions need not be of unit length, and such a matrix
    /// does not lead back to them, nor to any fractions that read as it.
    std::array<std::int32_t, 4> readFrom{};
    /// The angle a 2D rotation was read from (in 1/360000 degree), written back for as long as it still
    /// reads as `m`. Stored angles may lie outside the half turn either way, and the angle that the
    /// matrix gives back may be a unit off the stored one.
    std::int32_t readAngle = 0;

    void SetRotationAngle2D(double radians);
    /// q1 is the scalar part.
    void TranslateFromQuat(double q1, double q2, double q3, double q4);
    void TranslateToQuat(double& q1, double& q2, double& q3, double& q4) const;
    bool operator==(const CMatrix33& other) const { return std::equal(m, m + 9, other.m); }
};

/// A text in a field of fixed width, one byte a character, padded with zeros.
struct CLimitedString {
    CLimitedString() = default;
    CLimitedString(KaString text, int maximum) : text(std::move(text)), maximum(maximum) {}

    KaString text;
    int maximum = 0;
    /// The field as read when it holds more than zeros after the text, and the text read from it:
    /// written back for as long as the text is that one.
    KaBinaryData stored;
    KaString storedText;
};

/// A run of N values that its owner keeps at that size, read and written value by value.
template <class T, std::size_t N>
using CBoundedArray = std::array<T, N>;

/// Up to six characters in two words of three characters each.
class CIsffRad50 {
public:
    std::uint32_t value = 0;

    /// Six characters, the high word's first; also kept in `text`.
    KaString GetString() const;
    /// A text longer than six characters leaves the value as it is.
    void SetString(const KaString& text);

    mutable KaString text;
};

namespace isff {

/// The largest count or length that a stored word holds.
inline constexpr std::size_t kMaxWord = 0xFFFF;

/// A 32-bit value from the two words of a design file, high word first.
inline std::int32_t wordsToInt(std::uint16_t high, std::uint16_t low)
{
    return static_cast<std::int32_t>((std::uint32_t(high) << 16) | low);
}

/// DEC VAX D-floating to IEEE, from the 8 stored bytes.
double dFloatToDouble(const std::uint8_t* bytes);
/// IEEE to D-floating; values below the format's range become zero. False for values the format
/// cannot hold.
bool doubleToDFloat(double value, std::uint8_t* bytes);

/// `value` truncated toward zero, except that a value within a few ulps of an integer is that
/// integer. A field read as a quotient (by a scale, a fraction unit, an angle unit) and multiplied
/// back lands a hair off the integer it held; plain truncation would move it one unit on every save.
inline double truncatedTowardZero(double value)
{
    // How far, in units of the value's last place, a product may stray from its integer.
    constexpr double kStrayUlps = 8;
    const double truncated = std::trunc(value);
    if (truncated == value)
        return truncated;
    const double nearest = std::nearbyint(value);
    if (std::fabs(value - nearest) <= kStrayUlps * std::numeric_limits<double>::epsilon() * std::fabs(value))
        return nearest;
    return truncated;
}

/// The same, as a signed 32-bit field; beyond it `KaError(eInvalidInput)` with `what` as the text.
inline std::int32_t storedInt32(double value, const char* what)
{
    const double stored = truncatedTowardZero(value);
    if (!(stored >= -2147483648.0 && stored <= 2147483647.0))
        throw KaError(eInvalidInput, what);
    return static_cast<std::int32_t>(stored);
}

/// The four stored fractions of the rotation's quaternion (`CMatrix33::TranslateToQuat`, each x
/// 2147483647): those it was read from while they still read as it; else those within a unit of the
/// quaternion that read back as exactly this rotation when there are such, else the nearest. Four stored
/// fractions are seldom of unit length, and through the matrix they come back up to a unit off either way, so
/// neither truncation nor rounding alone returns what was read: nearly every rotation would turn a little on
/// every save.
std::array<std::int32_t, 4> storedQuaternion(const CMatrix33& rotation);

/// The stored angle of a 2D rotation: the one it was read from while that still reads as it, else the
/// angle of its second row in the half turn (-180, 180] degrees.
std::int32_t storedAngle(const CMatrix33& rotation);
/// The rotation of a stored 2D angle, which it keeps to be written back.
void setStoredAngle(CMatrix33& rotation, std::int32_t stored);

/// The rotation as a record holds it, and back; the stored fractions go with it.
void toTransform(const CMatrix33& matrix, DG_TRANSFORM& transform);
CMatrix33 toMatrix(const DG_TRANSFORM& transform);

/// The rotation of four stored fractions (each / 2147483647, `CMatrix33::TranslateFromQuat`), which
/// it keeps to be written back.
void setStoredQuaternion(CMatrix33& rotation, const std::array<std::int32_t, 4>& stored);

} // namespace isff
