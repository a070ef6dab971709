#pragma once

#include "hv/module/KaHskFiler.h"
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"

#include <vector>

/// One value of an object data stream, of the type that a schema walk announced. The readers and
/// writers are those the objects file themselves with, so a value read and written again keeps its bits.
struct FieldValue {
    KaHv::TypesEnum type = KaHv::kNoType;
    /// Integers as conditions test them: a byte zero-extended whatever its type, so that the operands of
    /// conditions, which are never negative, meet every byte; wider values by the sign of their type.
    /// Handles and ids as their handle values.
    std::int64_t integer = 0;
    double doubles[3] = {};
    KaString text;
    std::vector<std::uint8_t> bytes;
    /// What the scheme says before the value is read: a binary value's length, a default double.
    std::uint32_t length = 0;
    double defaultValue = 0.0;
};

/// How many doubles a value of the type holds; 0 for types that are not floating.
unsigned doublesOf(KaHv::TypesEnum type);
/// Whether values of the type are read at all: class references, tables and stops carry none.
bool carriesValue(KaHv::TypesEnum type);
/// Takes from the iterator what precedes the value in the scheme (byte count, default).
void prepareField(KaHvBinarySchemaIteratorImpl& iterator, FieldValue& value);
/// Reads the value of `value.type` after `prepareField`.
void readField(KaDwgR21FileSplitStream& filer, FieldValue& value);
void writeField(KaDwgR21FileSplitStream& filer, const FieldValue& value);
/// Feeds the value back to the iterator; binary values feed nothing.
void feedField(KaHvBinarySchemaIteratorImpl& iterator, const FieldValue& value);
/// Bit for bit.
bool sameField(const FieldValue& a, const FieldValue& b);

/// The reference type with which ids of the type are filed.
KaDb::ReferenceType referenceTypeOf(KaHv::TypesEnum type);
/// The bits left in the filer's data part.
std::uint64_t bitsLeft(KaDwgR21FileSplitStream& filer);
