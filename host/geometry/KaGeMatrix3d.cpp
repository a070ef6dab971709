/*
 * Builds, combines and inverts affine maps of space column by column. The factories for rotation
 * and scaling pass a linear map to `about`, which has `setCoordSystem` store the images of the
 * axes and the origin; the matrix product does the same with the columns of its right operand.
 */
#include "host/geometry/KaGeMatrix3d.h"

#include <algorithm>

namespace {

/// The map that moves each axis by `linear` and keeps `centre` in place.
template <class Linear>
KaGeMatrix3d about(const KaGePoint3d& centre, Linear linear)
{
    // The origin goes to centre - linear(centre), which cancels the shift of the centre. Scaling
    // by 2 about (1, 0, 0) gives the origin (-1, 0, 0), so (3, 0, 0) goes to (5, 0, 0).
    return KaGeMatrix3d().setCoordSystem(centre - linear(centre.asVector()), linear(KaGeVector3d::kXAxis),
                                         linear(KaGeVector3d::kYAxis), linear(KaGeVector3d::kZAxis));
}

} // namespace

KaGeMatrix3d KaGeMatrix3d::translation(const KaGeVector3d& offset)
{
    KaGeMatrix3d matrix;
    for (int row = 0; row < 3; ++row)
        matrix(row, 3) = offset[row];
    return matrix;
}

KaGeMatrix3d KaGeMatrix3d::rotation(double angle, const KaGeVector3d& axis, const KaGePoint3d& centre)
{
    return about(centre, [&](KaGeVector3d v) { return v.rotateBy(angle, axis); });
}

KaGeMatrix3d KaGeMatrix3d::scaling(double factor, const KaGePoint3d& centre)
{
    return about(centre, [&](const KaGeVector3d& v) { return v * factor; });
}

KaGeMatrix3d& KaGeMatrix3d::setCoordSystem(const KaGePoint3d& origin, const KaGeVector3d& x,
                                           const KaGeVector3d& y, const KaGeVector3d& z)
{
    return *this = {{{x.x, y.x, z.x, origin.x},
                     {x.y, y.y, z.y, origin.y},
                     {x.z, y.z, z.z, origin.z},
                     {0, 0, 0, 1}}};
}

bool KaGeMatrix3d::isEqualTo(const KaGeMatrix3d& other, const KaGeTol& tol) const
{
    return column(0).isEqualTo(other.column(0), tol) && column(1).isEqualTo(other.column(1), tol) &&
           column(2).isEqualTo(other.column(2), tol) && getCsOrigin().isEqualTo(other.getCsOrigin(), tol);
}

KaGeMatrix3d KaGeMatrix3d::operator*(const KaGeMatrix3d& other) const
{
    // The origin is mapped as a point, so it picks up this map's translation; the axes are mapped
    // as vectors and do not.
    return KaGeMatrix3d().setCoordSystem(*this * other.getCsOrigin(), *this * other.column(0),
                                         *this * other.column(1), *this * other.column(2));
}

double KaGeMatrix3d::det() const
{
    // The signed volume spanned by the axes, negative when the map mirrors.
    return column(0).crossProduct(column(1)).dotProduct(column(2));
}

double KaGeMatrix3d::scale() const
{
    return std::max({column(0).length(), column(1).length(), column(2).length()});
}

bool KaGeMatrix3d::isSingular(const KaGeTol& tol) const
{
    // Measured against the axis lengths, so a uniform scaling by 0.001 is not singular although
    // its determinant is 1e-9. The negated comparison also reports NaN and zero-length axes as
    // singular.
    return !(std::abs(det()) >
             tol.equalVector() * column(0).length() * column(1).length() * column(2).length());
}

KaGeMatrix3d KaGeMatrix3d::inverse() const
{
    const double determinant = det();
    KaGeMatrix3d result;
    for (int row = 0; row < 3; ++row) {
        // Each row is perpendicular to the other two axes and has a dot product of 1 with its own.
        // The last column then undoes the translation.
        const KaGeVector3d dual = column((row + 1) % 3).crossProduct(column((row + 2) % 3)) / determinant;
        for (int i = 0; i < 3; ++i)
            result(row, i) = dual[i];
        result(row, 3) = -dual.dotProduct(column(3));
    }
    return result;
}
