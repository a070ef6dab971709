#include "isffbridge/isff/VertexArray.h"

#include <algorithm>
#include <iterator>
#include <utility>

HN_VERTEX* VertexArena::allocate(std::size_t count)
{
    if (count == 0)
        return nullptr;
    if (!current_ || count > current_->size - used_) {
        Block* const full = current_;
        const std::size_t size = std::max(count, kBlockVertices);
        Block block{std::make_unique<HN_VERTEX[]>(size), size, 0};
        const HN_VERTEX* start = block.vertices.get();
        current_ = &byStart_.emplace(start, std::move(block)).first->second;
        used_ = 0;
        // A block left with no live run was kept only while it was being filled.
        if (full && full->liveRuns == 0)
            byStart_.erase(full->vertices.get());
    }
    HN_VERTEX* run = current_->vertices.get() + used_;
    used_ += count;
    ++current_->liveRuns;
    return run;
}

VertexArena::Block* VertexArena::blockOf(const HN_VERTEX* run)
{
    auto after = byStart_.upper_bound(run);
    if (after == byStart_.begin())
        return nullptr;
    Block& block = std::prev(after)->second;
    return run < block.vertices.get() + block.size ? &block : nullptr;
}

void VertexArena::release(const HN_VERTEX* run)
{
    Block* block = run ? blockOf(run) : nullptr;
    if (!block || block->liveRuns == 0)
        return;
    if (--block->liveRuns == 0 && block != current_ && !holding_)
        byStart_.erase(block->vertices.get());
}

void VertexArray::releaseRun()
{
    if (arena_)
        arena_->release(data_);
    arena_ = nullptr;
}

VertexArray& VertexArray::operator=(const VertexArray& other)
{
    if (this == &other)
        return *this;
    auto copy = std::make_unique<HN_VERTEX[]>(other.size_);
    std::copy(other.begin(), other.end(), copy.get());
    releaseRun();
    owned_ = std::move(copy);
    data_ = owned_.get();
    size_ = other.size_;
    return *this;
}

void VertexArray::assign(VertexArena* arena, std::size_t count)
{
    releaseRun();
    if (!arena) {
        owned_ = std::make_unique<HN_VERTEX[]>(count);
        data_ = owned_.get();
    } else {
        owned_.reset();
        data_ = arena->allocate(count);
        arena_ = data_ ? arena : nullptr;
    }
    size_ = count;
}

void VertexArray::resize(std::size_t count)
{
    if (count == size_)
        return;
    auto grown = std::make_unique<HN_VERTEX[]>(count);
    std::copy(begin(), begin() + std::min(count, size_), grown.get());
    releaseRun();
    owned_ = std::move(grown);
    data_ = owned_.get();
    size_ = count;
}

void VertexArray::swap(VertexArray& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(arena_, other.arena_);
    std::swap(size_, other.size_);
    std::swap(owned_, other.owned_);
}
