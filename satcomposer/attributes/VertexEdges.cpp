// The edges of a vertex that several groups of faces share: the vertex names one edge, or none and
// keeps the others in its vertex-edge attribute.

#include "satcomposer/attributes/AttribChain.h"
#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

long Vertex::CntVertInEdgeAttr(const Attrib* first)
{
    const auto* vertedge = firstInChain<const Attrib_Vertedge>(first);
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
    const auto* vertedge = firstInChain<const Attrib_Vertedge>(GetAttrib());
    return vertedge && i < vertedge->GetEdgeCount() ? vertedge->GetEdge(i) : nullptr;
}

} // namespace ACIS
