#include "host/drawing/KaBitBuffer.h"

#include "host/root/KaError.h"

#include <algorithm>

void KaBitWriter::put(std::uint64_t value, unsigned count)
{
    while (count) {
        const unsigned take = std::min(8 - unsigned(position_ % 8), count);
        putInByte(value, take);
        value >>= take;
        count -= take;
    }
}

// Writes the low `count` bits of `value` into the byte that holds the position, which they do not leave.
void KaBitWriter::putInByte(std::uint64_t value, unsigned count)
{
    if (position_ / 8 == bytes_.size())
        bytes_.push_back(0);
    const unsigned used = unsigned(position_ % 8);
    const std::uint8_t mask = std::uint8_t(((1u << count) - 1) << used);
    std::uint8_t& byte = bytes_[std::size_t(position_ / 8)];
    byte = std::uint8_t((byte & ~mask) | ((unsigned(value) << used) & mask));
    position_ += count;
    bits_ = std::max(bits_, position_);
}

void KaBitWriter::setPosition(std::uint64_t position)
{
    if (position > bits_)
        throw KaError(eEndOfFile, L"Seek past the end of the object data");
    position_ = position;
}

void KaBitWriter::append(std::span<const std::uint8_t> bytes, std::uint64_t first, std::uint64_t count)
{
    if (first % 8 == 0 && bits_ % 8 == 0 && position_ == bits_) {
        const std::size_t whole = std::size_t(count / 8);
        bytes_.insert(bytes_.end(), bytes.begin() + std::ptrdiff_t(first / 8),
                      bytes.begin() + std::ptrdiff_t(first / 8 + whole));
        bits_ += whole * 8;
        position_ = bits_;
        first += whole * 8;
        count -= whole * 8;
    }
    KaBitReader reader(bytes, first, first + count);
    while (reader.left()) {
        const unsigned take = unsigned(std::min<std::uint64_t>(reader.left(), 32));
        put(reader.get(take), take);
    }
}

void KaBitReader::require(std::uint64_t count) const
{
    if (count > left())
        throw KaError(eEndOfFile, L"Read past the end of the object data");
}

std::uint64_t KaBitReader::get(unsigned count)
{
    require(count);
    std::uint64_t value = 0;
    unsigned done = 0;
    while (done < count) {
        const unsigned offset = unsigned(position_ % 8);
        const unsigned take = std::min(8 - offset, count - done);
        const std::uint64_t bits = (bytes_[std::size_t(position_ / 8)] >> offset) & ((1u << take) - 1);
        value |= bits << done;
        done += take;
        position_ += take;
    }
    return value;
}

void KaBitReader::setPosition(std::uint64_t position)
{
    if (position < begin_ || position > end_)
        throw KaError(eEndOfFile, L"Seek past the end of the object data");
    position_ = position;
}
