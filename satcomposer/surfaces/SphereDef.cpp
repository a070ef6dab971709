/*
 * Converts a sphere between its stored record, a host sphere and a NURBS surface. The host sphere
 * holds the geometry, with u as latitude from -pi/2 to pi/2 and v as longitude from -pi to pi. The
 * reference axis is also kept as it was read, for `Export` to take into account.
 */
#include "satcomposer/surfaces/SphereDef.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/curves/NURBSSurface.h"

#include <numbers>

namespace ACIS {

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

SphereDef::SphereDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& axis, double radius)
    : SurfaceDef(file), host_(radius, centre, axis, axis.perpVector(), -kPi / 2, kPi / 2, -kPi, kPi)
{}

AUXStreamIn& SphereDef::Import(AUXStreamIn& in)
{
    KaGePoint3d centre;
    double radius = 0;
    in >> centre >> radius;
    AUXLogicalVDir vSense(false);
    if (in.version() >= kAxesFrom) {
        KaGeVector3d reference, north;
        in >> reference >> north >> vSense;
        readReference_ = reference.normal();
        host_ = KaGeSphere(radius, centre, north, reference, -kPi / 2, kPi / 2, -kPi, kPi);
    } else {
        // Resets the axis of an earlier read, which would otherwise reach the next export.
        readReference_ = KaGeVector3d();
        host_ = KaGeSphere(radius, centre);
    }
    // Must follow the assignments to `host_`, which replace the whole sphere.
    host_.setReverseV(vSense.value());
    return SurfaceDef::Import(in);
}

AUXStreamOut& SphereDef::Export(AUXStreamOut& out) const
{
    // The sign carries the side of the normal: radius 5 with an inner normal is written as -5.
    out << host_.center() << (host_.isOuterNormal() ? host_.radius() : -host_.radius());
    if (out.version() >= kAxesFrom)
        out << referenceAsRead(host_.refAxis().normal(), readReference_) << host_.northAxis().normal()
            << AUXLogicalVDir(host_.isReverseV());
    return SurfaceDef::Export(out);
}

bool SphereDef::Project(const KaGePoint3d& point, KaGePoint3d& result) const
{
    // The centre has no direction to normalise.
    if (point.isEqualTo(host_.center()))
        return false;
    result = host_.center() + (point - host_.center()).normal() * host_.radius();
    return true;
}

bool SphereDef::GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval&, const KaGeInterval&) const
{
    // The meridian from the south pole through the reference axis to the north pole, turned a full turn.
    const KaGeVector3d& reference = host_.refAxis();
    // This normal puts angle 0 on the reference axis and pi/2 on the north axis: for reference x
    // and north z it is -y, and -y × x = z.
    const KaGeCircArc3d circle(host_.center(), reference.crossProduct(host_.northAxis()), reference,
                               host_.radius(), 0, 2 * kPi);
    const SCc_NURBSEllipse meridian(KaGeEllipArc3d(circle), -kPi / 2, kPi / 2, SCc_NURBSEllipse::kKnotsAngles,
                                    0.0, 1.0, 1);
    // Turning about the opposite axis runs v the other way.
    const KaGeVector3d axis = isReverseV() ? -host_.northAxis() : host_.northAxis();
    SCc_NURBSSurface(host_.center(), axis, meridian, -kPi / 2, kPi / 2, -kPi, kPi).makeGeNurbs(out);
    return true;
}

} // namespace ACIS
