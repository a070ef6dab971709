// The model as the host walks it: record order for bodies, lumps, shells and vertices, cache order for
// faces and edges.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>

namespace ACIS {

// From the record after the base round to the base itself; `start` when no record is a `T`.
template <class T, class I>
I* File::nextStep(const I* start, I*& current) const
{
    const T* base = libraryEntity<T>(current ? current : start);
    const std::int64_t k = base ? base->index() : -1;
    const auto size = static_cast<std::int64_t>(entities_.size());
    for (std::int64_t step = 1; step <= size; ++step) {
        if (T* found = entity_cast<T>(entities_[static_cast<std::size_t>((k + step) % size)]))
            return current = found;
    }
    return current = const_cast<I*>(start);
}

namespace {

// Where the record index stands in the cache. The entity's subentity number is where it was put, so
// that is looked at first; it is stale only for entities that a rebuild no longer reaches.
template <class T>
std::size_t cachePosition(const std::vector<std::int64_t>& cache, const T& entity)
{
    const std::int64_t number = entity.subentityNumber();
    if (number >= 1 && static_cast<std::uint64_t>(number) <= cache.size() &&
        cache[static_cast<std::size_t>(number - 1)] == entity.index())
        return static_cast<std::size_t>(number - 1);
    return static_cast<std::size_t>(std::find(cache.begin(), cache.end(), entity.index()) - cache.begin());
}

} // namespace

// From the cache entry after the base's; `start` after the last. It does not wrap.
template <class T, class I>
I* File::nextStep2(const std::vector<std::int64_t>& cache, const I* start, I*& current,
                   std::size_t& position) const
{
    const T* base = libraryEntity<T>(current ? current : start);
    position = 0;
    if (base && base->index() >= 0)
        position = std::min(cache.size(), cachePosition(cache, *base) + 1);
    if (position < cache.size()) {
        if (T* found = entity_cast<T>(GetEntityByIndex(cache[position])))
            return current = found;
    }
    return current = const_cast<I*>(start);
}

namespace {

// How many edges ahead of the one handed out the walk asks for an edge's record, for its vertices and
// curve, and for its vertices' points: each step asks for records whose links an earlier step brought in.
constexpr std::size_t kEdgeAhead = 8;
constexpr std::size_t kLinksAhead = 4;
constexpr std::size_t kPointsAhead = 2;

// Only a hint: nothing is read from the record asked for. `size` is that of the class expected there.
void prefetchRecord(const ENTITY* record, std::size_t size)
{
    constexpr std::uintptr_t kLine = 64;
    if (!record)
        return;
    const auto address = reinterpret_cast<std::uintptr_t>(record);
    for (std::uintptr_t line = address & ~(kLine - 1); line < address + size; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line)); // NOLINT(performance-no-int-to-ptr)
}

void prefetchRecord(const AUXPointer& pointer, std::size_t size)
{
    if (pointer.isResolved())
        prefetchRecord(pointer.GetEntity(), size);
}

const Edge* edgeAt(const File& file, const std::vector<std::int64_t>& cache, std::size_t position)
{
    return position < cache.size() ? entity_cast<const Edge>(file.GetEntityByIndex(cache[position]))
                                   : nullptr;
}

// A host that walks the edges asks each for its curve and its vertices' points, which lie apart from it:
// on a large model outside the cache, where waiting for each in turn would take most of the walk.
void prefetchEdgesAfter(const File& file, const std::vector<std::int64_t>& cache, std::size_t position)
{
    if (position + kEdgeAhead < cache.size())
        prefetchRecord(file.GetEntityByIndex(cache[position + kEdgeAhead]), sizeof(Edge));
    if (const Edge* edge = edgeAt(file, cache, position + kLinksAhead)) {
        prefetchRecord(edge->startPointer(), sizeof(Vertex));
        prefetchRecord(edge->endPointer(), sizeof(Vertex));
        prefetchRecord(edge->curvePointer(), sizeof(Curve));
    }
    if (const Edge* edge = edgeAt(file, cache, position + kPointsAhead)) {
        for (const AUXPointer* end : {&edge->startPointer(), &edge->endPointer()})
            if (end->isResolved())
                if (const auto* vertex = entity_cast<const Vertex>(end->GetEntity()))
                    prefetchRecord(vertex->pointPointer(), sizeof(Point));
    }
}

} // namespace

KaIBrBrep* File::next(const KaIBrBrep* start, KaIBrBrep*& current) const
{
    return nextStep<Body>(start, current);
}

KaIBrComplex* File::next(const KaIBrComplex* start, KaIBrComplex*& current) const
{
    return nextStep<Lump>(start, current);
}

KaIBrShell* File::next(const KaIBrShell* start, KaIBrShell*& current) const
{
    return nextStep<Shell>(start, current);
}

KaIBrVertex* File::next(const KaIBrVertex* start, KaIBrVertex*& current) const
{
    return nextStep<Vertex>(start, current);
}

KaIBrFace* File::next(const KaIBrFace* start, KaIBrFace*& current) const
{
    std::size_t position = 0;
    return nextStep2<Face>(faceCache_, start, current, position);
}

KaIBrEdge* File::next(const KaIBrEdge* start, KaIBrEdge*& current) const
{
    std::size_t position = 0;
    KaIBrEdge* found = nextStep2<Edge>(edgeCache_, start, current, position);
    if (position < edgeCache_.size())
        prefetchEdgesAfter(*this, edgeCache_, position);
    return found;
}

KaResult File::getSubentPath(int& type, int& id) const
{
    type = 0;
    id = 0;
    return eOk;
}

KaIBrEntity* File::setSubentPath(int type, long id) const
{
    ENTITY* entity = GetEntBySubId(type, id);
    if (Face* face = entity_cast<Face>(entity))
        return face;
    if (Edge* edge = entity_cast<Edge>(entity))
        return edge;
    return entity_cast<Vertex>(entity);
}

namespace {

template <class T, class I>
int findIdByEnt(const std::vector<std::int64_t>& cache, const I* entity)
{
    const T* own = libraryEntity<T>(entity);
    if (!own || own->index() < 0)
        return 0;
    const std::size_t position = cachePosition(cache, *own);
    return position < cache.size() ? static_cast<int>(position + 1) : 0;
}

} // namespace

int File::findIndexByEnt(const KaIBrFace* face) const
{
    return findIdByEnt<Face>(faceCache_, face);
}
int File::findIndexByEnt(const KaIBrEdge* edge) const
{
    return findIdByEnt<Edge>(edgeCache_, edge);
}
int File::findIndexByEnt(const KaIBrVertex* vertex) const
{
    return findIdByEnt<Vertex>(vertexCache_, vertex);
}

} // namespace ACIS
