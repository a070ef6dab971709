// The side faces of a prism: one for each pair of cap edges, sharing vertical edges at the corners.

#include "satcomposer/construction/SideFaces.h"

#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGePlane.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/PlaneDef.h"

namespace ACIS::side {

namespace {

// A partner is a new coedge on the same edge with the opposite sense.
constexpr CopyState kOppositeSense = 1;

Orientation opposite(const Coedge* coedge)
{
    return coedge->GetSense() ? kReversed : kForward;
}

// A forward coedge on a new straight edge from `from` to `to`.
Coedge* verticalEdge(File& file, Vertex* from, Vertex* to)
{
    auto* line = new Straight(&file, KaGeLineSeg3d(from->Get3dPoint(), to->Get3dPoint()));
    return new Coedge(new Edge(line, from, to, kForward), kForward);
}

const EllipseDef& ellipseOf(const Coedge* coedge)
{
    const auto* ellipse = dynamic_cast<const EllipseDef*>(coedge->GetEdge()->GetCurve()->GetDef());
    if (!ellipse)
        throwError(eInvalidData);
    return *ellipse;
}

// The cylinder faces outward when the sweep runs along the ellipse's normal, turned for a partner that
// runs with the edge.
bool cylinderReversed(const EllipseDef& ellipse, const KaGeVector3d& direction, const Coedge* partner)
{
    const bool along = direction.isCodirectionalTo(ellipse.arc().normal(), KaGeContext::gTol);
    return along != (partner->GetSense() == partner->GetEdge()->GetSense());
}

void addFace(Face* top, Loop* loop, ENTITY* surface, bool reversed)
{
    auto* face = new Face(loop, surface);
    face->SetReversed(reversed);
    top->AddFace(face);
}

void closedEllipse(File& file, Face* top, Coedge* c, Coedge* d, const KaGeVector3d& direction)
{
    auto* first = new Loop(d->Copy(kOppositeSense));
    Coedge* cc = c->Copy(kOppositeSense);
    first->AddNextLoop(new Loop(cc));
    const EllipseDef& ellipse = ellipseOf(c);
    addFace(top, first, new Cone(&file, ellipse.arc()), cylinderReversed(ellipse, direction, cc));
}

// The loop runs along the top edge, down one vertical edge, along the bottom edge and up the other.
void sideFace(File& file, Face* top, Coedge* c, Coedge* d, Coedge* q2, Coedge* q4,
              const KaGeVector3d& direction)
{
    Coedge* q1 = d->Copy(kOppositeSense);
    auto* loop = new Loop(q1);
    q1->AddNextInLoop(q2);
    Coedge* q3 = c->Copy(kOppositeSense);
    q2->AddNextInLoop(q3);
    q3->AddNextInLoop(q4);
    if (c->GetEdge()->GetCurveType() == kEllipseCurve) {
        const EllipseDef& ellipse = ellipseOf(c);
        addFace(top, loop, new Cone(&file, ellipse.arc()), cylinderReversed(ellipse, direction, q3));
        return;
    }
    const KaGePlane plane(d->GetEndVertex()->Get3dPoint(), d->GetStartVertex()->Get3dPoint(),
                          c->GetEdge()->GetStart()->Get3dPoint());
    addFace(top, loop, new Plane(&file, plane), false);
}

void ringSides(File& file, Face* top, Coedge* bottomStart, Coedge* topStart, const KaGeVector3d& direction)
{
    Coedge* c = bottomStart;
    Coedge* d = topStart;
    Coedge* firstDown = nullptr;
    Coedge* previousUp = nullptr;
    for (std::size_t steps = file.size(); c && d && steps-- > 0; c = c->GetPrevious(), d = d->GetNext()) {
        Coedge* q2 = firstDown ? new Coedge(previousUp->GetEdge(), opposite(previousUp))
                               : verticalEdge(file, d->GetStartVertex(), c->GetEndVertex());
        if (!firstDown)
            firstDown = q2;
        const bool last = c->GetPrevious() == bottomStart;
        Coedge* q4 = last ? new Coedge(firstDown->GetEdge(), opposite(firstDown))
                          : verticalEdge(file, c->GetStartVertex(), d->GetEndVertex());
        sideFace(file, top, c, d, q2, q4, direction);
        previousUp = q4;
        if (last)
            return;
    }
}

bool closedLoop(const Coedge* start)
{
    return !start->GetNext() || start->GetNext() == start;
}

} // namespace

std::vector<Coedge*> ringOf(const Loop* loop, std::size_t limit)
{
    std::vector<Coedge*> ring;
    Coedge* start = loop->GetStart();
    for (Coedge* c = start; c && ring.size() < limit; c = c->GetNext()) {
        ring.push_back(c);
        if (c->GetNext() == start)
            break;
    }
    return ring;
}

void extrudeSideFaces(File& file, Face* bottom, Face* top, const KaGeVector3d& direction)
{
    std::size_t steps = file.size();
    const Loop* b = bottom->GetLoop();
    const Loop* t = top->GetLoop();
    for (; b && t && steps-- > 0; b = b->GetNext(), t = t->GetNext()) {
        Coedge* c = b->GetStart();
        Coedge* d = t->GetStart();
        if (closedLoop(c) && c->GetEdge()->GetCurveType() == kEllipseCurve)
            closedEllipse(file, top, c, d, direction);
        else
            ringSides(file, top, c, d, direction);
    }
}

} // namespace ACIS::side
