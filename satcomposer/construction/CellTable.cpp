/*
 * Finds a cell's slot by hashing its three doubles and probing linearly, and keeps the first and
 * last position filed there. Lookup, insertion and growth share one probe, which asks the callback
 * for a slot's key from its first position, so that point must still be readable on later calls.
 * Cells are never removed singly, so a probe may stop at the first empty tag.
 */
#include "satcomposer/construction/CellTable.h"

#include <bit>

namespace ACIS {

namespace {

constexpr std::size_t kFirstSize = 64;
constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kUsed = 0x80;

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

bool same(const CellTable::Key& a, const CellTable::Key& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Adding 0 makes -0 into +0, which compares equal and must hash alike.
std::size_t CellTable::hash(const Key& key)
{
    std::uint64_t h = 0;
    for (const double value : {key.x, key.y, key.z})
        h = mix(h ^ std::bit_cast<std::uint64_t>(value + 0.0));
    return static_cast<std::size_t>(h);
}

// The table always has an empty slot. The low bits of the hash pick the first slot, the high ones the tag.
std::size_t CellTable::slotOf(const std::vector<Slot>& slots, const std::vector<std::uint8_t>& tags,
                              const Key& key, std::uint8_t& tag) const
{
    const std::size_t h = hash(key);
    // Sizes start at 64 and double, so they stay powers of two and the mask works as a remainder.
    const std::size_t mask = slots.size() - 1;
    // With a 64-bit hash the shift is 57, leaving 0 to 127; the used bit makes that 128 to 255,
    // never the empty tag.
    tag = static_cast<std::uint8_t>(kUsed | (h >> (8 * sizeof h - 7)));
    std::size_t i = h & mask;
    while (tags[i] != kEmpty && !(tags[i] == tag && same(keyOf_(slots[i].first), key)))
        i = (i + 1) & mask;
    return i;
}

std::size_t CellTable::first(const Key& key) const
{
    if (slots_.empty())
        return kNone;
    std::uint8_t tag = kEmpty;
    const std::size_t i = slotOf(slots_, tags_, key, tag);
    return tags_[i] == kEmpty ? kNone : slots_[i].first;
}

std::size_t CellTable::add(const Key& key, std::size_t position)
{
    // Growth comes before the probe, since it would invalidate the slot index. In 64 slots the
    // 32nd cell still fits, while the next add doubles the table, even when its cell is already
    // filed.
    if (2 * (used_ + 1) > slots_.size())
        grow();
    std::uint8_t tag = kEmpty;
    const std::size_t i = slotOf(slots_, tags_, key, tag);
    Slot& slot = slots_[i];
    if (tags_[i] == kEmpty) {
        tags_[i] = tag;
        slot.first = position;
        ++used_;
    }
    // A new slot still holds `kNone` here, which tells the caller that the cell was empty.
    const std::size_t last = slot.last;
    slot.last = position;
    return last;
}

void CellTable::grow()
{
    const std::size_t size = slots_.empty() ? kFirstSize : 2 * slots_.size();
    std::vector<Slot> larger(size);
    std::vector<std::uint8_t> tags(size, kEmpty);
    for (std::size_t from = 0; from < slots_.size(); ++from) {
        if (tags_[from] == kEmpty)
            continue;
        std::uint8_t tag = kEmpty;
        const std::size_t to = slotOf(larger, tags, keyOf_(slots_[from].first), tag);
        tags[to] = tag;
        larger[to] = slots_[from];
    }
    slots_.swap(larger);
    tags_.swap(tags);
}

void CellTable::clear()
{
    slots_.clear();
    tags_.clear();
    used_ = 0;
}

} // namespace ACIS
