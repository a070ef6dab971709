/*
 * Holds a torus as a host surface whose u runs round the tube and v round the axis. Whenever the
 * host is built from radii, the tube range is cut to the part that doesn't cross the axis, for
 * tori whose minor radius exceeds the major. Import rebuilds the host and keeps the reference
 * direction as read for Export, while projection and NURBS conversion work from the host alone.
 */
#include "satcomposer/surfaces/TorusDef.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/curves/NURBSSurface.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDistanceTolerance = 1e-6;

KaGeInterval fullTurn()
{
    return KaGeInterval(-kPi, kPi);
}

} // namespace

TorusDef::TorusDef(File* file) : SurfaceDef(file), host_(0, 0, KaGePoint3d::kOrigin, KaGeVector3d(0, 0, 1)) {}

TorusDef::TorusDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& axis, double major,
                   double minor)
    : SurfaceDef(file), host_(major, minor, centre, axis)
{
    // The arc cosine is never below 0, so a minimum of -1 lets every apple be cut; Import passes a
    // real tolerance instead.
    restrictTube(-1);
}

TorusDef::TorusDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& axis,
                   const KaGeVector3d& reference, double major, double minor)
    : SurfaceDef(file), host_(major, minor, centre, axis, reference, 0, 2 * kPi, 0, 2 * kPi)
{
    restrictTube(-1);
}

void TorusDef::restrictTube(double appleMinimum)
{
    // The tube meets the axis where major + minor * cos(u) = 0. Major 1 and minor 2 give a = pi/3,
    // and the apple keeps -2pi/3 to 2pi/3; major -1 with minor 2 is a lemon, keeping -pi/3 to
    // pi/3. For an ordinary torus the ratio exceeds 1 and a is NaN, but neither branch uses it.
    const double a = std::acos(std::abs(host_.majorRadius() / host_.minorRadius()));
    KaGeInterval u, v;
    host_.getEnvelope(u, v);
    if (host_.isLemon())
        host_.setEnvelope(KaGeInterval(-a, a), v);
    else if (host_.isApple() && a > appleMinimum)
        host_.setEnvelope(KaGeInterval(a - kPi, kPi - a), v);
}

AUXStreamIn& TorusDef::Import(AUXStreamIn& in)
{
    KaGePoint3d centre;
    KaGeVector3d axis;
    double major = 0, minor = 0;
    in >> centre >> axis >> major >> minor;
    AUXLogicalVDir vSense(false);
    if (in.version() < kReferenceFrom) {
        readReference_ = KaGeVector3d();
        host_ = KaGeTorus(major, minor, centre, axis);
        KaGeInterval u, v;
        host_.getEnvelope(u, v);
        // Gives old records the same v range, -pi to pi, that the other branch passes to the
        // constructor.
        host_.setEnvelope(u, fullTurn());
    } else {
        KaGeVector3d reference;
        in >> reference >> vSense;
        // A zero reference can't be normalised or orient the host, so a direction perpendicular to
        // the axis takes its place.
        if (reference.isZeroLength())
            reference = axis.perpVector().normal();
        readReference_ = reference.normal();
        host_ = KaGeTorus(major, minor, centre, axis, reference, -kPi, kPi, -kPi, kPi);
    }
    // Reversal and tube range are properties of the host, so both must be set after the
    // assignments above have replaced it.
    host_.setReverseV(vSense.value());
    restrictTube(kAppleTolerance);
    return SurfaceDef::Import(in);
}

AUXStreamOut& TorusDef::Export(AUXStreamOut& out) const
{
    out << host_.center() << host_.axisOfSymmetry().normal() << host_.majorRadius() << host_.minorRadius();
    if (out.version() >= kReferenceFrom)
        out << referenceAsRead(host_.refAxis().normal(), readReference_)
            << AUXLogicalVDir(host_.isReverseV());
    return SurfaceDef::Export(out);
}

// Goes by way of the nearest tube centre. With centre at the origin, axis z, major 5 and minor 1,
// the point (8, 0, 0) has tube centre (5, 0, 0) and lands on (6, 0, 0). On false the result is
// left untouched.
bool TorusDef::Project(const KaGePoint3d& point, KaGePoint3d& result) const
{
    const KaGeTol tolerance(kDistanceTolerance, kDistanceTolerance);
    const KaGeVector3d axis = host_.axisOfSymmetry().normal();
    const KaGeVector3d d = point - host_.center();
    const KaGeVector3d rest = d - axis * d.dotProduct(axis);
    // A point on the axis is equally far from every tube centre, so no direction can be chosen.
    if (rest.isZeroLength(tolerance))
        return false;
    const KaGePoint3d tubeCentre = host_.center() + rest.normal() * host_.majorRadius();
    const KaGeVector3d out = point - tubeCentre;
    // At the tube's centre all points of its circle are equally near.
    if (out.isZeroLength(tolerance))
        return false;
    result = tubeCentre + out.normal() * std::abs(host_.minorRadius());
    return true;
}

bool TorusDef::GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval&, const KaGeInterval&) const
{
    // The tube's circle through the reference axis, over the tube range, turned a full turn.
    const KaGeVector3d& reference = host_.refAxis();
    // With reference x axis as the circle's normal, angle 0 lies on the outer side along the
    // reference and a quarter turn points along the axis.
    const KaGeCircArc3d circle(host_.center() + reference * host_.majorRadius(),
                               reference.crossProduct(host_.axisOfSymmetry()), reference,
                               std::abs(host_.minorRadius()), 0, 2 * kPi);
    double start = -kPi, end = kPi;
    // Replaces the full turn by the host's tube range, so a lemon or apple is converted without
    // the part that was cut away.
    host_.getAnglesInU(start, end);
    const SCc_NURBSEllipse tube(KaGeEllipArc3d(circle), start, end, SCc_NURBSEllipse::kKnotsAngles, 0.0, 1.0,
                                1);
    // A reversed v is expressed by turning about the opposite axis, with the angles still running
    // from -pi to pi.
    const KaGeVector3d axis = isReverseV() ? -host_.axisOfSymmetry() : host_.axisOfSymmetry();
    SCc_NURBSSurface(host_.center(), axis, tube, start, end, -kPi, kPi).makeGeNurbs(out);
    return true;
}

} // namespace ACIS
