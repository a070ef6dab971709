#include "isffbridge/isff/SpareBlocks.h"

#include "isffbridge/isff/Shape.h"

#include <new>

namespace isff::spare {
namespace {

// The records that a conversion frees as it goes are shapes, lines among them.
constexpr std::size_t kSize = sizeof(CIsffShape);
constexpr std::size_t kMostKept = 32;

// Plain data, so that it outlives the thread's objects with destructors: a block freed after
// `Drain` has run goes straight to the heap.
struct Kept {
    void* blocks[kMostKept];
    std::size_t count;
    bool watched;
    bool closed;
};
thread_local Kept kept;

struct Drain {
    bool armed = false;
    ~Drain()
    {
        kept.closed = true;
        while (kept.count > 0)
            ::operator delete(kept.blocks[--kept.count]);
    }
};
thread_local Drain drain;

} // namespace

void* take(std::size_t size)
{
    if (kKeeps && size == kSize) {
        Kept& own = kept;
        if (own.count > 0)
            return own.blocks[--own.count];
    }
    return ::operator new(size);
}

void give(void* block, std::size_t size) noexcept
{
    if (kKeeps && block && size == kSize) {
        Kept& own = kept;
        if (!own.closed && own.count < kMostKept) {
            if (!own.watched) [[unlikely]] {
                // The first block kept in a thread makes the thread free its blocks when it ends.
                drain.armed = true;
                own.watched = true;
            }
            own.blocks[own.count++] = block;
            return;
        }
    }
    ::operator delete(block);
}

} // namespace isff::spare
