// The frame of a revolution: the axis in the profile's plane and the directions away from it.

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/construction/Revolution.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/Body.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <memory>

namespace ACIS {

namespace {

// Only the first lump's face is looked at, and its surface fixes the axis for the whole body; a
// missing link on the way gives null.
const Face* firstProfile(const Body* body)
{
    const Lump* lump = body ? body->GetLump() : nullptr;
    const Shell* shell = lump ? lump->GetShell() : nullptr;
    return shell ? shell->GetFace() : nullptr;
}

// The farthest sample of the edge from the axis raises `farthest`; false when a sample lies off the
// axis on the other side of it than `u`.
bool sampleEdge(const Edge& edge, const revolve::Frame& axis, KaGeVector3d& u, double& farthest)
{
    // The curve is owned here and freed on return. An edge that yields none has no samples, so it
    // neither moves `u` nor refuses the profile.
    const std::unique_ptr<KaGeCurve3d> curve(edge.GetCurve(kAsStored));
    if (!curve)
        return true;
    KaGeInterval range;
    curve->getInterval(range);
    KaArray<KaGePoint3d> samples;
    curve->getSamplePoints(range.lowerBound(), range.upperBound(), 0, samples);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const KaGePoint3d& s = samples[i];
        const KaGeVector3d away = s - revolve::projectPointOnAxis(axis.point, axis.axis, s);
        const double d = away.length();
        // Samples within kOnAxis of the axis are skipped, as their direction is mostly rounding,
        // and the first one off it passes because `u` is still zero. With `u` at (2,0,0), an
        // offset of (3,0,0) is accepted and replaces it, while (-1,0,0) means the profile crosses
        // the axis.
        if (d > revolve::kOnAxis && u.length() > revolve::kOnAxis &&
            !away.isCodirectionalTo(u, KaGeContext::gTol))
            return false;
        if (d > farthest) {
            u = away;
            farthest = d;
        }
    }
    return true;
}

} // namespace

bool File::getVector4Revolve(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDirection,
                             KaGePoint3d& point, KaGeVector3d& direction) const
{
    const Face* face = firstProfile(GetBody());
    const SurfaceDef* definition = face ? face->GetGeometry() : nullptr;
    const std::unique_ptr<KaGeSurface> surface(definition ? definition->GetSurface() : nullptr);
    if (!surface)
        return false;
    KaGePoint3d tip;
    // Projecting two points of the axis lays it into the profile's surface. On the plane z = 0,
    // the point (0,0,5) with direction (0,1,1) becomes (0,0,0) with direction (0,1,0).
    if (!surface->project(axisPoint, point, KaGeContext::gTol) ||
        !surface->project(axisPoint + axisDirection, tip, KaGeContext::gTol))
        return false;
    direction = tip - point;
    // An axis perpendicular to the plane projects to a single point and leaves no direction to
    // turn about.
    if (direction.isZeroLength(KaGeContext::gTol))
        return false;
    direction.normalize();
    return true;
}

bool File::getUVW(const Face* face, const KaGePoint3d& point, const KaGeVector3d& direction, KaGeVector3d& n,
                  KaGeVector3d& u, KaGeVector3d& v) const
{
    face->isPlane(&n);
    // A zero `u` means "no direction yet" to sampleEdge. Revolve passes the same frame for each
    // face, so a value left from the previous one would be compared with this profile.
    u = KaGeVector3d(0, 0, 0);
    if (!GetUDir(point, direction, face, u))
        return false;
    // For an axis along z and `u` along x this gives y, the way a positive turn starts to move the
    // profile.
    v = direction.crossProduct(u);
    n.normalize();
    u.normalize();
    v.normalize();
    return true;
}

bool File::GetUDir(const KaGePoint3d& point, const KaGeVector3d& direction, const Face* face,
                   KaGeVector3d& u) const
{
    const revolve::Frame axis{point, direction, {}, {}};
    double farthest = 0;
    // Bounds the walk when a loop chain comes back to a loop other than the first; a return to the
    // first ends it below.
    std::size_t steps = size();
    for (const Loop* loop = face->GetLoop(); loop && steps-- > 0; loop = loop->GetNext()) {
        for (const Coedge* c : side::ringOf(loop, size()))
            if (c->GetEdge() && !sampleEdge(*c->GetEdge(), axis, u, farthest))
                return false;
        if (loop->GetNext() == face->GetLoop())
            break;
    }
    // A profile lying wholly within kOnAxis of the axis has no side to sweep from.
    if (!(farthest > revolve::kOnAxis))
        return false;
    u.normalize();
    return true;
}

} // namespace ACIS
