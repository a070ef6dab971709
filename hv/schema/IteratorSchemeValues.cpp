// Values that a scheme itself holds: the defaults that follow version marks.
#include "hv/schema/FieldValue.h"
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"

// Gives a separate cursor, so that reading a default leaves the walk where it is. It starts at the
// default of the current element, or at the walk's own position when defaultAt_ is 0.
SchemeCursor KaHvBinarySchemaIteratorImpl::getCurrentScheme() const
{
    if (current_.scheme >= schemes_.size())
        throw KaError_InvalidIndex();
    return SchemeCursor(schemes_[current_.scheme]->bytes, defaultAt_ != 0 ? defaultAt_ : cursor_.tell());
}

// Enters the class that subobjectRecord announced in convertor mode. The frame is pushed first
// because findType writes the class into current_, which would otherwise overwrite the owner's.
void KaHvBinarySchemaIteratorImpl::enterClass()
{
    pushState();
    findType(pendingClass_);
}

// Moves the walk itself past the default; valueRecord has saved its offset in defaultAt_ just
// before.
void KaHvBinarySchemaIteratorImpl::skipDefault()
{
    passSchemeValue(cursor_);
}

// The value comes from stream, but its filter data lies in cursor_. With filter set both advance
// and the value is fed back; without it only the stream moves for such a value.
void KaHvBinarySchemaIteratorImpl::skipValue(SchemeCursor& stream, const bool& platformStrings,
                                             const bool& filter)
{
    if (type_ == KaHv::kSubobject)
        return enterClass();
    if (!carriesValue(type_))
        return;
    // A scheme holds no bytes of a binary value, so the count is not needed: its block is only passed.
    if (type_ == KaHv::kBytes) {
        if (platformStrings)
            countBytesForHexBinary(true);
        return;
    }
    if (!filter)
        return passSchemeValue(stream);
    FieldValue value;
    value.type = type_;
    readSchemeValue(stream, value);
    // The reference to a cached default stands before the filter flags, so it has to be read for
    // feedField to find them. Its result is dropped, as the value is already known.
    if (type_ == KaHv::kDoubleWithDefault) {
        bool found = false;
        getDefaultDouble(found);
    }
    feedField(*this, value);
}

// The value is read from the filer in either case; filter decides only whether it is fed back.
void KaHvBinarySchemaIteratorImpl::skipValue(KaDwgR21FileSplitStream& filer, const bool&, const bool& filter)
{
    if (type_ == KaHv::kSubobject)
        return enterClass();
    if (!carriesValue(type_))
        return;
    FieldValue value;
    prepareField(*this, value);
    readField(filer, value);
    if (filter)
        feedField(*this, value);
}

// The widths must agree with what readSchemeValue reads for the same type, since one passes a
// default that the other reads later. A kPoint3d, for example, is three doubles, so 24 bytes.
void KaHvBinarySchemaIteratorImpl::passSchemeValue(SchemeCursor& stream) const
{
    switch (type_) {
    case KaHv::kBool:
    case KaHv::kInt8:
    case KaHv::kUInt8: return stream.skip(1);
    case KaHv::kInt16:
    case KaHv::kUInt16: return stream.skip(2);
    case KaHv::kInt32:
    case KaHv::kUInt32: return stream.skip(4);
    case KaHv::kInt64:
    case KaHv::kHandle:
    case KaHv::kSoftOwnershipId:
    case KaHv::kHardOwnershipId:
    case KaHv::kSoftPointerId:
    case KaHv::kHardPointerId:
    case KaHv::kDateTime:
    case KaHv::kDouble:
    case KaHv::kDoubleWithDefault: return stream.skip(8);
    case KaHv::kPoint2d:
    case KaHv::kVector2d: return stream.skip(16);
    case KaHv::kPoint3d:
    case KaHv::kVector3d:
    case KaHv::kScale3d: return stream.skip(24);
    case KaHv::kString: stream.text(); return;
    default: return;
    }
}

// Clears the value first, so an element without a default yields zeros and an empty text. The
// caller sets value.length beforehand; a binary default is that many zero bytes, because the
// scheme stores none.
void KaHvBinarySchemaIteratorImpl::readDefault(FieldValue& value) const
{
    value.type = type_;
    value.integer = 0;
    value.doubles[0] = value.doubles[1] = value.doubles[2] = 0.0;
    value.text.clear();
    value.bytes.assign(value.length, 0);
    if (defaultAt_ == 0)
        return;
    SchemeCursor cursor = getCurrentScheme();
    readSchemeValue(cursor, value);
    // Any byte but 0 is true; fed back as the 1 that the written value reads as, so that the walk of the
    // converted stream takes the same conditions.
    if (type_ == KaHv::kBool)
        value.integer = value.integer != 0;
}

void KaHvBinarySchemaIteratorImpl::readSchemeValue(SchemeCursor& cursor, FieldValue& value) const
{
    switch (type_) {
    case KaHv::kBool:
    case KaHv::kInt8:
    case KaHv::kUInt8: value.integer = cursor.u8(); return;
    // The signed type is widened with its sign: the bytes FF FF give -1 here and 65535 as kUInt16.
    case KaHv::kInt16: value.integer = std::int16_t(cursor.u16()); return;
    case KaHv::kUInt16: value.integer = cursor.u16(); return;
    case KaHv::kInt32: value.integer = cursor.i32(); return;
    case KaHv::kUInt32: value.integer = std::uint32_t(cursor.i32()); return;
    case KaHv::kString: value.text = KaString(cursor.text()); return;
    case KaHv::kBytes: return;
    default: break;
    }
    // The types left are either doubles or single 64-bit integers, such as handles, ids and dates.
    const unsigned doubles = doublesOf(type_);
    if (doubles == 0) {
        value.integer = cursor.i64();
        return;
    }
    for (unsigned i = 0; i < doubles; ++i)
        value.doubles[i] = cursor.f64();
}
