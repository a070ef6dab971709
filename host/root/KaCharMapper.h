#pragma once

#include "host/root/KaArray.h"
#include "host/root/KaString.h"

/// Code pages, by their Windows numbers.
enum class KaCodePage : int {
    Undefined = 0,
    ShiftJis = 932,
    SimplifiedChinese = 936,
    Korean = 949,
    TraditionalChinese = 950,
    Western = 1252,
};

/// Conversions between the host's text forms. They keep no state and throw only for memory: any thread.
class KaCharMapper {
public:
    /// Always valid UTF-8: what is no Unicode character becomes U+FFFD.
    static KaAnsiString unicodeToUtf8(const KaString& text);

    /// The code page of a double-byte font, with or without its extension; `Undefined` for any other.
    static KaCodePage getCpByBigFont(const KaString& fontName);

    /// Replaces `wide`. A byte that the code page lacks becomes U+FFFD; under an undefined or unknown code
    /// page each byte is its own character.
    static void multiByteToWideChar(KaCodePage codePage, const char* bytes, std::size_t count,
                                    KaArray<wchar_t>& wide);

    /// Surrogate pairs are joined and split; a lone surrogate passes unchanged.
    static KaString fromUtf16(std::u16string_view units);
    static std::u16string toUtf16(const KaString& text);
};
