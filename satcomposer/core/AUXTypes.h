#pragma once

#include "host/root/KaString.h"

#include <cstdint>
#include <string_view>

namespace ACIS {

/// Names are at most this long, terminating zero included.
inline constexpr std::size_t NameDefaultLen = 256;

/// A record or subtype name.
struct AUXEntityName {
    KaAnsiString text;
};

/// The record number in front of a record; -1 for none.
struct AUXEntityIndex {
    std::int64_t value = -1;
};

/// An uncounted word, written as it stands.
struct AUXLiteralCharString {
    KaAnsiString text;
};

/// The first header line.
struct AUXHeader {
    std::int64_t version = 400;
    std::int64_t recordCount = 0;
    std::int64_t bodyCount = 1;
    std::int64_t flags = 0;
};

/// Header lines 2 and 3. The stream holds units, resabs, resnor in that order.
struct AUXOwnerInfo {
    KaAnsiString product;
    KaAnsiString acisVersion;
    KaAnsiString date;
    double units = 1.0;
    double resnor = 1e-10;
    double resabs = 1e-7;

    /// Stamps the writer's product, the version text of `version` and the current time.
    void SetToCurrentTime(long version);
};

struct AUXTerminator {};
struct AUXNewLine {};
struct AUXBeginSubType {};
struct AUXEndSubType {};
/// The end of a history section: "End-of-ACIS-History-Section" and a zero byte. Read only.
struct AUXHistory {};
/// A block of unknown data, which neither form reads.
struct AUXUnknownData {};
struct AUXEndOfACISData {};
struct AUXEndOfASMData {};

/// A 64-bit persistent identifier, read only; writers use `unsigned long`.
struct PIDInt64 {
    std::uint64_t value = 0;
};

/// Room for a real as `realChars` prints it.
using RealDigits = char[40];
/// A real as "%.17g" prints it, which reads back exactly, in `digits`.
std::string_view realChars(double value, RealDigits& digits);
/// The same as a string.
KaAnsiString realText(double value);

/// The flags of the header for a version; the writers use them from 21200.
std::int64_t headerFlagsForVersion(std::int64_t version);

} // namespace ACIS
