// The side faces of a partial turn, between the profile cap and its turned image.

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGePlane.h"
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
#include <unordered_set>
#include <vector>

namespace ACIS::revolve {

namespace {

constexpr double kPi = std::numbers::pi;
// Passed to Coedge::Copy to make the partner of a cap's coedge, which a side face's loop runs
// along the other way.
constexpr CopyState kOppositeSense = 1;

// The surface of one side face and whether the face runs against it.
struct SideSurface {
    ENTITY* surface = nullptr;
    bool reversed = false;
    // Set when the surface is a Spline; buildFace then gives the face's coedges their parameter
    // curves, which the other surfaces go without.
    bool spline = false;
};

// Sweeps one ring of profile edges into side faces, one per edge off the axis. Neighbouring faces
// meet in an arc, so the arc that ends one face is kept and copied as the start of the next. That
// state belongs to a single ring, and each object serves one sweepRing call. The frame is held by
// reference and must outlive the object.
class PartialSweep {
public:
    PartialSweep(File& file, Face* end, const Frame& frame, double angle)
        : file_(file), end_(end), frame_(frame), angle_(angle)
    {}

    void sweepRing(Coedge* first, Coedge* image)
    {
        // The profile ring is walked backwards and the image forwards, so c and d must start on
        // matching edges and the image ring must run opposite to the profile. The partners of c,
        // taken in this order, then join end to start, which lets one face's end arc serve the
        // next.
        Coedge* c = first;
        Coedge* d = image;
        // The file's record count bounds the walk, so a ring that never comes back to its first
        // coedge still ends.
        for (std::size_t steps = file_.size(); c && d && steps-- > 0;
             c = c->GetPrevious(), d = d->GetNext()) {
            // In a ring e0, e1, e2, e3 starting at e0, the visits are e0, e3, e2, e1; e1 is last
            // because its previous is e0.
            const bool last = c->GetPrevious() == first;
            // An edge on the axis, which both caps share, sweeps nothing.
            if (c->GetEdge() == d->GetEdge())
                previousEnd_ = nullptr;
            else
                sweepPair(c, d, last);
            if (last)
                return;
        }
    }

private:
    // The face between the profile edge c at the start cap and its image d at the end cap.
    void sweepPair(Coedge* c, Coedge* d, bool last)
    {
        // The loop goes a, cs, b, ce: along the image edge, back to the start cap, along the
        // profile edge, and out to the end cap again.
        Coedge* a = d->Copy(kOppositeSense);
        Coedge* b = c->Copy(kOppositeSense);
        Coedge* cs = previousEnd_ ? previousEnd_->Copy(kOppositeSense) : nullptr;
        // An arc is made only where the two caps have different vertices; a shared vertex lies on
        // the axis and leaves cs null. This arc leads from the end cap back to the start cap,
        // hence the negated axis, while ce below turns with the axis.
        if (!previousEnd_ && a->GetEndVertex() != b->GetStartVertex())
            cs = createRevolvedCircleEdge(a->GetEndVertex(), b->GetStartVertex(), frame_.point, -frame_.axis);
        // Recorded for the first pair swept, even when null: a null tells the last pair that there
        // is no arc to close on.
        if (!started_)
            firstStart_ = cs;
        started_ = true;
        Coedge* ce = nullptr;
        // The last face closes on the first face's start arc instead of making a second arc in the
        // same place.
        if (last && firstStart_)
            ce = firstStart_->Copy(kOppositeSense);
        else if (b->GetEndVertex() != a->GetStartVertex())
            ce = createRevolvedCircleEdge(b->GetEndVertex(), a->GetStartVertex(), frame_.point, frame_.axis);
        buildFace(a, b, cs, ce);
        previousEnd_ = ce;
    }

    void buildFace(Coedge* a, Coedge* b, Coedge* cs, Coedge* ce)
    {
        const SideSurface side = surfaceOf(a, b, cs, ce);
        auto* face = new Face(loopThrough({a, cs, b, ce}), side.surface);
        face->SetReversed(side.reversed);
        end_->AddFace(face);
        if (!side.spline)
            return;
        // On the swept spline v follows the turn, so the image edge lies at its upper limit and
        // the profile edge at its lower one. The arcs bound u, with cs at the start of b and ce at
        // its end.
        a->updatePCurves(Coedge::kVMaxSide);
        b->updatePCurves(Coedge::kVMinSide);
        if (ce)
            ce->updatePCurves(Coedge::kUMaxSide);
        if (cs)
            cs->updatePCurves(Coedge::kUMinSide);
    }

    SideSurface surfaceOf(Coedge* a, Coedge* b, Coedge* cs, Coedge* ce)
    {
        switch (b->GetEdge()->GetCurveType()) {
        case side::kEllipseCurve: return ellipseSurface(b);
        case side::kStraightCurve: return lineSurface(a, b, cs, ce);
        case side::kNurbsCurve:
            return {
                new Spline(&file_, Rot_spl_sur::CreateRotSplSur(b, frame_.point, frame_.axis, angle_), false),
                false, true};
        default: return {};
        }
    }

    SideSurface ellipseSurface(Coedge* b)
    {
        const KaGeEllipArc3d arc = *coedgeEllipseOf(b);
        const KaGePoint3d centre = arc.center();
        const KaGePoint3d foot = projectPointOnAxis(frame_.point, frame_.axis, centre);
        const double d = foot.distanceTo(centre);
        const double radius = arc.majorRadius();
        // The distance d from the axis to the centre picks the surface. With radius 2, d = 5 gives
        // a torus, d = 0 a sphere, and d = 1, where the axis cuts the circle off centre, a
        // rotation spline. A true ellipse takes the spline at any distance.
        if (!arc.isCircular(KaGeContext::gTol) || (d > kOnAxis && d < radius)) {
            Rot_spl_sur* subtype =
                Rot_spl_sur::CreateSplineRotationFromEllipse(b, frame_.v, frame_.point, frame_.axis, angle_);
            return {new Spline(&file_, subtype, false), false, true};
        }
        // The circle turns, along the partner, about v where the material lies inside it.
        const bool reversed = !circleFaceReversed(b, frame_.v);
        if (d > kOnAxis)
            return {new Torus(&file_, foot, frame_.axis, d, radius), reversed, false};
        return {new Sphere(&file_, foot, frame_.axis, frame_.u, radius, -kPi / 2, kPi / 2, 0, angle_),
                reversed, false};
    }

    SideSurface lineSurface(Coedge* a, Coedge* b, Coedge* cs, Coedge* ce)
    {
        const KaGePoint3d from = a->GetStartVertex()->Get3dPoint();
        const KaGePoint3d to = a->GetEndVertex()->Get3dPoint();
        const KaGeVector3d w = from - to;
        if (w.isPerpendicularTo(frame_.axis, KaGeContext::gTol)) {
            const Edge* edge = b->GetEdge();
            // When one end of the profile edge is on the axis, a shares that vertex, and the plane
            // needs the other end as its third distinct point.
            const Vertex* third = edge->GetStart();
            if (third == a->GetStartVertex() || third == a->GetEndVertex())
                third = edge->GetEnd();
            return {new Plane(&file_, KaGePlane(from, to, third->Get3dPoint())), false, false};
        }
        if (w.isParallelTo(frame_.axis, KaGeContext::gTol)) {
            // Both ends are equally far from the axis, so either arc gives the cylinder's circle.
            const std::optional<KaGeEllipArc3d> circle = coedgeEllipseOf(cs ? cs : ce);
            if (!circle)
                return {};
            // w points from the end of a to its start, so the face is reversed when a runs against
            // the axis.
            return {new Cone(&file_, *circle), w.isCodirectionalTo(frame_.axis, KaGeContext::gTol), false};
        }
        // The partner runs against the profile edge, so the cone through its ends faces into the solid:
        // the face runs against it.
        const std::optional<KaGeEllipArc3d> first = coedgeEllipseOf(cs);
        const std::optional<KaGeEllipArc3d> second = coedgeEllipseOf(ce);
        return {createConeFromArcs(file_, first ? &*first : nullptr, second ? &*second : nullptr,
                                   b->GetStartVertex()->Get3dPoint(), b->GetEndVertex()->Get3dPoint(),
                                   frame_.axis),
                true, false};
    }

    File& file_;
    Face* end_;
    const Frame& frame_;
    double angle_;
    Coedge* previousEnd_ = nullptr;
    Coedge* firstStart_ = nullptr;
    bool started_ = false;
};

// The circles of a circle loop sweep a torus; where one touches the axis, both circles close at the
// touching point.
void sweepCircleLoop(File& file, Face* end, Coedge* c, Coedge* d, const Frame& frame)
{
    const std::unique_ptr<KaGeCurve3d> curve(c->GetEdge()->GetCurve(kAsStored));
    const auto* arc = dynamic_cast<const KaGeEllipArc3d*>(curve.get());
    int count = 0;
    KaGePoint3d touch, other;
    const bool touches =
        arc && arc->intersectWith(KaGeLine3d(frame.point, frame.axis), count, touch, other, KaGeTol(kOnAxis));
    Loop* loops = nullptr;
    // Clear of the axis, the two circles stay apart and bound the face as two separate loops.
    if (!touches) {
        Coedge* pc = c->Copy(kOppositeSense);
        Coedge* pd = d->Copy(kOppositeSense);
        loops = createLoopPair(pd, pc);
    } else {
        // The turn leaves a point on the axis in place, so one new vertex can serve both circles.
        Vertex* x = Vertex::CreateFromGePoint(&file, touch);
        std::vector<ENTITY*> gone;
        // A closed edge can name the same vertex as start and end; the set keeps each vertex and
        // point from being listed twice for destruction.
        std::unordered_set<const ENTITY*> seen;
        for (Edge* edge : {c->GetEdge(), d->GetEdge()})
            for (Vertex* v : {edge->GetStart(), edge->GetEnd()})
                for (ENTITY* e : {static_cast<ENTITY*>(v),
                                  static_cast<ENTITY*>(v && v->hasPoint() ? v->GetPoint() : nullptr)})
                    if (e && seen.insert(e).second)
                        gone.push_back(e);
        // Both edges move to the new vertex before the old ones are destroyed, so neither is left
        // pointing at a destroyed record.
        for (Edge* edge : {c->GetEdge(), d->GetEdge()}) {
            edge->SetStart(x);
            edge->SetEnd(x);
        }
        destroyEntities(file, gone, true);
        Coedge* pc = c->Copy(kOppositeSense);
        Coedge* pd = d->Copy(kOppositeSense);
        pd->AddNextInLoop(pc);
        loops = new Loop(pd);
    }
    auto* face = new Face(loops, createRevolvedSurfaceFromArc(c, file, frame.axis, frame.point));
    // c is the cap's own coedge, so the answer is used as it comes; ellipseSurface asks about the
    // partner, which runs the other way, and negates it.
    face->SetReversed(circleFaceReversed(c, frame.v));
    end->AddFace(face);
}

} // namespace

// Loops of the two caps are paired by position, so both faces must list them in the same order.
// The side faces are added after the end cap.
void revolvePartialTurn(File& file, Face* start, Face* end, const Frame& frame, double angle)
{
    std::size_t steps = file.size();
    const Loop* m = end->GetLoop();
    for (const Loop* l = start->GetLoop(); l && m && steps-- > 0; l = l->GetNext(), m = m->GetNext()) {
        Coedge* c = l->GetStart();
        Coedge* d = m->GetStart();
        if (c && d) {
            // Each other loop gets a fresh PartialSweep, so no arc carries over from one loop to
            // the next.
            if (isCircleLoop(l))
                sweepCircleLoop(file, end, c, d, frame);
            else
                PartialSweep(file, end, frame, angle).sweepRing(c, d);
        }
        if (l->GetNext() == start->GetLoop())
            break;
    }
}

} // namespace ACIS::revolve
