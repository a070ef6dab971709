// Cutting a mesh face into planar pieces, and the edges and coedges of each piece.

#include "host/geometry/KaGeConstruction.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "satcomposer/construction/CSubDMeshConverter.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <algorithm>
#include <memory>

namespace ACIS {

namespace {

// Newell's normal of the closed polygon, from all its sides, so that a concave or straight first corner
// does not turn it round.
KaGeVector3d windingNormal(const std::vector<KaGePoint3d>& points)
{
    KaGeVector3d normal;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const KaGePoint3d& a = points[i];
        const KaGePoint3d& b = points[(i + 1) % points.size()];
        normal +=
            KaGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal.normal();
}

// The cut vertex of a polygon of n > 3 points: the i whose points i and i + 2 lie nearest, the earlier
// on a tie; the pair n-1, 1 is no candidate.
std::size_t cutVertex(const std::vector<KaGePoint3d>& points)
{
    const std::size_t n = points.size();
    std::size_t best = 0;
    double nearest = (points[2] - points[0]).lengthSqrd();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double d = (points[(i + 2) % n] - points[i]).lengthSqrd();
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

void appendPiece(const std::vector<int>& polygon, const std::vector<int>& ids, KaArray<int>& pieces,
                 KaArray<int>& pieceIds)
{
    pieces.push_back(static_cast<int>(polygon.size()));
    pieces.append(polygon.begin(), polygon.end());
    pieceIds.append(ids.begin(), ids.end());
}

} // namespace

bool compareEdges(const std::pair<int, CreatedEdge>& entry, int id)
{
    return entry.first == id;
}

bool CSubDMeshConverter::DivideFaceToPlanar(const KaArray<int>& polygon, KaArray<int>& ids,
                                            KaArray<int>& pieces, KaArray<int>& pieceIds)
{
    const KaArray<int>& in = polygon;
    const KaArray<int>& sideIds = ids;
    const std::size_t count = static_cast<std::size_t>(std::max(in[0], 0));
    std::vector<int> rest(in.begin() + 1, in.begin() + 1 + std::min(count, in.size() - 1));
    std::vector<int> restIds(sideIds.begin(), sideIds.begin() + std::min(count, sideIds.size()));
    if (rest.size() != count || restIds.size() != count)
        kaThrowInvalidIndex();
    // The remainder is tested again after each ear is cut; ears come first, the last remainder last.
    for (;;) {
        std::vector<KaGePoint3d> at;
        at.reserve(rest.size());
        for (const int p : rest)
            at.push_back(positionOf(p));
        KaGePlane plane;
        const auto fit =
            geCalculatePlane(at.data(), static_cast<unsigned>(at.size()), plane, KaGeContext::gTol);
        if (fit == KaGe::kOk) {
            appendPiece(rest, restIds, pieces, pieceIds);
            return true;
        }
        if (fit != KaGe::kNonCoplanarGeometry || rest.size() < 4)
            return false;
        const std::size_t s = cutVertex(at), n = rest.size();
        const int diagonal = diagonalCounter_--;
        const KaGePoint3d ear[] = {at[s], at[s + 1], at[(s + 2) % n]};
        if (geCalculatePlane(ear, 3, plane, KaGeContext::gTol) != KaGe::kOk)
            return false;
        appendPiece({rest[s], rest[s + 1], rest[(s + 2) % n]}, {restIds[s], restIds[s + 1], diagonal}, pieces,
                    pieceIds);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(s) + 1);
        restIds[s] = diagonal;
        restIds.erase(restIds.begin() + static_cast<std::ptrdiff_t>(s) + 1);
    }
}

KaGePoint3d CSubDMeshConverter::positionOf(int point) const
{
    const KaArray<KaGePoint3d>& points = points_;
    return points[static_cast<std::size_t>(point)];
}

Vertex* CSubDMeshConverter::vertexOf(int point) const
{
    return vertices_.at(static_cast<std::size_t>(point));
}

// A new straight edge from point `from` to point `to`, its segment appended to the boundary curves.
Edge* CSubDMeshConverter::straightEdge(int from, int to, KaArray<KaSharedPtr<KaGeCurve3d>>& curves, bool make)
{
    auto segment = std::make_shared<KaGeLineSeg3d>(positionOf(from), positionOf(to));
    curves.push_back(segment);
    return make ? new Edge(Curve::CreateCurveFromGeCurve(file_, segment.get()), vertexOf(from), vertexOf(to),
                           kForward)
                : nullptr;
}

// The coedge of the side from c to d with id `id`. A mesh edge's edge is made on its first use, from the
// first to the second point of its pair; a diagonal's by the first of its two pieces, from c to d.
Coedge* CSubDMeshConverter::sideCoedge(int c, int d, int id, KaArray<KaSharedPtr<KaGeCurve3d>>& curves)
{
    if (id >= 0) {
        const KaArray<int>& pairs = edgePairs_;
        const int a = pairs[2 * static_cast<std::size_t>(id)],
                  b = pairs[2 * static_cast<std::size_t>(id) + 1];
        CreatedEdge& made = createdEdges_.at(static_cast<std::size_t>(id));
        if (Edge* edge = straightEdge(a, b, curves, !made.created))
            made = {true, edge};
        return new Coedge(made.edge, c == a && d == b ? kForward : kReversed);
    }
    const auto found = std::find_if(diagonalEdges_.begin(), diagonalEdges_.end(),
                                    [&](const auto& entry) { return compareEdges(entry, id); });
    const bool first = found == diagonalEdges_.end();
    Edge* edge = straightEdge(c, d, curves, first);
    if (first)
        diagonalEdges_.push_back({id, {true, edge}});
    return new Coedge(first ? edge : found->second.edge, first ? kForward : kReversed);
}

bool CSubDMeshConverter::CreateFace(KaArray<int>& pointNumbers, KaArray<int>& edgeNumbers, int object,
                                    int colorPosition, int materialPosition)
{
    KaArray<int> polygon{static_cast<int>(pointNumbers.size())};
    polygon.append(pointNumbers.begin(), pointNumbers.end());
    diagonalCounter_ = -1;
    KaArray<int> pieces, pieceIds;
    if (!DivideFaceToPlanar(polygon, edgeNumbers, pieces, pieceIds))
        return false;
    diagonalEdges_.clear();
    const KaArray<int>& list = pieces;
    const KaArray<int>& ids = pieceIds;
    for (std::size_t at = 0, idAt = 0; at < list.size(); at += 1 + static_cast<std::size_t>(list[at])) {
        const std::size_t m = static_cast<std::size_t>(list[at]);
        std::vector<KaGePoint3d> corners;
        for (std::size_t j = 0; j < m; ++j)
            corners.push_back(positionOf(list[at + 1 + j]));
        KaGePlane plane;
        geCalculatePlane(corners.data(), static_cast<unsigned>(m), plane, KaGeContext::gTol);
        KaArray<KaSharedPtr<KaGeCurve3d>> curves;
        KaArray<Coedge*> coedges;
        for (std::size_t j = 0; j < m; ++j, ++idAt)
            coedges.push_back(sideCoedge(list[at + 1 + j], list[at + 1 + (j + 1) % m], ids[idAt], curves));
        CreatePlane(plane, windingNormal(corners), curves);
        CreateTopology(plane, coedges, object, colorPosition, materialPosition);
    }
    return true;
}

} // namespace ACIS
