#include "hv/revision/RecordFields.h"

#include "host/root/KaError.h"

#include <vector>

namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char16_t kHighSurrogate = 0xD800;
constexpr char16_t kLowSurrogate = 0xDC00;
constexpr char16_t kSurrogateEnd = 0xE000;
constexpr unsigned kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;

std::vector<char16_t> toUnits(const KaString& text)
{
    std::vector<char16_t> units;
    units.reserve(text.size());
    for (wchar_t character : text) {
        const auto code = static_cast<char32_t>(character);
        if (code < kFirstSupplementary || code > 0x10FFFF) {
            units.push_back(static_cast<char16_t>(code));
            continue;
        }
        const char32_t offset = code - kFirstSupplementary;
        units.push_back(static_cast<char16_t>(kHighSurrogate + (offset >> kSurrogateBits)));
        units.push_back(static_cast<char16_t>(kLowSurrogate + (offset & kSurrogateMask)));
    }
    return units;
}

bool isHigh(char16_t unit)
{
    return unit >= kHighSurrogate && unit < kLowSurrogate;
}
bool isLow(char16_t unit)
{
    return unit >= kLowSurrogate && unit < kSurrogateEnd;
}

} // namespace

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
    const std::vector<char16_t> units = toUnits(text);
    if (units.size() > std::size_t(INT32_MAX))
        throw KaError(eInvalidInput, KaString("Text too long for a record"));
    stream.put<std::int32_t>(static_cast<std::int32_t>(units.size()));
    for (char16_t unit : units)
        stream.put<std::uint16_t>(unit);
}

KaString readText(KaStreamBuf& stream)
{
    const std::uint64_t count = checkedCount(stream, stream.get<std::int32_t>(), sizeof(std::uint16_t));
    KaString text;
    text.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto unit = static_cast<char16_t>(stream.get<std::uint16_t>());
        if (isHigh(unit) && i + 1 < count) {
            const auto next = static_cast<char16_t>(stream.get<std::uint16_t>());
            if (isLow(next)) {
                text.push_back(static_cast<wchar_t>(kFirstSupplementary +
                                                    (char32_t(unit - kHighSurrogate) << kSurrogateBits) +
                                                    char32_t(next - kLowSurrogate)));
                ++i;
                continue;
            }
            stream.seek(-std::int64_t(sizeof(std::uint16_t)), KaStreamBuf::kSeekFromCurrent);
        }
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

std::uint64_t checkedCount(const KaStreamBuf& stream, std::int64_t count, std::uint64_t itemSize)
{
    if (count < 1)
        return 0;
    if (std::uint64_t(count) > stream.bytesLeft() / itemSize)
        throw KaError(eInvalidInput, KaString("Damaged repository record: count exceeds its bytes"));
    return std::uint64_t(count);
}
