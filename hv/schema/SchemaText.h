#pragma once

#include <cstdint>
#include <string_view>

/// The readings of attribute texts of schema documents.
namespace SchemaText {

/// Leading white space skipped, then decimal digits up to the first other character; 0 without any.
/// Wraps in 64 bits.
std::uint64_t decimal(std::string_view text);
/// A decimal floating-point number in the C locale; 0 when there is none.
double real(std::string_view text);
/// Compared without regard to case.
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace SchemaText
