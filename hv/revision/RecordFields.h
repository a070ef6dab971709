#pragma once

#include "host/root/KaStreamBuf.h"
#include "host/root/KaString.h"
#include "hv/schema/KaHvDigest.h"

/// The field encodings shared by the repository's records.

void writeDigest(KaStreamBuf& stream, const KaHvDigest& digest);
/// Throws `eEndOfFile` when fewer than 20 bytes are left.
KaHvDigest readDigest(KaStreamBuf& stream);

/// A signed 32-bit count of 16-bit units, then the units. A character above U+FFFF takes a surrogate
/// pair, which `readText` joins again; a lone surrogate unit stands for itself.
void writeText(KaStreamBuf& stream, const KaString& text);
/// A count below 1 is an empty text. The count is checked against the bytes left.
KaString readText(KaStreamBuf& stream);

/// A count of items of `itemSize` bytes read from a record: `eInvalidInput` unless the stream still holds
/// them, so that nothing is allocated for a damaged count.
std::uint64_t checkedCount(const KaStreamBuf& stream, std::int64_t count, std::uint64_t itemSize);
