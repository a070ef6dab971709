// An edge's ends and the coedges of its ring, as the construction code uses them.

#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

File* fileOf(const Curve* curve, const Vertex* start, const Vertex* end)
{
    // Evaluated as the base's argument, so three nulls throw before any part of the edge exists.
    if (!curve && !start && !end)
        throwError(eInvalidParameter);
    return curve ? curve->GetFile() : (start ? start : end)->GetFile();
}

} // namespace

Edge::Edge(Curve* curve, Vertex* start, Vertex* end, Orientation sense)
    : ColoredEntity(fileOf(curve, start, end))
{
    kind_ = RecordKind::kEdge;
    curve_.set(curve);
    reversed_.set(sense == kReversed);
    // Taken before SetStart and SetEnd overwrite them, so that a failure below can put them back.
    Edge* const startEdge = start ? start->GetEdge() : nullptr;
    Edge* const endEdge = end ? end->GetEdge() : nullptr;
    SetStart(start);
    SetEnd(end);
    // Without a curve the parameters stay at their defaults, 0 and 1, and are marked unknown.
    if (!curve)
        return;
    try {
        _calculateParameters();
    } catch (...) {
        // The edge is not made: its vertices take back their edges, and the model forgets it.
        if (end)
            end->SetEdge(endEdge);
        // On a closed edge both ends are one vertex and both saved edges are equal, so the second
        // restore changes nothing.
        if (start)
            start->SetEdge(startEdge);
        // A constructor that throws leaves no object, so the File must drop its entry before the
        // exception leaves.
        GetFile()->Unregister(this, false);
        throw;
    }
}

Edge::Edge(Curve* curve, Vertex* start, Vertex* end, const AUXLogicalReverse& reversed)
    : Edge(curve, start, end, reversed.value() ? kReversed : kForward)
{}

void Edge::SetStart(Vertex* vertex)
{
    start_.set(vertex);
    noteTopologyChange(*this);
    if (vertex)
        vertex->SetEdge(this);
    parametersKnown_ = false;
}

void Edge::SetEnd(Vertex* vertex)
{
    end_.set(vertex);
    noteTopologyChange(*this);
    if (vertex)
        vertex->SetEdge(this);
    parametersKnown_ = false;
}

bool Edge::isPointAtEnd(const KaGePoint3d& point, const KaGeTol& tol) const
{
    // A null vertex matches no point, so an edge without vertices answers false.
    const auto at = [&](const Vertex* v) { return v && point.isEqualTo(v->Get3dPoint(), tol); };
    return at(GetStart()) || at(GetEnd());
}

Coedge* Edge::findByLoop(const Loop& loop) const
{
    Coedge* first = GetCoedge();
    std::size_t steps = GetFile()->size();
    for (Coedge* c = first; c && steps-- > 0; c = c->GetPartner()) {
        if (c->GetLoop() == &loop)
            return c;
        // A coedge that is its own partner ends the walk here after one step.
        if (c->GetPartner() == first)
            break;
    }
    return nullptr;
}

} // namespace ACIS
