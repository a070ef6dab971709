/*
 * Fills text templates with numbers by walking a pattern and a list of names in step. For each
 * placeholder, fillTemplate takes the next name, looks up its value and appends that number's
 * text, so the list of names fixes what goes where and the values may be given in any sequence.
 */
#include "satcomposer/construction/SatText.h"

#include "host/root/NumberText.h"

#include <stdexcept>

namespace ACIS {

namespace {

constexpr int kSignificantDigits = 17;
constexpr std::string_view kPlaceholder = "%s";

// Consumes what it returns: from "  a b" it yields "a" and leaves " b" in the caller's view, so
// repeated calls walk the list.
std::string_view nextWord(std::string_view& order)
{
    const auto start = order.find_first_not_of(' ');
    if (start == std::string_view::npos)
        throw std::logic_error("a template has more placeholders than values");
    order.remove_prefix(start);
    const auto word = order.substr(0, order.find(' '));
    order.remove_prefix(word.size());
    return word;
}

double valueNamed(std::string_view name, std::initializer_list<TemplateValue> values)
{
    // The first match wins, and a value that no name asks for goes unnoticed.
    for (const auto& [key, value] : values)
        if (key == name)
            return value;
    throw std::logic_error("a template names a value it is not given");
}

} // namespace

KaAnsiString doubleToSatText(double value)
{
    return kaDToStr(value, 'g', kSignificantDigits);
}

KaAnsiString fillTemplate(const char* pattern, std::string_view order,
                          std::initializer_list<TemplateValue> values)
{
    const std::string_view text(pattern);
    KaAnsiString filled;
    filled.reserve(text.size() + order.size() * kSignificantDigits);
    std::size_t done = 0;
    for (auto at = text.find(kPlaceholder); at != std::string_view::npos;
         at = text.find(kPlaceholder, done)) {
        filled.append(text.substr(done, at - done));
        filled.append(doubleToSatText(valueNamed(nextWord(order), values)));
        done = at + kPlaceholder.size();
    }
    // Trailing blanks are accepted; only a leftover word counts as a surplus value.
    if (order.find_first_not_of(' ') != std::string_view::npos)
        throw std::logic_error("a template has fewer placeholders than values");
    filled.append(text.substr(done));
    return filled;
}

} // namespace ACIS
