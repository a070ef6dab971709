/*
 * Encodes and decodes digests, texts and counts at the stream's current position, so fields must
 * be read in the order they were written. readText passes its count through checkedCount before it
 * sizes its buffer.
 */
#include "hv/revision/RecordFields.h"

#include "host/root/KaCharMapper.h"
#include "host/root/KaError.h"

#include <vector>

void writeDigest(KaStreamBuf& stream, const KaHvDigest& digest)
{
    stream.putBytes(digest.bytes.data(), digest.bytes.size());
}

KaHvDigest readDigest(KaStreamBuf& stream)
{
    KaHvDigest digest;
    stream.getBytes(digest.bytes.data(), digest.bytes.size());
    return digest;
}

void writeText(KaStreamBuf& stream, const KaString& text)
{
    const std::u16string units = KaCharMapper::toUtf16(text);
    // The count field is a signed 32-bit integer, which a longer text would overflow.
    if (units.size() > std::size_t(INT32_MAX))
        throw KaError(eInvalidInput, KaString("Text too long for a record"));
    stream.put<std::int32_t>(static_cast<std::int32_t>(units.size()));
    for (char16_t unit : units)
        stream.put<std::uint16_t>(unit);
}

KaString readText(KaStreamBuf& stream)
{
    const std::uint64_t count = checkedCount(stream, stream.get<std::int32_t>(), sizeof(std::uint16_t));
    std::u16string units(count, u'\0');
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(stream.get<std::uint16_t>());
    return KaCharMapper::fromUtf16(units);
}

std::uint64_t checkedCount(const KaStreamBuf& stream, std::int64_t count, std::uint64_t itemSize)
{
    if (count < 1)
        return 0;
    // Dividing the bytes left avoids the overflow that multiplying count by itemSize could cause:
    // with 10 bytes left and items of 4, 10 / 4 is 2, so a count of 3 is refused.
    if (std::uint64_t(count) > stream.bytesLeft() / itemSize)
        throw KaError(eInvalidInput, KaString("Damaged repository record: count exceeds its bytes"));
    return std::uint64_t(count);
}
