#include "satcomposer/core/RecordArena.h"

#include <algorithm>

#include <sanitizer/asan_interface.h>

namespace ACIS {

namespace {

// Small models stay in one chunk; large ones take chunks big enough that the list stays short.
constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kLargestChunk = std::size_t{4} << 20;

std::size_t roundUp(std::size_t size)
{
    return (size + RecordArena::kAlignment - 1) & ~(RecordArena::kAlignment - 1);
}

} // namespace

RecordArena::~RecordArena()
{
    for (const Run& run : runs_)
        for (const Chunk& chunk : run.chunks)
            ASAN_UNPOISON_MEMORY_REGION(chunk.bytes.get(), chunk.size);
}

bool RecordArena::Run::fits(std::size_t size) const
{
    return current < chunks.size() && chunks[current].size - used >= size;
}

void* RecordArena::allocate(std::size_t size, Lane lane)
{
    Run& run = runs_[lane];
    size = roundUp(size);
    if (!run.fits(size))
        run.nextChunk(size);
    std::byte* block = run.chunks[run.current].bytes.get() + run.used;
    run.used += size;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void RecordArena::release([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
{
    ASAN_POISON_MEMORY_REGION(block, size);
}

// Takes the next kept chunk that holds `size`, else appends a new one, twice the last, up to the
// largest size.
void RecordArena::Run::nextChunk(std::size_t size)
{
    for (std::size_t next = current < chunks.size() ? current + 1 : 0; next < chunks.size(); ++next) {
        if (chunks[next].size >= size) {
            current = next;
            used = 0;
            return;
        }
    }
    const std::size_t last = chunks.empty() ? kFirstChunk / 2 : chunks.back().size;
    const std::size_t chunkSize = std::max(std::min(last * 2, kLargestChunk), size);
    chunks.push_back({std::make_unique_for_overwrite<std::byte[]>(chunkSize), chunkSize});
    ASAN_POISON_MEMORY_REGION(chunks.back().bytes.get(), chunkSize);
    current = chunks.size() - 1;
    used = 0;
}

void RecordArena::reset()
{
    for (Run& run : runs_) {
        for (const Chunk& chunk : run.chunks)
            ASAN_POISON_MEMORY_REGION(chunk.bytes.get(), chunk.size);
        run.current = 0;
        run.used = 0;
    }
}

std::size_t RecordArena::capacity() const
{
    std::size_t bytes = 0;
    for (const Run& run : runs_)
        for (const Chunk& chunk : run.chunks)
            bytes += chunk.size;
    return bytes;
}

} // namespace ACIS
