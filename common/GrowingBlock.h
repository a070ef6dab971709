#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace halvex {

/// Bytes that grow at their end without being copied again: a small block lives on the heap, a large one
/// in pages of its own, which growing moves to a larger place instead of copying them. Pages are touched
/// only as they are written. Owned by one object; not copyable, not thread-safe.
class GrowingBlock {
public:
    GrowingBlock() = default;
    GrowingBlock(const GrowingBlock&) = delete;
    GrowingBlock& operator=(const GrowingBlock&) = delete;
    ~GrowingBlock() { release(); }

    /// Null until the first growth.
    std::uint8_t* data() const { return bytes_; }
    std::size_t capacity() const { return capacity_; }
    explicit operator bool() const { return bytes_ != nullptr; }

    /// Makes room for at least `size` bytes, keeping the first `kept`; the bytes may move. Throws
    /// `std::bad_alloc`, leaving the block as it was.
    void reserve(std::size_t size, std::size_t kept);

private:
    // Blocks from `kOwnMapping` on are mapped by themselves, in whole large pages, and asked for as large
    // pages: the system then grows them by moving their page tables, and a first touch costs one fault for
    // 2 MiB instead of one for 4 KiB. Smaller ones stay on the heap, which hands a freed block to the next
    // stream instead of fresh pages; it keeps blocks up to 32 MiB once it has seen them freed.
    static constexpr std::size_t kLargePage = std::size_t{2} << 20;
    static constexpr std::size_t kOwnMapping = std::size_t{32} << 20;

    void release();

    std::uint8_t* bytes_ = nullptr;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

inline void GrowingBlock::release()
{
#if defined(__linux__)
    if (mapped_) {
        munmap(bytes_, capacity_);
        return;
    }
#endif
    std::free(bytes_);
}

inline void GrowingBlock::reserve(std::size_t size, std::size_t kept)
{
    if (size <= capacity_)
        return;
    // Doubling keeps the cost of growing linear.
    std::size_t capacity = std::max(size, 2 * capacity_);
#if defined(__linux__)
    if (capacity >= kOwnMapping) {
        capacity = (capacity + kLargePage - 1) / kLargePage * kLargePage;
        void* pages =
            mapped_ ? mremap(bytes_, capacity_, capacity, MREMAP_MAYMOVE)
                    : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        if (!mapped_) {
            (void)madvise(pages, capacity, MADV_HUGEPAGE); // only advice: small pages work the same
            std::copy_n(bytes_, kept, static_cast<std::uint8_t*>(pages));
            std::free(bytes_);
            mapped_ = true;
        }
        bytes_ = static_cast<std::uint8_t*>(pages);
        capacity_ = capacity;
        return;
    }
#endif
    void* moved = std::realloc(bytes_, capacity);
    if (!moved)
        throw std::bad_alloc();
    bytes_ = static_cast<std::uint8_t*>(moved);
    capacity_ = capacity;
}

} // namespace halvex
