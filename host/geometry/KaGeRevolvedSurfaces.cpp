#include "host/geometry/KaGeRevolvedSurfaces.h"

#include <cmath>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

/// The angle of `offset` about the frame, and its distance from the axis and height along it.
struct Polar {
    double angle, radial, height;
};

/// `y` is the direction of a growing angle at angle 0.
Polar polarOf(const KaGeVector3d& offset, const KaGeVector3d& z, const KaGeVector3d& x, const KaGeVector3d& y)
{
    const double px = offset.dotProduct(x), py = offset.dotProduct(y);
    return {std::atan2(py, px), std::hypot(px, py), offset.dotProduct(z)};
}

/// The range of an angle that now runs the other way.
KaGeInterval mirrored(const KaGeInterval& range)
{
    KaGeInterval image(range.tolerance());
    if (range.isBoundedAbove())
        image.setLower(-range.upperBound());
    if (range.isBoundedBelow())
        image.setUpper(-range.lowerBound());
    return image;
}

} // namespace

double kage::intoRange(double angle, const KaGeInterval& range)
{
    if (!range.isBoundedBelow() || !std::isfinite(angle))
        return angle;
    const double turns = std::floor((angle - range.lowerBound()) / kTurn);
    return angle - turns * kTurn;
}

double kage::nearestAngle(double angle, const KaGeInterval& range)
{
    angle = intoRange(angle, range);
    if (!range.isBounded() || angle <= range.upperBound())
        return angle;
    // Outside the arc: the nearer of its two ends, the way round the turn.
    return angle - range.upperBound() <= range.lowerBound() + kTurn - angle ? range.upperBound()
                                                                            : range.lowerBound();
}

void kage::orthoFrame(const KaGeVector3d& axis, const KaGeVector3d& reference, KaGeVector3d& z,
                      KaGeVector3d& x)
{
    if (axis.isZeroLength(KaGeTol(0)))
        geFail(eInvalidInput);
    z = axis.normal();
    const KaGeVector3d inPlane = reference - z * reference.dotProduct(z);
    x = inPlane.isZeroLength() ? z.perpVector() : inPlane.normal();
}

KaGeSphere::KaGeSphere(double radius, const KaGePoint3d& centre)
    : KaGeSphere(radius, centre, KaGeVector3d::kZAxis, KaGeVector3d::kXAxis, -kPi / 2, kPi / 2, -kPi, kPi)
{}

KaGeSphere::KaGeSphere(double radius, const KaGePoint3d& centre, const KaGeVector3d& north,
                       const KaGeVector3d& reference, double startU, double endU, double startV, double endV)
    : KaGeSurface(KaGeInterval(startU, endU), KaGeInterval(startV, endV)), radius_(std::abs(radius)),
      centre_(centre), outer_(!std::signbit(radius))
{
    // The sign says which way the normal points; a radius of -0 is as inward as any other negative one.
    if (!std::isfinite(radius))
        geFail(eInvalidInput);
    kage::orthoFrame(north, reference, north_, reference_);
}

KaGeVector3d KaGeSphere::eastAxis() const
{
    const KaGeVector3d east = north_.crossProduct(reference_);
    return reverseV_ ? -east : east;
}

KaGeSphere& KaGeSphere::transformBy(const KaGeMatrix3d& matrix)
{
    // The axis and the reference move with the map; after a mirror the longitude runs the other way
    // about the moved axis, so its range is mirrored and every point keeps its latitude.
    const KaGeVector3d reference = matrix * reference_;
    centre_ = matrix * centre_;
    radius_ *= reference.length();
    reference_ = reference.normal();
    north_ = (matrix * north_).normal();
    if (matrix.det() < 0)
        vRange_ = mirrored(vRange_);
    return *this;
}

KaGePoint2d KaGeSphere::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    const Polar p = polarOf(point - centre_, north_, reference_, eastAxis());
    // On the axis every longitude is as near: take the start of the envelope.
    const double v = p.radial > 0 ? kage::nearestAngle(p.angle, vRange_) : vRange_.lowerBound();
    // The latitude in the half plane of that longitude, which is not the point's own when the envelope
    // cuts the point's longitude off.
    const double along = p.radial * std::cos(v - p.angle);
    return {kage::nearestAngle(std::atan2(p.height, along), uRange_), v};
}

void KaGeSphere::evaluate(double u, double v, int count, KaGePoint3d& point, KaGeVector3d* d) const
{
    const KaGeVector3d east = eastAxis();
    const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
    const KaGeVector3d out = reference_ * cv + east * sv, side = east * cv - reference_ * sv;
    point = centre_ + (out * cu + north_ * su) * radius_;
    if (count < 2)
        return;
    d[0] = (north_ * cu - out * su) * radius_;
    d[1] = side * (cu * radius_);
    if (count < 5)
        return;
    d[2] = -(out * cu + north_ * su) * radius_;
    d[3] = -side * (su * radius_);
    d[4] = -out * (cu * radius_);
}

KaGeTorus::KaGeTorus(double major, double minor, const KaGePoint3d& centre, const KaGeVector3d& axis)
    : KaGeTorus(major, minor, centre, axis, axis.perpVector(), -kPi, kPi, -kPi, kPi)
{}

KaGeTorus::KaGeTorus(double major, double minor, const KaGePoint3d& centre, const KaGeVector3d& axis,
                     const KaGeVector3d& reference, double startU, double endU, double startV, double endV)
    : KaGeSurface(KaGeInterval(startU, endU), KaGeInterval(startV, endV)), major_(major), minor_(minor),
      centre_(centre)
{
    if (!std::isfinite(major) || !std::isfinite(minor))
        geFail(eInvalidInput);
    kage::orthoFrame(axis, reference, axis_, reference_);
}

KaGeVector3d KaGeTorus::sideAxis() const
{
    const KaGeVector3d side = axis_.crossProduct(reference_);
    return reverseV_ ? -side : side;
}

KaGeTorus& KaGeTorus::transformBy(const KaGeMatrix3d& matrix)
{
    // As for a sphere: after a mirror the angle about the axis runs the other way.
    const KaGeVector3d reference = matrix * reference_;
    const double scale = reference.length();
    centre_ = matrix * centre_;
    major_ *= scale;
    minor_ *= scale;
    reference_ = reference.normal();
    axis_ = (matrix * axis_).normal();
    if (matrix.det() < 0)
        vRange_ = mirrored(vRange_);
    return *this;
}

KaGePoint2d KaGeTorus::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    const Polar p = polarOf(point - centre_, axis_, reference_, sideAxis());
    // The tube circles of the half plane through the point and of the opposite one; for a lemon or an
    // apple the opposite circle may be the nearer.
    KaGePoint2d best;
    double bestDistance = HUGE_VAL;
    for (const double side : {1.0, -1.0}) {
        const double v =
            p.radial > 0 ? kage::nearestAngle(p.angle + (side < 0 ? kPi : 0), vRange_) : vRange_.lowerBound();
        // The tube circle at that angle, which is not the point's own when the envelope cuts it off.
        const double radial = p.radial * std::cos(v - p.angle);
        const double u =
            std::atan2(p.height * (minor_ < 0 ? -1 : 1), (radial - major_) * (minor_ < 0 ? -1 : 1));
        const KaGePoint2d uv(kage::nearestAngle(u, uRange_), v);
        const double distance = evalPoint(uv).distanceTo(point);
        if (distance < bestDistance) {
            best = uv;
            bestDistance = distance;
        }
    }
    return best;
}

void KaGeTorus::evaluate(double u, double v, int count, KaGePoint3d& point, KaGeVector3d* d) const
{
    const KaGeVector3d side = sideAxis();
    const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
    const KaGeVector3d out = reference_ * cv + side * sv, turn = side * cv - reference_ * sv;
    const double ring = major_ + minor_ * cu;
    point = centre_ + out * ring + axis_ * (minor_ * su);
    if (count < 2)
        return;
    d[0] = out * (-minor_ * su) + axis_ * (minor_ * cu);
    d[1] = turn * ring;
    if (count < 5)
        return;
    d[2] = out * (-minor_ * cu) - axis_ * (minor_ * su);
    d[3] = turn * (-minor_ * su);
    d[4] = -out * ring;
}
