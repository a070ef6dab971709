#include "isffbridge/isff/VertexArray.h"

#include <algorithm>
#include <utility>

HN_VERTEX* VertexArena::allocate(std::size_t count)
{
    if (count == 0)
        return nullptr;
    if (count > capacity_ - used_) {
        const std::size_t size = std::max(count, kBlockVertices);
        blocks_.push_back(std::make_unique<HN_VERTEX[]>(size));
        used_ = 0;
        capacity_ = size;
    }
    HN_VERTEX* run = blocks_.back().get() + used_;
    used_ += count;
    return run;
}

VertexArray& VertexArray::operator=(const VertexArray& other)
{
    if (this == &other)
        return *this;
    auto copy = std::make_unique<HN_VERTEX[]>(other.size_);
    std::copy(other.begin(), other.end(), copy.get());
    owned_ = std::move(copy);
    data_ = owned_.get();
    size_ = other.size_;
    return *this;
}

void VertexArray::assign(VertexArena* arena, std::size_t count)
{
    if (!arena) {
        owned_ = std::make_unique<HN_VERTEX[]>(count);
        data_ = owned_.get();
    } else {
        owned_.reset();
        data_ = arena->allocate(count);
    }
    size_ = count;
}

void VertexArray::resize(std::size_t count)
{
    if (count == size_)
        return;
    auto grown = std::make_unique<HN_VERTEX[]>(count);
    std::copy(begin(), begin() + std::min(count, size_), grown.get());
    owned_ = std::move(grown);
    data_ = owned_.get();
    size_ = count;
}

void VertexArray::swap(VertexArray& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(owned_, other.owned_);
}
