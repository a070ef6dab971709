// Where records live: in their File's arena, or on the heap.

#include "satcomposer/core/Entity.h"
#include "satcomposer/core/RecordArena.h"

#include <cstdint>

namespace ACIS {

namespace {

// The word before each record: where its memory came from.
enum class Home : std::uintptr_t { kHeap = 0x68656170, kArena = 0x6172656e };
constexpr std::size_t kHeader = sizeof(Home);
// A header that is a multiple of the arena's alignment keeps the record behind it aligned as the
// block was.
static_assert(kHeader % RecordArena::kAlignment == 0);

// Writes the origin into the block's first word and returns the address just past it, so the block
// needs room for header and record.
void* stamp(void* block, Home home)
{
    *static_cast<Home*>(block) = home;
    return static_cast<std::byte*>(block) + kHeader;
}

void* blockOf(void* record)
{
    return static_cast<std::byte*>(record) - kHeader;
}

} // namespace

void* ENTITY::operator new(std::size_t size)
{
    return stamp(::operator new(size + kHeader), Home::kHeap);
}

void* ENTITY::operator new(std::size_t size, RecordArena& arena, bool walked)
{
    return stamp(arena.allocate(size + kHeader, walked ? RecordArena::kWalked : RecordArena::kOther),
                 Home::kArena);
}

void ENTITY::operator delete(void* record, std::size_t size)
{
    if (!record)
        return;
    void* block = blockOf(record);
    // Read before the block is released. The size passed in covers the record alone, so the arena
    // branch adds the header again, as the allocation did.
    const Home home = *static_cast<Home*>(block);
    if (home == Home::kArena)
        RecordArena::release(block, size + kHeader);
    else
        ::operator delete(block);
}

void ENTITY::operator delete(void* record, RecordArena&, bool)
{
    if (record)
        RecordArena::release(blockOf(record), kHeader);
}

} // namespace ACIS
