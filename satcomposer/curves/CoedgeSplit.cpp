// Splitting a coedge's edge at a point.

#include "host/geometry/KaGeCurve3d.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"

#include <memory>

namespace ACIS {

namespace {

Orientation orientationOf(bool forward)
{
    return forward ? kForward : kReversed;
}

} // namespace

// Works on the stored form of the curve, so the new record has the direction of the old one and
// the piece can take over the old edge's sense.
void Coedge::SplitAtPoint(const KaGePoint3d& point)
{
    Edge* edge = GetEdge();
    const std::unique_ptr<KaGeCurve3d> curve(edge ? edge->GetCurve(kAsStored) : nullptr);
    // A coedge without an edge, or an edge without a host curve, is left unsplit.
    if (!curve)
        return;
    Curve* record = Curve::CreateCurveFromGeCurve(GetFile(), curve.get());
    Vertex* vertex = Vertex::CreateFromGePoint(GetFile(), point);
    const Orientation sense = orientationOf(edge->GetSense());
    Edge* piece = nullptr;
    // The old edge keeps the half this coedge walks first, so the new coedge follows it in the
    // loop: a reversed coedge on A to B, split at P, walks B to P and then the piece from P to A.
    // The piece takes its outer vertex before the old edge lets go of it.
    if (GetSense()) {
        piece = new Edge(record, vertex, edge->GetEnd(), sense);
        edge->SetEnd(vertex);
    } else {
        piece = new Edge(record, edge->GetStart(), vertex, sense);
        edge->SetStart(vertex);
    }
    AddNextInLoop(new Coedge(piece, orientationOf(GetSense())));
}

} // namespace ACIS
