#pragma once

#include "host/geometry/KaGeSurface.h"

#include <numbers>

/// A sphere: centre + radius (cos u (cos v ref + sin v (north x ref)) + sin u north); u is the latitude
/// and v the longitude. A negative radius gives a positive `radius()` and an inner normal. With the
/// reversed-v flag the longitude runs the other way, about the negated north axis.
class KaGeSphere : public KaGeSurface {
public:
    /// North along z, reference along x, latitudes from -pi/2 to pi/2, longitudes from -pi to pi.
    explicit KaGeSphere(double radius = 1, const KaGePoint3d& centre = KaGePoint3d::kOrigin);
    KaGeSphere(double radius, const KaGePoint3d& centre, const KaGeVector3d& north,
               const KaGeVector3d& reference, double startU, double endU, double startV, double endV);

    double radius() const { return radius_; }
    const KaGePoint3d& center() const { return centre_; }
    const KaGeVector3d& northAxis() const { return north_; }
    const KaGeVector3d& refAxis() const { return reference_; }
    bool isOuterNormal() const { return outer_ != isNormalReversed(); }
    bool isReverseV() const { return reverseV_; }
    void setReverseV(bool reverse) { reverseV_ = reverse; }
    /// The direction of growing longitude at longitude 0: north x reference, negated when v is reversed.
    KaGeVector3d eastAxis() const;

    KaGe::EntityId type() const override { return KaGe::kSphere; }
    [[nodiscard]] KaGeSphere* copy() const override { return new KaGeSphere(*this); }
    KaGeSphere& transformBy(const KaGeMatrix3d& matrix) override;
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double u, double v, int count, KaGePoint3d& point,
                  KaGeVector3d* derivatives) const override;

protected:
    double orientation() const override { return outer_ != reverseV_ ? -1 : 1; }

private:
    double radius_;
    KaGePoint3d centre_;
    KaGeVector3d north_{0, 0, 1};
    KaGeVector3d reference_{1, 0, 0};
    bool outer_;
    bool reverseV_ = false;
};

/// A torus: centre + (major + minor cos u) (cos v ref + sin v (axis x ref)) + minor sin u axis; u is
/// the angle around the tube and v that around the axis. With major R and minor r: lemon -r < R < 0,
/// apple 0 <= R < r, vortex R = r, doughnut R > r. With the reversed-v flag the angle about the axis
/// runs the other way, about the negated axis.
class KaGeTorus : public KaGeSurface {
public:
    KaGeTorus(double major, double minor, const KaGePoint3d& centre, const KaGeVector3d& axis);
    KaGeTorus(double major, double minor, const KaGePoint3d& centre, const KaGeVector3d& axis,
              const KaGeVector3d& reference, double startU, double endU, double startV, double endV);

    double majorRadius() const { return major_; }
    double minorRadius() const { return minor_; }
    const KaGePoint3d& center() const { return centre_; }
    const KaGeVector3d& axisOfSymmetry() const { return axis_; }
    const KaGeVector3d& refAxis() const { return reference_; }
    bool isLemon() const { return -minor_ < major_ && major_ < 0; }
    bool isApple() const { return 0 <= major_ && major_ < minor_; }
    bool isVortex() const { return major_ == minor_; }
    bool isDoughnut() const { return major_ > minor_; }
    bool isReverseV() const { return reverseV_; }
    void setReverseV(bool reverse) { reverseV_ = reverse; }
    /// The direction of a growing angle about the axis at angle 0: axis x reference, negated when v is
    /// reversed.
    KaGeVector3d sideAxis() const;

    KaGe::EntityId type() const override { return KaGe::kTorus; }
    [[nodiscard]] KaGeTorus* copy() const override { return new KaGeTorus(*this); }
    KaGeTorus& transformBy(const KaGeMatrix3d& matrix) override;
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double u, double v, int count, KaGePoint3d& point,
                  KaGeVector3d* derivatives) const override;

protected:
    double orientation() const override { return reverseV_ ? 1 : -1; }

private:
    double major_, minor_;
    KaGePoint3d centre_;
    KaGeVector3d axis_{0, 0, 1};
    KaGeVector3d reference_{1, 0, 0};
    bool reverseV_ = false;
};

namespace kage {

/// `angle` moved by whole turns, with division, into the turn that starts at the range's lower bound;
/// left alone for an unbounded range.
double intoRange(double angle, const KaGeInterval& range);

/// `angle` in the range by whole turns; outside an arc, the nearer end of it round the turn.
double nearestAngle(double angle, const KaGeInterval& range);

/// A frame of unit axes: `reference` made perpendicular to `axis`, or the axis's `perpVector` when it
/// cannot be.
void orthoFrame(const KaGeVector3d& axis, const KaGeVector3d& reference, KaGeVector3d& z, KaGeVector3d& x);

} // namespace kage
