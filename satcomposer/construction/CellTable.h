#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ACIS {

/// The points of a spatial grid by cell: an open-addressed table from a cell's three coordinates to the
/// first and last of its points, kept at most half full. A slot holds only the two positions, 16 bytes
/// rather than 40 with the coordinates: the cell of a slot is found again from its first point.
/// Coordinates are compared as doubles, so a cell with a NaN coordinate is never found again. Held by the
/// builder that uses it; one thread.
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
    /// The cell of the point at a position filed before; it must answer the same for as long as the
    /// point is filed.
    using KeyOf = std::function<Key(std::size_t)>;

    explicit CellTable(KeyOf keyOf) : keyOf_(std::move(keyOf)) {}

    /// The first point of the cell; `kNone` for an empty cell.
    std::size_t first(const Key& key) const;
    /// Files the point at `position` in the cell after its other points, and answers the last of those;
    /// `kNone` when the cell was empty.
    std::size_t add(const Key& key, std::size_t position);
    void clear();

private:
    struct Slot {
        std::size_t first = kNone, last = kNone;
    };
    static std::size_t hash(const Key& key);
    /// The slot of the key, or the empty one where it would go.
    std::size_t slotOf(const std::vector<Slot>& slots, const std::vector<std::uint8_t>& tags, const Key& key,
                       std::uint8_t& tag) const;
    void grow();

    KeyOf keyOf_;
    std::vector<Slot> slots_;
    std::vector<std::uint8_t> tags_; // 0 for an empty slot
    std::size_t used_ = 0;
};

} // namespace ACIS
