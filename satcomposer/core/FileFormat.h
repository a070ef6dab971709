#pragma once

#include <cstddef>
#include <cstdint>

namespace ACIS {

// The versions at which the framing of a model changes, shared by its reader and writer.

/// The first 15 bytes of SAB, without a terminating zero: the ACIS mark below 22300, the ASM mark from.
inline constexpr std::size_t kFormMarkSize = 15;
inline constexpr const char* kAcisFormMark = "ACIS BinaryFile";
inline constexpr const char* kAsmFormMark = "ASM BinaryFile4";
inline constexpr std::int64_t kAsmFormMarkFrom = 22300;
/// Header lines 2 and 3.
inline constexpr std::int64_t kOwnerInfoFrom = 200;
/// SAB of this version counts its records in the header; other SAB does not.
inline constexpr std::int64_t kCountedBinary = 105;
/// The "asmheader" record is written, and the ASM end marker.
inline constexpr std::int64_t kAsmHeaderWrittenFrom = 20800;
inline constexpr std::int64_t kAsmEndFrom = 21800;

} // namespace ACIS
