// Marking the vertices where the faces around fall into fans that no walk along edges connects.
//
// The faces of each edge at a vertex belong to one fan; fans that share a face are one. Fans are kept in
// the order the edges were made, and each names the edge at the vertex that its first face meets first,
// outer loop or inner.

#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace ACIS {

namespace {

// Faces joined into fans: each face's fan is found by following parents to a root.
class Fans {
public:
    void join(const std::vector<Face*>& faces)
    {
        for (std::size_t i = 1; i < faces.size(); ++i)
            unite(slot(faces[0]), slot(faces[i]));
        if (faces.size() == 1)
            slot(faces[0]);
    }

    /// The first face of each fan, fans in the order their first faces came.
    std::vector<Face*> firstFaces()
    {
        std::vector<Face*> firsts;
        std::unordered_set<std::size_t> seen;
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (seen.insert(root(i)).second)
                firsts.push_back(faces_[i]);
        return firsts;
    }

private:
    std::size_t slot(Face* face)
    {
        const auto [found, added] = slots_.try_emplace(face, faces_.size());
        if (added) {
            faces_.push_back(face);
            parent_.push_back(parent_.size());
        }
        return found->second;
    }
    std::size_t root(std::size_t i)
    {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    // The earlier root stays, so a fan's root is its first face.
    void unite(std::size_t a, std::size_t b)
    {
        a = root(a);
        b = root(b);
        parent_[std::max(a, b)] = std::min(a, b);
    }

    std::vector<Face*> faces_;
    std::vector<std::size_t> parent_;
    std::unordered_map<const Face*, std::size_t> slots_;
};

// The faces of the coedges on the edge, along its partner ring; the walk is bounded by the model's size.
std::vector<Face*> facesOf(const Edge& edge, std::size_t bound)
{
    std::vector<Face*> faces;
    const Coedge* first = edge.GetCoedge();
    const Coedge* coedge = first;
    for (std::size_t step = 0; coedge && step < bound; ++step) {
        if (const Loop* loop = coedge->GetLoop(); loop && loop->GetFace())
            faces.push_back(loop->GetFace());
        coedge = coedge->GetNextOnEdge();
        if (coedge == first)
            break;
    }
    return faces;
}

// The first edge at the vertex met in the face's loops, from its first loop and each loop's first coedge.
Edge* edgeAt(const Face& face, const Vertex& vertex, std::size_t bound)
{
    std::size_t steps = 0;
    for (const Loop* loop = face.GetLoop(); loop && steps < bound; loop = loop->GetNext(), ++steps) {
        const Coedge* first = loop->GetCoedge();
        const Coedge* coedge = first;
        for (; coedge && steps < bound; ++steps) {
            Edge* edge = coedge->GetEdge();
            if (edge && edge->containVertex(vertex))
                return edge;
            coedge = coedge->GetNext(false);
            if (coedge == first)
                break;
        }
    }
    return nullptr;
}

} // namespace

bool AcisBrepBuilderHelper::findFace::operator()(const std::vector<Face*>& faces) const
{
    return std::find(faces.begin(), faces.end(), face_) != faces.end();
}

void AcisBrepBuilderHelper::fixNonmanifoldVertexes()
{
    const std::size_t bound = file_->size();
    for (std::size_t v = 0; v < vertices_.size(); ++v) {
        Vertex* vertex = vertices_[v];
        Fans fans;
        for (const Edge* edge : vertexEdges_[v])
            if (const std::vector<Face*> faces = facesOf(*edge, bound); !faces.empty())
                fans.join(faces);
        const std::vector<Face*> firsts = fans.firstFaces();
        if (firsts.size() < 2)
            continue;
        auto* attribute = new Attrib_Vertedge(file_.get());
        vertex->SetEdge(nullptr);
        for (const Face* face : firsts)
            if (Edge* edge = edgeAt(*face, *vertex, bound))
                attribute->AddEdge(edge);
        vertex->AddAttrib(attribute);
    }
}

} // namespace ACIS
