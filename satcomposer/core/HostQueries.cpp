// The host's queries of curves, surfaces, colours and materials, answered from the curve, surface and
// attribute records.

#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/SurfaceRecords.h"
#include "satcomposer/core/Topology.h"

#include <memory>

namespace ACIS {

// Forwards the host's interface calls to this library's own geometry and colour methods. Loop and
// Vertex are also handed another element by its host interface, which `libraryEntity` first turns
// into a library object; Loop throws for one that is null or foreign, while Vertex answers false.
// Edge curves are asked for as stored, coedge curves along the coedge.
bool Face::getSurfaceAsNurb(KaGeNurbSurface& nurb) const
{
    return getSurfaceAsGeNurb(nurb);
}
KaGeSurface* Face::getSurface() const
{
    // The first call only tests for a surface; the object from `getGeSurface` is the caller's to
    // delete, as `Vertex::getParamPoint` does.
    return GetSurface() ? getGeSurface() : nullptr;
}

bool Face::getTrueColor(unsigned int& color) const
{
    return GetTrueColor(color);
}

bool Face::getColorIndex(unsigned short& index) const
{
    return GetColorIndex(index);
}

bool Edge::getCurveType(KaGe::EntityId& kind) const
{
    // Assigned even when the edge has no curve, so `kind` counts only if the result is true.
    kind = static_cast<KaGe::EntityId>(GetCurveType());
    return GetCurve() != nullptr;
}
KaGeCurve3d* Edge::getGeCurve() const
{
    return GetCurve(kAsStored);
}

KaResult Edge::getGeCurve(KaGeCurve3d*& curve) const
{
    curve = getGeCurve();
    return curve ? eOk : eNoGeometry;
}

bool Edge::getCurveAsNurb(KaGeNurbCurve3d& nurb) const
{
    return GetCurveAsNurb(nurb, kAsStored);
}

bool Edge::hasColor(unsigned char kinds) const
{
    // Qualified so that the call goes to the base class and not back to this method.
    return ColoredEntity::hasColor(static_cast<ColorType>(kinds));
}

bool Edge::getTrueColor(unsigned int& color) const
{
    return GetTrueColor(color);
}

bool Edge::getColorIndex(unsigned short& index) const
{
    return GetColorIndex(index);
}

namespace {

/// The coedge of this library behind the host's interface; `SCException` 4 for a foreign one.
const Coedge& ownCoedge(const KaIBrCoedge* coedge)
{
    const Coedge* own = libraryEntity<Coedge>(coedge);
    if (!own)
        throwError(eInvalidParameter);
    return *own;
}

} // namespace

KaGeNurbCurve2d* Loop::getParamCurve(const KaIBrCoedge* coedge) const
{
    auto nurb = std::make_unique<KaGeNurbCurve2d>();
    // The caller owns a curve that is returned; on false or a throw for a foreign coedge, `nurb`
    // frees it.
    return ownCoedge(coedge).GetParamCurveAsNurb(*nurb) ? nurb.release() : nullptr;
}

bool Loop::getParamCurveAsNurb(const KaIBrCoedge* coedge, KaGeNurbCurve2d& nurb) const
{
    return ownCoedge(coedge).GetParamCurveAsNurb(nurb);
}

KaGeCurve3d* Loop::getOrientedCurve(const KaIBrCoedge* coedge) const
{
    return ownCoedge(coedge).GetCurve(kAlongCoedge);
}

bool Loop::getOrientedCurveAsNurb(const KaIBrCoedge* coedge, KaGeNurbCurve3d& nurb) const
{
    return ownCoedge(coedge).GetCurveAsNurb(nurb, kAlongCoedge);
}

bool Vertex::getParamPoint(KaGePoint2d& point, const KaIBrLoop* loop) const
{
    const Loop* own = libraryEntity<Loop>(loop);
    const Face* face = own ? own->GetFace() : nullptr;
    // Every false return comes before `point` is assigned, so the caller's value then stays as it
    // was.
    if (!face || !face->GetGeometry())
        return false;
    const std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
    if (!surface)
        return false;
    point = surface->paramOf(getPoint(), KaGeContext::gTol);
    return true;
}

} // namespace ACIS
