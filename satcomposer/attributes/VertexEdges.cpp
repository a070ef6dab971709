// The edges of a vertex that several groups of faces share: the vertex names one edge, or none and
// keeps the others in its vertex-edge attribute.

#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

const Attrib_Vertedge* firstVertedge(const Attrib* first)
{
    std::size_t steps = first ? first->GetFile()->size() : 0;
    // Every attribute class shares the kind of `Attrib`, so only a dynamic cast tells them apart.
    for (const Attrib* a = first; a && steps > 0; a = a->next(), --steps)
        if (const auto* vertedge = dynamic_cast<const Attrib_Vertedge*>(a))
            return vertedge;
    return nullptr;
}

} // namespace

long Vertex::CntVertInEdgeAttr(const Attrib* first)
{
    const Attrib_Vertedge* vertedge = firstVertedge(first);
    long count = vertedge ? vertedge->GetEdgeCount() : 0;
    while (count > 0 && !vertedge->GetEdge(count - 1))
        --count;
    return count;
}

long Vertex::CountEdges() const
{
    return GetEdge() ? 1 : CntVertInEdgeAttr(GetAttrib());
}

Edge* Vertex::get_half_edge(long i) const
{
    if (i < 0)
        return nullptr;
    if (Edge* edge = GetEdge())
        return i == 0 ? edge : nullptr;
    const Attrib_Vertedge* vertedge = firstVertedge(GetAttrib());
    return vertedge && i < vertedge->GetEdgeCount() ? vertedge->GetEdge(i) : nullptr;
}

} // namespace ACIS
