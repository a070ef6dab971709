#include "satcomposer/core/RecordArena.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <sanitizer/asan_interface.h>

namespace ACIS {

namespace {

// Small models stay in one chunk; large ones take chunks big enough that the list stays short.
constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kLargestChunk = std::size_t{4} << 20;

// Chunks of this size and more are placed on page boundaries of this size and asked for as large pages
// where the system has them: a walk over a large model then needs a few dozen address translations
// instead of tens of thousands, which no longer fit the processor's translation cache.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t alignmentFor(std::size_t size)
{
    return size >= kLargePage ? kLargePage : RecordArena::kAlignment;
}

// The chunk's storage, with room to place `size` bytes at `alignment` within it: plain `new[]`, so that
// the bytes come from the host's allocator as every other allocation of the library.
std::unique_ptr<std::byte[]> chunkStorage(std::size_t size, std::size_t alignment)
{
    return std::make_unique_for_overwrite<std::byte[]>(size + alignment - 1);
}

std::byte* alignedIn(std::byte* storage, std::size_t size, std::size_t alignment)
{
    const auto address = reinterpret_cast<std::uintptr_t>(storage);
    auto* bytes = storage + ((alignment - address % alignment) % alignment);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without large pages the chunk works the same.
    if (size >= kLargePage)
        (void)madvise(bytes, size - size % kLargePage, MADV_HUGEPAGE);
#endif
    return bytes;
}

std::size_t roundUp(std::size_t size)
{
    return (size + RecordArena::kAlignment - 1) & ~(RecordArena::kAlignment - 1);
}

} // namespace

RecordArena::~RecordArena()
{
    for (const Run& run : runs_)
        for (const Chunk& chunk : run.chunks)
            ASAN_UNPOISON_MEMORY_REGION(chunk.bytes, chunk.size);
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
    std::byte* block = run.chunks[run.current].bytes + run.used;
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
    const std::size_t alignment = alignmentFor(chunkSize);
    std::unique_ptr<std::byte[]> storage = chunkStorage(chunkSize, alignment);
    std::byte* bytes = alignedIn(storage.get(), chunkSize, alignment);
    chunks.push_back({std::move(storage), bytes, chunkSize});
    ASAN_POISON_MEMORY_REGION(bytes, chunkSize);
    current = chunks.size() - 1;
    used = 0;
}

void RecordArena::reset()
{
    for (Run& run : runs_) {
        for (const Chunk& chunk : run.chunks)
            ASAN_POISON_MEMORY_REGION(chunk.bytes, chunk.size);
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
