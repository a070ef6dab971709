// The loops of a region face, each once, and whether they bound a region a sweep can build on.

#include "satcomposer/construction/RegionLoops.h"

#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/Topology.h"

#include <unordered_set>

namespace ACIS::region {

namespace {

// Two vertices this near are one corner of a profile.
const KaGeTol kSameCorner(1e-6);

bool placed(const Vertex* vertex)
{
    return vertex && vertex->hasPoint();
}

bool sweepableEdge(const Edge* edge)
{
    if (!edge || !placed(edge->GetStart()) || !placed(edge->GetEnd()))
        return false;
    switch (edge->GetCurveType()) {
    case side::kStraightCurve:
    case side::kEllipseCurve: return true;
    case side::kNurbsCurve: {
        KaGeNurbCurve3d nurb;
        return edge->GetCurveAsNurb(nurb, kAsStored);
    }
    default: return false;
    }
}

// A ring read from a file may not come back to its start, or a coedge may end away from where the next
// starts: such a loop bounds nothing. The ring is not empty and its edges have their vertices.
bool closedChain(const std::vector<Coedge*>& ring)
{
    if (ring.back()->GetNext() != ring.front())
        return false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vertex* end = ring[i]->GetEndVertex();
        const Vertex* next = ring[(i + 1) % ring.size()]->GetStartVertex();
        if (end != next && !end->isEqualIn3d(next, kSameCorner))
            return false;
    }
    return true;
}

bool sweepableLoop(const Loop* loop, std::size_t limit)
{
    const std::vector<Coedge*> ring = side::ringOf(loop, limit);
    if (ring.empty())
        return false;
    for (const Coedge* c : ring)
        if (!sweepableEdge(c->GetEdge()))
            return false;
    return closedChain(ring);
}

} // namespace

std::vector<Loop*> loopsOf(const Face* face, std::size_t limit)
{
    std::vector<Loop*> loops;
    std::unordered_set<const Loop*> passed;
    for (Loop* loop = face->GetLoop(); loop && loops.size() < limit && passed.insert(loop).second;
         loop = loop->GetNext())
        loops.push_back(loop);
    return loops;
}

std::vector<Face*> profileFaces(const Body* body, std::size_t limit)
{
    std::vector<Face*> faces;
    std::unordered_set<const Lump*> passed;
    std::unordered_set<const Face*> taken;
    for (const Lump* lump = body->GetLump(); lump && faces.size() < limit && passed.insert(lump).second;
         lump = lump->GetNext()) {
        Face* face = lump->GetShell() ? lump->GetShell()->GetFace() : nullptr;
        // Two lumps of a damaged file may hold one shell: its profile is swept once.
        if (!face || taken.insert(face).second)
            faces.push_back(face);
    }
    return faces;
}

bool sweepable(const Face* face, std::size_t limit)
{
    KaGeVector3d normal;
    if (!face->GetLoop() || !face->isPlane(&normal))
        return false;
    for (const Loop* loop : loopsOf(face, limit))
        if (!sweepableLoop(loop, limit))
            return false;
    return true;
}

} // namespace ACIS::region
