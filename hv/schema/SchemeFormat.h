#pragma once

#include <cstdint>

/// Record kinds and flags of a binary scheme, shared by the compiler and the readers.
namespace SchemeFormat {

inline constexpr std::uint8_t kElement = 0x01;
inline constexpr std::uint8_t kVersionedElement = 0x09;
inline constexpr std::uint8_t kVersionBit = 0x08;
inline constexpr std::uint8_t kConditionBit = 0x02;
inline constexpr std::uint8_t kArrayBit = 0x04;
inline constexpr std::uint8_t kEndBit = 0x40;
inline constexpr std::uint8_t kConditionBegin = 0x02;
inline constexpr std::uint8_t kConditionEnd = 0x42;
inline constexpr std::uint8_t kArrayBegin = 0x04;
inline constexpr std::uint8_t kArrayEnd = 0x44;
inline constexpr std::uint8_t kMark = 0x20;
inline constexpr std::uint8_t kEndOfClass = 0x10;

// Version marks: bit 15 of the first word is the deleted form.
inline constexpr std::uint16_t kDeletedBit = 0x8000;
inline constexpr std::uint16_t kVersionMask = 0x7FFF;

// Field flags.
inline constexpr std::uint8_t kCached = 0x01;
inline constexpr std::uint8_t kBreak = 0x02;
inline constexpr std::uint8_t kTableName = 0x04;
inline constexpr std::uint8_t kTableQueue = 0x10;
inline constexpr std::uint8_t kTableCache = 0x20;
inline constexpr std::uint8_t kSum = 0x80;

// Table flags.
inline constexpr std::uint8_t kTableFromQueue = 0x40;
inline constexpr std::uint8_t kTableContextData = 0x08;

// Condition flags.
inline constexpr std::uint8_t kMarkForm = 0x01;
inline constexpr std::uint8_t kOwnerTest = 0x02;
inline constexpr std::uint8_t kDwgVersionTest = 0x04;

// Condition operators.
inline constexpr std::uint8_t kOpEqual = 0x00;
inline constexpr std::uint8_t kOpTrue = 0x01;
inline constexpr std::uint8_t kOpFalse = 0x02;
inline constexpr std::uint8_t kOpNotEqual = 0x04;
inline constexpr std::uint8_t kOpAnyBit = 0x08;
inline constexpr std::uint8_t kOpNoBit = 0x0C;
inline constexpr std::uint8_t kOpLess = 0x10;
inline constexpr std::uint8_t kOpGreater = 0x20;

// Array count options.
inline constexpr std::uint8_t kCountPlain = 0x00;
inline constexpr std::uint8_t kCountBreak = 0x01;
inline constexpr std::uint8_t kCountPlus = 0x02;
inline constexpr std::uint8_t kCountMinus = 0x03;
inline constexpr std::uint8_t kCountSum = 0x80;

// Binary length blocks.
inline constexpr std::uint8_t kCountMarker = 0x08;
inline constexpr std::uint8_t kCountProduct = 0x10;
inline constexpr std::uint8_t kCountFixed = 0x20;
inline constexpr std::uint8_t kCountNamed = 0x40;
inline constexpr std::uint8_t kIncrease = 0x01;
inline constexpr std::uint8_t kReduce = 0x02;
inline constexpr std::uint8_t kLimit = 0x04;

// Widths of record fields that readers pass over.
inline constexpr std::uint64_t kOperandBytes = 4;
/// A u16 condition-name index and a u8: the cached name of a field, or a double-with-default's source.
inline constexpr std::uint64_t kCachedNameBytes = 3;
inline constexpr std::uint64_t kEndOffsetBytes = 8;

// Compare flags.
inline constexpr std::uint8_t kCompared = 0x01;
inline constexpr std::uint8_t kComparedRecursively = 0x02;

/// Offset of the first class body, after the directory offset.
inline constexpr std::uint64_t kFirstClass = 8;
/// The first index that a compile gives out in either name space.
inline constexpr std::uint16_t kFirstIndex = 2;

} // namespace SchemeFormat
