// Copies of a region face moved by a rigid motion: the far cap of a swept solid.

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/PlaneDef.h"

#include <map>
#include <memory>
#include <vector>

namespace ACIS {

namespace {

// Host curves of a definition are taken unbounded, with this interval tolerance.
constexpr double kUnboundedTolerance = 1e-12;

// The host curves of a region's curve records, unbounded and not yet moved.
using HostCurves = std::map<const Curve*, std::unique_ptr<KaGeCurve3d>>;

// The new records of one loop's points and curves, keyed by the records they copy.
class LoopCopy {
public:
    LoopCopy(File& file, const KaGeMatrix3d& matrix, const HostCurves& hostCurves)
        : file_(file), matrix_(matrix), hostCurves_(hostCurves)
    {}

    Loop* copy(const std::vector<Coedge*>& ring)
    {
        for (const Coedge* c : ring) {
            pointOf(c->GetEdge()->GetStart());
            pointOf(c->GetEdge()->GetEnd());
        }
        for (const Coedge* c : ring)
            curveOf(c->GetEdge()->GetCurve());
        Vertex* first = new Vertex(pointOf(ring.front()->GetStartVertex()));
        Vertex* start = first;
        Coedge* previous = nullptr;
        Coedge* head = nullptr;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Coedge* source = ring[i];
            Vertex* end = i + 1 == ring.size() ? first : new Vertex(pointOf(source->GetEndVertex()));
            const bool forward = source->GetSense();
            const Edge* edge = source->GetEdge();
            auto* copied = new Edge(curveOf(edge->GetCurve()), forward ? start : end, forward ? end : start,
                                    edge->GetSense() ? kForward : kReversed);
            auto* coedge = new Coedge(copied, forward ? kForward : kReversed);
            if (previous)
                previous->AddNextInLoop(coedge);
            else
                head = coedge;
            previous = coedge;
            start = end;
        }
        return new Loop(head);
    }

private:
    Point* pointOf(const Vertex* vertex)
    {
        const Point* source = vertex->GetPoint();
        auto [at, fresh] = points_.try_emplace(source, nullptr);
        if (fresh)
            at->second = new Point(&file_, matrix_ * vertex->Get3dPoint());
        return at->second;
    }

    Curve* curveOf(const Curve* source)
    {
        if (!source)
            return nullptr;
        auto [at, fresh] = curves_.try_emplace(source, nullptr);
        if (fresh) {
            const std::unique_ptr<KaGeCurve3d> curve(hostCurves_.at(source)->copy());
            curve->transformBy(matrix_);
            at->second = Curve::CreateCurveFromGeCurve(&file_, curve.get());
        }
        return at->second;
    }

    File& file_;
    const KaGeMatrix3d& matrix_;
    const HostCurves& hostCurves_;
    std::map<const Point*, Point*> points_;
    std::map<const Curve*, Curve*> curves_;
};

// The coedges of a loop, each on an edge whose ends stand on points; anything less is refused before the
// copy makes a record.
std::vector<Coedge*> placedRing(const Loop* loop, std::size_t limit)
{
    std::vector<Coedge*> ring = side::ringOf(loop, limit);
    const auto placed = [](const Vertex* vertex) { return vertex && vertex->GetPoint(); };
    for (const Coedge* c : ring)
        if (!c->GetEdge() || !placed(c->GetEdge()->GetStart()) || !placed(c->GetEdge()->GetEnd()))
            throwError(eInvalidData);
    if (ring.empty())
        throwError(eInvalidData);
    return ring;
}

// Each curve of the rings taken as a host curve; a curve that has none, as one whose subtype was kept
// unread, is refused before the copy makes a record.
HostCurves hostCurvesOf(const std::vector<std::vector<Coedge*>>& rings)
{
    HostCurves curves;
    for (const std::vector<Coedge*>& ring : rings)
        for (const Coedge* c : ring) {
            const Curve* curve = c->GetEdge()->GetCurve();
            if (!curve)
                continue;
            auto [at, fresh] = curves.try_emplace(curve);
            if (!fresh)
                continue;
            at->second.reset(curve->GetDef()->GetCurve(KaGeInterval(kUnboundedTolerance)));
            if (!at->second)
                throwError(eInvalidData);
        }
    return curves;
}

} // namespace

Face* File::createTransformedRegion(const Face* face, const KaGeMatrix3d& matrix)
{
    const auto* plane = dynamic_cast<const Plane*>(face->GetSurface());
    if (!plane || !face->GetLoop())
        throwError(eInvalidData);
    std::vector<std::vector<Coedge*>> rings;
    for (const Loop* loop : region::loopsOf(face, size()))
        rings.push_back(placedRing(loop, size()));
    const HostCurves hostCurves = hostCurvesOf(rings);
    Loop* firstCopy = nullptr;
    for (const std::vector<Coedge*>& ring : rings) {
        Loop* copied = LoopCopy(*face->GetFile(), matrix, hostCurves).copy(ring);
        if (firstCopy)
            firstCopy->AddNextLoop(copied);
        else
            firstCopy = copied;
    }
    Plane* movedPlane = plane->copy(face->GetFile());
    movedPlane->GetDef()->transformBy(matrix);
    auto* copy = new Face(firstCopy, movedPlane);
    // A reversed profile's copy must face the same way as the profile.
    copy->SetReversed(!face->GetSense());
    return copy;
}

Face* File::createTransformedRegion(const Face* face, const KaGeVector3d& offset)
{
    if (!face)
        throwError(eInvalidData);
    KaGeMatrix3d matrix;
    return createTransformedRegion(face, matrix.setToTranslation(offset));
}

Face* File::createTransformedRegion(const Face* face, const KaGePoint3d& axisPoint, const KaGeVector3d& axis,
                                    double angle)
{
    if (!face)
        throwError(eInvalidData);
    KaGeMatrix3d matrix;
    return createTransformedRegion(face, matrix.setToRotation(angle, axis, axisPoint));
}

} // namespace ACIS
