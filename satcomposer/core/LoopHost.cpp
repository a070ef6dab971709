// What loops answer the host.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/Topology.h"

#include <utility>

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

// A vertex may start more than one coedge of a loop, as both uses of a seam edge do. Looked up by its
// vertex alone, the walk would step on from the first of them each time and never come round; so it
// steps on from the coedge it answered last while that coedge is still on the ring and starts at
// `current`.
KaIBrVertex* Loop::next(const KaIBrVertex* start, KaIBrVertex*& current) const
{
    Coedge* first = GetStart();
    const Coedge* answered = std::exchange(vertexStep_, nullptr);
    if (!start) {
        vertexStep_ = first && first->GetEdge() ? first : nullptr;
        return current = vertexStep_ ? first->GetStartVertex() : nullptr;
    }
    const Vertex* startVertex = libraryEntity<Vertex>(start);
    const Vertex* currentVertex = libraryEntity<Vertex>(current);
    const Coedge* k0 = startVertex ? findByVertex(*startVertex) : nullptr;
    const Coedge* k = current ? nullptr : k0;
    if (currentVertex) {
        k = answered && holds(answered) && answered->GetEdge() && answered->GetStartVertex() == currentVertex
                ? answered
                : findByVertex(*currentVertex);
    }
    Coedge* n = k ? (k->GetNext() ? k->GetNext() : first) : nullptr;
    if (n && n != k0 && n->GetEdge()) {
        vertexStep_ = n;
        return current = n->GetStartVertex();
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
