/*
 * Converts text between UTF-8 and UTF-32, formats it independently of the locale, and compares it
 * without regard to ASCII case. `takeMultiByte` and `appendUtf8` mirror each other: a byte that is
 * not part of valid UTF-8 travels as an escape in the surrogate range, which valid input cannot
 * produce. Both `format` methods share `printInto`, which retries with a growing buffer while
 * `CLocale` holds the thread's locale.
 */
#include "host/root/KaString.h"

#include "host/root/KaError.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {

constexpr char32_t kByteEscape = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool isScalar(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

/// Takes one character from the front of `text`, which starts with a byte above 0x7F.
char32_t takeMultiByte(std::string_view& text)
{
    static constexpr char32_t kLowestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;

    bool valid = length != 0 && length <= text.size();
    // The shift leaves the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3
    // A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (text[i] & 0xC0) == 0x80;
        c = c << 6 | (text[i] & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for 0, and encoded surrogates. If ED B2 80 were read
    // as U+DC80, it would be written back as the single byte 80.
    valid = valid && c >= kLowestOfLength[length] && isScalar(c);
    // A malformed sequence gives up one byte only, so decoding resumes at the very next one.
    text.remove_prefix(valid ? length : 1);
    return valid ? c : kByteEscape + lead;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80 || (c >= kByteEscape + 0x80 && c <= kByteEscape + 0xFF)) {
        out += static_cast<char>(c);
        return;
    }
    if (!isScalar(c))
        c = kReplacement;
    const int trailing = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    // The cast keeps the low byte, so the shifted constant gives the lead marks C0, E0 or F0.
    // U+20AC has two trailing bytes and becomes E2 82 AC.
    out += static_cast<char>(0xFF80 >> trailing | c >> 6 * trailing);
    for (int i = trailing - 1; i >= 0; --i)
        out += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
}

/// Puts this thread in the C locale for the length of a scope.
class CLocale {
public:
    CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        previous_ = uselocale(c);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;
    ~CLocale() { uselocale(previous_); }

private:
    locale_t previous_;
};

/// Calls `print` with ever larger buffers until the text fits. False when it cannot be encoded.
template <class String, class Print>
bool printInto(String& text, Print print, const typename String::value_type* pattern, va_list arguments)
{
    const CLocale locale;
    for (text.resize(128);; text.resize(text.size() * 4)) {
        // Printing uses up the argument list, so each attempt needs a fresh copy.
        va_list copy;
        va_copy(copy, arguments);
        errno = 0;
        const int length = print(text.data(), text.size(), pattern, copy);
        va_end(copy);
        // A length equal to the size leaves no room for the terminator, so the text was cut short.
        if (length >= 0 && static_cast<std::size_t>(length) < text.size()) {
            text.resize(length);
            return true;
        }
        // `vswprintf` answers a negative number for a short buffer too, so `errno`, cleared before
        // the call, tells a hopeless failure from one that a larger buffer cures.
        if (errno == EILSEQ || errno == EINVAL || errno == EOVERFLOW)
            return false;
    }
}

template <class Char>
int compareIgnoringCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b)
{
    const auto lower = [](std::make_unsigned_t<Char> c) -> char32_t {
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    };
    for (std::size_t i = 0, n = std::min(a.size(), b.size()); i < n; ++i) {
        if (lower(a[i]) != lower(b[i]))
            return lower(a[i]) < lower(b[i]) ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

KaAnsiString KaAnsiString::format(const char* pattern, ...)
{
    KaAnsiString text;
    va_list arguments;
    va_start(arguments, pattern);
    const bool printed = printInto(text, std::vsnprintf, pattern, arguments);
    va_end(arguments);
    if (!printed)
        throw KaError(eInvalidInput);
    return text;
}

KaString KaString::format(const wchar_t* pattern, ...)
{
    KaString text;
    va_list arguments;
    va_start(arguments, pattern);
    const bool printed = printInto(text, std::vswprintf, pattern, arguments);
    va_end(arguments);
    if (!printed)
        throw KaError(eInvalidInput);
    return text;
}

KaString::KaString(std::string_view utf8)
{
    reserve(utf8.size());
    while (!utf8.empty()) {
        if (utf8[0] & 0x80) {
            push_back(static_cast<wchar_t>(takeMultiByte(utf8)));
        } else {
            push_back(utf8[0]);
            utf8.remove_prefix(1);
        }
    }
}

KaAnsiString KaString::toUtf8() const
{
    KaAnsiString utf8;
    utf8.reserve(size());
    for (const wchar_t c : *this)
        appendUtf8(utf8, c);
    return utf8;
}

KaString KaString::toUpper() const
{
    KaString upper = *this;
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z')
            c -= L'a' - L'A';
    }
    return upper;
}

int Ka_stricmpA(std::string_view a, std::string_view b)
{
    return compareIgnoringCase(a, b);
}
int Ka_stricmp(std::wstring_view a, std::wstring_view b)
{
    return compareIgnoringCase(a, b);
}
