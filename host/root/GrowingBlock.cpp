#include "host/root/GrowingBlock.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Blocks from this size on are mapped by themselves, in whole large pages, and asked for as large pages:
// the system then grows them by moving their page tables, and a first touch costs one fault for 2 MiB
// instead of one for 4 KiB.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t roundUpToLargePages(std::size_t size)
{
    return (size + kLargePage - 1) / kLargePage * kLargePage;
}

} // namespace

GrowingBlock::~GrowingBlock()
{
    release();
}

void GrowingBlock::release()
{
#if defined(__linux__)
    if (mapped_) {
        munmap(bytes_, capacity_);
        return;
    }
#endif
    std::free(bytes_);
}

void GrowingBlock::reserve(std::size_t size, std::size_t kept)
{
    if (size <= capacity_)
        return;
    // Doubling keeps the cost of growing linear.
    std::size_t capacity = std::max(size, 2 * capacity_);
#if defined(__linux__)
    if (capacity >= kLargePage) {
        capacity = roundUpToLargePages(capacity);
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
