// The faces that a full turn of a profile sweeps: every edge off the axis a closed surface of revolution.

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/construction/Revolution.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"
#include "satcomposer/surfaces/SphereDef.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/TorusDef.h"

#include <numbers>

namespace ACIS::revolve {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kPi = std::numbers::pi;
constexpr CopyState kOppositeSense = 1;

// What one profile edge sweeps: the surface, the loops and the face's sense.
struct Sweep {
    ENTITY* surface = nullptr;
    Loop* loops = nullptr;
    bool reversed = false;
    // The coedges of a spline face that get parameter curves, by the side of the parameter box.
    Coedge* sides[4] = {};
};

// The walk along one loop of the profile, with what passes from one coedge to the next.
class LoopSweep {
public:
    LoopSweep(Shell* shell, const Frame& frame) : file_(*shell->GetFile()), shell_(shell), frame_(frame) {}

    void sweepRing(const std::vector<Coedge*>& ring)
    {
        for (Coedge* c : ring) {
            if (!c->GetEdge()) {
                carried_ = nullptr;
                continue;
            }
            sweepCoedge(c, c->GetNext() == ring.front());
        }
    }

private:
    struct Ends {
        KaGePoint3d p0, p1;
        bool off0, off1;
        Vertex* vs = nullptr;
        Vertex* ve = nullptr;
        Coedge* cs = nullptr;
        Coedge* ce = nullptr;
    };

    bool offAxis(const KaGePoint3d& p) const
    {
        return p.distanceTo(projectPointOnAxis(frame_.point, frame_.axis, p)) > kOnAxis;
    }

    // A closed edge round the axis through the vertex, on the full circle that starts there.
    Coedge* circleAt(Vertex* vertex, Orientation sense)
    {
        const KaGePoint3d p = vertex->Get3dPoint();
        const KaGePoint3d foot = projectPointOnAxis(frame_.point, frame_.axis, p);
        const KaGeCircArc3d circle(foot, frame_.axis, p - foot, p.distanceTo(foot), 0, kTurn);
        Curve* curve = Curve::CreateCurveFromGeCurve(&file_, &circle);
        return new Coedge(new Edge(curve, vertex, vertex, kForward), sense);
    }

    void sweepCoedge(Coedge* c, bool last)
    {
        Ends e;
        e.p0 = c->GetStartVertex()->Get3dPoint();
        e.p1 = c->GetEndVertex()->Get3dPoint();
        e.off0 = offAxis(e.p0);
        e.off1 = offAxis(e.p1);
        e.vs = carried_;
        if (!e.vs && e.off0)
            e.vs = Vertex::CreateFromGePoint(&file_, e.p0);
        const bool firstKnown = first_ != nullptr;
        if (!first_)
            first_ = e.vs;
        if (e.off1) {
            Vertex* closing = (firstKnown || e.vs) && last ? first_ : nullptr;
            e.ve = closing ? closing : Vertex::CreateFromGePoint(&file_, e.p1);
        }
        const bool firstWithEdge = !started_;
        started_ = true;
        if (previousEnd_)
            e.cs = previousEnd_->Copy(kOppositeSense);
        else if (firstWithEdge && e.off0)
            e.cs = circleAt(e.vs, kForward);
        if (firstWithEdge)
            firstStart_ = e.cs;
        if (last && firstStart_)
            e.ce = firstStart_->Copy(kOppositeSense);
        else if (e.off1)
            e.ce = circleAt(e.ve, kReversed);
        previousEnd_ = e.ce;
        // A vertex that a seam makes on the axis is its face's own, as a point coedge's is.
        carried_ = e.ve;
        buildFace(c, e);
    }

    void buildFace(Coedge* c, Ends& e)
    {
        Sweep sweep;
        switch (c->GetEdge()->GetCurveType()) {
        case side::kEllipseCurve: sweep = sweepEllipse(c, e); break;
        case side::kStraightCurve: sweep = sweepLine(e); break;
        case side::kNurbsCurve: sweep = sweepNurbs(c, e); break;
        default: break;
        }
        if (!sweep.surface && !sweep.loops)
            return;
        auto* face = new Face(sweep.loops, sweep.surface);
        face->SetReversed(sweep.reversed);
        addToShell(shell_, face);
        for (int side = 0; side < 4; ++side)
            if (sweep.sides[side])
                sweep.sides[side]->updatePCurves(static_cast<Coedge::PCurveType>(side));
    }

    Coedge* startOrPoint(const Ends& e) { return e.cs ? e.cs : createPointCoedge(file_, e.p0); }

    Sweep sweepEllipse(Coedge* c, Ends& e)
    {
        const KaGeEllipArc3d arc = *coedgeEllipseOf(c);
        if (!arc.isCircular(KaGeContext::gTol))
            return sweepSpline(c, e, Curve::CreateCurveFromGeCurve(&file_, &arc), true);
        const KaGePoint3d centre = arc.center();
        const KaGePoint3d foot = projectPointOnAxis(frame_.point, frame_.axis, centre);
        const double d = centre.distanceTo(foot);
        Sweep sweep;
        sweep.reversed = circleFaceReversed(c, frame_.v);
        if (d <= kOnAxis) {
            sweep.surface = new Sphere(&file_, foot, frame_.axis, frame_.u, arc.majorRadius(), -kPi / 2,
                                       kPi / 2, -kPi, kPi);
            sweep.loops = createLoopPair(e.cs, e.ce);
            return sweep;
        }
        const double major = (centre - foot).isCodirectionalTo(frame_.u, KaGeContext::gTol) ? d : -d;
        sweep.surface = new Torus(&file_, foot, frame_.axis, major, arc.majorRadius());
        Coedge* end = e.ce ? e.ce : createPointCoedge(file_, e.p1);
        sweep.loops = createLoopPair(startOrPoint(e), end);
        return sweep;
    }

    Sweep sweepLine(Ends& e)
    {
        const KaGeVector3d w = e.p0 - e.p1;
        Sweep sweep;
        if (w.isPerpendicularTo(frame_.axis, KaGeContext::gTol)) {
            const double r0 = e.p0.distanceTo(projectPointOnAxis(frame_.point, frame_.axis, e.p0));
            const double r1 = e.p1.distanceTo(projectPointOnAxis(frame_.point, frame_.axis, e.p1));
            const KaGePoint3d middle = e.p0 + (e.p1 - e.p0) * 0.5;
            sweep.surface = new Plane(&file_, middle, r1 <= r0 ? frame_.axis : -frame_.axis);
            sweep.loops = createLoopPair(e.cs, e.ce);
            return sweep;
        }
        if (w.isParallelTo(frame_.axis, KaGeContext::gTol)) {
            // An edge on the axis sweeps nothing.
            if (!e.cs || !e.ce)
                return sweep;
            sweep.surface = new Cone(&file_, *coedgeEllipseOf(e.cs));
            sweep.loops = createLoopPair(e.cs, e.ce);
            sweep.reversed = w.isCodirectionalTo(frame_.axis, KaGeContext::gTol);
            return sweep;
        }
        KaGeEllipArc3d first, second;
        const bool hasFirst = e.cs && e.cs->GetCurve(kAlongCoedge, first, nullptr);
        const bool hasSecond = e.ce && e.ce->GetCurve(kAlongCoedge, second, nullptr);
        sweep.surface = createConeFromArcs(file_, hasFirst ? &first : nullptr, hasSecond ? &second : nullptr,
                                           e.p0, e.p1, frame_.axis);
        Coedge* end = e.ce ? e.ce : createPointCoedge(file_, e.p1);
        sweep.loops = createLoopPair(startOrPoint(e), end);
        return sweep;
    }

    // Also an edge between two points of the axis, with no circle at either end, sweeps its face: without
    // it the solid would have no face there, as a half disc on a circular arc would have no sphere.
    Sweep sweepNurbs(Coedge* c, Ends& e)
    {
        KaGeNurbCurve3d nurb;
        if (!c->GetEdge()->GetCurveAsNurb(nurb, kAsStored))
            return {};
        return sweepSpline(c, e, Curve::CreateCurveFromGeCurve(&file_, &nurb), false);
    }

    // The profile edge itself becomes a seam of the face, used in both senses.
    Sweep sweepSpline(Coedge* c, Ends& e, Curve* curve, bool ellipse)
    {
        const bool forward = c->GetSense();
        Vertex*& edgeStart = forward ? e.vs : e.ve;
        Vertex*& edgeEnd = forward ? e.ve : e.vs;
        if (!edgeStart)
            edgeStart = Vertex::CreateFromGePoint(&file_, forward ? e.p0 : e.p1);
        if (!edgeEnd)
            edgeEnd = Vertex::CreateFromGePoint(&file_, forward ? e.p1 : e.p0);
        auto* edge = new Edge(curve, edgeStart, edgeEnd, c->GetEdge()->GetSense() ? kForward : kReversed);
        auto* p = new Coedge(edge, forward ? kForward : kReversed);
        Coedge* partner = p->Copy(kOppositeSense);
        Sweep sweep;
        sweep.loops = loopThrough({p, e.ce, partner, e.cs});
        Rot_spl_sur* subtype =
            ellipse ? Rot_spl_sur::CreateSplineRotationFromEllipse(partner, frame_.v, frame_.point,
                                                                   frame_.axis, kTurn)
                    : Rot_spl_sur::CreateRotSplSur(partner, frame_.point, frame_.axis, kTurn);
        sweep.surface = new Spline(&file_, subtype, false);
        sweep.sides[Coedge::kUMinSide] = e.ce;
        sweep.sides[Coedge::kUMaxSide] = e.cs;
        sweep.sides[Coedge::kVMaxSide] = p;
        sweep.sides[Coedge::kVMinSide] = partner;
        return sweep;
    }

    File& file_;
    Shell* shell_;
    const Frame& frame_;
    Vertex* carried_ = nullptr;
    Vertex* first_ = nullptr;
    Coedge* previousEnd_ = nullptr;
    Coedge* firstStart_ = nullptr;
    bool started_ = false;
};

// A circle off the axis sweeps a whole torus about the circle's foot, which needs no loop; it faces out
// of the solid, and into a hole's, only where the circle turns against the sweep.
void sweepCircleLoop(Shell* shell, const Coedge* c, const Frame& frame)
{
    File& file = *shell->GetFile();
    const KaGeEllipArc3d circle = *coedgeEllipseOf(c);
    const KaGePoint3d foot = projectPointOnAxis(frame.point, frame.axis, circle.center());
    auto* torus = new Torus(&file, foot, frame.axis, circle.center().distanceTo(foot), circle.majorRadius());
    auto* face = new Face(nullptr, torus);
    face->SetReversed(circleFaceReversed(c, frame.v));
    addToShell(shell, face);
}

} // namespace

void revolveFullTurn(Shell* shell, const Face* profile, const Frame& frame)
{
    const std::size_t limit = shell->GetFile()->size();
    // A loop chain read from a file may come back on itself: each loop sweeps once.
    for (const Loop* loop : region::loopsOf(profile, limit)) {
        if (!loop->GetStart())
            continue;
        if (isCircleLoop(loop))
            sweepCircleLoop(shell, loop->GetStart(), frame);
        else
            LoopSweep(shell, frame).sweepRing(side::ringOf(loop, limit));
    }
}

} // namespace ACIS::revolve
