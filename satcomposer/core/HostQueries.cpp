// The host's queries of curves, surfaces, colours and materials. They need the curve, surface and
// attribute records, which are not part of the model core: until those are built the queries throw
// `SCException` 5, except where the answer is known without them.

#include "satcomposer/core/File.h"
#include "satcomposer/core/HostWalk.h"
#include "satcomposer/core/SurfaceRecords.h"
#include "satcomposer/core/Topology.h"

namespace ACIS {

namespace {

[[noreturn]] void notBuilt()
{
    throwError(eNotImplemented);
}

} // namespace

bool Face::getSurfaceAsNurb(KaGeNurbSurface& nurb) const
{
    return getSurfaceAsGeNurb(nurb);
}
KaGeSurface* Face::getSurface() const
{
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

KaGeNurbCurve2d* Loop::getParamCurve(const KaIBrCoedge*) const
{
    notBuilt();
}
bool Loop::getParamCurveAsNurb(const KaIBrCoedge*, KaGeNurbCurve2d&) const
{
    notBuilt();
}
KaGeCurve3d* Loop::getOrientedCurve(const KaIBrCoedge*) const
{
    notBuilt();
}
bool Loop::getOrientedCurveAsNurb(const KaIBrCoedge*, KaGeNurbCurve3d&) const
{
    notBuilt();
}

bool Vertex::getParamPoint(KaGePoint2d&, const KaIBrLoop* loop) const
{
    const Loop* own = libraryEntity<Loop>(loop);
    if (!own || !own->GetFace() || !own->GetFace()->GetSurface())
        return false;
    notBuilt();
}

// The curves of wires and of a face's boundary come from the curve records. A model without wires
// has none to give.
} // namespace ACIS
