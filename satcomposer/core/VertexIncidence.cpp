#include "satcomposer/core/VertexIncidence.h"

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>
#include <functional>

namespace ACIS {

VertexIncidence::VertexIncidence(const File& file, std::uint64_t stamp) : stamp_(stamp)
{
    Pairs edges, loops;
    const std::vector<ENTITY*>& table = file.entities();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto position = static_cast<std::int64_t>(i);
        if (const Edge* edge = entity_cast<const Edge>(table[i])) {
            for (const Vertex* v : {edge->GetStart(), edge->GetEnd()})
                if (v)
                    edges.emplace_back(v, position);
        } else if (const Loop* loop = entity_cast<const Loop>(table[i])) {
            for (const Vertex* v : loop->edgeVertices())
                if (v)
                    loops.emplace_back(v, position);
        }
    }
    edges_.build(std::move(edges));
    loops_.build(std::move(loops));
}

// Sorting by vertex, then position, and dropping repeats leaves each vertex's positions ascending.
void VertexIncidence::Lists::build(Pairs pairs)
{
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return std::less<const Vertex*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    positions_.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i == 0 || pairs[i].first != pairs[i - 1].first)
            ranges_[pairs[i].first].first = i;
        ranges_[pairs[i].first].second = i + 1;
        positions_.push_back(pairs[i].second);
    }
}

std::span<const std::int64_t> VertexIncidence::Lists::at(const Vertex* vertex) const
{
    const auto found = ranges_.find(vertex);
    if (found == ranges_.end())
        return {};
    const auto [begin, end] = found->second;
    return std::span<const std::int64_t>(positions_).subspan(begin, end - begin);
}

} // namespace ACIS
