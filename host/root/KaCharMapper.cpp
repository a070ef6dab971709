/*
 * Converts between the host's wide text, UTF-8, UTF-16 and code page bytes. Wide text holds one
 * character per `wchar_t`, so only the UTF-16 conversions join and split surrogate pairs, with the
 * same constants in both directions. Code page bytes go through iconv, whose converter lives for
 * one call.
 */
#include "host/root/KaCharMapper.h"

#include "common/ScopeGuard.h"

#include <iconv.h>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool isHighSurrogate(char32_t c)
{
    // Unsigned arithmetic makes one comparison test both bounds: 0xD7FF - 0xD800 wraps to
    // 0xFFFFFFFF, which is not below 0x400.
    return c - kFirstHighSurrogate < kSurrogateCount;
}
bool isLowSurrogate(char32_t c)
{
    return c - kFirstLowSurrogate < kSurrogateCount;
}

struct BigFont {
    const wchar_t* name;
    KaCodePage codePage;
};

constexpr BigFont kBigFonts[] = {
    {L"bigfont", KaCodePage::ShiftJis},        {L"extfont", KaCodePage::ShiftJis},
    {L"extfont2", KaCodePage::ShiftJis},       {L"gbcbig", KaCodePage::SimplifiedChinese},
    {L"hztxt", KaCodePage::SimplifiedChinese}, {L"whgtxt", KaCodePage::Korean},
    {L"whgdtxt", KaCodePage::Korean},          {L"chineset", KaCodePage::TraditionalChinese},
};

} // namespace

KaAnsiString KaCharMapper::unicodeToUtf8(const KaString& text)
{
    if (std::none_of(text.begin(), text.end(), isLowSurrogate))
        return text.toUtf8();
    KaString repaired = text;
    std::replace_if(repaired.begin(), repaired.end(), isLowSurrogate, kReplacement);
    return repaired.toUtf8();
}

KaCodePage KaCharMapper::getCpByBigFont(const KaString& fontName)
{
    // Without a dot `rfind` gives `npos`, and `substr` then keeps the whole name.
    const auto stem = std::wstring_view(fontName).substr(0, fontName.rfind(L'.'));
    for (const BigFont& font : kBigFonts) {
        if (Ka_stricmp(stem, font.name) == 0)
            return font.codePage;
    }
    return KaCodePage::Undefined;
}

void KaCharMapper::multiByteToWideChar(KaCodePage codePage, const char* bytes, std::size_t count,
                                       KaArray<wchar_t>& wide)
{
    const iconv_t converter =
        iconv_open("WCHAR_T", KaAnsiString::format("CP%d", static_cast<int>(codePage)).c_str());
    if (reinterpret_cast<std::intptr_t>(converter) == -1) {
        // Read as unsigned, so that byte 0xE9 becomes U+00E9 and not a negative `wchar_t`.
        const auto* first = reinterpret_cast<const unsigned char*>(bytes);
        wide = KaArray<wchar_t>(first, first + count);
        return;
    }
    const halvex::ScopeGuard close([&] { iconv_close(converter); });

    wide.resize(count); // no code page has more characters than bytes
    char* in = const_cast<char*>(bytes);
    char* out = reinterpret_cast<char*>(wide.data());
    std::size_t room = count * sizeof(wchar_t);
    // iconv stops at a byte it cannot convert, with its pointers and counts moved up to it. The
    // loop puts a replacement there, steps over one byte and goes on. With 3 bytes and the second
    // one bad, `room` is 8 at the stop, so the index is 3 - 8 / 4 = 1.
    while (count > 0 && iconv(converter, &in, &count, &out, &room) == static_cast<std::size_t>(-1) &&
           count > 0 && room > 0) {
        wide[wide.size() - room / sizeof(wchar_t)] = kReplacement;
        out += sizeof(wchar_t);
        room -= sizeof(wchar_t);
        ++in;
        --count;
    }
    // Cuts the unused end, since a double-byte character fills one item for two bytes.
    wide.resize(wide.size() - room / sizeof(wchar_t));
}

KaString KaCharMapper::fromUtf16(std::u16string_view units)
{
    KaString text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The `++i` below consumes the
        // second unit.
        if (isHighSurrogate(c) && i + 1 < units.size() && isLowSurrogate(units[i + 1]))
            c = kFirstSupplementary + (c - kFirstHighSurrogate) * kSurrogateCount +
                (units[++i] - kFirstLowSurrogate);
        text += static_cast<wchar_t>(c);
    }
    return text;
}

std::u16string KaCharMapper::toUtf16(const KaString& text)
{
    std::u16string units;
    units.reserve(text.size());
    for (const char32_t c : text) {
        if (c < kFirstSupplementary || c > kLastCharacter) {
            units += static_cast<char16_t>(c > kLastCharacter ? kReplacement : c);
        } else {
            // The reverse split: 0x1F600 - 0x10000 = 0xF600, whose quotient by 0x400 is 0x3D and
            // remainder 0x200, hence D83D DE00.
            units += static_cast<char16_t>(kFirstHighSurrogate + (c - kFirstSupplementary) / kSurrogateCount);
            units += static_cast<char16_t>(kFirstLowSurrogate + (c - kFirstSupplementary) % kSurrogateCount);
        }
    }
    return units;
}
