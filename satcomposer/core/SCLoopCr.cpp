// The loop creator: a polygon of points made into vertices, straight edges and a ring of coedges.

#include "satcomposer/core/SCLoopCr.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

/// Room for the points of a typical polygon.
constexpr std::size_t kReservedPoints = 16;

} // namespace

SCLoopCr::SCLoopCr(File* file) : Loop(file), file_(file)
{
    points_.reserve(kReservedPoints);
}

void SCLoopCr::AddVertex(const KaGePoint3d& point)
{
    points_.push_back(point);
}

void SCLoopCr::Close()
{
    if (points_.empty())
        throwError(eInternalError);
    points_.push_back(KaGePoint3d(points_[0]));
    Vertex* const start = Vertex::CreateFromGePoint(file_, points_[0]);
    Vertex* previous = start;
    Coedge* first = nullptr;
    Coedge* last = nullptr;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // The closing side ends on the first vertex: a second vertex at the same place leaves two edges
        // meeting at different vertices, which the topology check refuses.
        const bool closing = i + 1 == points_.size();
        Vertex* vertex = closing ? start : Vertex::CreateFromGePoint(file_, points_[i]);
        auto* line = new Straight(file_, points_[i - 1], points_[i] - points_[i - 1]);
        auto* coedge = new Coedge(new Edge(line, previous, vertex, kForward), kForward);
        if (last)
            last->AddNextInLoop(coedge);
        else
            first = coedge;
        last = coedge;
        previous = vertex;
    }
    SetCoedge(first);
}

} // namespace ACIS
