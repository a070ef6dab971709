/*
 * Turns doubles, integers and timestamps into text and back. Doubles go through the host's
 * conversions, while integers are gathered digit by digit so that a value out of range stops at
 * the limit. A date is written as blank-padded fields with separators between them and is read in
 * the same order, the two take helpers moving one shared position through the text.
 */
#include "hv/module/XmlText.h"

#include "host/root/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kSignificantDigits = 6;
constexpr int kMillisecondsPerSecond = 1000;
// Date fields beyond this are damage, not dates; it keeps them within an int.
constexpr long long kLargestDateField = 1'000'000;

// Pads on the left with blanks, not zeros: 7 at width 2 gives " 7", and a longer number stays
// whole.
std::string padded(long long value, int width)
{
    std::string text = std::to_string(value);
    if (int(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

// Reads blanks and an integer from `text` at `at`; false when there is none.
bool takeInteger(std::string_view text, std::size_t& at, long long& value)
{
    // `from_chars` does not skip blanks itself, and the padding of a written field puts them here.
    while (at < text.size() && text[at] == ' ')
        ++at;
    // A number beyond the range of `value` is an error here too, so it fails like a missing one.
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc())
        return false;
    at = std::size_t(end - text.data());
    return true;
}

bool take(std::string_view text, std::size_t& at, char expected)
{
    if (at >= text.size() || text[at] != expected)
        return false;
    ++at;
    return true;
}

} // namespace

std::string KaHv::doubleText(double value)
{
    return kaDToStr(value, 'g', kSignificantDigits);
}

double KaHv::parseDouble(std::string_view text)
{
    return kaStrToD(text);
}

long long KaHv::parseInteger(std::string_view text)
{
    // As a base-10 long integer is read: blanks of any kind, a sign of either kind, digits up to the first
    // other character; beyond the range, its nearer end.
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    constexpr unsigned long long kLargest = std::numeric_limits<long long>::max();
    // The negative range reaches one further than the positive one, so its magnitude may be one
    // larger.
    const unsigned long long limit = negative ? kLargest + 1 : kLargest;
    unsigned long long magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const auto digit = static_cast<unsigned long long>(text[at] - '0');
        // The test comes before the multiplication, which therefore cannot overflow. With the
        // positive limit 9223372036854775807 and 922337203685477580 gathered, a 7 still fits
        // exactly, while an 8 gives the limit. Once there, further digits leave it unchanged.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic also covers the lowest value, whose magnitude has no
    // positive signed counterpart.
    return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

std::string KaHv::dateText(const KaTimeStamp& stamp)
{
    const KaTimeStamp::Calendar c = stamp.calendar();
    const double seconds = c.second + c.millisecond * 0.001;
    return padded(c.year, 4) + "-" + padded(c.month, 2) + "-" + padded(c.day, 2) + "T" + padded(c.hour, 2) +
           ":" + padded(c.minute, 2) + ":" + doubleText(seconds);
}

bool KaHv::parseDate(std::string_view text, KaTimeStamp& stamp)
{
    long long field[5] = {};
    const char separators[] = {'-', '-', 'T', ':', ':'};
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        if (!takeInteger(text, at, field[i]) || !take(text, at, separators[i]))
            return false;
        if (std::llabs(field[i]) > kLargestDateField)
            return false;
    }
    // What follows the last colon is the seconds with their fraction, such as "5.25".
    const double seconds = kaStrToD(text.substr(at));
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(seconds >= 0 && seconds < kLargestDateField))
        return false;
    const auto whole = std::floor(seconds);
    // Seconds of 5.25 become 5 whole seconds and 250 milliseconds; rounding keeps a fraction just
    // below its decimal value from losing a millisecond.
    KaTimeStamp::Calendar calendar{int(field[0]),
                                   int(field[1]),
                                   int(field[2]),
                                   int(field[3]),
                                   int(field[4]),
                                   int(whole),
                                   int(std::lround((seconds - whole) * kMillisecondsPerSecond))};
    // Assigned last, so `stamp` keeps its old value whenever the text is refused.
    stamp = KaTimeStamp(calendar);
    return true;
}
