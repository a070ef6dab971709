#pragma once

#include "host/geometry/KaGeSurface.h"

/// A plane: origin + u uAxis + v vAxis, the axes kept as given. Its normal is uAxis x vAxis made a
/// unit vector, turned round by `reverseNormal`. The envelope is unbounded until set.
class KaGePlanarEnt : public KaGeSurface {
public:
    KaGePoint3d pointOnPlane() const { return origin_; }
    /// The unit normal, as the surface is oriented.
    KaGeVector3d normal() const;
    void get(KaGePoint3d& origin, KaGeVector3d& uAxis, KaGeVector3d& vAxis) const;

    /// The point where the line through `point` along `direction` meets the plane; false when they are
    /// parallel.
    bool project(const KaGePoint3d& point, const KaGeVector3d& direction, KaGePoint3d& result,
                 const KaGeTol& tol = KaGeContext::gTol) const;
    using KaGeSurface::project;
    double signedDistanceTo(const KaGePoint3d& point) const;

    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    KaGePlanarEnt& transformBy(const KaGeMatrix3d& matrix) override;
    void evaluate(double u, double v, int count, KaGePoint3d& point,
                  KaGeVector3d* derivatives) const override;

protected:
    KaGePlanarEnt();
    void setFrame(const KaGePoint3d& origin, const KaGeVector3d& uAxis, const KaGeVector3d& vAxis);

private:
    KaGePoint3d origin_;
    KaGeVector3d uAxis_{1, 0, 0};
    KaGeVector3d vAxis_{0, 1, 0};
};

class KaGePlane : public KaGePlanarEnt {
public:
    /// The xy plane.
    KaGePlane() = default;
    KaGePlane(const KaGePoint3d& origin, const KaGeVector3d& normal) { set(origin, normal); }
    KaGePlane(const KaGePoint3d& origin, const KaGeVector3d& uAxis, const KaGeVector3d& vAxis)
    {
        set(origin, uAxis, vAxis);
    }
    /// Through three points: origin the first, axes to the second and the third; normal
    /// (second - first) x (third - first).
    KaGePlane(const KaGePoint3d& first, const KaGePoint3d& second, const KaGePoint3d& third)
    {
        set(first, second - first, third - first);
    }

    /// Axes at right angles to the normal, the u axis its `perpVector`.
    KaGePlane& set(const KaGePoint3d& origin, const KaGeVector3d& normal);
    KaGePlane& set(const KaGePoint3d& origin, const KaGeVector3d& uAxis, const KaGeVector3d& vAxis);

    KaGe::EntityId type() const override { return KaGe::kPlane; }
    [[nodiscard]] KaGePlane* copy() const override { return new KaGePlane(*this); }
};
