// The small pieces that the faces of a solid of revolution are built from.

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/construction/Revolution.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/TorusDef.h"

#include <numbers>
#include <unordered_set>

namespace ACIS::revolve {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

} // namespace

KaGePoint3d projectPointOnAxis(const KaGePoint3d& p, const KaGeVector3d& w, const KaGePoint3d& x)
{
    // The dot product is the signed distance along `w`, which is why `w` must be a unit vector:
    // from the origin along z, (3,4,5) has its foot at (0,0,5).
    return p + w * (x - p).dotProduct(w);
}

Coedge* createPointCoedge(File& file, const KaGePoint3d& position)
{
    Vertex* vertex = Vertex::CreateFromGePoint(&file, position);
    // One vertex serves as both ends, which closes the edge although it has no curve and no
    // length.
    return new Coedge(new Edge(nullptr, vertex, vertex, kForward), kReversed);
}

Cone* createConeFromArcs(File& file, const KaGeEllipArc3d* first, const KaGeEllipArc3d* second,
                         const KaGePoint3d& p1, const KaGePoint3d& p2, const KaGeVector3d& axis)
{
    // Measured from `p1` to `p2` in all cases, even when the second circle is handed over first
    // because the first is an apex. Points at equal height give false.
    const bool along = (p2 - p1).dotProduct(axis) > 0;
    // Two apexes leave no circle to take a radius from.
    if (!first && !second)
        throwError(eInvalidData);
    if (!first)
        return new Cone(&file, second->center(), second->majorRadius(), p1, 0.0, axis, along);
    if (!second)
        return new Cone(&file, first->center(), first->majorRadius(), p2, 0.0, axis, along);
    return new Cone(&file, first->center(), first->majorRadius(), second->center(), second->majorRadius(),
                    axis, along);
}

std::optional<KaGeEllipArc3d> coedgeEllipseOf(const Coedge* coedge)
{
    const Edge* edge = coedge ? coedge->GetEdge() : nullptr;
    const Curve* curve = edge ? edge->GetCurve() : nullptr;
    // The cast turns a straight or spline curve into an empty result, the same answer as for a
    // missing edge or curve.
    const auto* ellipse = curve ? dynamic_cast<const EllipseDef*>(curve->GetDef()) : nullptr;
    if (!ellipse)
        return std::nullopt;
    return ellipse->arc();
}

Loop* createLoopPair(Coedge* c1, Coedge* c2)
{
    // The loop on `c2` moves up to first place when `c1` is missing, so the result is null only
    // when both are.
    if (!c1)
        return c2 ? new Loop(c2) : nullptr;
    auto* first = new Loop(c1);
    if (c2)
        first->AddNextLoop(new Loop(c2));
    return first;
}

Loop* loopThrough(std::initializer_list<Coedge*> coedges)
{
    Coedge* first = nullptr;
    Coedge* last = nullptr;
    for (Coedge* c : coedges) {
        // Gaps are closed up: from a, null, b the chain is a then b.
        if (!c)
            continue;
        if (last)
            last->AddNextInLoop(c);
        else
            first = c;
        last = c;
    }
    return first ? new Loop(first) : nullptr;
}

Coedge* createRevolvedCircleEdge(Vertex* x, Vertex* y, const KaGePoint3d& p, const KaGeVector3d& w)
{
    const KaGePoint3d from = x->Get3dPoint();
    const KaGePoint3d foot = projectPointOnAxis(p, w, from);
    // The reference direction runs from the foot to `x`, so `x` sits at angle zero and must lie
    // off the axis. About z, (2,0,0) to (0,2,0) gives a circle of radius 2 cut to the range 0 to
    // pi/2.
    KaGeCircArc3d circle(foot, w, from - foot, from.distanceTo(foot), 0, kTurn);
    circle.setAngles(circle.paramOf(from), circle.paramOf(y->Get3dPoint()));
    Curve* curve = Curve::CreateCurveFromGeCurve(x->GetFile(), &circle);
    return new Coedge(new Edge(curve, x, y, kForward), kForward);
}

Torus* createRevolvedSurfaceFromArc(const Coedge* coedge, File& file, const KaGeVector3d& axis,
                                    const KaGePoint3d& p)
{
    const std::optional<KaGeEllipArc3d> circle = coedgeEllipseOf(coedge);
    if (!circle)
        throwError(eInvalidData);
    // The projection below needs a unit vector, so the caller's axis may have any length but zero.
    const KaGeVector3d unit = axis.normal();
    const KaGePoint3d centre = circle->center();
    const KaGePoint3d foot = projectPointOnAxis(p, unit, centre);
    // The circle's distance from the axis is the major radius and its own radius the minor one: a
    // circle of radius 1 centred at (5,0,2), turned about z, gives centre (0,0,2) and radii 5 and
    // 1.
    return new Torus(&file, foot, unit, (centre - foot).normal(), foot.distanceTo(centre),
                     circle->majorRadius());
}

bool circleFaceReversed(const Coedge* c, const KaGeVector3d& v)
{
    const std::optional<KaGeEllipArc3d> circle = coedgeEllipseOf(c);
    if (!circle)
        throwError(eInvalidData);
    KaGeVector3d normal = circle->normal();
    // The circle's normal tells how the curve itself turns. It is flipped when the senses of
    // coedge and edge differ; two reversed senses cancel out.
    if (c->GetSense() != c->GetEdge()->GetSense())
        normal = -normal;
    return normal.isCodirectionalTo(v, KaGeContext::gTol);
}

bool isCircleLoop(const Loop* loop)
{
    const Coedge* c = loop->GetStart();
    if (!c || !loop->isSingleEdge() || !c->GetEdge() || c->GetEdge()->GetCurveType() != side::kEllipseCurve)
        return false;
    const std::optional<KaGeEllipArc3d> arc = coedgeEllipseOf(c);
    // The ellipse curve type also covers true ellipses, so equal radii are checked separately.
    return arc && arc->isCircular(KaGeContext::gTol);
}

namespace {

// The entities with the attributes they carry, and the attributes those carry, each once: destroying an
// entity leaves its attributes, which would be left owned by nothing that exists.
std::vector<ENTITY*> withAttributes(const std::vector<ENTITY*>& entities, std::size_t limit)
{
    std::vector<ENTITY*> all;
    std::unordered_set<const ENTITY*> seen;
    for (ENTITY* entity : entities)
        if (entity && seen.insert(entity).second)
            all.push_back(entity);
    // The list grows while it is walked, which is how attributes of attributes are reached; an
    // index stays valid when push_back reallocates. `seen` keeps an entity from being listed, and
    // so deleted, twice.
    for (std::size_t i = 0; i < all.size() && all.size() <= limit; ++i) {
        // Ends the walk along an attribute chain that comes back on itself.
        std::size_t steps = limit;
        for (Attrib* attribute = all[i]->GetAttrib(); attribute && steps-- > 0; attribute = attribute->next())
            if (seen.insert(attribute).second)
                all.push_back(attribute);
    }
    return all;
}

} // namespace

void destroyEntities(File& file, const std::vector<ENTITY*>& entities, bool recache)
{
    // The limit is the table size before any slot is emptied.
    const std::vector<ENTITY*> doomed = withAttributes(entities, file.size());
    for (ENTITY* entity : doomed)
        file.emptySlot(entity);
    // The table is compacted and renumbered while the doomed entities still exist, and they are
    // deleted last, so the table holds no pointer to a deleted one when the indices are rebuilt.
    file.compactTable();
    file.RestoreIndexing(recache, 0);
    for (ENTITY* entity : doomed)
        delete entity;
}

void addToShell(Shell* shell, Face* face)
{
    face->SetShell(shell);
    // Later faces go in right behind the first, so adding A, B, C chains them as A, C, B.
    if (Face* first = shell->GetFace())
        first->AddFace(face);
    else
        shell->SetFace(face);
}

} // namespace ACIS::revolve
