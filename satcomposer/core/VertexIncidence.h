#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace ACIS {

class File;
class Vertex;

/// For every vertex, the table positions of the edges that start or end at it and of the loops that
/// hold it, ascending: what a scan of the table would meet, without the scan. Valid while the table
/// and the links between edges, coedges and loops stay as they were when it was built; the File that
/// owns it outlives it.
class VertexIncidence {
public:
    VertexIncidence(const File& file, std::uint64_t stamp);

    /// The File's topology stamp it was built at.
    std::uint64_t stamp() const { return stamp_; }
    std::span<const std::int64_t> edgesAt(const Vertex* vertex) const
    {
        return edges_.at(slotOf(vertex), vertex);
    }
    std::span<const std::int64_t> loopsAt(const Vertex* vertex) const
    {
        return loops_.at(slotOf(vertex), vertex);
    }

private:
    static constexpr std::int64_t kNoSlot = -1;

    // Positions grouped by the table slot of their vertex; a vertex the table does not hold at its
    // record index keeps a list of its own.
    class Lists {
    public:
        explicit Lists(std::size_t slots) : counts_(slots + 1, 0) {}
        /// Counts first, over every pair, then adds in the same order.
        void count(std::int64_t slot);
        void prepare();
        void add(std::int64_t slot, const Vertex* vertex, std::int64_t position);
        std::span<const std::int64_t> at(std::int64_t slot, const Vertex* vertex) const;

    private:
        std::vector<std::uint32_t> counts_; // then where each slot's list begins
        std::vector<std::uint32_t> filled_;
        std::vector<std::int64_t> positions_;
        std::unordered_map<const Vertex*, std::vector<std::int64_t>> strays_;
    };

    std::int64_t slotOf(const Vertex* vertex) const;
    template <class Visit>
    void eachPair(Visit visit);

    const File& file_;
    std::uint64_t stamp_;
    Lists edges_;
    Lists loops_;
};

} // namespace ACIS
