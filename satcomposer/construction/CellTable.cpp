#include "satcomposer/construction/CellTable.h"

#include <bit>

namespace ACIS {

namespace {

constexpr std::size_t kFirstSize = 64;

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

// The slot of the key, or the empty one where it would go; the table always has an empty slot.
std::size_t CellTable::slotOf(const std::vector<Slot>& slots, const Key& key) const
{
    const std::size_t mask = slots.size() - 1;
    std::size_t i = hash(key) & mask;
    while (slots[i].chain.first != kNone && !same(slots[i].key, key))
        i = (i + 1) & mask;
    return i;
}

CellTable::Chain CellTable::find(const Key& key) const
{
    return slots_.empty() ? Chain{} : slots_[slotOf(slots_, key)].chain;
}

CellTable::Chain& CellTable::at(const Key& key)
{
    if (2 * (used_ + 1) > slots_.size())
        grow();
    Slot& slot = slots_[slotOf(slots_, key)];
    if (slot.chain.first == kNone) {
        slot.key = key;
        ++used_;
    }
    return slot.chain;
}

void CellTable::grow()
{
    std::vector<Slot> larger(slots_.empty() ? kFirstSize : 2 * slots_.size());
    for (const Slot& slot : slots_)
        if (slot.chain.first != kNone)
            larger[slotOf(larger, slot.key)] = slot;
    slots_.swap(larger);
}

void CellTable::clear()
{
    slots_.clear();
    used_ = 0;
}

} // namespace ACIS
