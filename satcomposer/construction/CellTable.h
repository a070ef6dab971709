#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ACIS {

/// The points of a spatial grid by cell: an open-addressed table from a cell's three coordinates to the
/// first and last of its points, kept at most half full. Coordinates are compared as doubles, so a cell
/// with a NaN coordinate is never found again. Held by the builder that uses it; one thread.
///
/// A byte a slot, apart from the slots, tells an empty slot and holds seven bits of the key's hash: most
/// cells asked for are empty neighbours, and their search then reads only the bytes, which stay in the
/// cache when the slots of a large model do not.
class CellTable {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Key {
        double x, y, z;
    };
    struct Chain {
        std::size_t first = kNone, last = kNone;
    };

    /// The chain of the cell; `kNone` first for an empty cell.
    Chain find(const Key& key) const;
    /// The chain of the cell, made empty when new.
    Chain& at(const Key& key);
    void clear();

private:
    struct Slot {
        Key key;
        Chain chain;
    };
    static std::size_t hash(const Key& key);
    /// The slot of the key, or the empty one where it would go.
    static std::size_t slotOf(const std::vector<Slot>& slots, const std::vector<std::uint8_t>& tags,
                              const Key& key, std::uint8_t& tag);
    void grow();

    std::vector<Slot> slots_;
    std::vector<std::uint8_t> tags_; // 0 for an empty slot

    std::size_t used_ = 0;
};

} // namespace ACIS
