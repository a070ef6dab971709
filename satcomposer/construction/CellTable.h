#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ACIS {

/// The points of a spatial grid by cell: an open-addressed table from a cell's three coordinates to the
/// first and last of its points, kept at most half full. Coordinates are compared as doubles, so a cell
/// with a NaN coordinate is never found again. Held by the builder that uses it; one thread.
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
    std::size_t slotOf(const std::vector<Slot>& slots, const Key& key) const;
    void grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace ACIS
