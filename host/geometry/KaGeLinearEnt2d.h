#pragma once

#include "host/geometry/KaGeCurve2d.h"
#include "host/geometry/KaGeLinearEnt3d.h"

/// A straight curve of the plane: root + t direction, the direction kept as given; see `KaGeLinearEnt3d`.
class KaGeLinearEnt2d : public KaGeCurve2d {
public:
    KaGePoint2d pointOnLine() const { return geFlatten(line().pointOnLine()); }
    KaGeVector2d direction() const { return geFlatten(line().direction()); }
    /// The crossing of the two unbounded lines; false when they are parallel or degenerate.
    bool intersectWith(const KaGeLinearEnt2d& other, KaGePoint2d& point,
                       const KaGeTol& tol = KaGeContext::gTol) const;

protected:
    using KaGeCurve2d::KaGeCurve2d;
    const KaGeLinearEnt3d& line() const { return static_cast<const KaGeLinearEnt3d&>(spaceCurve()); }
};

/// The unbounded line of the plane.
class KaGeLine2d : public KaGeLinearEnt2d {
public:
    KaGeLine2d(const KaGePoint2d& point, const KaGeVector2d& direction)
        : KaGeLinearEnt2d(std::make_unique<KaGeLine3d>(geLift(point), geLift(direction)))
    {}
    KaGe::EntityId type() const override { return KaGe::kLine2d; }
    [[nodiscard]] KaGeLine2d* copy() const override { return new KaGeLine2d(*this); }

protected:
    explicit KaGeLine2d(std::unique_ptr<KaGeCurve3d> twin) : KaGeLinearEnt2d(std::move(twin)) {}
    KaGeCurve2d* wrap(std::unique_ptr<KaGeCurve3d> twin) const override
    {
        return new KaGeLine2d(std::move(twin));
    }
};

/// The segment of the plane over [0, 1] unless given another interval.
class KaGeLineSeg2d : public KaGeLinearEnt2d {
public:
    KaGeLineSeg2d(const KaGePoint2d& from, const KaGePoint2d& to)
        : KaGeLinearEnt2d(std::make_unique<KaGeLineSeg3d>(geLift(from), geLift(to)))
    {}
    KaGePoint2d startPoint() const { return evalPoint(interval().lowerBound()); }
    KaGePoint2d endPoint() const { return evalPoint(interval().upperBound()); }
    KaGe::EntityId type() const override { return KaGe::kLineSeg2d; }
    [[nodiscard]] KaGeLineSeg2d* copy() const override { return new KaGeLineSeg2d(*this); }

protected:
    explicit KaGeLineSeg2d(std::unique_ptr<KaGeCurve3d> twin) : KaGeLinearEnt2d(std::move(twin)) {}
    KaGeCurve2d* wrap(std::unique_ptr<KaGeCurve3d> twin) const override
    {
        return new KaGeLineSeg2d(std::move(twin));
    }
};
