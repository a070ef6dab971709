/*
 * Holds a cone, cylinder or plane as a base ellipse with the signed sine and cosine of the half
 * angle, and reads, writes and converts it. getSurfaceType sorts these values into a kind, from
 * which buildHostSurface makes the host surface. GetBaseSurface builds that surface on first use
 * and keeps it in host_, where GetSurface and Project find it. Import and the angle setters change
 * the values under it, so they drop it.
 */
#include "satcomposer/surfaces/ConeDef.h"

#include "host/geometry/KaGePlane.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/surfaces/PlaneDef.h"

#include <cmath>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kPi = std::numbers::pi;

bool nearZero(double value, double tolerance)
{
    return -tolerance <= value && value <= tolerance;
}

} // namespace

KaGeEllipArc3d ConeDef::BaseEllipse::arc(double start, double end) const
{
    const double major = majorRadius();
    return KaGeEllipArc3d(centre, u(), v(), major, major * ratio, start, end);
}

ConeDef::ConeDef(File* file) : SurfaceDef(file) {}

ConeDef::ConeDef(File* file, const KaGePoint3d& p1, double r1, const KaGePoint3d& p2, double r2,
                 const KaGeVector3d& axis, bool outward)
    : SurfaceDef(file)
{
    base_.centre = p1;
    base_.normal = axis.normal();
    // The section is a circle, so any direction across the axis can carry the major radius.
    base_.majorAxis = base_.normal.perpVector().normal() * r1;
    const KaGeVector3d d = p2 - p1;
    const double length = d.length();
    const double delta = std::abs(r1 - r2);
    const double h = std::hypot(delta, length);
    // Radii 3 and 6 with centres 4 apart along the axis give delta 3 and h 5. Outward, the sine is
    // 0.6 and the cosine 0.8; inward, both are negative, so their quotient, the slope, is the
    // same.
    sine_ = delta / h;
    if (((r1 <= r2) != (d.dotProduct(axis) > 0)) == outward)
        sine_ = -sine_;
    cosine_ = outward ? length / h : -length / h;
    uScale_ = r1;
}

ConeDef::ConeDef(File* file, const KaGeEllipArc3d& arc) : SurfaceDef(file), sine_(0.0), cosine_(1.0)
{
    base_.centre = arc.center();
    base_.normal = arc.normal();
    base_.majorAxis = arc.majorAxis() * arc.majorRadius();
    // A zero radius would divide by zero, so the ratio is then 1.
    base_.ratio = arc.majorRadius() > 0 ? arc.minorRadius() / arc.majorRadius() : 1;
    UpdateUScale();
}

ConeDef::ConeDef(File* file, const EllipseDef& first, const EllipseDef&) : ConeDef(file, first.arc())
{
    base_.interval = first.GetInterval();
}

ConeDef::ConeDef(File* file, const KaGePoint3d&, const KaGeVector3d&, const KaGePoint3d&, const KaGeVector3d&,
                 double)
    : SurfaceDef(file), sine_(0.0), cosine_(1.0)
{
    UpdateUScale();
}

ConeDef::~ConeDef() = default;

AUXStreamIn& ConeDef::Import(AUXStreamIn& in)
{
    forgetHostSurface();
    in >> base_.centre >> base_.normal >> base_.majorAxis >> base_.ratio;
    if (in.version() >= kIntervalsFrom)
        in >> base_.interval;
    in >> sine_ >> cosine_;
    // Older streams carry no scale. It is then the major radius, so the major axis must have been
    // read before this.
    if (in.version() >= kUScaleFrom)
        in >> uScale_;
    else
        UpdateUScale();
    // Older streams carry no reversal, and one left from an earlier read must not stay.
    reverse_.set(false);
    if (in.version() >= kReverseFrom)
        in >> reverse_;
    return SurfaceDef::Import(in);
}

AUXStreamOut& ConeDef::Export(AUXStreamOut& out) const
{
    // The order and the version limits must match Import, field for field.
    out << base_.centre << base_.normal << base_.majorAxis << base_.ratio;
    if (out.version() >= kIntervalsFrom)
        out << base_.interval;
    out << sine_ << cosine_;
    if (out.version() >= kUScaleFrom)
        out << uScale_;
    if (out.version() >= kReverseFrom)
        out << reverse_;
    return SurfaceDef::Export(out);
}

bool ConeDef::IsPlane() const
{
    // With a zero cosine the centre in GetEllipseAtU does not move with t, so all sections lie in
    // one plane.
    return nearZero(cosine_, kKindTolerance);
}

bool ConeDef::IsCylinder() const
{
    // With a zero sine the radius does not change with t.
    return nearZero(sine_, kKindTolerance);
}

bool ConeDef::IsElliptic() const
{
    return !base_.arc(-kPi, kPi).isCircular(KaGeTol(kKindTolerance, kKindTolerance));
}

int ConeDef::getSurfaceType() const
{
    if (IsPlane())
        return KaGe::kPlane;
    if (IsCylinder())
        return IsElliptic() ? KaGe::kEllipCylinder : KaGe::kCylinder;
    return IsElliptic() ? KaGe::kEllipCone : KaGe::kCone;
}

std::unique_ptr<KaGeSurface> ConeDef::buildHostSurface() const
{
    const KaGeInterval height(SurfaceDef::kIntervalTolerance);
    const double major = base_.majorRadius();
    const double minor = major * base_.ratio;
    const KaGeVector3d w = base_.normal.normal();
    const KaGeVector3d u = base_.u();
    std::unique_ptr<KaGeConicalSurface> cone;
    switch (getSurfaceType()) {
    case KaGe::kPlane: return std::make_unique<KaGePlane>(base_.centre, u, base_.v());
    case KaGe::kCylinder:
        cone = std::make_unique<KaGeCylinder>(major, base_.centre, w, u, height, -kPi, kPi);
        // The cylinder takes no angles, so the sign of the cosine must be passed on as the side of
        // the normal. The cones take the signed values themselves.
        cone->setIsOuterNormal(cosine_ >= 0);
        break;
    case KaGe::kEllipCylinder:
        cone = std::make_unique<KaGeEllipCylinder>(minor, major, base_.centre, w, u, height, -kPi, kPi);
        cone->setIsOuterNormal(cosine_ >= 0);
        break;
    case KaGe::kCone:
        cone = std::make_unique<KaGeCone>(cosine_, sine_, base_.centre, major, w, u, height, -kPi, kPi);
        break;
    default:
        cone = std::make_unique<KaGeEllipCone>(cosine_, sine_, base_.centre, minor, major, w, u, height, -kPi,
                                               kPi);
        break;
    }
    // Major radius 2 with scale 4 gives factor 2, or -2 when reversed. A plane has returned above
    // and gets no factor.
    double factor = std::abs(major - uScale_) > kScaleTolerance ? uScale_ / major : 1.0;
    if (reverse_.value())
        factor = -factor;
    if (std::abs(factor - 1) > kScaleTolerance)
        cone->setReparameterization(false, factor, 1.0, 0.0, 0.0);
    return cone;
}

void ConeDef::UpdateGeSurface() const
{
    host_ = buildHostSurface();
}

const KaGeSurface* ConeDef::GetBaseSurface() const
{
    if (!host_)
        UpdateGeSurface();
    return host_.get();
}

KaGeSurface* ConeDef::GetSurface() const
{
    return wrap(*GetBaseSurface());
}

bool ConeDef::Project(const KaGePoint3d& point, KaGePoint3d& result) const
{
    return GetBaseSurface()->project(point, result, KaGeContext::gTol);
}

KaGeEllipArc3d ConeDef::GetEllipseAtU(double t) const
{
    const double major = base_.majorRadius();
    // t runs along the slant. With radius 3, sine 0.6 and cosine 0.8, t = 5 gives radius 0, the
    // apex, and t = -5 gives radius 6 with the centre 4 along the normal.
    const double a = major - t * sine_;
    const KaGePoint3d centre = base_.centre - base_.normal.normal() * (t * cosine_);
    const double minor = major > 0 ? major * base_.ratio * a / major : 0;
    return KaGeEllipArc3d(centre, base_.u(), base_.v(), a, minor, -kPi, kPi);
}

bool ConeDef::GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const
{
    if (IsPlane())
        return makePlanarPatch(KaGePlane(base_.centre, base_.u(), base_.v()), u, v, out);
    // Only u needs ends here; v is ignored because the ruled surface makes the full turn.
    if (!u.isBounded())
        return false;
    return ruledNurbs(out, u);
}

void ConeDef::setSinAngle(const double& sine)
{
    sine_ = sine;
    forgetHostSurface();
}

void ConeDef::setCosAngle(const double& cosine)
{
    cosine_ = cosine;
    forgetHostSurface();
}

void Cone::setAngles(const double& cosine, const double& sine)
{
    // Between the two calls the new cosine stands beside the old sine. No host surface is built
    // from that pair, as the setters only drop the kept one.
    GetDef()->setCosAngle(cosine);
    GetDef()->setSinAngle(sine);
}

} // namespace ACIS
