#pragma once

// The geometry check of sat_inspect: a walk of all bodies through the host's interfaces that asks every
// face for its surface and every edge for its curve, and tests the curves against their vertices and
// against the surfaces of the faces beside them.

#include "host/brep/KaIBrFile.h"
#include "host/brep/KaIBrTopology.h"
#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/core/SCError.h"
#include "satcomposer/core/Vertex.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

namespace inspect {

struct GeometryCounts {
    std::size_t facesWithoutSurface = 0, edgesWithoutCurve = 0, edgesOffVertex = 0, edgesOffFace = 0;
};

/// The least miss that counts, and the share of the vertices' diagonal above which a miss counts.
constexpr double kLeastMiss = 1e-3;
constexpr double kMissShareOfDiagonal = 1e-4;
/// Points taken along each edge, both ends included.
constexpr int kPointsAlongEdge = 5;

/// Every element of a host walk from a null start, at most `limit` of them: a damaged model may hold a
/// chain that never comes back to where it began.
template <class I, class Next>
std::vector<I*> collect(std::size_t limit, Next next)
{
    std::vector<I*> found;
    I* current = nullptr;
    I* first = next(nullptr, current);
    if (!first)
        return found;
    found.push_back(first);
    current = nullptr;
    while (found.size() < limit) {
        next(first, current);
        if (!current || current == first)
            break;
        found.push_back(current);
    }
    return found;
}

/// Runs `ask`, taking a throw (a geometry the library cannot give) for a null answer.
template <class T, class Ask>
std::unique_ptr<T> ask(Ask ask)
{
    try {
        return std::unique_ptr<T>(ask());
    } catch (const ACIS::SCException&) {
    } catch (const std::exception&) {
    }
    return nullptr;
}

/// Whether `point` lies within `tolerance` of `surface`; a failed projection is a miss.
inline bool onSurface(const KaGeSurface& surface, const KaGePoint3d& point, double tolerance)
{
    try {
        KaGePoint3d nearest;
        return surface.project(point, nearest) && nearest.distanceTo(point) <= tolerance;
    } catch (const std::exception&) {
        return false;
    }
}

/// The vertex's point, or false where the model gives it none (a reference to another kind of record).
inline bool pointOf(const KaIBrVertex& vertex, KaGePoint3d& point)
{
    try {
        point = vertex.getPoint();
        return true;
    } catch (const ACIS::SCException&) {
    } catch (const std::exception&) {
    }
    return false;
}

/// How far from a vertex a curve end may lie: `tolerance`, or a tolerant vertex's own where that is larger.
inline double toleranceAt(const KaIBrVertex& vertex, double tolerance)
{
    const auto* tolerant = dynamic_cast<const ACIS::Tvertex*>(&vertex);
    // std::max keeps `tolerance` against a NaN read from a file.
    return tolerant ? std::max(tolerance, tolerant->tolerance()) : tolerance;
}

/// Whether the curve's ends lie on the edge's vertices: the first on the start vertex where the edge
/// runs along its curve, else on the end vertex.
inline bool endsOnVertices(const KaIBrEdge& edge, const KaGeCurve3d& curve, double tolerance)
{
    const KaIBrVertex* first = edge.getOrientToCurve() ? edge.getVertex1() : edge.getVertex2();
    const KaIBrVertex* last = edge.getOrientToCurve() ? edge.getVertex2() : edge.getVertex1();
    KaGePoint3d start, end, atFirst, atLast;
    if (!first || !last || !curve.hasStartPoint(start) || !curve.hasEndPoint(end) ||
        !pointOf(*first, atFirst) || !pointOf(*last, atLast))
        return false;
    return start.distanceTo(atFirst) <= toleranceAt(*first, tolerance) &&
           end.distanceTo(atLast) <= toleranceAt(*last, tolerance);
}

/// The surfaces of the faces that the edge bounds, null where a face gives none.
inline std::vector<std::unique_ptr<KaGeSurface>> adjacentSurfaces(const KaIBrEdge& edge, std::size_t limit)
{
    std::vector<std::unique_ptr<KaGeSurface>> surfaces;
    for (KaIBrCoedge* coedge : collect<KaIBrCoedge>(limit, [&](auto s, auto&c) { return edge.next(s, c); })) {
        const KaIBrLoop* loop = coedge->getLoop();
        const KaIBrFace* face = loop ? loop->getFace() : nullptr;
        if (face)
            surfaces.push_back(ask<KaGeSurface>([&] { return face->getSurface(); }));
    }
    return surfaces;
}

/// Whether every one of the points along the curve lies on each surface beside it that exists.
inline bool onFaces(const KaIBrEdge& edge, const KaGeCurve3d& curve, double tolerance, std::size_t limit)
{
    KaArray<KaGePoint3d> points;
    try {
        curve.getSamplePoints(kPointsAlongEdge, points);
    } catch (const std::exception&) {
        return false;
    }
    for (const auto& surface : adjacentSurfaces(edge, limit)) {
        if (surface && !std::all_of(points.begin(), points.end(),
                                    [&](const KaGePoint3d& p) { return onSurface(*surface, p, tolerance); }))
            return false;
    }
    return true;
}

/// The tolerance of the checks: a share of the diagonal of the vertices' box, and at least the least miss.
inline double missTolerance(const std::vector<KaIBrVertex*>& vertices)
{
    KaGeExtents3d box;
    bool any = false;
    for (const KaIBrVertex* vertex : vertices) {
        KaGePoint3d point;
        if (!pointOf(*vertex, point))
            continue;
        if (any)
            box.addPoint(point);
        else
            box = KaGeExtents3d(point, point);
        any = true;
    }
    if (!any)
        return kLeastMiss;
    return std::max(kLeastMiss, kMissShareOfDiagonal * box.minPoint().distanceTo(box.maxPoint()));
}

/// Walks all bodies of `root`; `hasCurveRecord` tells whether an edge has a curve record at all.
template <class HasCurveRecord>
GeometryCounts checkGeometry(const KaIBrFile& root, std::size_t limit, HasCurveRecord hasCurveRecord)
{
    GeometryCounts counts;
    for (KaIBrFace* face : collect<KaIBrFace>(limit, [&](auto s, auto&c) { return root.next(s, c); }))
        counts.facesWithoutSurface += !ask<KaGeSurface>([&] { return face->getSurface(); });
    const double tolerance =
        missTolerance(collect<KaIBrVertex>(limit, [&](auto s, auto& c) { return root.next(s, c); }));
    for (KaIBrEdge* edge : collect<KaIBrEdge>(limit, [&](auto s, auto&c) { return root.next(s, c); })) {
        if (!hasCurveRecord(*edge))
            continue;
        const auto curve = ask<KaGeCurve3d>([&] { return edge->getGeCurve(); });
        if (!curve) {
            ++counts.edgesWithoutCurve;
            continue;
        }
        counts.edgesOffVertex += !endsOnVertices(*edge, *curve, tolerance);
        counts.edgesOffFace += !onFaces(*edge, *curve, tolerance, limit);
    }
    return counts;
}

} // namespace inspect
