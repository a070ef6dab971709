/*
 * Wraps arcs of the space library as curves of the plane. The public constructors lift the centre
 * and the vectors into space, build the matching space arc and hand it to `KaGeCurve2d`; neither
 * class has data of its own. The getters go through `arc()` to that space curve and flatten points
 * and vectors on the way out, so angles, radii and their rules are those of the space arc.
 */
#pragma once

#include "host/geometry/KaGeCurve2d.h"
#include "host/geometry/KaGeEllipArc3d.h"

/// An arc of an ellipse of the plane: centre + major radius cos t major axis + minor radius sin t minor
/// axis; see `KaGeEllipArc3d`.
class KaGeEllipArc2d : public KaGeCurve2d {
public:
    KaGeEllipArc2d(const KaGePoint2d& centre, const KaGeVector2d& majorAxis, const KaGeVector2d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle, double endAngle)
        : KaGeCurve2d(std::make_unique<KaGeEllipArc3d>(geLift(centre), geLift(majorAxis), geLift(minorAxis),
                                                       majorRadius, minorRadius, startAngle, endAngle))
    {}
    KaGePoint2d center() const { return geFlatten(arc().center()); }
    // A direction only: the space arc normalises its axes, so the length given at construction is
    // not kept.
    KaGeVector2d majorAxis() const { return geFlatten(arc().majorAxis()); }
    KaGeVector2d minorAxis() const { return geFlatten(arc().minorAxis()); }
    double majorRadius() const { return arc().majorRadius(); }
    double minorRadius() const { return arc().minorRadius(); }
    double startAng() const { return arc().startAng(); }
    // May differ from the angle passed in: start 3 and end 1 are kept as 3 and about 7.283, one
    // turn up.
    double endAng() const { return arc().endAng(); }

    /// The points where the linear entity, within its interval, meets the arc; a tangency counts once.
    bool intersectWith(const KaGeCurve2d& line, int& count, KaGePoint2d& first, KaGePoint2d& second,
                       const KaGeTol& tol = KaGeContext::gTol) const;

    KaGe::EntityId type() const override { return KaGe::kEllipArc2d; }
    [[nodiscard]] KaGeEllipArc2d* copy() const override { return new KaGeEllipArc2d(*this); }

protected:
    // The twin must really be a `KaGeEllipArc3d`; nothing here checks it, and `arc()` casts on
    // that assumption.
    explicit KaGeEllipArc2d(std::unique_ptr<KaGeCurve3d> twin) : KaGeCurve2d(std::move(twin)) {}
    KaGeCurve2d* wrap(std::unique_ptr<KaGeCurve3d> twin) const override
    {
        return new KaGeEllipArc2d(std::move(twin));
    }
    const KaGeEllipArc3d& arc() const { return static_cast<const KaGeEllipArc3d&>(spaceCurve()); }
};

/// An arc of a circle of the plane, anticlockwise from the reference vector.
class KaGeCircArc2d : public KaGeCurve2d {
public:
    // With the z axis as normal and the default reference, angle 0 lies towards +x and pi/2
    // towards +y: radius 2 about the origin gives (0, 2) at pi/2.
    KaGeCircArc2d(const KaGePoint2d& centre, double radius, double startAngle = 0,
                  double endAngle = 2 * std::numbers::pi, const KaGeVector2d& reference = {1, 0})
        : KaGeCurve2d(std::make_unique<KaGeCircArc3d>(geLift(centre), KaGeVector3d::kZAxis, geLift(reference),
                                                      radius, startAngle, endAngle))
    {}
    KaGePoint2d center() const { return geFlatten(arc().center()); }
    double radius() const { return arc().radius(); }
    double startAng() const { return arc().startAng(); }
    double endAng() const { return arc().endAng(); }
    KaGe::EntityId type() const override { return KaGe::kCircArc2d; }
    [[nodiscard]] KaGeCircArc2d* copy() const override { return new KaGeCircArc2d(*this); }

protected:
    explicit KaGeCircArc2d(std::unique_ptr<KaGeCurve3d> twin) : KaGeCurve2d(std::move(twin)) {}
    KaGeCurve2d* wrap(std::unique_ptr<KaGeCurve3d> twin) const override
    {
        return new KaGeCircArc2d(std::move(twin));
    }
    // Valid because each constructor stores a circular space arc, or is handed one by `wrap`.
    const KaGeCircArc3d& arc() const { return static_cast<const KaGeCircArc3d&>(spaceCurve()); }
};
