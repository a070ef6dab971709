#pragma once

#include <cstddef>

// The host allocator. It draws on the C heap, so a block may be freed on either side of a library
// boundary. A failed request answers null.
extern "C" {
void* karxAlloc(std::size_t size) noexcept;
void* karxRealloc(void* block, std::size_t size) noexcept;
void karxFree(void* block) noexcept;
}
