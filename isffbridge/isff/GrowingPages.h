#pragma once

#include <cstddef>
#include <cstdint>

/// Bytes in an anonymous mapping of their own that grows without copying what it holds: the system
/// moves the pages to a larger range instead. Pages are touched only when they are written, and from
/// 2 MiB on the mapping asks for large pages, whose first touch costs the system far less than that of
/// the small pages they hold. A failed growth throws `KaError(eOutOfMemory)` and keeps what was held.
/// Not thread-safe.
class GrowingPages {
public:
    GrowingPages() = default;
    GrowingPages(const GrowingPages&) = delete;
    GrowingPages& operator=(const GrowingPages&) = delete;
    ~GrowingPages();

    /// Null until the first growth.
    std::uint8_t* data() const { return pages_; }
    std::size_t capacity() const { return capacity_; }
    /// Makes room for at least `bytes` in all, at least doubling what is held when it must grow.
    void reserve(std::size_t bytes);

private:
    std::uint8_t* pages_ = nullptr;
    std::size_t capacity_ = 0;
};
