/*
 * Converts rotations, floating-point numbers and packed names between the design file's stored
 * form and the values used in memory. Reading a rotation fills the matrix and keeps the stored
 * integers beside it. Writing decodes those integers again and reuses them if they give exactly
 * the same matrix, and otherwise derives new ones. This depends on reader and writer sharing one
 * decoding path, so a change to the matrix arithmetic affects both.
 */
#include "isffbridge/isff/Values.h"

#include "host/root/KaError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace isff {

namespace {

constexpr double kQuaternionFraction = 2147483647.0;
constexpr double kPi = 3.14159265358979323846;

// Decodes through the same function as reading and compares the nine entries exactly, with no
// tolerance. The matrix comparison ignores the kept integers, so only the entries decide.
bool readsAs(const std::array<std::int32_t, 4>& stored, const CMatrix33& rotation)
{
    CMatrix33 read;
    setStoredQuaternion(read, stored);
    return read == rotation;
}

} // namespace

void toTransform(const CMatrix33& matrix, DG_TRANSFORM& transform)
{
    for (int i = 0; i < 9; ++i)
        transform.m[i / 3][i % 3] = matrix.m[i];
    // Without the stored forms, a rotation that passes through a record would lose its exact
    // integers and be derived anew on saving.
    transform.readFrom = matrix.readFrom;
    transform.readAngle = matrix.readAngle;
}

CMatrix33 toMatrix(const DG_TRANSFORM& transform)
{
    CMatrix33 matrix;
    for (int i = 0; i < 9; ++i)
        matrix.m[i] = transform.m[i / 3][i % 3];
    matrix.readFrom = transform.readFrom;
    matrix.readAngle = transform.readAngle;
    return matrix;
}

void setStoredQuaternion(CMatrix33& rotation, const std::array<std::int32_t, 4>& stored)
{
    rotation.TranslateFromQuat(stored[0] / kQuaternionFraction, stored[1] / kQuaternionFraction,
                               stored[2] / kQuaternionFraction, stored[3] / kQuaternionFraction);
    rotation.readFrom = stored;
}

void setStoredAngle(CMatrix33& rotation, std::int32_t stored)
{
    // This call resets the whole matrix, the kept angle included, so the angle must be stored
    // after it. A stored 32400000 is 90 degrees.
    rotation.SetRotationAngle2D(stored * kPi / 180 / 360000);
    rotation.readAngle = stored;
}

std::int32_t storedAngle(const CMatrix33& rotation)
{
    CMatrix33 read;
    setStoredAngle(read, rotation.readAngle);
    // An angle kept from before the entries were changed fails this test, so a stale one is not
    // written.
    if (read == rotation)
        return rotation.readAngle;
    // A half turn reads back as either sign; write it as the positive one.
    constexpr std::int32_t kHalfTurn = 180 * 360000;
    // The second row starts with the sine and the cosine, which gives an angle within 64800000
    // units either way. An entry that is not a number ends in the exception.
    const std::int32_t angle = storedInt32(std::atan2(rotation.m[3], rotation.m[4]) / kPi * 180 * 360000,
                                           "a rotation is out of the range of the design format");
    return angle <= -kHalfTurn ? angle + 2 * kHalfTurn : angle;
}

std::array<std::int32_t, 4> storedQuaternion(const CMatrix33& rotation)
{
    // The default of four zeros decodes to a zero matrix, so a rotation that was never read falls
    // through to the computation.
    if (readsAs(rotation.readFrom, rotation))
        return rotation.readFrom;
    double q[4];
    rotation.TranslateToQuat(q[0], q[1], q[2], q[3]);
    std::array<std::int32_t, 4> nearest;
    for (int i = 0; i < 4; ++i)
        nearest[i] = storedInt32(std::nearbyint(q[i] * kQuaternionFraction),
                                 "a rotation is out of the range of the design format");
    if (readsAs(nearest, rotation))
        return nearest;
    // The neighbours a unit away in one or more components, in a fixed order.
    constexpr int kNeighbourhood = 81;
    // The code is read as four base-3 digits, one per component, where 0, 1 and 2 mean one less,
    // unchanged and one more. Code 41 has the digits 2, 1, 1, 1 and raises only the first
    // component. The first match wins, so the order decides which result is saved.
    for (int code = 0; code < kNeighbourhood; ++code) {
        std::array<std::int32_t, 4> candidate = nearest;
        bool inRange = true;
        for (int i = 0, rest = code; i < 4; ++i, rest /= 3) {
            // Widened to 64 bits because a component may already be 2147483647, and adding one
            // would overflow 32 bits.
            const std::int64_t value = std::int64_t(candidate[i]) + rest % 3 - 1;
            inRange = inRange && value >= -2147483647 && value <= 2147483647;
            candidate[i] = static_cast<std::int32_t>(value);
        }
        if (inRange && readsAs(candidate, rotation))
            return candidate;
    }
    return nearest;
}

double dFloatToDouble(const std::uint8_t* b)
{
    const bool negative = (b[1] & 0x80) != 0;
    // The exponent straddles two bytes: seven bits in the second and its lowest bit at the top of
    // the first. For 1.0 the bytes start 80 40, giving exponent 129 and fraction 2^55, scaled by
    // 2^-55.
    const int exponent = ((b[1] << 1) | (b[0] >> 7)) & 0xFF;
    if (!negative && exponent == 0)
        return 0.0;
    // The 56-bit fraction, hidden bit included, from the words in their stored order.
    const std::uint64_t fraction = (std::uint64_t(b[0] | 0x80) << 48) | (std::uint64_t(b[3]) << 40) |
                                   (std::uint64_t(b[2]) << 32) | (std::uint64_t(b[5]) << 24) |
                                   (std::uint64_t(b[4]) << 16) | (std::uint64_t(b[7]) << 8) | b[6];
    const double value = std::ldexp(static_cast<double>(fraction), exponent - 128 - 56);
    return negative ? -value : value;
}

bool doubleToDFloat(double value, std::uint8_t* b)
{
    // Cleared first, so the early returns below leave zero bytes, whether they report success or
    // failure.
    for (int i = 0; i < 8; ++i)
        b[i] = 0;
    if (std::isnan(value))
        return false;
    if (value == 0)
        return true;
    // Small values too are written as they are: a stored value of a few 1e-8 must come back from a
    // save. With the sign set, a zero exponent still holds a value.
    int e = 0;
    const double f = std::frexp(std::fabs(value), &e);
    const int biased = e + 128;
    // The largest magnitudes the format holds have more fraction bits than a double, which rounds
    // them up to 2^127: that is the largest stored value, not one beyond it.
    if (biased == 256 && f == 0.5) {
        for (int i = 0; i < 8; ++i)
            b[i] = 0xFF;
        b[1] = value < 0 ? 0xFF : 0x7F;
        return true;
    }
    if (biased > 255)
        return false;
    if (biased < 1 && !(biased == 0 && value < 0))
        return true; // too small for the format: zero, as the reader has it
    // A double has 53 significant bits, so scaling by 2^56 gives a whole number and the cast loses
    // nothing. The top bit is the hidden one, which the 0x7F mask below drops and the reader puts
    // back.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 56));
    b[0] = static_cast<std::uint8_t>(((biased & 1) << 7) | ((mantissa >> 48) & 0x7F));
    b[1] = static_cast<std::uint8_t>((value < 0 ? 0x80 : 0) | (biased >> 1));
    b[2] = static_cast<std::uint8_t>(mantissa >> 32);
    b[3] = static_cast<std::uint8_t>(mantissa >> 40);
    b[4] = static_cast<std::uint8_t>(mantissa >> 16);
    b[5] = static_cast<std::uint8_t>(mantissa >> 24);
    b[6] = static_cast<std::uint8_t>(mantissa);
    b[7] = static_cast<std::uint8_t>(mantissa >> 8);
    return true;
}

} // namespace isff

namespace {

// Removes the rounding noise of stored fractions, so axis-aligned rotations get exact entries:
// 0.9999999995 becomes 1, while 0.999999998 stays. Different fractions can therefore read as the
// same matrix.
double snapped(double value)
{
    for (const double target : {0.0, 1.0, -1.0}) {
        if (std::fabs(value - target) <= 1e-9)
            return target;
    }
    return value;
}

// A character's position is its code, so the order must match the numbers returned by the encoder
// below.
constexpr char kRad50Characters[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ$._0123456789";

unsigned rad50Code(wchar_t character)
{
    if (character >= L'a' && character <= L'z')
        character = static_cast<wchar_t>(character - L'a' + L'A');
    if (character >= L'A' && character <= L'Z')
        return 1 + static_cast<unsigned>(character - L'A');
    if (character >= L'0' && character <= L'9')
        return 30 + static_cast<unsigned>(character - L'0');
    switch (character) {
    case L'$': return 27;
    case L'.': return 28;
    // Encoded as it decodes, so that a name read with one keeps it when it is set again.
    case L'_': return 29;
    // Characters outside the set become code 0, the space.
    default: return 0;
    }
}

} // namespace

void CMatrix33::SetRotationAngle2D(double radians)
{
    *this = CMatrix33();
    m[0] = m[4] = std::cos(radians);
    m[3] = std::sin(radians);
    m[1] = -m[3];
}

// The fractions are not normalised, so four that are not of unit length give a scaled matrix.
// Negating all four gives the same matrix.
void CMatrix33::TranslateFromQuat(double q1, double q2, double q3, double q4)
{
    const double entries[9] = {q1 * q1 + q2 * q2 - q3 * q3 - q4 * q4,
                               2 * (q1 * q4 + q2 * q3),
                               2 * (q2 * q4 - q1 * q3),
                               2 * (q2 * q3 - q1 * q4),
                               q1 * q1 - q2 * q2 + q3 * q3 - q4 * q4,
                               2 * (q1 * q2 + q3 * q4),
                               2 * (q2 * q4 + q1 * q3),
                               2 * (q3 * q4 - q1 * q2),
                               q1 * q1 - q2 * q2 - q3 * q3 + q4 * q4};
    for (int i = 0; i < 9; ++i)
        m[i] = snapped(entries[i]);
}

void CMatrix33::TranslateToQuat(double& q1, double& q2, double& q3, double& q4) const
{
    const double t1 = m[0] - m[4] - m[8] + 1;
    const double t2 = m[4] - m[0] - m[8] + 1;
    const double t3 = -m[0] - m[4] + m[8] + 1;
    const double t0 = m[0] + m[4] + m[8] + 1;
    // The four sums add up to 4, so the largest is at least 1 and the divisors below are at least
    // 2. A half turn with diagonal -1, -1, 1 makes the last sum 0, and dividing by its root would
    // fail.
    const double largest = std::max({t1, t2, t3, t0});
    if (t1 == largest) {
        q2 = std::sqrt(t1 / 4);
        q3 = (m[1] + m[3]) / (4 * q2);
        q4 = (m[6] + m[2]) / (4 * q2);
        q1 = (m[5] - m[7]) / (4 * q2);
    } else if (t2 == largest) {
        q3 = std::sqrt(t2 / 4);
        q2 = (m[1] + m[3]) / (4 * q3);
        q4 = (m[5] + m[7]) / (4 * q3);
        q1 = (m[6] - m[2]) / (4 * q3);
    } else if (t3 == largest) {
        q4 = std::sqrt(t3 / 4);
        q2 = (m[6] + m[2]) / (4 * q4);
        q3 = (m[5] + m[7]) / (4 * q4);
        q1 = (m[1] - m[3]) / (4 * q4);
    } else {
        q1 = std::sqrt(t0 / 4);
        q2 = (m[5] - m[7]) / (4 * q1);
        q3 = (m[6] - m[2]) / (4 * q1);
        q4 = (m[1] - m[3]) / (4 * q1);
    }
    // Both signs describe the same rotation; this settles on the one whose last component is not
    // negative.
    if (q4 < 0) {
        q1 = -q1;
        q2 = -q2;
        q3 = -q3;
        q4 = -q4;
    }
}

KaString CIsffRad50::GetString() const
{
    KaString result;
    for (const unsigned word : {value >> 16, value & 0xFFFF}) {
        // Three base-40 digits, the first worth 1600: 1683 is 1, 2, 3, or ABC. A word of 64000 or
        // more gives a first digit of 40, outside the table, which is shown as a space.
        const unsigned codes[3] = {word / 1600, word / 40 % 40, word % 40};
        for (const unsigned code : codes)
            result.push_back(static_cast<wchar_t>(kRad50Characters[code < 40 ? code : 0]));
    }
    text = result;
    return result;
}

void CIsffRad50::SetString(const KaString& newText)
{
    if (newText.size() > 6)
        return;
    value = 0;
    // One to three characters make one group, which goes into the low word and leaves the high
    // word zero. With four to six, the first three go high: ABCD gives 1683 high and 6400 low. An
    // empty text gives zero.
    const std::size_t groups = (newText.size() + 2) / 3;
    for (std::size_t group = 0; group < groups; ++group) {
        unsigned word = 0;
        for (std::size_t j = 0; j < 3 && group * 3 + j < newText.size(); ++j)
            word += rad50Code(newText[group * 3 + j]) * (j == 0 ? 1600 : j == 1 ? 40 : 1);
        const bool high = groups == 2 && group == 0;
        value |= high ? word << 16 : word;
    }
    // Holds the text as given, lower case included, until the next decoding replaces it with six
    // characters.
    text = newText;
}
