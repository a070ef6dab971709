#pragma once

#include "isffbridge/isff/Values.h"

#include <cstddef>
#include <memory>
#include <vector>

/// Hands out runs of vertices from blocks of many runs, so that loading a design does not allocate
/// once per element. A records list owns one for the records read into it and into its containers.
/// A block goes back to the heap once every run of it is released, unless it is the one being filled,
/// which is then filled again from its start, so that what a read releases serves what it builds next. A copy
/// is a new, empty arena. Not thread-safe.
class VertexArena {
public:
    struct Block {
        std::unique_ptr<HN_VERTEX[]> vertices;
        std::size_t size = 0;
        std::size_t liveRuns = 0;
        VertexArena* arena = nullptr;
        std::size_t index = 0; // in the arena's blocks
    };
    /// Vertices handed out, and the block they lie in, which takes them back.
    struct Run {
        HN_VERTEX* vertices = nullptr;
        Block* block = nullptr;
    };

    VertexArena() = default;
    VertexArena(const VertexArena&) {}
    VertexArena& operator=(const VertexArena&) { return *this; }
    ~VertexArena();

    /// `count` zero vertices; release them once. No vertices and no block for 0.
    Run allocate(std::size_t count);
    /// Gives back a run of `block`, which `allocate` handed out; nothing for null.
    static void release(Block* block);

    /// From now on blocks stay until the arena goes, as when the records it serves all go at once:
    /// freeing them one by one among the records would hand the heap's pages back to the system.
    void holdBlocks() { holding_ = true; }

    /// The blocks held, for tests.
    std::size_t blockCount() const { return blocks_.size(); }

private:
    // Small enough that the heap gives a block, not a mapping of its own that would go back to the
    // system once freed.
    static constexpr std::size_t kBlockVertices = 4096;

    void drop(Block* block);

    // Each block knows its place here, so that a release finds it without a search.
    std::vector<std::unique_ptr<Block>> blocks_;
    Block* current_ = nullptr;
    std::size_t used_ = 0;
    // How far the current block was handed out before it was filled again from its start: the vertices
    // below it are no longer zero.
    std::size_t written_ = 0;
    bool holding_ = false;
};

/// The vertices of a record: in an arena when read, on the heap once copied or resized. A run of an
/// arena goes back to it with the array, so the arena must outlive the array.
class VertexArray {
public:
    VertexArray() = default;
    explicit VertexArray(std::size_t count) { resize(count); }
    ~VertexArray() { releaseRun(); }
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
    void releaseRun();

    HN_VERTEX* data_ = nullptr;
    VertexArena::Block* block_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<HN_VERTEX[]> owned_;
};
