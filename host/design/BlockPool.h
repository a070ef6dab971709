#pragma once

#include <cstddef>
#include <new>

namespace KaDg {

/// Storage for elements and their arrays, in size classes of 16 bytes up to `kLargestPooledBlock`.
///
/// A block given back goes to a list of its size for the next element, whichever database that
/// belongs to: a design that is read after another one dropped takes the memory that one had, and
/// pays neither the allocator's search nor the system's cost of fresh pages. The pool keeps what it
/// got from the system while the library is loaded. Larger blocks come from `operator new`, as do all
/// blocks in builds with the address sanitizer, so that it watches every one.
///
/// Thread-safe: each thread takes and gives back blocks through lists of its own, and a block may be
/// given back on another thread than the one that took it. A size that cannot be had throws
/// `std::bad_alloc`.
inline constexpr std::size_t kLargestPooledBlock = 1024;

void* poolAllocate(std::size_t size);
/// `size` must be the size that `block` was asked for with; a null block is ignored.
void poolFree(void* block, std::size_t size) noexcept;

/// An allocator for standard containers that draws on the pool.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t));

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {}

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(poolAllocate(count * sizeof(T)));
    }
    void deallocate(T* items, std::size_t count) noexcept { poolFree(items, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace KaDg
