// What edges and vertices answer the host.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/VertexIncidence.h"

#include <algorithm>

namespace ACIS {

KaIBrVertex* Edge::getVertex1() const
{
    return GetStart();
}
KaIBrVertex* Edge::getVertex2() const
{
    return GetEnd();
}

KaIBrCoedge* Edge::next(const KaIBrCoedge* start, KaIBrCoedge*& current) const
{
    if (!start)
        return current = GetCoedge();
    const Coedge* at = libraryEntity<Coedge>(current ? current : start);
    Coedge* partner = at ? at->GetPartner() : nullptr;
    return current = partner ? partner : GetCoedge();
}

namespace {

// The table position of `entity`: its record index, or where the table holds it when the index is
// stale; -1 when the table does not hold it.
std::int64_t positionOf(const File& file, const ENTITY* entity)
{
    if (file.GetEntityByIndex(entity->index()) == entity)
        return entity->index();
    const auto& table = file.entities();
    const auto found = std::find(table.begin(), table.end(), entity);
    return found == table.end() ? -1 : found - table.begin();
}

// The step of a scan of the table around a vertex, from after `current` (or `start`), wrapping only
// when there is a start, until a record qualifies or the scan comes round to the start or to where it
// began. `qualifying` holds the positions of the records that qualify, ascending, so only the first of
// them, the start and the beginning need be compared in the order the scan would meet them.
template <class T, class I>
I* scanAround(const File* file, const I* start, I*& current, std::span<const std::int64_t> qualifying)
{
    const std::int64_t size = file ? static_cast<std::int64_t>(file->size()) : 0;
    // A start of another modeller is no start: the scan ends at the end of the table.
    if (!libraryEntity<T>(start))
        start = nullptr;
    const T* base = libraryEntity<T>(current ? current : start);
    const std::int64_t began = base ? base->index() : -1;
    if (!start) {
        const auto next = std::upper_bound(qualifying.begin(), qualifying.end(), began);
        return current = next == qualifying.end() ? nullptr : entity_cast<T>(file->GetEntityByIndex(*next));
    }
    if (size == 0)
        return current = const_cast<I*>(start);
    // The scan meets the positions in this order: from `first` to the end, then from 0.
    const std::int64_t first = (began + 1) % size;
    const auto order = [&](std::int64_t at) { return (at - first + size) % size; };
    constexpr std::int64_t kNever = -1;
    std::int64_t stop = began >= 0 && began < size ? began : kNever;
    if (const T* startEntity = libraryEntity<T>(start)) {
        const std::int64_t at = positionOf(*file, startEntity);
        if (at >= 0 && (stop == kNever || order(at) < order(stop)))
            stop = at;
    }
    std::int64_t found = kNever;
    if (!qualifying.empty()) {
        const auto next = std::lower_bound(qualifying.begin(), qualifying.end(), first);
        found = next != qualifying.end() ? *next : qualifying.front();
    }
    // A qualifying record at the stop is not reached: the stop is tested first.
    if (stop != kNever && (found == kNever || order(stop) <= order(found))) {
        current = const_cast<I*>(start);
        return entity_cast<T>(file->GetEntityByIndex(stop));
    }
    if (found != kNever)
        return current = entity_cast<T>(file->GetEntityByIndex(found));
    return current = const_cast<I*>(start);
}

} // namespace

KaIBrLoop* Vertex::next(const KaIBrLoop* start, KaIBrLoop*& current) const
{
    const File* file = GetFile();
    return scanAround<Loop>(file, start, current,
                            file ? file->vertexIncidence().loopsAt(this) : std::span<const std::int64_t>());
}

KaIBrEdge* Vertex::next(const KaIBrEdge* start, KaIBrEdge*& current) const
{
    const File* file = GetFile();
    return scanAround<Edge>(file, start, current,
                            file ? file->vertexIncidence().edgesAt(this) : std::span<const std::int64_t>());
}

} // namespace ACIS
