#pragma once

#include "host/root/KaError.h"

#include <cstdint>
#include <span>
#include <string_view>

/// A bounded reader over the bytes of one binary scheme, which it does not own and which must outlive
/// it. Every read past the end throws `KaError` "The scheme is damaged" and moves nothing. One cursor to
/// a thread; several may read the same bytes.
class SchemeCursor {
public:
    SchemeCursor() = default;
    explicit SchemeCursor(std::span<const std::uint8_t> bytes, std::uint64_t position = 0)
        : bytes_(bytes), position_(position)
    {}

    std::uint64_t tell() const { return position_; }
    std::uint64_t size() const { return bytes_.size(); }
    bool isEof() const { return position_ >= bytes_.size(); }
    /// Within [0, size]; else throws.
    void seek(std::uint64_t position);
    void skip(std::uint64_t count) { seek(require(count) + count); }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); }
    std::uint64_t u64() { return read<std::uint64_t>(); }
    std::int64_t i64() { return read<std::int64_t>(); }
    /// The bits as they stand: a default of -0 or a subnormal one is written back as the schema gave it.
    double f64();
    /// A counted string: a u16 count, taken as signed, then the bytes; a view into the scheme.
    std::string_view text();

private:
    std::uint64_t require(std::uint64_t count) const;
    template <class T>
    T read()
    {
        const std::uint64_t at = require(sizeof(T));
        T value;
        __builtin_memcpy(&value, bytes_.data() + at, sizeof value);
        position_ = at + sizeof(T);
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

/// Thrown for a scheme whose bytes cannot be one.
[[noreturn]] void throwDamagedScheme();
