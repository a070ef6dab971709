#pragma once

#include "host/root/KaError.h"

#include <cstddef>

namespace isff {

/// `index` as a position in `values` (anything with a `size()`); outside it, `KaError_InvalidIndex`.
template <class Array>
std::size_t checkedIndex(const Array& values, long long index)
{
    if (index < 0 || static_cast<unsigned long long>(index) >= values.size())
        kaThrowInvalidIndex();
    return static_cast<std::size_t>(index);
}

} // namespace isff
