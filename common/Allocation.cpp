// Linked into each component, so that its allocations go through the host. Allocation.map keeps
// these operators local to the library: the rest of the process keeps its own.

#include "host/root/Alloc.h"

#include <new>

void* operator new(std::size_t size)
{
    if (void* block = karxAlloc(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* block) noexcept
{
    karxFree(block);
}
void operator delete[](void* block) noexcept
{
    karxFree(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    karxFree(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    karxFree(block);
}

// The forms that answer null in place of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return karxAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return karxAlloc(size);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    karxFree(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    karxFree(block);
}
