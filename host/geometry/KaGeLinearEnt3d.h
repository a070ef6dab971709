#pragma once

#include "host/geometry/KaGeCurve3d.h"

/// A straight curve: the root point plus the parameter times the direction, which is kept as given (not
/// made a unit vector). Evaluation and `paramOf` are not limited to the interval.
class KaGeLinearEnt3d : public KaGeCurve3d {
public:
    KaGePoint3d pointOnLine() const { return root_; }
    /// The unit direction.
    KaGeVector3d direction() const { return direction_.normal(); }
    /// The direction as given, the step of one unit of the parameter.
    const KaGeVector3d& vector() const { return direction_; }

    void getInterval(KaGeInterval& interval) const override { interval = interval_; }
    KaGeLinearEnt3d& setInterval(const KaGeInterval& interval) override;
    KaGeLinearEnt3d& reverseParam() override;
    KaGeLinearEnt3d& transformBy(const KaGeMatrix3d& matrix) override;

    /// The foot of the point; for a zero direction, 0.
    double paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    bool isLinear(KaGeLine3d& line, const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const override;
    void getSamplePoints(double from, double to, double approxEps, KaArray<KaGePoint3d>& points,
                         KaArray<double>* params = nullptr) const override;
    void getGeomExtents(KaGeExtents3d& extents) const override;

    bool isParallelTo(const KaGeLinearEnt3d& line, const KaGeTol& tol = KaGeContext::gTol) const;
    /// The crossing of the two; false when they are parallel or degenerate, miss each other by more than
    /// the tolerance, or cross only beyond the end of a ray or a segment.
    bool intersectWith(const KaGeLinearEnt3d& line, KaGePoint3d& point,
                       const KaGeTol& tol = KaGeContext::gTol) const;
    /// Whether the foot of the point lies within the interval, by the tolerance.
    bool reaches(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const;

protected:
    KaGeLinearEnt3d(const KaGePoint3d& root, const KaGeVector3d& direction, const KaGeInterval& interval)
        : root_(root), direction_(direction), interval_(interval)
    {}
    void setLine(const KaGePoint3d& root, const KaGeVector3d& direction);

private:
    KaGePoint3d root_;
    KaGeVector3d direction_;
    KaGeInterval interval_;
};

/// The unbounded line.
class KaGeLine3d : public KaGeLinearEnt3d {
public:
    /// The x axis.
    KaGeLine3d() : KaGeLine3d(KaGePoint3d::kOrigin, KaGeVector3d::kXAxis) {}
    KaGeLine3d(const KaGePoint3d& point, const KaGeVector3d& direction)
        : KaGeLinearEnt3d(point, direction, KaGeInterval(1e-12))
    {}
    KaGeLine3d(const KaGePoint3d& from, const KaGePoint3d& to) : KaGeLine3d(from, to - from) {}

    KaGeLine3d& set(const KaGePoint3d& point, const KaGeVector3d& direction);
    KaGeLine3d& set(const KaGePoint3d& from, const KaGePoint3d& to) { return set(from, to - from); }

    KaGe::EntityId type() const override { return KaGe::kLine3d; }
    [[nodiscard]] KaGeLine3d* copy() const override { return new KaGeLine3d(*this); }
};

/// The half line from its root, parameters 0 and up.
class KaGeRay3d : public KaGeLinearEnt3d {
public:
    KaGeRay3d() : KaGeRay3d(KaGePoint3d::kOrigin, KaGeVector3d::kXAxis) {}
    KaGeRay3d(const KaGePoint3d& point, const KaGeVector3d& direction)
        : KaGeLinearEnt3d(point, direction, KaGeInterval(1e-12).setLower(0))
    {}

    KaGe::EntityId type() const override { return KaGe::kRay3d; }
    [[nodiscard]] KaGeRay3d* copy() const override { return new KaGeRay3d(*this); }
};

/// The segment over [0, 1] unless given another interval.
class KaGeLineSeg3d : public KaGeLinearEnt3d {
public:
    /// From the origin to (1, 0, 0).
    KaGeLineSeg3d() : KaGeLineSeg3d(KaGePoint3d::kOrigin, KaGeVector3d::kXAxis) {}
    KaGeLineSeg3d(const KaGePoint3d& point, const KaGeVector3d& direction)
        : KaGeLinearEnt3d(point, direction, KaGeInterval(0, 1, 1e-12))
    {}
    KaGeLineSeg3d(const KaGePoint3d& from, const KaGePoint3d& to) : KaGeLineSeg3d(from, to - from) {}

    /// Keeps the interval.
    KaGeLineSeg3d& set(const KaGePoint3d& point, const KaGeVector3d& direction);
    KaGeLineSeg3d& set(const KaGePoint3d& from, const KaGePoint3d& to) { return set(from, to - from); }

    KaGePoint3d startPoint() const { return evalPoint(interval().lowerBound()); }
    KaGePoint3d endPoint() const { return evalPoint(interval().upperBound()); }
    KaGePoint3d midPoint() const;

    KaGe::EntityId type() const override { return KaGe::kLineSeg3d; }
    [[nodiscard]] KaGeLineSeg3d* copy() const override { return new KaGeLineSeg3d(*this); }
};
