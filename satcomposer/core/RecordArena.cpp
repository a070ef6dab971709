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
    for (const Chunk& chunk : chunks_)
        ASAN_UNPOISON_MEMORY_REGION(chunk.bytes.get(), chunk.size);
}

bool RecordArena::fits(std::size_t size) const
{
    return current_ < chunks_.size() && chunks_[current_].size - used_ >= size;
}

void* RecordArena::allocate(std::size_t size)
{
    size = roundUp(size);
    if (!fits(size))
        nextChunk(size);
    std::byte* block = chunks_[current_].bytes.get() + used_;
    used_ += size;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void RecordArena::release([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
{
    ASAN_POISON_MEMORY_REGION(block, size);
}

// Takes the next kept chunk that holds `size`, else appends a new one, twice the last, up to the
// largest size.
void RecordArena::nextChunk(std::size_t size)
{
    for (std::size_t next = current_ < chunks_.size() ? current_ + 1 : 0; next < chunks_.size(); ++next) {
        if (chunks_[next].size >= size) {
            current_ = next;
            used_ = 0;
            return;
        }
    }
    const std::size_t last = chunks_.empty() ? kFirstChunk / 2 : chunks_.back().size;
    const std::size_t chunkSize = std::max(std::min(last * 2, kLargestChunk), size);
    chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(chunkSize), chunkSize});
    ASAN_POISON_MEMORY_REGION(chunks_.back().bytes.get(), chunkSize);
    current_ = chunks_.size() - 1;
    used_ = 0;
}

void RecordArena::reset()
{
    for (const Chunk& chunk : chunks_)
        ASAN_POISON_MEMORY_REGION(chunk.bytes.get(), chunk.size);
    current_ = 0;
    used_ = 0;
}

std::size_t RecordArena::capacity() const
{
    std::size_t bytes = 0;
    for (const Chunk& chunk : chunks_)
        bytes += chunk.size;
    return bytes;
}

} // namespace ACIS
