// The curves of a model's wires and of a face's boundary, for the host.

#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <memory>
#include <unordered_set>

namespace ACIS {

namespace {

void appendEdge(const Coedge& coedge, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points)
{
    const Edge* edge = coedge.GetEdge();
    if (!edge)
        return;
    std::unique_ptr<KaGeCurve3d> curve(edge->GetCurve(kAsStored));
    if (curve) {
        curves.push_back(curve.get());
        static_cast<void>(curve.release()); // the list holds it now
        return;
    }
    KaGePoint3d start;
    if (edge->GetStart() && edge->GetStart()->hasPoint() && edge->getGeVertex(&start, kStartVertex))
        points.push_back(start);
}

// Walks the coedges from `first` until back at it, at null, on the same coedge or at one met before;
// never more steps than the model has records.
void appendChain(Coedge* first, std::size_t limit, KaArray<KaGeCurve3d*>& curves,
                 KaArray<KaGePoint3d>& points)
{
    std::unordered_set<const Coedge*> met;
    for (Coedge* c = first; c && limit-- > 0 && met.insert(c).second;) {
        appendEdge(*c, curves, points);
        Coedge* next = c->GetNext(false);
        if (next == c || next == first)
            break;
        c = next;
    }
}

} // namespace

void File::ExplodeWires(KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points) const
{
    for (ENTITY* entity : entities()) {
        if (const Wire* wire = entity_cast<Wire>(entity))
            appendChain(wire->GetCoedge(), entities().size() + 1, curves, points);
    }
}

bool File::ExplodeFaceToCurves(Face* face, KaArray<KaGeCurve3d*>& curves, KaArray<KaGePoint3d>& points) const
{
    if (!face)
        return true;
    // A loop chain read from a file may come back to a loop after the first: each loop gives its edges
    // once.
    std::unordered_set<const Loop*> met;
    for (Loop* loop = face->GetLoop(); loop && met.insert(loop).second; loop = loop->GetNext())
        appendChain(loop->GetStart(), entities().size() + 1, curves, points);
    return true;
}

} // namespace ACIS
