#pragma once

#include <algorithm>
#include <cstdint>

namespace ACIS::mesh {

/// One key for the edge between two point numbers, whichever way it runs.
inline std::uint64_t undirectedKey(int a, int b)
{
    const auto low = static_cast<std::uint32_t>(std::min(a, b)),
               high = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t{low} << 32) | high;
}

} // namespace ACIS::mesh
