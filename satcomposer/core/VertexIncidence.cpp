/*
 * Builds the lists in two passes over the table: the first counts the pairs of each vertex,
 * prepare turns the counts into offsets in one shared array, and the second fills it. Both passes
 * run through eachPair, so the space reserved covers what is added. Lookups then return views into
 * the stored lists.
 */
#include "satcomposer/core/VertexIncidence.h"

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <stdexcept>

namespace ACIS {

VertexIncidence::VertexIncidence(const File& file, std::uint64_t stamp)
    : file_(file), stamp_(stamp), edges_(file.size()), loops_(file.size())
{
    if (file.size() >= UINT32_MAX)
        throw std::length_error("too many records to list by vertex");
    eachPair([&](Lists& lists, const Vertex* v, std::int64_t) { lists.count(slotOf(v)); });
    edges_.prepare();
    loops_.prepare();
    eachPair(
        [&](Lists& lists, const Vertex* v, std::int64_t position) { lists.add(slotOf(v), v, position); });
}

// Each (vertex, position) pair in table order: an edge's two ends, a loop's vertices as its walk meets
// them. A position already last in its vertex's list is not added again.
template <class Visit>
void VertexIncidence::eachPair(Visit visit)
{
    const std::vector<ENTITY*>& table = file_.entities();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto position = static_cast<std::int64_t>(i);
        if (const Edge* edge = entity_cast<const Edge>(table[i])) {
            // An edge that closes on one vertex visits it twice with the same position; add drops
            // the second.
            for (const Vertex* v : {edge->GetStart(), edge->GetEnd()})
                if (v)
                    visit(edges_, v, position);
        } else if (const Loop* loop = entity_cast<const Loop>(table[i])) {
            for (const Vertex* v : loop->edgeVertices())
                if (v)
                    visit(loops_, v, position);
        }
    }
}

std::int64_t VertexIncidence::slotOf(const Vertex* vertex) const
{
    // A vertex whose index is stale, or that is not in this table, has no slot and goes to the
    // strays.
    return file_.GetEntityByIndex(vertex->index()) == vertex ? vertex->index() : kNoSlot;
}

void VertexIncidence::Lists::count(std::int64_t slot)
{
    if (slot != kNoSlot)
        ++counts_[static_cast<std::size_t>(slot) + 1];
}

void VertexIncidence::Lists::prepare()
{
    for (std::size_t i = 1; i < counts_.size(); ++i)
        counts_[i] += counts_[i - 1];
    // Each slot's fill mark starts at its beginning and moves up with every add.
    filled_.assign(counts_.begin(), counts_.end() - 1);
    positions_.resize(counts_.back());
}

void VertexIncidence::Lists::add(std::int64_t slot, const Vertex* vertex, std::int64_t position)
{
    if (slot == kNoSlot) {
        std::vector<std::int64_t>& list = strays_[vertex];
        if (list.empty() || list.back() != position)
            list.push_back(position);
        return;
    }
    const auto s = static_cast<std::size_t>(slot);
    // Positions arrive in ascending order, so a repeat can only equal the last one. The first test
    // keeps an empty list from looking into its neighbour's entries.
    if (filled_[s] > counts_[s] && positions_[filled_[s] - 1] == position)
        return;
    positions_[filled_[s]++] = position;
}

std::span<const std::int64_t> VertexIncidence::Lists::at(std::int64_t slot, const Vertex* vertex) const
{
    if (slot == kNoSlot) {
        const auto found = strays_.find(vertex);
        return found == strays_.end() ? std::span<const std::int64_t>() : found->second;
    }
    const auto s = static_cast<std::size_t>(slot);
    // The list ends at the fill mark, not at the next beginning, because dropped repeats leave
    // unused places.
    return std::span<const std::int64_t>(positions_).subspan(counts_[s], filled_[s] - counts_[s]);
}

} // namespace ACIS
