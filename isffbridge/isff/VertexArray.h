#pragma once

#include "isffbridge/isff/Values.h"

#include <cstddef>
#include <memory>
#include <vector>

/// Hands out runs of vertices from a few large blocks, so that loading a design does not allocate
/// once per element. The runs live as long as the arena; a records list owns one for the records read
/// into it and into its containers. A copy is a new, empty arena. Not thread-safe.
class VertexArena {
public:
    VertexArena() = default;
    VertexArena(const VertexArena&) {}
    VertexArena& operator=(const VertexArena&) { return *this; }

    /// `count` zero vertices.
    HN_VERTEX* allocate(std::size_t count);

private:
    static constexpr std::size_t kBlockVertices = 1 << 16;

    std::vector<std::unique_ptr<HN_VERTEX[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};

/// The vertices of a record: in an arena when read, on the heap once copied or resized.
class VertexArray {
public:
    VertexArray() = default;
    explicit VertexArray(std::size_t count) { resize(count); }
    VertexArray(const VertexArray& other) { *this = other; }
    VertexArray& operator=(const VertexArray& other);
    VertexArray(VertexArray&& other) noexcept { swap(other); }
    VertexArray& operator=(VertexArray&& other) noexcept { return swap(other), *this; }

    /// `count` zero vertices, from the arena when there is one; what was held is dropped.
    void assign(VertexArena* arena, std::size_t count);
    /// Keeps the first vertices; new ones are zero.
    void resize(std::size_t count);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    HN_VERTEX* data() { return data_; }
    const HN_VERTEX* data() const { return data_; }
    HN_VERTEX& operator[](std::size_t i) { return data_[i]; }
    const HN_VERTEX& operator[](std::size_t i) const { return data_[i]; }
    HN_VERTEX* begin() { return data_; }
    HN_VERTEX* end() { return data_ + size_; }
    const HN_VERTEX* begin() const { return data_; }
    const HN_VERTEX* end() const { return data_ + size_; }

private:
    void swap(VertexArray& other) noexcept;

    HN_VERTEX* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<HN_VERTEX[]> owned_;
};
