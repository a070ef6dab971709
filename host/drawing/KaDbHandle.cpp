/*
 * Converts handles to and from hexadecimal text, with one template parser for narrow and wide
 * strings.
 */
#include "host/drawing/KaDbHandle.h"

#include <charconv>

namespace {

template <class Char>
std::uint64_t parseHex(std::basic_string_view<Char> text)
{
    // Sixteen digits fill 64 bits, so longer text gives 0 even when the extra digits are leading
    // zeros.
    if (text.empty() || text.size() > 16)
        return 0;
    std::uint64_t value = 0;
    for (Char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        // "1F" gives 1, then 1 << 4 | 15 = 31.
        value = value << 4 | std::uint64_t(digit);
    }
    return value;
}

} // namespace

KaDbHandle::KaDbHandle(std::wstring_view text) : value_(parseHex(text)) {}

KaDbHandle::KaDbHandle(std::string_view text) : value_(parseHex(text)) {}

KaString KaDbHandle::ascii() const
{
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value_, 16).ptr;
    KaString text;
    // `to_chars` writes lower-case letters, which are raised here.
    for (const char* c = buffer; c != end; ++c)
        text.push_back(wchar_t(*c >= 'a' ? *c - 'a' + 'A' : *c));
    return text;
}
