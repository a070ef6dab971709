/*
 * Rotations, angles and direction tests for the vectors and points of space. The direction tests
 * work on unit vectors, so their tolerance bears on direction and not on length, and they rule out
 * zero vectors first because `normal` hands those back unchanged.
 */
#include "host/geometry/KaGePoint3d.h"

#include <numbers>

KaGeVector3d KaGeVector3d::perpVector() const
{
    constexpr double kNearPole = 1.0 / 64;
    const KaGeVector3d unit = normal();
    // Near the z axis a cross product with z would almost vanish, so y is used there. For (0, 0,
    // 1) that gives y x z = (1, 0, 0); for (1, 0, 0) it is z x x = (0, 1, 0). A zero vector yields
    // zero.
    const bool nearZ = std::abs(unit.x) < kNearPole && std::abs(unit.y) < kNearPole;
    return (nearZ ? kYAxis : kZAxis).crossProduct(unit).normal();
}

KaGeVector3d& KaGeVector3d::rotateBy(double angle, const KaGeVector3d& axis)
{
    const KaGeVector3d unit = axis.normal();
    // The part along the axis stays put and only the rest turns. `axis` must not be zero, or there
    // is no turn and the vector is just multiplied by the cosine.
    const KaGeVector3d along = unit * dotProduct(unit);
    return *this = along + (*this - along) * std::cos(angle) + unit.crossProduct(*this) * std::sin(angle);
}

double KaGeVector3d::angleTo(const KaGeVector3d& v) const
{
    // The arctangent needs no unit vectors and stays accurate near 0 and pi, where an arccosine
    // loses digits. A zero vector gives 0.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double KaGeVector3d::angleTo(const KaGeVector3d& v, const KaGeVector3d& reference) const
{
    constexpr double kFullTurn = 2 * std::numbers::pi;
    const double angle = angleTo(v);
    const bool clockwise = crossProduct(v).dotProduct(reference) < 0;
    // From x to -y about z the plain angle is pi/2 and the product points down, so the result is 3
    // pi/2. An angle too tiny to change a full turn when subtracted is returned itself, which
    // keeps 2 pi out of the range.
    return clockwise && kFullTurn - angle < kFullTurn ? kFullTurn - angle : angle;
}

bool KaGeVector3d::isParallelTo(const KaGeVector3d& v, const KaGeTol& tol) const
{
    return isCodirectionalTo(v, tol) || isCodirectionalTo(-v, tol);
}

bool KaGeVector3d::isCodirectionalTo(const KaGeVector3d& v, const KaGeTol& tol) const
{
    // Without the length checks two zero vectors would pass as having the same direction.
    return lengthSqrd() > 0 && v.lengthSqrd() > 0 && normal().isEqualTo(v.normal(), tol);
}

bool KaGeVector3d::isPerpendicularTo(const KaGeVector3d& v, const KaGeTol& tol) const
{
    return lengthSqrd() > 0 && v.lengthSqrd() > 0 &&
           std::abs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

KaGePoint3d& KaGePoint3d::rotateBy(double angle, const KaGeVector3d& axis, const KaGePoint3d& centre)
{
    // Turns the offset from the centre, then adds it back, so the distance to the centre is kept
    // up to rounding.
    return *this = centre + (*this - centre).rotateBy(angle, axis);
}
