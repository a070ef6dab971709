#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ACIS {

class File;
class Vertex;

/// For every vertex, the table positions of the edges that start or end at it and of the loops that
/// hold it, ascending: what a scan of the table would meet, without the scan. Valid while the table
/// and the links between edges, coedges and loops stay as they were when it was built.
class VertexIncidence {
public:
    VertexIncidence(const File& file, std::uint64_t stamp);

    /// The File's topology stamp it was built at.
    std::uint64_t stamp() const { return stamp_; }
    std::span<const std::int64_t> edgesAt(const Vertex* vertex) const { return edges_.at(vertex); }
    std::span<const std::int64_t> loopsAt(const Vertex* vertex) const { return loops_.at(vertex); }

private:
    using Pairs = std::vector<std::pair<const Vertex*, std::int64_t>>;

    // Positions grouped by vertex.
    class Lists {
    public:
        void build(Pairs pairs);
        std::span<const std::int64_t> at(const Vertex* vertex) const;

    private:
        std::vector<std::int64_t> positions_;
        std::unordered_map<const Vertex*, std::pair<std::size_t, std::size_t>> ranges_;
    };

    std::uint64_t stamp_;
    Lists edges_;
    Lists loops_;
};

} // namespace ACIS
