#pragma once

#include <string>
#include <string_view>

/// The host's 8-bit string.
class KaAnsiString : public std::string {
public:
    using std::string::string;
    KaAnsiString(std::string text) : std::string(std::move(text)) {}

    /// As `sprintf` in the C locale. The pattern must never come from a file or a user.
    [[nodiscard]] [[gnu::format(printf, 1, 2)]] static KaAnsiString format(const char* pattern, ...);
};

/// The host's wide string, in UTF-32.
class KaString : public std::wstring {
public:
    using std::wstring::wstring;
    KaString() = default;
    KaString(std::wstring text) : std::wstring(std::move(text)) {}

    /// From UTF-8. A malformed byte b becomes U+DC00 + b, which `toUtf8` turns back, so that any file
    /// name survives.
    explicit KaString(std::string_view utf8);
    explicit KaString(const std::string& utf8) : KaString(std::string_view(utf8)) {}
    KaString(const char* utf8) : KaString(std::string_view(utf8)) {}

    /// Characters that Unicode does not have become U+FFFD.
    KaAnsiString toUtf8() const;

    /// With the ASCII letters in upper case.
    KaString toUpper() const;

    /// As `swprintf` in the C locale. The pattern must never come from a file or a user.
    [[nodiscard]] static KaString format(const wchar_t* pattern, ...);
};

template <>
struct std::hash<KaAnsiString> : std::hash<std::string> {};
template <>
struct std::hash<KaString> : std::hash<std::wstring> {};

/// Three-way comparisons that ignore ASCII case, whatever the locale.
int Ka_stricmpA(std::string_view a, std::string_view b);
int Ka_stricmp(std::wstring_view a, std::wstring_view b);
