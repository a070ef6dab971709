// A body of one planar face bounded by a chain of host curves.

#include "host/geometry/KaGeConstruction.h"
#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGePlane.h"
#include "host/root/KaArray.h"
#include "satcomposer/construction/PlaneBounds.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"

#include <limits>
#include <new>
#include <vector>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

Vertex* startVertex(File* file, const KaGeCurve3d& curve, const KaGeInterval& range)
{
    KaGePoint3d start;
    if (!curve.hasStartPoint(start))
        start = curve.evalPoint(range.lowerBound());
    return Vertex::CreateFromGePoint(file, start);
}

// Anything made before a throw is left for the caller to clear.
void buildFace(File* file, const KaArray<KaGeCurve3d*>& curves)
{
    auto* body = new Body(file);
    KaGePlane plane;
    // The empty test must come first: it spares the plane calculation a call without curves, and
    // the vertex wrap below a division by zero.
    if (curves.empty() || geCalculatePlane(curves.data(), static_cast<unsigned>(curves.size()), plane,
                                           KaGeContext::gTol) != KaGe::kOk)
        throwError(eInvalidData);
    // The ranges start inverted, so the first finite value replaces both ends.
    double u[2] = {kInfinity, -kInfinity}, v[2] = {kInfinity, -kInfinity};
    std::vector<Vertex*> vertices;
    vertices.reserve(curves.size());
    for (const KaGeCurve3d* curve : curves) {
        KaGeInterval range(kIntervalTolerance);
        curve->getInterval(range);
        widenByCurve(plane, *curve, range, u, v);
        vertices.push_back(startVertex(file, *curve, range));
    }
    setPlaneEnvelope(&plane, KaGeInterval(u[0], u[1], kIntervalTolerance),
                     KaGeInterval(v[0], v[1], kIntervalTolerance));
    Coedge* previous = nullptr;
    Coedge* first = nullptr;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        Curve* record = Curve::CreateCurveFromGeCurve(file, curves[i]);
        // Each edge ends at the next curve's start vertex, so the curves must come in order, head
        // to tail. Three curves give the vertex pairs 0-1, 1-2 and 2-0; a single curve gets one
        // vertex at both ends.
        auto* edge = new Edge(record, vertices[i], vertices[(i + 1) % vertices.size()], kForward);
        auto* coedge = new Coedge(edge, kForward);
        if (previous)
            previous->AddNextInLoop(coedge);
        else
            first = coedge;
        previous = coedge;
    }
    // The loop is made from the first coedge only once the others are chained behind it.
    body->AddPlane(new Loop(first), plane);
}

} // namespace

// Replaces the File's content: the old model is gone before the curves are looked at, so a false
// result leaves the File cleared, not restored.
bool File::CreateFromCurves(const KaArray<KaGeCurve3d*>& curves)
{
    Clear();
    try {
        buildFace(this, curves);
        // Indexing stays inside the try block, so that a failure here also clears the finished
        // body.
        CachedEdgesFacesIndex();
    } catch (const SCException&) {
        Clear();
        return false;
    } catch (const std::bad_alloc&) { // the library's failure to allocate, as its out-of-memory error
        Clear();
        return false;
    }
    return true;
}

} // namespace ACIS
