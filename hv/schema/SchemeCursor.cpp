/*
 * Checks each move and read of a binary scheme against the end of its bytes.
 */
#include "hv/schema/SchemeCursor.h"

#include <bit>

void throwDamagedScheme()
{
    throw KaError(eInvalidInput, L"The scheme is damaged");
}

std::uint64_t SchemeCursor::require(std::uint64_t count) const
{
    // The position is tested first, since the unsigned subtraction would wrap for a cursor
    // constructed past the end.
    if (position_ > bytes_.size() || bytes_.size() - position_ < count)
        throwDamagedScheme();
    return position_;
}

void SchemeCursor::seek(std::uint64_t position)
{
    if (position > bytes_.size())
        throwDamagedScheme();
    position_ = position;
}

double SchemeCursor::f64()
{
    return std::bit_cast<double>(read<std::uint64_t>());
}

std::string_view SchemeCursor::text()
{
    // 0xFFFF becomes -1 and is refused; the longest text is 32767 bytes.
    const auto count = std::int16_t(read<std::uint16_t>());
    if (count < 0)
        throwDamagedScheme();
    const std::uint64_t at = require(std::uint64_t(count));
    position_ = at + std::uint64_t(count);
    return {reinterpret_cast<const char*>(bytes_.data() + at), std::size_t(count)};
}
