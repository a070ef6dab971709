#pragma once

#include "host/root/KaString.h"

#include <compare>
#include <cstdint>

/// The 64-bit name of an object within its database. 0 names no object.
class KaDbHandle {
public:
    constexpr KaDbHandle() = default;
    constexpr KaDbHandle(std::uint64_t value) : value_(value) {}
    /// From hexadecimal text, as `ascii` writes it. Text that is no handle gives 0.
    explicit KaDbHandle(std::wstring_view text);
    explicit KaDbHandle(std::string_view text);

    constexpr std::uint64_t value() const { return value_; }
    constexpr bool isNull() const { return value_ == 0; }
    /// Upper-case hexadecimal without leading zeros; "0" for the null handle.
    KaString ascii() const;

    KaDbHandle& operator++()
    {
        ++value_;
        return *this;
    }
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the defaulted comparison
    constexpr auto operator<=>(const KaDbHandle&) const = default;

private:
    std::uint64_t value_ = 0;
};
