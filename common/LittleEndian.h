#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

namespace halvex {

static_assert(std::endian::native == std::endian::little, "the binary formats are read in place");

/// The value stored at `bytes`, which need not be aligned. The caller has checked the bounds.
template <class T>
T loadLittle(const void* bytes)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class T>
void storeLittle(void* bytes, T value)
{
    static_assert(std::is_arithmetic_v<T>);
    std::memcpy(bytes, &value, sizeof value);
}

} // namespace halvex
