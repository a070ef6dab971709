#pragma once

#include "host/root/KaStreamBuf.h"

#include <array>
#include <compare>
#include <cstdint>
#include <span>

/// The 20-byte key of a repository blob. All zero is the null digest, which names no blob.
struct KaHvDigest {
    std::array<std::uint8_t, 20> bytes{};

    bool isNull() const;
    /// Byte-wise, first differing byte as unsigned.
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the defaulted comparison
    auto operator<=>(const KaHvDigest&) const = default;
};

/// The digest of the next `n` bytes of `stream`, from its position, which is restored afterwards. The
/// system's own digest: the SHA-1 compression step with zero chaining words, the length counted in
/// bytes, no end marker after a whole last block, and the words stored least significant byte first.
/// Throws `eEndOfFile` when the stream holds fewer than `n` bytes; allocates nothing. Both digests keep
/// no state: any thread, one stream per thread.
void computeStreamDigest(KaStreamBuf& stream, std::uint64_t n, KaHvDigest& digest);

/// The same digest of bytes in memory.
KaHvDigest computeDigest(std::span<const std::uint8_t> bytes);
