/*
 * Moves single typed values between an object data stream, a FieldValue and a schema iterator. For
 * each position prepareField comes first, since the type, the byte count and the default come from
 * the iterator. readField then takes the value, feedField hands it back to the iterator, and
 * sameField or writeField compares it or writes it out. The reader and the writer switch on the
 * same types with matching calls, so a new value type has to be added to both.
 */
#include "hv/schema/FieldValue.h"

#include <bit>

// Relies on the order of the enumerators: the whole run from kBool to kDateTime counts as values,
// and kDoubleWithDefault is tested by name. An enumerator added inside the run counts as a value
// at once.
bool carriesValue(KaHv::TypesEnum type)
{
    return (type >= KaHv::kBool && type <= KaHv::kDateTime) || type == KaHv::kDoubleWithDefault;
}

unsigned doublesOf(KaHv::TypesEnum type)
{
    switch (type) {
    case KaHv::kDouble:
    case KaHv::kDoubleWithDefault: return 1;
    case KaHv::kPoint2d:
    case KaHv::kVector2d: return 2;
    case KaHv::kPoint3d:
    case KaHv::kVector3d:
    case KaHv::kScale3d: return 3;
    default: return 0;
    }
}

// A type without a case of its own, kHardPointerId included, gives a hard pointer reference, so
// the result means something for id types only.
KaDb::ReferenceType referenceTypeOf(KaHv::TypesEnum type)
{
    switch (type) {
    case KaHv::kSoftOwnershipId: return KaDb::kSoftOwnershipRef;
    case KaHv::kHardOwnershipId: return KaDb::kHardOwnershipRef;
    case KaHv::kSoftPointerId: return KaDb::kSoftPointerRef;
    default: return KaDb::kHardPointerRef;
    }
}

// Seeks to the end to measure and then back to where the filer stood, so the next read is not
// disturbed. At position 40 with the end at 100 the result is 60.
std::uint64_t bitsLeft(KaDwgR21FileSplitStream& filer)
{
    const std::uint64_t at = filer.tell();
    filer.seek(0, KaDb::kSeekFromEnd);
    const std::uint64_t end = filer.tell();
    filer.seek(std::int64_t(at), KaDb::kSeekFromStart);
    return end - at;
}

// length and defaultValue are set just for the types that use them. For other types they keep what
// an earlier position left, so they must be read together with type.
void prepareField(KaHvBinarySchemaIteratorImpl& iterator, FieldValue& value)
{
    value.type = iterator.currentElementType();
    if (value.type == KaHv::kBytes) {
        value.length = iterator.binaryDataLength();
    } else if (value.type == KaHv::kDoubleWithDefault) {
        bool found = false;
        value.defaultValue = iterator.getDefaultDouble(found);
    }
}

void readField(KaDwgR21FileSplitStream& f, FieldValue& v)
{
    // Cleared first because sameField compares integer and all three doubles for every type but
    // bytes and strings. A z left from an earlier 3D point would otherwise make equal 2D points
    // differ.
    v.integer = 0;
    v.doubles[0] = v.doubles[1] = v.doubles[2] = 0.0;
    switch (v.type) {
    case KaHv::kBool: v.integer = f.rdBool(); return;
    case KaHv::kInt8:
    // A stored 0xFF is held as 255 for both byte types; writeField's casts turn it back into the
    // same eight bits.
    case KaHv::kUInt8: v.integer = f.rdUInt8(); return;
    case KaHv::kInt16: v.integer = f.rdInt16(); return;
    // Without the cast a stored 65535 would be held as -1 and meet the iterator's conditions as a
    // negative number. kUInt32 is treated the same way.
    case KaHv::kUInt16: v.integer = std::uint16_t(f.rdInt16()); return;
    case KaHv::kInt32: v.integer = f.rdInt32(); return;
    case KaHv::kUInt32: v.integer = std::uint32_t(f.rdInt32()); return;
    case KaHv::kInt64:
    case KaHv::kDateTime: v.integer = f.rdInt64(); return;
    case KaHv::kDouble: v.doubles[0] = f.rdDouble(); return;
    case KaHv::kDoubleWithDefault: v.doubles[0] = f.rdDoubleWithDefault(v.defaultValue); return;
    case KaHv::kBytes:
        // Read in pieces, so that a damaged count fails at the end of the data, not in the allocator.
        v.bytes.clear();
        // A length of 150000 is taken as 65536, 65536 and 18928 bytes, the buffer growing by one
        // piece before each read. A length of 0 leaves it empty.
        for (std::uint32_t done = 0; done < v.length;) {
            const std::uint32_t take = std::min<std::uint32_t>(v.length - done, 1u << 16);
            v.bytes.resize(done + take);
            f.rdBytes(v.bytes.data() + done, take);
            done += take;
        }
        return;
    case KaHv::kString: v.text = f.rdString(); return;
    case KaHv::kHandle: v.integer = std::int64_t(f.rdDbHandle().value()); return;
    case KaHv::kSoftOwnershipId:
    case KaHv::kHardOwnershipId:
    case KaHv::kSoftPointerId:
    // Just the handle value is kept. The reference type is derived again from the field type when
    // the id is written.
    case KaHv::kHardPointerId: v.integer = std::int64_t(f.rdBitHRef().handle.value()); return;
    case KaHv::kPoint2d: {
        const KaGePoint2d p = f.rdPoint2d();
        v.doubles[0] = p.x, v.doubles[1] = p.y;
        return;
    }
    case KaHv::kVector2d: {
        const KaGeVector2d p = f.rdVector2d();
        v.doubles[0] = p.x, v.doubles[1] = p.y;
        return;
    }
    case KaHv::kPoint3d: {
        const KaGePoint3d p = f.rdPoint3d();
        v.doubles[0] = p.x, v.doubles[1] = p.y, v.doubles[2] = p.z;
        return;
    }
    case KaHv::kVector3d: {
        const KaGeVector3d p = f.rdVector3d();
        v.doubles[0] = p.x, v.doubles[1] = p.y, v.doubles[2] = p.z;
        return;
    }
    case KaHv::kScale3d: {
        const KaGeScale3d p = f.rdScale3d();
        v.doubles[0] = p.sx, v.doubles[1] = p.sy, v.doubles[2] = p.sz;
        return;
    }
    default: return;
    }
}

void writeField(KaDwgR21FileSplitStream& f, const FieldValue& v)
{
    const double* d = v.doubles;
    switch (v.type) {
    case KaHv::kBool: return f.wrBool(v.integer != 0);
    case KaHv::kInt8: return f.wrInt8(std::int8_t(v.integer));
    case KaHv::kUInt8: return f.wrUInt8(std::uint8_t(v.integer));
    case KaHv::kInt16:
    // One call serves both types because the 16 bits are what is stored: 65535 goes out as -1,
    // which has the same bits.
    case KaHv::kUInt16: return f.wrInt16(std::int16_t(v.integer));
    case KaHv::kInt32:
    case KaHv::kUInt32: return f.wrInt32(std::int32_t(v.integer));
    case KaHv::kInt64:
    case KaHv::kDateTime: return f.wrInt64(v.integer);
    case KaHv::kDouble: return f.wrDouble(d[0]);
    case KaHv::kDoubleWithDefault: return f.wrDoubleWithDefault(d[0], v.defaultValue);
    // No count is written here, so whoever reads the bytes must know the length beforehand, as
    // readField does through prepareField.
    case KaHv::kBytes: return f.wrBytes(v.bytes.data(), std::uint32_t(v.bytes.size()));
    case KaHv::kString: return f.wrString(v.text);
    case KaHv::kHandle: return f.wrDbHandle(KaDbHandle(std::uint64_t(v.integer)));
    case KaHv::kSoftOwnershipId:
    case KaHv::kHardOwnershipId:
    case KaHv::kSoftPointerId:
    case KaHv::kHardPointerId:
        return f.wrBitHRef(KaDbHandle(std::uint64_t(v.integer)), referenceTypeOf(v.type));
    case KaHv::kPoint2d: return f.wrPoint2d(KaGePoint2d(d[0], d[1]));
    case KaHv::kVector2d: return f.wrVector2d(KaGeVector2d(d[0], d[1]));
    case KaHv::kPoint3d: return f.wrPoint3d(KaGePoint3d(d[0], d[1], d[2]));
    case KaHv::kVector3d: return f.wrVector3d(KaGeVector3d(d[0], d[1], d[2]));
    case KaHv::kScale3d: return f.wrScale3d(KaGeScale3d{d[0], d[1], d[2]});
    default: return;
    }
}

void feedField(KaHvBinarySchemaIteratorImpl& it, const FieldValue& v)
{
    switch (v.type) {
    case KaHv::kDouble:
    case KaHv::kDoubleWithDefault: return it.filterDataDouble(v.doubles[0]);
    case KaHv::kPoint2d:
    case KaHv::kVector2d: return it.filterData2d(v.doubles[0], v.doubles[1]);
    case KaHv::kPoint3d:
    case KaHv::kVector3d:
    case KaHv::kScale3d: return it.filterData3d(v.doubles[0], v.doubles[1], v.doubles[2]);
    case KaHv::kString: return it.filterData(v.text);
    case KaHv::kBytes: return;
    default:
        // Booleans, integers, handles and ids end up here. The test keeps a type without a value
        // from feeding whatever integer happens to hold.
        if (carriesValue(v.type))
            it.filterData(v.integer);
    }
}

namespace {
// Bit for bit, so that a stored NaN equals itself and -0 differs from +0.
bool sameBits(const double (&a)[3], const double (&b)[3])
{
    for (std::size_t i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i]))
            return false;
    return true;
}
} // namespace

// Looks at the members the type uses. defaultValue is left out, so two doubles with default are
// equal when their values are, whatever defaults they were read against.
bool sameField(const FieldValue& a, const FieldValue& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case KaHv::kBytes: return a.bytes == b.bytes;
    case KaHv::kString: return a.text == b.text;
    default: return a.integer == b.integer && sameBits(a.doubles, b.doubles);
    }
}
