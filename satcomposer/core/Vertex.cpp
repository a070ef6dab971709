/*
 * Reads, writes and resolves a vertex through one shared layout, after the base record's own part,
 * so the three agree on field order. Before writing, the stored type is checked against the edge.
 */
#include "satcomposer/core/Topology.h"

namespace ACIS {

AUXStreamIn& Vertex::Import(AUXStreamIn& in)
{
    ENTITYPatTemplate::Import(in);
    InArchive archive(in);
    layout(archive, *this);
    return in;
}

AUXStreamOut& Vertex::Export(AUXStreamOut& out) const
{
    // Must come before layout writes type_; the field is mutable so that this const method can
    // replace it.
    if (out.version() >= kTypeFrom && !isVertexTypeValid())
        type_ = calculateVertexType();
    ENTITYPatTemplate::Export(out);
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

void Vertex::ResolvePointers(bool explode)
{
    ENTITYPatTemplate::ResolvePointers(explode);
    ResolveArchive archive(GetFile(), explode);
    layout(archive, *this);
}

bool Vertex::isVertexTypeValid() const
{
    const Edge* edge = GetEdge();
    switch (type_) {
    // Undetermined contradicts no edge, so Export leaves it as it is.
    case kUndetermined: return true;
    case kStartOfEdge: return edge && edge->GetStart() == this;
    case kEndOfEdge: return edge && edge->GetEnd() == this;
    default: return false;
    }
}

Vertex::VertexType Vertex::calculateVertexType() const
{
    const Edge* edge = GetEdge();
    if (!edge)
        return kUndetermined;
    // On an edge that starts and ends at this vertex, the start wins.
    if (edge->GetStart() == this)
        return kStartOfEdge;
    return edge->GetEnd() == this ? kEndOfEdge : kUndetermined;
}

} // namespace ACIS
