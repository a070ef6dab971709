// What edges and vertices answer the host.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"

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

// The record scan around a vertex: from after `current` (or `start`), wrapping only when there is a
// start, until a record qualifies or the scan comes round to the start or to where it began.
template <class T, class I, class Qualifies>
I* scanAround(const File* file, const I* start, I*& current, Qualifies qualifies)
{
    const std::int64_t size = file ? static_cast<std::int64_t>(file->size()) : 0;
    const T* base = libraryEntity<T>(current ? current : start);
    const std::int64_t began = base ? base->index() : -1;
    const T* startEntity = libraryEntity<T>(start);
    for (std::int64_t step = 1; step <= size; ++step) {
        std::int64_t at = began + step;
        if (at >= size) {
            if (!start)
                return current = nullptr;
            at %= size;
        }
        T* candidate = entity_cast<T>(file->GetEntityByIndex(at));
        if (start && (at == began || (candidate && candidate == startEntity))) {
            current = const_cast<I*>(start);
            return candidate;
        }
        if (candidate && qualifies(*candidate))
            return current = candidate;
    }
    return current = start ? const_cast<I*>(start) : nullptr;
}

} // namespace

KaIBrLoop* Vertex::next(const KaIBrLoop* start, KaIBrLoop*& current) const
{
    return scanAround<Loop>(GetFile(), start, current,
                            [this](const Loop& loop) { return loop.containVertex(*this); });
}

KaIBrEdge* Vertex::next(const KaIBrEdge* start, KaIBrEdge*& current) const
{
    return scanAround<Edge>(GetFile(), start, current, [this](const Edge& edge) {
        return edge.GetStart() == this || edge.GetEnd() == this;
    });
}

} // namespace ACIS
