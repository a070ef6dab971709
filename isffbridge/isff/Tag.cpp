/*
 * Holds a tag element: one typed value with its origin, text options, size and rotation. Reading
 * takes the fields in their stored order, and writing follows the same order. Stored forms that
 * might not survive a conversion, such as the option bytes, the angle and a double value, are kept
 * beside the decoded ones. They are written back as long as the decoded value is unchanged, so an
 * untouched tag keeps those bytes while an edited one is encoded anew.
 */
#include "isffbridge/isff/Tag.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Linkages.h"

#include <cmath>
#include <numbers>

namespace {

// Scales the stored character sizes: at a stream scale of 1, a stored 1000 reads as 6.
constexpr double kSizeUnit = 0.006;
// Stored angle units in one degree, so 90 degrees is 32400000.
constexpr double kAngleUnits = 360000.0;
constexpr std::size_t kShortLengthLimit = 255;
constexpr double kVertexFraction = 32767.0;

// Brings a computed value into a 32-bit field, and throws when it does not fit.
std::int32_t storedField(double value)
{
    return isff::storedInt32(value, "a tag value is out of the range of its field");
}

void writeLe(CIsffOutStream& stream, std::int32_t value)
{
    stream.le32(static_cast<std::uint32_t>(value));
}

// The length of the value in the terms of the length fields: characters for a string, bytes for
// the others, and 0 for an unknown type.
std::size_t valueLength(const TagValue& value)
{
    switch (value.type) {
    case I_dgTag::kString: return value.string.size();
    case I_dgTag::kInt16: return 2;
    case I_dgTag::kInt32: return 4;
    case I_dgTag::kDouble: return 8;
    case I_dgTag::kBinary: return value.binary.size();
    default: return 0;
    }
}

} // namespace

// Each typed getter calls this first, so a value is not returned as a type it was not set or read
// as.
void TagValue::require(I_dgTag::TYPE wanted) const
{
    if (type != wanted)
        throw KaError(eWrongValueType, "the tag holds a value of another type");
}

void CIsffTag::GetOrigin(HN_VERTEX_A& assocOrigin, HN_VERTEX& origin) const
{
    assocOrigin = assocOrigin_;
    origin = origin_;
}

KaString CIsffTag::GetString() const
{
    value_.require(kString);
    return value_.string;
}

short CIsffTag::GetInt16() const
{
    value_.require(kInt16);
    return value_.int16;
}

int CIsffTag::GetInt32() const
{
    value_.require(kInt32);
    return value_.int32;
}

double CIsffTag::GetDouble() const
{
    value_.require(kDouble);
    return value_.real;
}

void CIsffTag::GetBinary(KaArray<signed char>& value) const
{
    value_.require(kBinary);
    value = value_.binary;
}

void CIsffTag::SetOrigin(const HN_VERTEX_A& assocOrigin, const HN_VERTEX& origin)
{
    assocOrigin_ = assocOrigin;
    origin_ = origin;
}

// Null is ignored and the present rotation stays.
void CIsffTag::SetRotationMatrix(DG_TRANSFORM* rotation)
{
    if (rotation)
        rotation_ = *rotation;
}

void CIsffTag::SetString(const KaString& value)
{
    // The type is switched only after the copy, so if the copy throws, the tag still has its old
    // type. Values of other types stay in their own members, out of reach of the getters.
    value_.string = value;
    value_.type = kString;
}

void CIsffTag::SetInt16(short value)
{
    value_.int16 = value;
    value_.type = kInt16;
}

void CIsffTag::SetInt32(int value)
{
    value_.int32 = value;
    value_.type = kInt32;
}

void CIsffTag::SetDouble(double value)
{
    value_.real = value;
    value_.type = kDouble;
}

void CIsffTag::SetBinary(const KaArray<signed char>& value)
{
    value_.binary = value;
    value_.type = kBinary;
}

void CIsffTag::SetVisible(bool visible)
{
    // The stored bit has the opposite sense: it is set when the tag is hidden.
    flags_ = static_cast<std::uint8_t>(visible ? flags_ & ~kHidden : flags_ | kHidden);
}

void CIsffTag::read(CIsffStream& stream)
{
    const std::uint64_t bodyEnd = readDisplayHeader(stream);
    assocId_ = stream.le32();
    stream >> word20_ >> flags_ >> byte43_;
    CAssocPoint stored;
    stored.value = stream.le32();
    stream.read(stored.b, sizeof stored.b);
    stored.Fill_HN_VERTEX_A(assocOrigin_, true, stream.scale());
    CL1Point3D origin;
    stream >> origin;
    origin_ = origin;
    tagSetId_ = stream.le32();
    tagSetElementId_ = stream.word();
    value_.type = static_cast<TYPE>(stream.word());
    // Bytes without a decoded meaning are gathered in one buffer, in three runs. Writing takes
    // them from the same offsets.
    stream.read(unstored_.data(), kUnstoredAfterType);
    options_.flags = stream.word();
    // Three 8-byte values in a row: the slant in radians, then two distances. The raw bytes stay
    // in the buffer for writing.
    stream.read(optionBytes_.data(), optionBytes_.size());
    options_.slant = isff::dFloatToDouble(optionBytes_.data()) * 180 / std::numbers::pi;
    options_.distanceA = isff::dFloatToDouble(optionBytes_.data() + 8);
    options_.distanceC = isff::dFloatToDouble(optionBytes_.data() + 16);
    options_.distanceB = 0;
    // Lets write tell whether the options were changed since.
    optionsAsRead_ = options_;
    // Stored as whole units of the size constant; write turns it back with the inverse steps.
    charWidth_ = static_cast<std::int32_t>(stream.le32()) / stream.scale() * kSizeUnit;
    charHeight_ = static_cast<std::int32_t>(stream.le32()) / stream.scale() * kSizeUnit;
    CMatrix33 rotation;
    // A 3D design stores four 32-bit components, a 2D one a single angle followed by bytes that
    // are only kept.
    if (stream.is3D()) {
        std::array<std::int32_t, 4> stored;
        for (std::int32_t& component : stored)
            component = static_cast<std::int32_t>(stream.le32());
        isff::setStoredQuaternion(rotation, stored);
    } else {
        isff::setStoredAngle(rotation, static_cast<std::int32_t>(stream.le32()));
        stream.read(skippedAfterAngle_.data(), skippedAfterAngle_.size());
    }
    isff::toTransform(rotation, rotation_);
    stream.read(unstored_.data() + kUnstoredAfterType, kUnstoredAfterRotation);
    stream >> font_ >> justification_;
    stream.read(unstored_.data() + kUnstoredAfterType + kUnstoredAfterRotation, kUnstoredAfterJustification);
    const std::uint8_t shortLength = stream.byte();
    byte151_ = stream.byte();
    const std::uint16_t longLength = stream.word();
    switch (value_.type) {
    case kString: stream >> value_.string; break;
    case kInt16: value_.int16 = static_cast<std::int16_t>(stream.word()); break;
    case kInt32: value_.int32 = static_cast<std::int32_t>(stream.le32()); break;
    case kDouble:
        // The stored bytes are kept beside the number, so write can repeat them exactly.
        stream.read(doubleAsRead_.data(), doubleAsRead_.size());
        value_.real = isff::dFloatToDouble(doubleAsRead_.data());
        break;
    case kBinary: {
        // A short length that is full stands for the long one, which then tells the whole length.
        const bool longValue =
            shortLength == 0 || (shortLength == kShortLengthLimit && longLength > kShortLengthLimit);
        // A short length of 255 with a long one of 300 means 300, while 255 with 0 means exactly
        // 255. A short length of 0 leaves it to the long one.
        const std::size_t length = longValue ? longLength : shortLength;
        // Checked before the resize, so that a wrong length is caught before memory is taken for
        // it.
        stream.requireInElement(length, 1);
        value_.binary.resize(length);
        stream.read(value_.binary.data(), length);
        break;
    }
    default: break;
    }
    // Type and length as read decide at writing whether the tail still fits behind the value.
    typeAsRead_ = value_.type;
    lengthAsRead_ = valueLength(value_);
    tail_ = readBodyTail(stream, bodyEnd);
    // Adds the fine part of the origin that the linkage carries beyond the stored point; write
    // takes it off again before encoding.
    if (const CVertexAttrib* fractions = isff::vertexFractions(*getAttribData(), 1)) {
        assocOrigin_.x += fractions->entries[0].x / kVertexFraction;
        assocOrigin_.y += fractions->entries[0].y / kVertexFraction;
        assocOrigin_.z += fractions->entries[0].z / kVertexFraction;
    }
}

void CIsffTag::write(CIsffOutStream& stream) const
{
    writeDisplayHeader(stream);
    stream.le32(assocId_);
    stream << word20_ << flags_ << byte43_;
    // Works on a copy, so writing leaves the tag's own origin unchanged.
    HN_VERTEX_A origin = assocOrigin_;
    if (const CVertexAttrib* fractions = isff::vertexFractions(*getAttribData(), 1)) {
        origin.x -= fractions->entries[0].x / kVertexFraction;
        origin.y -= fractions->entries[0].y / kVertexFraction;
        origin.z -= fractions->entries[0].z / kVertexFraction;
    }
    // The association type decides the form of the point: any value but 0 encodes it as
    // associative.
    const CAssocPoint stored(origin, origin.assoc.assocType != 0, stream.scale());
    stream.le32(stored.value);
    stream.write(stored.b, sizeof stored.b);
    CL1Point3D plain;
    static_cast<HN_VERTEX&>(plain) = origin_;
    stream << plain;
    stream.le32(tagSetId_);
    stream.word(tagSetElementId_);
    stream.word(value_.type);
    stream.write(unstored_.data(), kUnstoredAfterType);
    stream.word(options_.flags);
    // The options as stored while they are unchanged, whatever their flags say of them.
    if (options_ == optionsAsRead_) {
        stream.write(optionBytes_.data(), optionBytes_.size());
    } else {
        // Changed options are encoded afresh, and a value whose flag is not set is stored as 0.
        // The slant goes from degrees back to radians.
        stream.dfloat((options_.flags & CTextAttrib::kSlant) ? options_.slant * std::numbers::pi / 180 : 0);
        stream.dfloat((options_.flags & CTextAttrib::kFirstDistance) ? options_.distanceA : 0);
        stream.dfloat((options_.flags & CTextAttrib::kDistanceC) ? options_.distanceC : 0);
    }
    // The inverse of reading: a width of 6 at scale 1 gives 1000. A size too large for 32 bits
    // throws.
    writeLe(stream, storedField(charWidth_ / kSizeUnit * stream.scale()));
    writeLe(stream, storedField(charHeight_ / kSizeUnit * stream.scale()));
    const CMatrix33 rotation = isff::toMatrix(rotation_);
    if (stream.is3D()) {
        for (const std::int32_t component : isff::storedQuaternion(rotation))
            writeLe(stream, component);
    } else {
        // The angle as stored and the bytes after it, while the rotation is still the one they read as.
        CMatrix33 asRead;
        // Rebuilds the matrix from the angle as read and compares it with the present one. Going
        // through atan2 each time could shift the stored angle by rounding.
        isff::setStoredAngle(asRead, rotation_.readAngle);
        if (asRead == rotation) {
            writeLe(stream, rotation_.readAngle);
            stream.write(skippedAfterAngle_.data(), skippedAfterAngle_.size());
        } else {
            // Takes the angle from the second row of the matrix: entries 1 and 0 give 90 degrees,
            // stored as 32400000. The bytes after it belonged to the old angle and become zeros.
            writeLe(stream, storedField(std::atan2(rotation_.m[1][0], rotation_.m[1][1]) * 180 /
                                        std::numbers::pi * kAngleUnits));
            stream.zeros(skippedAfterAngle_.size());
        }
    }
    stream.write(unstored_.data() + kUnstoredAfterType, kUnstoredAfterRotation);
    stream << font_ << justification_;
    stream.write(unstored_.data() + kUnstoredAfterType + kUnstoredAfterRotation, kUnstoredAfterJustification);
    // A value longer than the short length holds fills it, and the long length tells the whole.
    const std::size_t length = valueLength(value_);
    // The long length is one 16-bit word, so a longer value is refused rather than cut.
    if (length > isff::kMaxWord)
        throw KaError(eInvalidInput, "a tag value is too long for the design format");
    // A length of 12 is stored as 12 and 0, a length of 300 as 255 and 300. A length of exactly
    // 255 still fits, so its long length is 0.
    stream.byte(static_cast<std::uint8_t>(std::min(length, kShortLengthLimit)));
    stream.byte(byte151_);
    stream.word(static_cast<std::uint16_t>(length > kShortLengthLimit ? length : 0));
    switch (value_.type) {
    case kString: stream << value_.string; break;
    case kInt16: stream.word(static_cast<std::uint16_t>(value_.int16)); break;
    case kInt32: stream.le32(static_cast<std::uint32_t>(value_.int32)); break;
    case kDouble:
        // While the stored bytes still decode to the present value they are repeated; otherwise
        // the new value is encoded.
        if (isff::dFloatToDouble(doubleAsRead_.data()) == value_.real)
            stream.write(doubleAsRead_.data(), doubleAsRead_.size());
        else
            stream.dfloat(value_.real);
        break;
    case kBinary: stream.write(value_.binary.data(), value_.binary.size()); break;
    default: break;
    }
    // What followed the value, while the value still takes the room it did.
    if (value_.type == typeAsRead_ && length == lengthAsRead_)
        stream << tail_;
    stream.WriteAttributes(*this);
}
