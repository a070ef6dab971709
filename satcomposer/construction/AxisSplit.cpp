// Profile edges that touch the axis inside them are split there, so that every vertex of a solid of
// revolution on the axis is a vertex of the profile.

#include "host/geometry/KaGeConstruction.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt2d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGePlane.h"
#include "satcomposer/construction/RegionLoops.h"
#include "satcomposer/construction/Revolution.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

namespace ACIS::revolve {

namespace {

constexpr double kEllipseTolerance = 1e-4;
constexpr double kNurbsTolerance = 1e-8;
// Successive crossings of a NURBS edge nearer than this are one.
constexpr double kSameCrossing = 0.001;

void splitEllipse(Coedge* c, const KaGeLine3d& axis)
{
    const std::unique_ptr<KaGeCurve3d> curve(c->GetEdge()->GetCurve(kAsStored));
    const auto* arc = dynamic_cast<const KaGeEllipArc3d*>(curve.get());
    int count = 0;
    KaGePoint3d first, second;
    if (!arc || !arc->intersectWith(axis, count, first, second, KaGeTol(kEllipseTolerance)) || count != 1)
        return;
    if (!c->GetEdge()->isPointAtEnd(first, KaGeTol(kEllipseTolerance)))
        c->SplitAtPoint(first);
}

// Where the planar NURBS curve crosses the axis, in the order of its parameter.
std::vector<KaGePoint3d> nurbsCrossings(const KaGeNurbCurve3d& nurb, const KaGeLine3d& axis)
{
    KaGeNurbCurve2d flat;
    KaGePlane plane;
    if (geNurb3dTo2d(nurb, flat, plane, KaGeTol(kNurbsTolerance)) != KaGe::kOk)
        return {};
    KaGePoint3d origin;
    KaGeVector3d x, y;
    plane.get(origin, x, y);
    const auto flatten = [&](const KaGePoint3d& p) {
        return KaGePoint2d((p - origin).dotProduct(x), (p - origin).dotProduct(y));
    };
    const KaGePoint3d root = axis.pointOnLine();
    const KaGePoint2d a = flatten(root);
    const KaGePoint2d b = flatten(root + axis.direction());
    KaArray<KaGePoint2d> found;
    if (!flat.intersectWith(KaGeLine2d(a, b - a), found, nullptr, KaGeTol(kNurbsTolerance)))
        return {};
    std::vector<KaGePoint3d> crossings;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const KaGePoint3d p = origin + x * found[i].x + y * found[i].y;
        if (crossings.empty() || !p.isEqualTo(crossings.back(), KaGeTol(kSameCrossing)))
            crossings.push_back(p);
    }
    return crossings;
}

double distanceToEdge(const Edge& edge, const KaGePoint3d& p)
{
    const std::unique_ptr<KaGeCurve3d> curve(edge.GetCurve(kAsStored));
    return curve ? curve->closestPointTo(p).distanceTo(p) : std::numeric_limits<double>::infinity();
}

// Each crossing splits the piece of the edge that holds it; the pieces follow one another in the loop.
void splitNurbs(Coedge* c, const KaGeLine3d& axis)
{
    KaGeNurbCurve3d nurb;
    if (!c->GetEdge()->GetCurveAsNurb(nurb, kAsStored) || nurb.isLinear(KaGeTol(kNurbsTolerance)))
        return;
    std::vector<Coedge*> pieces{c};
    for (const KaGePoint3d& p : nurbsCrossings(nurb, axis)) {
        std::size_t nearest = 0;
        double best = std::numeric_limits<double>::infinity();
        bool atEnd = false;
        for (std::size_t i = 0; i < pieces.size() && !atEnd; ++i) {
            atEnd = pieces[i]->GetEdge()->isPointAtEnd(p, KaGeTol(kNurbsTolerance));
            const double d = distanceToEdge(*pieces[i]->GetEdge(), p);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        if (atEnd)
            continue;
        pieces[nearest]->SplitAtPoint(p);
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(nearest) + 1, pieces[nearest]->GetNext());
    }
}

void splitLoop(const Loop* loop, const KaGeLine3d& axis, std::size_t limit)
{
    const bool single = loop->isSingleEdge();
    for (Coedge* c : side::ringOf(loop, limit)) {
        const int kind = c->GetEdge() ? c->GetEdge()->GetCurveType() : side::kOtherCurve;
        if (kind == side::kEllipseCurve && !single)
            splitEllipse(c, axis);
        else if (kind == side::kNurbsCurve)
            splitNurbs(c, axis);
    }
}

} // namespace

void splitAtAxis(File& file, const KaGePoint3d& point, const KaGeVector3d& axis)
{
    const KaGeLine3d line(point, axis);
    const Body* body = file.GetBody();
    // Each walk stops where its chain breaks or comes back to a record it has passed, and after as many
    // steps as the model had entities; a record met again along another chain is not walked again.
    const std::size_t limit = file.size();
    std::unordered_set<const ENTITY*> passed;
    const auto firstPass = [&passed](const ENTITY* entity) { return passed.insert(entity).second; };
    std::size_t lumps = limit;
    for (const Lump* lump = body->GetLump(); lump && lumps-- > 0 && firstPass(lump); lump = lump->GetNext()) {
        std::size_t shells = limit;
        for (const Shell* shell = lump->GetShell(); shell && shells-- > 0 && firstPass(shell);
             shell = shell->GetNext()) {
            std::size_t faces = limit;
            for (const Face* face = shell->GetFace(); face && faces-- > 0 && firstPass(face);
                 face = face->GetNext())
                for (const Loop* loop : region::loopsOf(face, limit))
                    if (firstPass(loop))
                        splitLoop(loop, line, limit);
        }
    }
}

} // namespace ACIS::revolve
