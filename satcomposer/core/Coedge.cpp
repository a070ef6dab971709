#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

Coedge::Coedge(Edge* edge, Orientation sense) : ENTITYPatTemplate(edge->GetFile())
{
    kind_ = RecordKind::kCoedge;
    edge_.set(edge);
    reversed_.set(sense == kReversed);
    edge->AddCoedgeOnEdge(this);
    next_.set(this);
    previous_.set(this);
}

void Coedge::SetEdge(Edge* edge)
{
    edge_.set(edge);
    noteTopologyChange(*this);
}

Loop* Coedge::SetLoop(Loop* loop)
{
    Loop* previous = GetLoop();
    if (previous != loop)
        owner_.set(loop);
    return previous;
}

void Coedge::AddNextInLoop(Coedge* coedge)
{
    Coedge* next = GetNext();
    coedge->next_.set(next);
    coedge->previous_.set(this);
    if (next)
        next->previous_.set(coedge);
    next_.set(coedge);
    coedge->owner_ = owner_;
    noteTopologyChange(*this);
}

void Coedge::BreakLoop()
{
    if (Coedge* previous = GetPrevious())
        previous->next_.set(nullptr);
    previous_.set(nullptr);
    noteTopologyChange(*this);
}

void Coedge::SwapNextPrevEdges()
{
    std::swap(next_, previous_);
    noteTopologyChange(*this);
}

Coedge* Coedge::Copy(CopyState state) const
{
    Edge* edge = GetEdge();
    if (!edge)
        throwError(eNotEnoughMemory);
    const bool reversed = reversed_.value() != (state != 0);
    return new Coedge(edge, reversed ? kReversed : kForward);
}

Vertex* Coedge::GetStartVertex() const
{
    const Edge* edge = GetEdge();
    if (!edge)
        throwError(eInvalidData);
    return GetSense() ? edge->GetStart() : edge->GetEnd();
}

Vertex* Coedge::GetEndVertex() const
{
    const Edge* edge = GetEdge();
    if (!edge)
        throwError(eInvalidData);
    return GetSense() ? edge->GetEnd() : edge->GetStart();
}

} // namespace ACIS
