// What loops answer the host.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

KaIBrFace* Loop::getFace() const
{
    return GetFace();
}

KaIBrCoedge* Loop::next(const KaIBrCoedge* start, KaIBrCoedge*& current) const
{
    if (!start)
        return current = GetStart();
    const Coedge* at = libraryEntity<Coedge>(current ? current : start);
    if (!at)
        return current = const_cast<KaIBrCoedge*>(start);
    Coedge* following = at->GetNext();
    return current = following ? following : GetStart();
}

// A vertex may start more than one coedge of a loop, as both uses of a seam edge do. Stepping on from
// the first coedge at `current` alone would come back to a vertex already given and never round to the
// start; so the step goes on along the ring, from k0, to the first coedge whose start vertex no coedge
// before it started. Each vertex is given once, in ring order, and the answer depends on `start` and
// `current` only, so walks may nest or take turns.
KaIBrVertex* Loop::next(const KaIBrVertex* start, KaIBrVertex*& current) const
{
    Coedge* first = GetStart();
    if (!start)
        return current = first && first->GetEdge() ? first->GetStartVertex() : nullptr;
    const Vertex* startVertex = libraryEntity<Vertex>(start);
    const Vertex* currentVertex = libraryEntity<Vertex>(current);
    const Coedge* k0 = startVertex ? findByVertex(*startVertex) : nullptr;
    const Coedge* k =
        current ? (k0 && currentVertex ? firstStartingAt(currentVertex, k0, nullptr) : nullptr) : k0;
    std::size_t steps = GetFile()->size();
    for (const Coedge* n = k ? (k->GetNext() ? k->GetNext() : first) : nullptr;
         n && n != k0 && n->GetEdge() && steps-- > 0; n = n->GetNext() ? n->GetNext() : first) {
        const Vertex* vertex = n->GetStartVertex();
        if (!firstStartingAt(vertex, k0, n))
            return current = const_cast<Vertex*>(vertex);
    }
    return current = const_cast<KaIBrVertex*>(start);
}

KaIBrCoedge* Loop::find(const KaIBrEdge* edge) const
{
    const Edge* own = libraryEntity<Edge>(edge);
    return own ? findByEdge(*own) : nullptr;
}

bool Loop::getEdgeOrientToLoop(const KaIBrCoedge* coedge) const
{
    const Coedge* own = libraryEntity<Coedge>(coedge);
    if (!own)
        throwError(eInvalidParameter);
    return own->GetSense();
}

} // namespace ACIS
