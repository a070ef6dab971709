#pragma once

#include <string>
#include <string_view>

namespace test {

/// The parts one after another, built in one string.
template <class... Parts>
std::string joined(const Parts&... parts)
{
    std::string text;
    text.reserve((std::string_view(parts).size() + ...));
    (text.append(std::string_view(parts)), ...);
    return text;
}

} // namespace test
