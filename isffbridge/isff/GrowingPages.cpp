/*
 * Holds one anonymous mapping that the first `reserve` creates, later ones resize with `mremap`
 * and the destructor releases, each relying on `capacity_` being the exact mapped length.
 */
#include "isffbridge/isff/GrowingPages.h"

#include "host/root/KaError.h"

#include <algorithm>

#include <sys/mman.h>

namespace {

constexpr std::size_t kFirstMapping = 64 << 10;
constexpr std::size_t kLargePage = 2 << 20;

std::size_t roundedUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

GrowingPages::~GrowingPages()
{
    if (pages_)
        munmap(pages_, capacity_);
}

void GrowingPages::reserve(std::size_t bytes)
{
    if (bytes <= capacity_)
        return;
    // The bound also keeps the doubling and rounding below from wrapping around.
    if (bytes > (std::size_t(1) << 48))
        throw KaError(eOutOfMemory, "a design too long to hold in memory");
    // From empty, 100 bytes give 64 KiB and 3 MiB give 4 MiB.
    std::size_t wanted = std::max({bytes, 2 * capacity_, kFirstMapping});
    wanted = roundedUp(wanted, wanted >= kLargePage ? kLargePage : std::size_t(4096));
    // The range may move, so a pointer taken earlier from `data()` is stale after a growth.
    void* grown = pages_ ? mremap(pages_, capacity_, wanted, MREMAP_MAYMOVE)
                         : mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED)
        throw KaError(eOutOfMemory, "no memory for the design being written");
    pages_ = static_cast<std::uint8_t*>(grown);
    capacity_ = wanted;
    if (capacity_ >= kLargePage)
        madvise(pages_, capacity_, MADV_HUGEPAGE);
}
