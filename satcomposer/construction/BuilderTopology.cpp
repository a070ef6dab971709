// The builder's vertices, edges and coedges.

#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/Surface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ACIS {

namespace {

// Builds vertices, edges and coedges in the helper's File and merges vertices by position.
// createACISEdge finds the curve's ends, gets a vertex for each from vertexFor and lists the edge
// under both. The vertices, their points and their edge lists are parallel arrays under one index,
// which edgesAt also uses. createACISCoedge comes after the edge it refers to and adds the
// parameter curve where one is kept. A positive tolerance selects the tolerant kind of edge.
constexpr double kIntervalTolerance = 1e-12;
// A gap must pass the tolerance by more than this to make a vertex tolerant.
constexpr double kGapMargin = 1e-10;

KaGeInterval intervalOf(const KaGeCurve2d& curve)
{
    KaGeInterval range(kIntervalTolerance);
    curve.getInterval(range);
    return range;
}

KaGeInterval intervalOf(const KaGeCurve3d& curve)
{
    KaGeInterval range(kIntervalTolerance);
    curve.getInterval(range);
    return range;
}

// A gap stays 0 when there is no parameter curve or surface to measure it with.
struct EdgeEnds {
    KaGePoint3d start, end;
    double startGap = 0, endGap = 0;
};

// A NURBS curve's ends, and how far the 2D curve on the surface lands from them.
EdgeEnds nurbsEnds(const KaGeNurbCurve3d& curve, const KaGeNurbCurve2d* pcurve, const Surface& surface)
{
    // The spline's ends are those of its interval, which may be less than its knots' range.
    const KaGeInterval span = intervalOf(curve);
    EdgeEnds ends{curve.evalPoint(span.lowerBound()), curve.evalPoint(span.upperBound())};
    if (!pcurve)
        return ends;
    const std::unique_ptr<KaGeSurface> host(surface.GetDef()->GetSurface());
    if (!host)
        return ends;
    const KaGeInterval range = intervalOf(*pcurve);
    // Lower bound is compared with lower and upper with upper, so the parameter curve must run the
    // same way as the 3D curve; otherwise the gaps would measure the edge's length.
    ends.startGap = ends.start.distanceTo(host->evalPoint(pcurve->evalPoint(range.lowerBound())));
    ends.endGap = ends.end.distanceTo(host->evalPoint(pcurve->evalPoint(range.upperBound())));
    return ends;
}

EdgeEnds curveEnds(const KaGeCurve3d& curve)
{
    EdgeEnds ends;
    curve.hasStartPoint(ends.start);
    curve.hasEndPoint(ends.end);
    return ends;
}

bool isSplineSurface(const Surface* surface)
{
    return surface && surface->GetDef()->getSurfaceType() == KaGe::kNurbSurface;
}

} // namespace

AcisBrepBuilderHelper::AcisBrepBuilderHelper() : file_(std::make_unique<File>()) {}

// The File goes first, with every entity made through the helper; the lists only point into it.
AcisBrepBuilderHelper::~AcisBrepBuilderHelper()
{
    file_.reset();
}

// Null covers both an unknown vertex and one without edges. The pointer leads into vertexEdges_
// and can go stale when a new vertex makes that vector grow.
const std::vector<Edge*>* AcisBrepBuilderHelper::edgesAt(const Vertex* vertex) const
{
    const auto found = std::find(vertices_.begin(), vertices_.end(), vertex);
    if (found == vertices_.end())
        return nullptr;
    const std::vector<Edge*>& edges = vertexEdges_[static_cast<std::size_t>(found - vertices_.begin())];
    return edges.empty() ? nullptr : &edges;
}

std::size_t AcisBrepBuilderHelper::vertexFor(const KaGePoint3d& point, double gap, bool tolerant)
{
    const std::size_t found = nearest(point);
    // An index below the count is a vertex to share, and its kind stays as first made, whatever
    // the new gap. Otherwise the index is the new vertex's: with three points stored, 3.
    if (found < points_.size())
        return found;
    // With a tolerance_ of 1e-6 the gap must exceed 1.0001e-6, so rounding at the limit does not
    // make a tolerant vertex.
    Vertex* vertex = tolerant && gap > tolerance_ + kGapMargin
                         ? Tvertex::CreateFromGePoint(file_.get(), point, gap)
                         : Vertex::CreateFromGePoint(file_.get(), point);
    // The three arrays grow together; leaving one out would shift the entries of later vertices.
    vertices_.push_back(vertex);
    points_.push_back(point);
    vertexEdges_.emplace_back();
    index(found);
    return found;
}

Vertex* AcisBrepBuilderHelper::createAcisVertex(KaGePoint3d& point, double& gap, bool tolerant)
{
    return vertices_[vertexFor(point, gap, tolerant)];
}

Edge* AcisBrepBuilderHelper::createACISEdge(const KaGeCurve3d* curve, const KaGeNurbCurve2d* pcurve,
                                            Curve* curveRecord, const Surface* surface, double tolerance,
                                            KaResult& result)
{
    result = eOk;
    if (!surface || !curve) {
        result = eInvalidInput;
        return nullptr;
    }
    const KaGe::EntityId kind = curve->type();
    const EdgeEnds ends = kind == KaGe::kNurbCurve3d
                              ? nurbsEnds(static_cast<const KaGeNurbCurve3d&>(*curve), pcurve, *surface)
                              : curveEnds(*curve);
    const bool tolerant = tolerance > 0.0;
    // The start is stored before the end is looked up, so a closed curve can find its own start
    // and use one vertex. Its edge is then listed twice under that vertex.
    const std::size_t start = vertexFor(ends.start, ends.startGap, tolerant);
    const std::size_t end = vertexFor(ends.end, ends.endGap, tolerant);
    Edge* edge = tolerant ? new Tedge(curveRecord, vertices_[start], vertices_[end], kForward, tolerance)
                          : new Edge(curveRecord, vertices_[start], vertices_[end], kForward);
    vertexEdges_[start].push_back(edge);
    vertexEdges_[end].push_back(edge);
    // Circular and elliptical arcs also get their parameter range, taken from the curve's own
    // interval.
    if (kind == KaGe::kCircArc3d || kind == KaGe::kEllipArc3d) {
        const KaGeInterval range = intervalOf(*curve);
        edge->setParameters(range.lowerBound(), range.upperBound());
    }
    return edge;
}

Coedge* AcisBrepBuilderHelper::createACISCoedge(Edge* edge, const KaGeNurbCurve2d* pcurve, Surface* surface,
                                                bool reversed, bool tolerant)
{
    Coedge* coedge = nullptr;
    if (tolerant && pcurve) {
        const KaGeInterval range = intervalOf(*pcurve);
        // Reversing negates the bounds and swaps them, so lower stays below upper: 2 to 5 becomes
        // -5 to -2.
        const double lower = reversed ? -range.upperBound() : range.lowerBound();
        const double upper = reversed ? -range.lowerBound() : range.upperBound();
        coedge = new Tcoedge(edge, reversed ? kReversed : kForward, lower, upper);
    } else {
        coedge = new Coedge(edge, reversed ? kReversed : kForward);
    }
    const bool spline = isSplineSurface(surface);
    // On a spline surface the parameter curve is required. Failure is thrown here, where
    // createACISEdge reports it through its result.
    if (spline && !pcurve)
        throw KaError(eInvalidInput);
    // A plain coedge on an analytic surface drops its parameter curve; a tolerant one keeps it on
    // any surface given.
    if (pcurve && surface && (spline || tolerant))
        coedge->initPCurve(reversed, surface->GetDef(), pcurve);
    return coedge;
}

} // namespace ACIS
