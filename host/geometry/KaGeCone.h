#pragma once

#include "host/geometry/KaGeSurface.h"

#include <numbers>

/// The cones and cylinders, circular or elliptical. With s = u R f, the distance along the generator:
///   point = origin + (s |cosine|) axis + (1 + s sign(cosine) sine / R) (R cos v major + r sin v minor),
/// where R is the major (base) radius, r the minor one, minor = axis x major, and the natural parameters
/// are taken from the surface's own by a reparameterisation (identity unless set): the distance
/// s = R (a u + b) and the angle c v + d. So u runs along the generator towards the axis direction in
/// units of R a, and v measures the angle in units of c. The apex lies at origin - (R cosine / sine) axis. A
/// negative cosine means an inner normal.
class KaGeConicalSurface : public KaGeSurface {
public:
    double cosine() const { return cosine_; }
    double sine() const { return sine_; }
    const KaGePoint3d& baseCenter() const { return origin_; }
    const KaGeVector3d& axisOfSymmetry() const { return axis_; }
    const KaGeVector3d& refAxis() const { return major_; }
    double majorRadius() const { return majorRadius_; }
    double minorRadius() const { return minorRadius_; }
    bool isOuterNormal() const { return outer_ != isNormalReversed(); }
    void getHalfAngle(double& cosine, double& sine) const
    {
        cosine = cosine_;
        sine = sine_;
    }
    /// The range of v.
    void getAngles(double& start, double& end) const { getAnglesInV(start, end); }
    void setIsOuterNormal(bool outer) { outer_ = outer; }

    /// Fails with `KaError(eInvalidInput)` for a cylinder, which has none.
    KaGePoint3d apex() const;
    /// The height along the axis above the base at parameter u.
    double heightAt(double u) const;
    /// Sets the u range to that of the heights.
    KaGeConicalSurface& setHeight(const KaGeInterval& height);
    void getHeight(KaGeInterval& height) const;
    /// Takes the natural parameters as `uFactor` u + `uOffset` and `vFactor` v + `vOffset`, replacing the
    /// earlier ones; a negative factor runs the other way. Without `keepRanges` the ranges are redrawn
    /// over the same heights and angles. Zero or non-finite values fail with `KaError(eInvalidInput)`.
    KaGeConicalSurface& setReparameterization(bool keepRanges, double uFactor, double vFactor, double uOffset,
                                              double vOffset);

    /// The angle at parameter v, and the v at an angle.
    double angleAt(double v) const { return vFactor_ * v + vOffset_; }
    double vAtAngle(double angle) const { return (angle - vOffset_) / vFactor_; }

    KaGeConicalSurface& transformBy(const KaGeMatrix3d& matrix) override;
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double u, double v, int count, KaGePoint3d& point,
                  KaGeVector3d* derivatives) const override;

protected:
    KaGeConicalSurface(double cosine, double sine, const KaGePoint3d& origin, double minorRadius,
                       double majorRadius, const KaGeVector3d& axis, const KaGeVector3d& major,
                       const KaGeInterval& height, double startAngle, double endAngle);
    double orientation() const override;

private:
    void naturalEvaluate(double s, double angle, int count, KaGePoint3d& point, KaGeVector3d* d) const;
    double distanceAt(double u) const { return majorRadius_ * (uFactor_ * u + uOffset_); }
    double slope() const { return (cosine_ < 0 ? -sine_ : sine_) / majorRadius_; }
    double rise() const { return std::abs(cosine_); }

    double cosine_, sine_;
    KaGePoint3d origin_;
    double minorRadius_, majorRadius_;
    KaGeVector3d axis_, major_;
    double uFactor_ = 1, vFactor_ = 1, uOffset_ = 0, vOffset_ = 0;
    bool outer_;
};

class KaGeCone : public KaGeConicalSurface {
public:
    KaGeCone(double cosine, double sine, const KaGePoint3d& baseOrigin, double baseRadius,
             const KaGeVector3d& axis, const KaGeVector3d& reference, const KaGeInterval& height,
             double startAngle = -std::numbers::pi, double endAngle = std::numbers::pi)
        : KaGeConicalSurface(cosine, sine, baseOrigin, baseRadius, baseRadius, axis, reference, height,
                             startAngle, endAngle)
    {}
    double baseRadius() const { return majorRadius(); }
    KaGe::EntityId type() const override { return KaGe::kCone; }
    [[nodiscard]] KaGeCone* copy() const override { return new KaGeCone(*this); }
};

class KaGeCylinder : public KaGeConicalSurface {
public:
    KaGeCylinder(double radius, const KaGePoint3d& origin, const KaGeVector3d& axis,
                 const KaGeVector3d& reference, const KaGeInterval& height,
                 double startAngle = -std::numbers::pi, double endAngle = std::numbers::pi)
        : KaGeConicalSurface(1, 0, origin, radius, radius, axis, reference, height, startAngle, endAngle)
    {}
    double radius() const { return majorRadius(); }
    KaGe::EntityId type() const override { return KaGe::kCylinder; }
    [[nodiscard]] KaGeCylinder* copy() const override { return new KaGeCylinder(*this); }
};

class KaGeEllipCone : public KaGeConicalSurface {
public:
    KaGeEllipCone(double cosine, double sine, const KaGePoint3d& origin, double minorRadius,
                  double majorRadius, const KaGeVector3d& axis, const KaGeVector3d& majorAxis,
                  const KaGeInterval& height, double startAngle = -std::numbers::pi,
                  double endAngle = std::numbers::pi)
        : KaGeConicalSurface(cosine, sine, origin, minorRadius, majorRadius, axis, majorAxis, height,
                             startAngle, endAngle)
    {}
    KaGe::EntityId type() const override { return KaGe::kEllipCone; }
    [[nodiscard]] KaGeEllipCone* copy() const override { return new KaGeEllipCone(*this); }
};

class KaGeEllipCylinder : public KaGeConicalSurface {
public:
    KaGeEllipCylinder(double minorRadius, double majorRadius, const KaGePoint3d& origin,
                      const KaGeVector3d& axis, const KaGeVector3d& majorAxis, const KaGeInterval& height,
                      double startAngle = -std::numbers::pi, double endAngle = std::numbers::pi)
        : KaGeConicalSurface(1, 0, origin, minorRadius, majorRadius, axis, majorAxis, height, startAngle,
                             endAngle)
    {}
    KaGe::EntityId type() const override { return KaGe::kEllipCylinder; }
    [[nodiscard]] KaGeEllipCylinder* copy() const override { return new KaGeEllipCylinder(*this); }
};
