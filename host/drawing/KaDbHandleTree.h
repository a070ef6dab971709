#pragma once

#include "host/drawing/KaDbObjectId.h"

#include <map>
#include <memory_resource>
#include <shared_mutex>

/// The stubs of one database, ordered by handle, and the seed: the next handle to give out.
///
/// The seed always stays above every handle in the tree. Stubs live as long as the tree; their
/// addresses never change. Threads may look handles up and add stubs at once: loading threads make the
/// stubs of the handles that the objects they read refer to. A walk over `stubs` while other threads may
/// add stubs holds `mutex` shared whenever it steps; a stub added meanwhile leaves its place valid.
class KaDbHandleTree {
public:
    explicit KaDbHandleTree(KaDbDatabase* database) : database_(database) {}
    ~KaDbHandleTree();
    KaDbHandleTree(const KaDbHandleTree&) = delete;
    KaDbHandleTree& operator=(const KaDbHandleTree&) = delete;

    /// The stub of a handle; with `create`, a new one when there is none. Null for the null handle.
    /// Creating the last handle of the range throws `eInvalidInput`: the seed could not stay above it.
    KaDbStub* find(KaDbHandle handle, bool create);
    /// A stub at the seed, which moves on.
    KaDbStub* newStub();

    KaDbHandle seed() const { return seed_; }
    /// Never below the highest handle + 1, so that no handle is given out twice.
    void setSeed(KaDbHandle seed);

    /// Exchanges the handles of two stubs; their objects and ids stay with them.
    void swapHandles(KaDbStub* first, KaDbStub* second);

    std::size_t size() const { return stubs_.size(); }
    /// Held shared by every look-up of the tree, and alone by every change.
    std::shared_mutex& mutex() const { return mutex_; }

    using Map = std::pmr::map<KaDbHandle, KaDbStub*>;
    const Map& stubs() const { return stubs_; }

private:
    // The stub of a handle, made when missing; the caller holds `mutex_` alone.
    KaDbStub* make(KaDbHandle handle);

    KaDbDatabase* database_;
    mutable std::shared_mutex mutex_;
    // The tree's nodes and its stubs, side by side in the order they were made, so that a walk in
    // handle order over a drawing built in that order reads memory in sequence.
    std::pmr::monotonic_buffer_resource arena_;
    Map stubs_{&arena_};
    KaDbHandle seed_{1};
};

/// Walks the stubs of a handle tree in handle order. The tree must not change meanwhile.
class KaHandleTreeIterator {
public:
    explicit KaHandleTreeIterator(const KaDbHandleTree& tree)
        : position_(tree.stubs().begin()), end_(tree.stubs().end())
    {}

    bool done() const { return position_ == end_; }
    KaDbObjectId getCurrentObjectId() const { return KaDbObjectId(position_->second); }
    void next() { ++position_; }

private:
    KaDbHandleTree::Map::const_iterator position_, end_;
};
