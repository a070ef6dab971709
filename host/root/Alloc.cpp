/*
 * Forwards to the C heap, asking one byte for zero, so null always means failure.
 */
#include "host/root/Alloc.h"

#include <cstdlib>

void* karxAlloc(std::size_t size) noexcept
{
    return std::malloc(size ? size : 1);
}
void* karxRealloc(void* block, std::size_t size) noexcept
{
    return std::realloc(block, size ? size : 1);
}
void karxFree(void* block) noexcept
{
    std::free(block);
}
