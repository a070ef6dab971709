/*
 * Implements a plane as an origin and two axes that need be neither unit nor perpendicular. Every
 * change of frame passes through one check that the axes span a plane, and the normal is worked
 * out from them on each call, so it cannot fall out of step.
 */
#include "host/geometry/KaGePlane.h"

KaGePlanarEnt::KaGePlanarEnt() : KaGeSurface(KaGeInterval(), KaGeInterval()) {}

void KaGePlanarEnt::setFrame(const KaGePoint3d& origin, const KaGeVector3d& uAxis, const KaGeVector3d& vAxis)
{
    // Tested before anything is stored, so a refused frame leaves the old one. Parallel or zero
    // axes would give no normal and a zero determinant in `paramOf`.
    if (uAxis.crossProduct(vAxis).isZeroLength(KaGeTol(0)))
        geFail(eInvalidInput);
    origin_ = origin;
    uAxis_ = uAxis;
    vAxis_ = vAxis;
}

KaGeVector3d KaGePlanarEnt::normal() const
{
    // Reversal flips the sign of `signedDistanceTo` as well, but not the result of `project`,
    // where the two signs cancel.
    return uAxis_.crossProduct(vAxis_).normal() * (isNormalReversed() ? -1 : 1);
}

void KaGePlanarEnt::get(KaGePoint3d& origin, KaGeVector3d& uAxis, KaGeVector3d& vAxis) const
{
    origin = origin_;
    uAxis = uAxis_;
    vAxis = vAxis_;
}

bool KaGePlanarEnt::project(const KaGePoint3d& point, const KaGeVector3d& direction, KaGePoint3d& result,
                            const KaGeTol& tol) const
{
    const KaGeVector3d n = normal();
    // The unit direction makes this a test of angle, whatever the vector's length. On false,
    // `result` is left alone.
    const double along = direction.normal().dotProduct(n);
    if (std::abs(along) <= tol.equalVector())
        return false;
    // Meets the line on either side of the point. For the plane z = 0, point (0, 0, 4) and
    // direction (0, 0, -2), the factor is 4 / -2 = -2 and the result is the origin.
    result = point - direction * (signedDistanceTo(point) / direction.dotProduct(n));
    return true;
}

double KaGePlanarEnt::signedDistanceTo(const KaGePoint3d& point) const
{
    return (point - origin_).dotProduct(normal());
}

KaGePoint2d KaGePlanarEnt::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    // The foot of the point, in the axes: the normal equations of the 2 x 2 least squares.
    const KaGeVector3d w = point - origin_;
    // With axes (2, 0, 0) and (1, 1, 0) and offset (3, 1, 0): a = 4, b = 2, c = 2, p = 6, q = 4,
    // det = 4, giving (1, 1).
    const double a = uAxis_.lengthSqrd(), b = uAxis_.dotProduct(vAxis_), c = vAxis_.lengthSqrd();
    const double p = w.dotProduct(uAxis_), q = w.dotProduct(vAxis_);
    const double det = a * c - b * b;
    return {(c * p - b * q) / det, (a * q - b * p) / det};
}

KaGePlanarEnt& KaGePlanarEnt::transformBy(const KaGeMatrix3d& matrix)
{
    // A matrix that flattens the axes onto one line fails in `setFrame`.
    setFrame(matrix * origin_, matrix * uAxis_, matrix * vAxis_);
    return *this;
}

void KaGePlanarEnt::evaluate(double u, double v, int count, KaGePoint3d& point,
                             KaGeVector3d* derivatives) const
{
    point = origin_ + uAxis_ * u + vAxis_ * v;
    // Below a count of 2 the derivatives are never touched; above it the higher ones are zero, as
    // the plane is linear.
    if (count >= 2) {
        derivatives[0] = uAxis_;
        derivatives[1] = vAxis_;
    }
    for (int k = 2; k < count; ++k)
        derivatives[k] = KaGeVector3d();
}

KaGePlane& KaGePlane::set(const KaGePoint3d& origin, const KaGeVector3d& normal)
{
    const KaGeVector3d u = normal.perpVector();
    // Normal x u, in this order, makes u x v point along the given normal.
    setFrame(origin, u, normal.normal().crossProduct(u));
    return *this;
}

KaGePlane& KaGePlane::set(const KaGePoint3d& origin, const KaGeVector3d& uAxis, const KaGeVector3d& vAxis)
{
    setFrame(origin, uAxis, vAxis);
    return *this;
}
