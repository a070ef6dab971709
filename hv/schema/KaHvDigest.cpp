#include "hv/schema/KaHvDigest.h"

#include "host/root/KaMemoryStream.h"

#include <nettle/sha1.h>

#include <cstring>

namespace {

constexpr std::size_t kBlock = 64;
constexpr std::size_t kLengthAt = 56;
constexpr std::uint8_t kEndMarker = 0x80;
// Read through the stream in runs of blocks, so that a file stream is not asked 64 bytes at a time.
constexpr std::size_t kRunBlocks = 64;

// Chaining words and the block being filled; the last block is held back until its padding is known.
class Digester {
public:
    void compress(const std::uint8_t* block) { nettle_sha1_compress(state_, block); }

    // `tail` holds the r bytes after the last whole block compressed (1 to 64; 0 only for n = 0).
    KaHvDigest finish(const std::uint8_t* tail, std::size_t r, std::uint64_t n)
    {
        std::uint8_t block[kBlock] = {};
        if (r)
            std::memcpy(block, tail, r);
        if (r == kBlock) {
            compress(block);
            std::memset(block, 0, kBlock);
        } else {
            block[r] = kEndMarker;
            if (r >= kLengthAt) {
                compress(block);
                std::memset(block, 0, kBlock);
            }
        }
        for (int i = 0; i < 8; ++i)
            block[kLengthAt + std::size_t(i)] = std::uint8_t(n >> (56 - 8 * i));
        compress(block);
        KaHvDigest digest;
        for (std::size_t i = 0; i < 5; ++i)
            halvex::storeLittle(digest.bytes.data() + 4 * i, state_[i]);
        return digest;
    }

private:
    std::uint32_t state_[5] = {};
};

// How many bytes go through the compression before the final block: all but the last 1 to 64.
std::uint64_t leadingBytes(std::uint64_t n)
{
    return n == 0 ? 0 : (n - 1) / kBlock * kBlock;
}

} // namespace

bool KaHvDigest::isNull() const
{
    for (std::uint8_t byte : bytes) {
        if (byte)
            return false;
    }
    return true;
}

KaHvDigest computeDigest(std::span<const std::uint8_t> bytes)
{
    Digester digester;
    const std::uint64_t lead = leadingBytes(bytes.size());
    for (std::uint64_t at = 0; at < lead; at += kBlock)
        digester.compress(bytes.data() + at);
    return digester.finish(bytes.data() + lead, bytes.size() - lead, bytes.size());
}

void computeStreamDigest(KaStreamBuf& stream, std::uint64_t n, KaHvDigest& digest)
{
    const std::uint64_t p = stream.tell();
    if (stream.length() - p < n)
        throw KaError(eEndOfFile, L"The stream is shorter than the digested length");
    if (const auto* memory = dynamic_cast<const KaFlatMemStream*>(&stream)) {
        digest = computeDigest(memory->bytes().subspan(p, n));
        return;
    }
    Digester digester;
    const std::uint64_t lead = leadingBytes(n);
    std::uint8_t run[kBlock * kRunBlocks];
    for (std::uint64_t at = 0; at < lead;) {
        const std::size_t take = std::size_t(std::min<std::uint64_t>(sizeof run, lead - at));
        stream.readAt(p + at, run, take);
        for (std::size_t b = 0; b < take; b += kBlock)
            digester.compress(run + b);
        at += take;
    }
    const std::size_t r = std::size_t(n - lead);
    stream.readAt(p + lead, run, r);
    digest = digester.finish(run, r, n);
    stream.seek(std::int64_t(p));
}
