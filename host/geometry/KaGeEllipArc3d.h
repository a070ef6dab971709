#pragma once

#include "host/geometry/KaGeCurve3d.h"

#include <numbers>

class KaGeCircArc3d;
class KaGeLinearEnt3d;

/// An arc of an ellipse: centre + major radius cos t major axis + minor radius sin t minor axis, for t
/// from the start angle to the end angle. Off that range it evaluates as the full ellipse. The axes are
/// kept as unit vectors; the end angle is kept at or above the start angle by whole turns.
class KaGeEllipArc3d : public KaGeCurve3d {
public:
    /// The unit circle about the z axis.
    KaGeEllipArc3d();
    explicit KaGeEllipArc3d(const KaGeCircArc3d& arc);
    KaGeEllipArc3d(const KaGePoint3d& centre, const KaGeVector3d& majorAxis, const KaGeVector3d& minorAxis,
                   double majorRadius, double minorRadius);
    KaGeEllipArc3d(const KaGePoint3d& centre, const KaGeVector3d& majorAxis, const KaGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle, double endAngle);

    /// The full ellipse.
    KaGeEllipArc3d& set(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                        const KaGeVector3d& minorAxis, double majorRadius, double minorRadius);
    KaGeEllipArc3d& set(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                        const KaGeVector3d& minorAxis, double majorRadius, double minorRadius,
                        double startAngle, double endAngle);
    KaGeEllipArc3d& set(const KaGeCircArc3d& arc);
    KaGeEllipArc3d& setAngles(double startAngle, double endAngle);

    const KaGePoint3d& center() const { return centre_; }
    const KaGeVector3d& majorAxis() const { return majorAxis_; }
    const KaGeVector3d& minorAxis() const { return minorAxis_; }
    /// majorAxis x minorAxis, of unit length.
    KaGeVector3d normal() const { return majorAxis_.crossProduct(minorAxis_).normal(); }
    double majorRadius() const { return majorRadius_; }
    double minorRadius() const { return minorRadius_; }
    double startAng() const { return start_; }
    double endAng() const { return end_; }
    KaGePoint3d startPoint() const { return evalPoint(start_); }
    KaGePoint3d endPoint() const { return evalPoint(end_); }
    bool isCircular(const KaGeTol& tol = KaGeContext::gTol) const;

    /// The points where the linear entity, within its interval, meets the arc: none, one (a tangency
    /// counts once) or two. False when there are none.
    bool intersectWith(const KaGeLinearEnt3d& line, int& count, KaGePoint3d& first, KaGePoint3d& second,
                       const KaGeTol& tol = KaGeContext::gTol) const;

    KaGe::EntityId type() const override { return KaGe::kEllipArc3d; }
    [[nodiscard]] KaGeEllipArc3d* copy() const override { return new KaGeEllipArc3d(*this); }
    KaGeEllipArc3d& transformBy(const KaGeMatrix3d& matrix) override;
    void getInterval(KaGeInterval& interval) const override;
    KaGeEllipArc3d& setInterval(const KaGeInterval& interval) override;
    KaGeEllipArc3d& reverseParam() override;
    bool isClosed(const KaGeTol& tol = KaGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const override;
    void getGeomExtents(KaGeExtents3d& extents) const override;
    void getBreaks(double from, double to, KaArray<double>& breaks) const override;

private:
    KaGePoint3d centre_;
    KaGeVector3d majorAxis_{1, 0, 0};
    KaGeVector3d minorAxis_{0, 1, 0};
    double majorRadius_ = 1;
    double minorRadius_ = 1;
    double start_ = 0;
    double end_ = 2 * std::numbers::pi;
};

/// An arc of a circle: centre + radius (cos t reference + sin t (normal x reference)). The normal and
/// the reference vector are kept as unit vectors, the reference at right angles to the normal (the
/// normal's `perpVector` when none can be had from the one given).
class KaGeCircArc3d : public KaGeCurve3d {
public:
    /// The unit circle about the z axis.
    KaGeCircArc3d() = default;
    KaGeCircArc3d(const KaGePoint3d& centre, const KaGeVector3d& normal, double radius);
    KaGeCircArc3d(const KaGePoint3d& centre, const KaGeVector3d& normal, const KaGeVector3d& reference,
                  double radius, double startAngle, double endAngle);

    KaGeCircArc3d& set(const KaGePoint3d& centre, const KaGeVector3d& normal, double radius);
    KaGeCircArc3d& set(const KaGePoint3d& centre, const KaGeVector3d& normal, const KaGeVector3d& reference,
                       double radius, double startAngle, double endAngle);
    KaGeCircArc3d& setAngles(double startAngle, double endAngle);

    const KaGePoint3d& center() const { return centre_; }
    const KaGeVector3d& normal() const { return normal_; }
    const KaGeVector3d& refVec() const { return reference_; }
    double radius() const { return radius_; }
    double startAng() const { return start_; }
    double endAng() const { return end_; }
    KaGePoint3d startPoint() const { return evalPoint(start_); }
    KaGePoint3d endPoint() const { return evalPoint(end_); }

    bool intersectWith(const KaGeLinearEnt3d& line, int& count, KaGePoint3d& first, KaGePoint3d& second,
                       const KaGeTol& tol = KaGeContext::gTol) const;

    KaGe::EntityId type() const override { return KaGe::kCircArc3d; }
    [[nodiscard]] KaGeCircArc3d* copy() const override { return new KaGeCircArc3d(*this); }
    KaGeCircArc3d& transformBy(const KaGeMatrix3d& matrix) override;
    void getInterval(KaGeInterval& interval) const override;
    KaGeCircArc3d& setInterval(const KaGeInterval& interval) override;
    KaGeCircArc3d& reverseParam() override;
    bool isClosed(const KaGeTol& tol = KaGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    double paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const override;
    void getGeomExtents(KaGeExtents3d& extents) const override;
    void getBreaks(double from, double to, KaArray<double>& breaks) const override;

private:
    KaGePoint3d centre_;
    KaGeVector3d normal_{0, 0, 1};
    KaGeVector3d reference_{1, 0, 0};
    double radius_ = 1;
    double start_ = 0;
    double end_ = 2 * std::numbers::pi;
};
