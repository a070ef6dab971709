/*
 * Converts between doubles and text with `to_chars` and `from_chars`, which ignore the locale.
 */
#include "host/root/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>

KaAnsiString kaDToStr(double value, char format, int precision)
{
    const auto style = format == 'e'   ? std::chars_format::scientific
                       : format == 'f' ? std::chars_format::fixed
                                       : std::chars_format::general;
    constexpr int kMaxPrecision = 100;
    // Room for the longest fixed result: a sign, 309 digits, a point and 100 decimals make 411
    // characters, and the buffer has 416.
    char text[std::numeric_limits<double>::max_exponent10 + kMaxPrecision + 8];
    const auto end =
        std::to_chars(text, std::end(text), value, style, std::clamp(precision, 0, kMaxPrecision)).ptr;
    return {text, end};
}

double kaStrToD(std::string_view text)
{
    // Blank text finds no position, so the minimum removes all of it and the result is 0.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    // `from_chars` accepts no plus sign. "+-5" keeps its plus and so reads as 0, not as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        // from_chars does not say whether it was an overflow or an underflow.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        // `strtod_l` tells them apart: "1e999" gives infinity and "1e-999" gives 0. The copy
        // supplies the terminator that a view may lack.
        return strtod_l(std::string(text).c_str(), nullptr, c);
    }
    return value;
}
