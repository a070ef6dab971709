#include "isffbridge/isff/VertexArray.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

static_assert(std::is_trivially_copyable_v<HN_VERTEX>, "vertices are zeroed as bytes");

VertexArena::~VertexArena()
{
    // From the highest address down: freed from the lowest up, they let the heap hand their pages
    // back to the system, and the next design read faulted them in again.
    std::sort(blocks_.begin(), blocks_.end(), [](const auto& a, const auto& b) {
        return std::less<>()(a->vertices.get(), b->vertices.get());
    });
    while (!blocks_.empty())
        blocks_.pop_back();
}

VertexArena::Run VertexArena::allocate(std::size_t count)
{
    if (count == 0)
        return {};
    if (!current_ || count > current_->size - used_) {
        Block* const full = current_;
        const std::size_t size = std::max(count, kBlockVertices);
        auto block = std::make_unique<Block>(
            Block{std::make_unique<HN_VERTEX[]>(size), size, 0, this, blocks_.size()});
        current_ = blocks_.emplace_back(std::move(block)).get();
        used_ = 0;
        written_ = 0;
        // A block left with no live run was kept only while it was being filled.
        if (full && full->liveRuns == 0)
            drop(full);
    }
    HN_VERTEX* run = current_->vertices.get() + used_;
    if (used_ < written_)
        std::memset(static_cast<void*>(run), 0, std::min(count, written_ - used_) * sizeof(HN_VERTEX));
    used_ += count;
    ++current_->liveRuns;
    return {run, current_};
}

void VertexArena::release(Block* block)
{
    if (!block || block->liveRuns == 0)
        return;
    VertexArena& arena = *block->arena;
    if (--block->liveRuns != 0 || arena.holding_)
        return;
    // The block being filled is filled again from its start: a read that releases each record once
    // it is done with it keeps its vertices in one block.
    if (block == arena.current_) {
        arena.written_ = std::max(arena.written_, arena.used_);
        arena.used_ = 0;
        return;
    }
    arena.drop(block);
}

void VertexArena::drop(Block* block)
{
    const std::size_t index = block->index;
    if (index + 1 != blocks_.size()) {
        blocks_[index] = std::move(blocks_.back());
        blocks_[index]->index = index;
    }
    blocks_.pop_back();
}

void VertexArray::releaseRun()
{
    VertexArena::release(std::exchange(block_, nullptr));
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
        const VertexArena::Run run = arena->allocate(count);
        data_ = run.vertices;
        block_ = run.block;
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
    std::swap(block_, other.block_);
    std::swap(size_, other.size_);
    std::swap(owned_, other.owned_);
}
