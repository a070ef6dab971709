/*
 * Number reading here stops at the first character that does not fit instead of reporting it.
 */
#include "hv/schema/SchemaText.h"

#include "host/root/NumberText.h"

#include <cctype>

std::uint64_t SchemaText::decimal(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::uint64_t value = 0;
    // " 12ab" gives 1, then 12, and stops at the 'a'; "-5" gives 0, as a sign is no digit.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + std::uint64_t(text[at] - '0');
    return value;
}

double SchemaText::real(std::string_view text)
{
    return kaStrToD(text);
}

bool SchemaText::equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
