#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

/// Bits written least significant first, into bytes whose unused high bits stay zero. Bits are written
/// at the position, which is the end unless moved back: there they replace the bits that stand, and the
/// end moves only when the writing passes it. A writer and a reader each belong to one thread.
class KaBitWriter {
public:
    KaBitWriter() = default;
    /// Writes into the room of `room`, whose content is dropped.
    explicit KaBitWriter(std::vector<std::uint8_t> room) : bytes_(std::move(room)) { bytes_.clear(); }

    void put(std::uint64_t value, unsigned count);
    /// The bits [first, first + count) of `bytes`.
    void append(std::span<const std::uint8_t> bytes, std::uint64_t first, std::uint64_t count);
    void append(const KaBitWriter& other) { append(other.bytes_, 0, other.bits_); }

    std::uint64_t bits() const { return bits_; }
    std::uint64_t position() const { return position_; }
    /// Within [0, bits]; else throws `eEndOfFile`.
    void setPosition(std::uint64_t position);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::exchange(bytes_, {}); }

private:
    void putInByte(std::uint64_t value, unsigned count);

    std::vector<std::uint8_t> bytes_;
    std::uint64_t bits_ = 0;
    std::uint64_t position_ = 0;
};

/// Reads bits [position, end) of a buffer that outlives it. A read past the end throws `eEndOfFile`
/// and moves nothing.
class KaBitReader {
public:
    KaBitReader() = default;
    KaBitReader(std::span<const std::uint8_t> bytes, std::uint64_t begin, std::uint64_t end)
        : bytes_(bytes), begin_(begin), position_(begin), end_(end)
    {}

    std::uint64_t get(unsigned count);
    void require(std::uint64_t count) const;

    std::uint64_t begin() const { return begin_; }
    std::uint64_t position() const { return position_; }
    std::uint64_t end() const { return end_; }
    std::uint64_t left() const { return end_ - position_; }
    /// Within [begin, end]; else throws `eEndOfFile`.
    void setPosition(std::uint64_t position);
    std::span<const std::uint8_t> buffer() const { return bytes_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t begin_ = 0, position_ = 0, end_ = 0;
};
