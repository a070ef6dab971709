/*
 * Checks the two ways to a digest against each other: computeDigest over bytes in memory and
 * computeStreamDigest over a stream. Known vectors pin both, with hex turning a digest into
 * lowercase text for the comparison. The streams are a KaMemoryStream or a CopyingStream, which
 * hands its bytes out through readAt. Beyond the vectors, computeDigest serves as the reference
 * for stream positions and for lengths around a block.
 */
#include "host/root/KaMemoryStream.h"
#include "hv/schema/KaHvDigest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hex(const KaHvDigest& digest)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest.bytes) {
        // The high half goes first, so 0x4d becomes "4d".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// A stream that is not in memory, so that the digest reads it through the stream.
class CopyingStream : public KaStreamBuf {
public:
    explicit CopyingStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t length() const override { return bytes_.size(); }
    void readAt(std::uint64_t position, void* buffer, std::size_t count) const override
    {
        // copy_n checks no bounds, so the range has to be verified before the iterator is
        // advanced.
        requireRange(position, count);
        std::copy_n(bytes_.begin() + std::ptrdiff_t(position), count, static_cast<std::uint8_t*>(buffer));
    }
    void putBytes(const void*, std::size_t) override { throw KaError(eNotImplemented); }
    void truncate() override { throw KaError(eNotImplemented); }

private:
    std::vector<std::uint8_t> bytes_;
};

struct Vector {
    std::string text;
    const char* digest;
};

} // namespace

TEST(Digest, ReproducesTheKnownVectors)
{
    const Vector vectors[] = {
        {"", "438dfd0f7c3ce3b4d11b465346a5270f0dd95010"},
        {"abc", "3142fe9f7d98c0202a3e9e5edcfc4cf4e4e15241"},
        {std::string(64, 'a'), "ba05a59d83bf4ca55a9c89c5d6cf337ae63839bf"},
        {std::string(56, 'a'), "4d8984d0990c4eedf05c118dacabe6b45a640f5f"},
    };
    for (const Vector& vector : vectors) {
        const std::vector<std::uint8_t> bytes(vector.text.begin(), vector.text.end());
        EXPECT_EQ(hex(computeDigest(bytes)), vector.digest) << vector.text.size();
        auto stream = KaMemoryStream::createNew(bytes);
        KaHvDigest digest;
        computeStreamDigest(*stream, bytes.size(), digest);
        EXPECT_EQ(hex(digest), vector.digest);
    }
}

TEST(Digest, ReadsFromThePositionAndReturnsThere)
{
    const std::string text = "xyz" + std::string(300, 'q');
    auto stream = KaMemoryStream::createNew(std::vector<std::uint8_t>(text.begin(), text.end()));
    stream->seek(3);
    KaHvDigest fromMiddle;
    // 303 bytes less the 3 skipped leave exactly 300, so the 301 asked for below is one more than
    // remains.
    computeStreamDigest(*stream, 300, fromMiddle);
    EXPECT_EQ(stream->tell(), 3u);
    EXPECT_EQ(fromMiddle, computeDigest(std::vector<std::uint8_t>(300, 'q')));
    EXPECT_THROW(computeStreamDigest(*stream, 301, fromMiddle), KaError);
}

TEST(Digest, LengthsAroundTheBlockAgreeWithTheMemoryForm)
{
    for (std::size_t n : {55u, 56u, 63u, 64u, 65u, 127u, 128u, 5000u}) {
        // The odd factor takes the pattern through all 256 byte values before it repeats (i = 8
        // gives 255, i = 9 wraps to 30), so neighbouring blocks differ and one read twice or out
        // of order would show.
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = std::uint8_t(i * 31 + 7);
        KaSmartPtr<KaStreamBuf> stream = kaCreate<CopyingStream>(bytes);
        KaHvDigest digest;
        computeStreamDigest(*stream, n, digest);
        EXPECT_EQ(digest, computeDigest(bytes)) << n;
        EXPECT_FALSE(digest.isNull());
    }
}
