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
I* File::nextStep2(const std::vector<std::int64_t>& cache, const I* start, I*& current) const
{
    const T* base = libraryEntity<T>(current ? current : start);
    std::size_t position = 0;
    if (base && base->index() >= 0)
        position = std::min(cache.size(), cachePosition(cache, *base) + 1);
    if (position < cache.size()) {
        if (T* found = entity_cast<T>(GetEntityByIndex(cache[position])))
            return current = found;
    }
    return current = const_cast<I*>(start);
}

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
    return nextStep2<Face>(faceCache_, start, current);
}

KaIBrEdge* File::next(const KaIBrEdge* start, KaIBrEdge*& current) const
{
    return nextStep2<Edge>(edgeCache_, start, current);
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
