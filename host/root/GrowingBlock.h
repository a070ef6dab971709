#pragma once

#include <cstddef>
#include <cstdint>

/// Bytes that grow at their end without being copied again: a small block lives on the heap, a large one
/// in pages of its own, which growing moves to a larger place instead of copying them. Owned by one
/// object; not copyable, not thread-safe.
class GrowingBlock {
public:
    GrowingBlock() = default;
    GrowingBlock(const GrowingBlock&) = delete;
    GrowingBlock& operator=(const GrowingBlock&) = delete;
    ~GrowingBlock();

    std::uint8_t* data() const { return bytes_; }
    std::size_t capacity() const { return capacity_; }
    explicit operator bool() const { return bytes_ != nullptr; }

    /// Makes room for at least `size` bytes, keeping the first `kept`; the bytes may move. Throws
    /// `std::bad_alloc`, leaving the block as it was.
    void reserve(std::size_t size, std::size_t kept);

private:
    void release();

    std::uint8_t* bytes_ = nullptr;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};
