#pragma once

#include "host/geometry/KaGePoint3d.h"

/// An affine map of space, applied to column vectors; the identity by default. Columns 0 to 2 are the
/// images of the axes and column 3 that of the origin.
struct KaGeMatrix3d {
    double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static KaGeMatrix3d translation(const KaGeVector3d& offset);
    static KaGeMatrix3d rotation(double angle, const KaGeVector3d& axis, const KaGePoint3d& centre = {});
    static KaGeMatrix3d scaling(double factor, const KaGePoint3d& centre = {});

    KaGeMatrix3d& setToTranslation(const KaGeVector3d& offset) { return *this = translation(offset); }
    KaGeMatrix3d& setToRotation(double angle, const KaGeVector3d& axis, const KaGePoint3d& centre = {})
    {
        return *this = rotation(angle, axis, centre);
    }
    KaGeMatrix3d& setCoordSystem(const KaGePoint3d& origin, const KaGeVector3d& x, const KaGeVector3d& y,
                                 const KaGeVector3d& z);

    KaGeVector3d column(int index) const { return {entry[0][index], entry[1][index], entry[2][index]}; }
    KaGePoint3d getCsOrigin() const { return KaGePoint3d::kOrigin + column(3); }
    KaGeVector3d getCsXAxis() const { return column(0); }
    KaGeVector3d getCsYAxis() const { return column(1); }
    KaGeVector3d getCsZAxis() const { return column(2); }

    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }
    /// Exact; see `isEqualTo`.
    bool operator==(const KaGeMatrix3d&) const = default;
    bool isEqualTo(const KaGeMatrix3d& other, const KaGeTol& tol = KaGeContext::gTol) const;

    KaGeVector3d operator*(const KaGeVector3d& v) const
    {
        return column(0) * v.x + column(1) * v.y + column(2) * v.z;
    }
    KaGePoint3d operator*(const KaGePoint3d& p) const { return getCsOrigin() + *this * p.asVector(); }
    /// The map that applies `other` first.
    KaGeMatrix3d operator*(const KaGeMatrix3d& other) const;

    double det() const;
    /// The length of the longest axis.
    double scale() const;
    /// Whether the axes lie in a plane, whatever their lengths.
    bool isSingular(const KaGeTol& tol = KaGeContext::gTol) const;
    /// Not finite for a singular matrix.
    KaGeMatrix3d inverse() const;
};
