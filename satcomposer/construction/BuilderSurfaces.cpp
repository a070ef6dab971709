// The builder's surface records.

#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeExternalSurface.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/KaGePlane.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/construction/SplineRecord.h"
#include "satcomposer/core/File.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/surfaces/SphereDef.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/TorusDef.h"

#include <memory>

namespace ACIS {

namespace {

// A cylinder's cosine: 1 with the normal outwards, -1 inwards.
double cylinderCosine(const KaGeConicalSurface& surface)
{
    return surface.isOuterNormal() ? 1.0 : -1.0;
}

KaGeEllipArc3d baseEllipse(const KaGeConicalSurface& surface)
{
    double start = 0, end = 0;
    surface.getAngles(start, end);
    // Axis cross reference axis completes a right-handed frame: (0, 0, 1) and (1, 0, 0) give (0,
    // 1, 0). Swapping the operands would reverse the sense in which the angles run.
    const KaGeVector3d minor = surface.axisOfSymmetry().crossProduct(surface.refAxis());
    return KaGeEllipArc3d(surface.baseCenter(), surface.refAxis(), minor, surface.majorRadius(),
                          surface.minorRadius(), start, end);
}

// Takes the major radius alone, so it suits circular cones and cylinders; the reference axis marks
// angle zero, as in baseEllipse.
KaGeCircArc3d baseCircle(const KaGeConicalSurface& surface)
{
    double start = 0, end = 0;
    surface.getAngles(start, end);
    return KaGeCircArc3d(surface.baseCenter(), surface.axisOfSymmetry(), surface.refAxis(),
                         surface.majorRadius(), start, end);
}

Surface* cylinderRecord(File* file, const KaGeConicalSurface& surface, bool elliptical)
{
    auto* cone = elliptical ? new Cone(file, baseEllipse(surface)) : new Cone(file, baseCircle(surface));
    // A sine of zero means the wall does not taper, which leaves the cosine's sign as the only
    // thing to carry the side of the normal.
    cone->setAngles(cylinderCosine(surface), 0.0);
    return cone;
}

// The cosine's sign follows the normal; the sine's is chosen so that the record's apex is the host's.
Surface* coneRecord(File* file, const KaGeConicalSurface& surface, bool elliptical)
{
    double c = 0, s = 0;
    surface.getHalfAngle(c, s);
    // An elliptical cone has its cosine negated when the normal points inwards. A circular one has
    // it negated when the two flags agree, that is reversed and outer, or neither.
    const bool flip =
        elliptical ? !surface.isOuterNormal() : surface.isNormalReversed() == surface.isOuterNormal();
    if (flip)
        c = -c;
    // This must use the cosine after its sign is settled. With radius 2, base at the origin, axis
    // +z and c equal to s, it gives (0, 0, -2); if the host's apex is (0, 0, 2), negating s brings
    // the record's apex there.
    const KaGePoint3d reached =
        surface.baseCenter() - surface.majorRadius() * c / s * surface.axisOfSymmetry();
    if (!reached.isEqualTo(surface.apex(), KaGeContext::gTol))
        s = -s;
    auto* cone = elliptical ? new Cone(file, baseEllipse(surface)) : new Cone(file, baseCircle(surface));
    cone->setAngles(c, s);
    return cone;
}

Surface* sphereRecord(File* file, const KaGeSphere& sphere)
{
    double uStart = 0, uEnd = 0, vStart = 0, vEnd = 0;
    sphere.getAnglesInU(uStart, uEnd);
    sphere.getAnglesInV(vStart, vEnd);
    return new Sphere(file, sphere.center(), sphere.northAxis(), sphere.refAxis(), sphere.radius(), uStart,
                      uEnd, vStart, vEnd);
}

Surface* torusRecord(File* file, const KaGeTorus& torus)
{
    // The axis is brought to unit length first. Unlike in sphereRecord, no angle ranges are passed
    // on.
    return new Torus(file, torus.center(), torus.axisOfSymmetry().normal(), torus.refAxis(),
                     torus.majorRadius(), torus.minorRadius());
}

// The NURBS surface behind an external surface, which the caller frees; null for another kind.
std::unique_ptr<KaGeSurface> nurbsBase(const KaGeExternalSurface& surface)
{
    std::unique_ptr<KaGeSurface> base(surface.getBaseSurface());
    // The kind is checked here because createACISSurface casts the result to KaGeNurbSurface
    // without looking again.
    if (base && base->type() != KaGe::kNurbSurface)
        base.reset();
    return base;
}

} // namespace

// The circular and elliptical kinds share one host class, so the flag passed along is what picks
// the base curve. Null means the kind has no analytic record, and the callers rely on that to
// report an error or to try a spline.
Surface* AcisBrepBuilderHelper::analyticRecord(const KaGeSurface& surface)
{
    switch (surface.type()) {
    case KaGe::kPlane: return new Plane(file_.get(), static_cast<const KaGePlane&>(surface));
    case KaGe::kSphere: return sphereRecord(file_.get(), static_cast<const KaGeSphere&>(surface));
    case KaGe::kCylinder:
        return cylinderRecord(file_.get(), static_cast<const KaGeConicalSurface&>(surface), false);
    case KaGe::kEllipCylinder:
        return cylinderRecord(file_.get(), static_cast<const KaGeConicalSurface&>(surface), true);
    case KaGe::kCone: return coneRecord(file_.get(), static_cast<const KaGeConicalSurface&>(surface), false);
    case KaGe::kEllipCone:
        return coneRecord(file_.get(), static_cast<const KaGeConicalSurface&>(surface), true);
    case KaGe::kTorus: return torusRecord(file_.get(), static_cast<const KaGeTorus&>(surface));
    default: return nullptr;
    }
}

template <class External>
Surface* AcisBrepBuilderHelper::createExSurf(External* surface)
{
    // The surface is asked for its kind before its base is fetched, so a NURBS surface leaves here
    // with null and no base is made for it.
    const bool analytic = surface->isPlane() || surface->isSphere() || surface->isCylinder() ||
                          surface->isCone() || surface->isEllipCylinder() || surface->isEllipCone() ||
                          surface->isTorus();
    if (!analytic)
        return nullptr;
    const std::unique_ptr<KaGeSurface> base(surface->getBaseSurface());
    // The base is freed on return, after the record has been built from it.
    return base ? analyticRecord(*base) : nullptr;
}

// The template is defined in this source file, so the two types it serves are instantiated here
// for callers elsewhere to link against.
template Surface* AcisBrepBuilderHelper::createExSurf<KaGeExternalSurface>(KaGeExternalSurface*);
template Surface*
AcisBrepBuilderHelper::createExSurf<KaGeExternalBoundedSurface>(KaGeExternalBoundedSurface*);

Surface* AcisBrepBuilderHelper::createACISSplineSurface(const KaGeNurbSurface* surface, double)
{
    return makeExactSplineRecord(file_.get(), *surface);
}

// A NURBS surface becomes a spline record, an external one is unwrapped to its base, and the rest
// go to analyticRecord. The caller gets either a record with eOk or null with eInvalidInput.
Surface* AcisBrepBuilderHelper::createACISSurface(const KaGeSurface* surface, double tolerance,
                                                  KaResult& result)
{
    result = eOk;
    Surface* record = nullptr;
    if (!surface) {
        result = eInvalidInput;
        return nullptr;
    }
    switch (const KaGe::EntityId kind = surface->type()) {
    case KaGe::kNurbSurface:
        record = createACISSplineSurface(static_cast<const KaGeNurbSurface*>(surface), tolerance);
        break;
    case KaGe::kExternalSurface:
    case KaGe::kExternalBoundedSurface: {
        // Both kinds answer the same queries; the bounded one is told apart only by its kind.
        auto* external = const_cast<KaGeExternalSurface*>(static_cast<const KaGeExternalSurface*>(surface));
        // The static type of the argument selects the instantiation, hence the cast for the
        // bounded kind.
        record = kind == KaGe::kExternalSurface
                     ? createExSurf(external)
                     : createExSurf(static_cast<KaGeExternalBoundedSurface*>(external));
        // The spline is tried only after the analytic kinds have failed. The base lives until the
        // end of this if statement, so the record is made while the surface still exists.
        if (!record && external->isNurbSurface())
            if (const auto base = nurbsBase(*external))
                record = createACISSplineSurface(static_cast<const KaGeNurbSurface*>(base.get()), tolerance);
        break;
    }
    default: record = analyticRecord(*surface);
    }
    // Failures of the branches above meet here; none of them sets the result itself.
    if (!record)
        result = eInvalidInput;
    return record;
}

} // namespace ACIS
