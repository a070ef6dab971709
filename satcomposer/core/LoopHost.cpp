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

KaIBrVertex* Loop::next(const KaIBrVertex* start, KaIBrVertex*& current) const
{
    Coedge* first = GetStart();
    if (!start)
        return current = first && first->GetEdge() ? first->GetStartVertex() : nullptr;
    const Vertex* startVertex = libraryEntity<Vertex>(start);
    const Vertex* currentVertex = libraryEntity<Vertex>(current);
    const Coedge* k0 = startVertex ? findByVertex(*startVertex) : nullptr;
    const Coedge* k = current ? (currentVertex ? findByVertex(*currentVertex) : nullptr) : k0;
    const Coedge* n = k ? (k->GetNext() ? k->GetNext() : first) : nullptr;
    if (n && n != k0 && n->GetEdge())
        return current = n->GetStartVertex();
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
