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

// The vertical edges at the corners of a ring's side faces, each made when its face first needs it, so
// that the records of a face follow one another.
class Corners {
public:
    explicit Corners(File& file) : file_(file) {}

    void next(Coedge* c, Coedge* d, bool last)
    {
        c_ = c;
        d_ = d;
        last_ = last;
    }

    // Down from the top edge's start: a new edge for the first pair, else the previous pair's up edge.
    Coedge* down()
    {
        if (!firstDown_)
            return firstDown_ = verticalEdge(file_, d_->GetStartVertex(), c_->GetEndVertex());
        return new Coedge(previousUp_->GetEdge(), opposite(previousUp_));
    }

    // Up to the top edge's end: a new edge, or for the last pair the first pair's down edge.
    Coedge* up()
    {
        previousUp_ = last_ ? new Coedge(firstDown_->GetEdge(), opposite(firstDown_))
                            : verticalEdge(file_, c_->GetStartVertex(), d_->GetEndVertex());
        return previousUp_;
    }

private:
    File& file_;
    Coedge* c_ = nullptr;
    Coedge* d_ = nullptr;
    bool last_ = false;
    Coedge* firstDown_ = nullptr;
    Coedge* previousUp_ = nullptr;
};

void closedEllipse(File& file, Face* top, Coedge* c, Coedge* d, const KaGeVector3d& direction)
{
    auto* first = new Loop(d->Copy(kOppositeSense));
    Coedge* cc = c->Copy(kOppositeSense);
    first->AddNextLoop(new Loop(cc));
    const EllipseDef& ellipse = ellipseOf(c);
    addSideFace(top, first, new Cone(&file, ellipse.arc()), cylinderReversed(ellipse, direction, cc));
}

struct SideSurface {
    ENTITY* surface = nullptr;
    bool reversed = false;
};

// The surface under the side face of the pair, by the kind of the bottom edge's curve.
SideSurface sideSurface(File& file, const Coedge* c, const Coedge* d, const Coedge* q2, const Coedge* q3,
                        const KaGeVector3d& direction)
{
    switch (c->GetEdge()->GetCurveType()) {
    case kEllipseCurve: {
        const EllipseDef& ellipse = ellipseOf(c);
        return {new Cone(&file, ellipse.arc()), cylinderReversed(ellipse, direction, q3)};
    }
    case kStraightCurve: {
        const KaGePlane plane(d->GetEndVertex()->Get3dPoint(), d->GetStartVertex()->Get3dPoint(),
                              c->GetEdge()->GetStart()->Get3dPoint());
        return {new Plane(&file, plane), false};
    }
    // The sum runs along the top edge and down the vertical edge, so its normal points into the solid.
    case kNurbsCurve: return {sweptSpline(file, d, q2), true};
    default: return {};
    }
}

// The loop runs along the top edge, down one vertical edge, along the bottom edge and up the other.
void sideFace(File& file, Face* top, Coedge* c, Coedge* d, Corners& corners, const KaGeVector3d& direction)
{
    Coedge* q1 = d->Copy(kOppositeSense);
    Coedge* q2 = corners.down();
    Coedge* q3 = c->Copy(kOppositeSense);
    Coedge* q4 = corners.up();
    Coedge* ring[] = {q1, q2, q3, q4};
    for (std::size_t i = 1; i < std::size(ring); ++i)
        ring[i - 1]->AddNextInLoop(ring[i]);
    auto* loop = new Loop(q1);
    const SideSurface surface = sideSurface(file, c, d, q2, q3, direction);
    addSideFace(top, loop, surface.surface, surface.reversed);
    // Only a spline face takes parameter curves. Its edges lie on the sides of its parameter box: the top
    // edge at the low v, the first vertical edge at the low u; the face is reversed, which turns each
    // side round. Taking the sides spares a search for the parameters of each end.
    if (c->GetEdge()->GetCurveType() == kNurbsCurve) {
        q1->updatePCurves(Coedge::kVMinSide);
        q2->updatePCurves(Coedge::kUMinSide);
        q3->updatePCurves(Coedge::kVMaxSide);
        q4->updatePCurves(Coedge::kUMaxSide);
    }
}

void ringSides(File& file, Face* top, Coedge* bottomStart, Coedge* topStart, const KaGeVector3d& direction)
{
    Corners corners(file);
    Coedge* c = bottomStart;
    Coedge* d = topStart;
    for (std::size_t steps = file.size(); c && d && steps-- > 0; c = c->GetPrevious(), d = d->GetNext()) {
        const bool last = c->GetPrevious() == bottomStart;
        corners.next(c, d, last);
        sideFace(file, top, c, d, corners, direction);
        if (last)
            return;
    }
}

bool closedLoop(const Coedge* start)
{
    return !start->GetNext() || start->GetNext() == start;
}

} // namespace

Face* addSideFace(Face* top, Loop* loop, ENTITY* surface, bool reversed)
{
    auto* face = new Face(loop, surface);
    face->SetReversed(reversed);
    top->AddFace(face);
    return face;
}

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
        const int kind = closedLoop(c) ? c->GetEdge()->GetCurveType() : kOtherCurve;
        if (kind == kNurbsCurve)
            closedSplineSide(file, top, c, d);
        else if (kind == kEllipseCurve)
            closedEllipse(file, top, c, d, direction);
        else
            ringSides(file, top, c, d, direction);
    }
}

} // namespace ACIS::side
