#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ISFF_SPARE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ISFF_SPARE_BLOCKS 0
#endif
#endif
#ifndef ISFF_SPARE_BLOCKS
#define ISFF_SPARE_BLOCKS 1
#endif

namespace isff {

/// Blocks of one record size that a thread gave back lately, for the next record of that size it
/// makes. A design read as it is converted makes a record, converts it and frees it, one after
/// another: the block freed serves the next record, still in the caches, without the heap's search or
/// its joining of freed chunks. A thread keeps a few dozen at most, and frees them when it ends.
/// Sanitizer builds keep none, so that every block passes the sanitizer.
namespace spare {

/// Whether this build keeps blocks at all.
inline constexpr bool kKeeps = ISFF_SPARE_BLOCKS;

/// A kept block of `size` bytes, else one from the heap; throws `std::bad_alloc`.
void* take(std::size_t size);
/// Keeps `block` of `size` bytes for the next `take`, or frees it.
void give(void* block, std::size_t size) noexcept;

} // namespace spare
} // namespace isff
