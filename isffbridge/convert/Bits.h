#pragma once

#include <cstdint>

namespace Dgn7to8 {

/// Bits `low` to `low + width - 1` of `word`.
constexpr unsigned bitField(std::uint64_t word, unsigned low, unsigned width)
{
    return static_cast<unsigned>((word >> low) & ((std::uint64_t{1} << width) - 1));
}

constexpr bool bitOf(std::uint64_t word, unsigned bit)
{
    return (word >> bit) & 1;
}

} // namespace Dgn7to8
