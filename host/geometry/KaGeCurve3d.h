#pragma once

#include "host/geometry/KaGeEntity3d.h"
#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/root/KaArray.h"

class KaGeLine3d;

/// A parametric curve of space over its interval. Operations that need a bounded interval (sampling,
/// length, projection onto an unbounded curve without a closed form) throw `KaError(eInvalidInput)`
/// through `KaGeContext::gErrorFunc` on an unbounded one.
class KaGeCurve3d : public KaGeEntity3d {
public:
    bool isKindOf(KaGe::EntityId id) const override { return id == KaGe::kCurve3d || id == type(); }
    [[nodiscard]] KaGeCurve3d* copy() const override = 0;
    bool isOn(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    bool isOn(const KaGePoint3d& point, double& param, const KaGeTol& tol = KaGeContext::gTol) const;

    virtual void getInterval(KaGeInterval& interval) const = 0;
    KaGeInterval interval() const;
    virtual KaGeCurve3d& setInterval(const KaGeInterval& interval) = 0;
    /// Reverses the direction over the same points.
    virtual KaGeCurve3d& reverseParam() = 0;

    KaGePoint3d evalPoint(double param) const;
    /// The point, and in `derivatives` the first `count` derivatives (0 to 2).
    KaGePoint3d evalPoint(double param, int count, KaArray<KaGeVector3d>& derivatives) const;

    /// The parameter of the point of the curve nearest `point`, over the whole interval.
    virtual double paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    KaGePoint3d closestPointTo(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    double distanceTo(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const;

    /// Bounded, with its ends together.
    virtual bool isClosed(const KaGeTol& tol = KaGeContext::gTol) const;
    /// Whether the curve repeats itself after `period`.
    virtual bool isPeriodic(double& period) const;
    bool isPeriodic() const;
    /// Whether all of the bounded curve lies on one line, which is then returned.
    virtual bool isLinear(KaGeLine3d& line, const KaGeTol& tol = KaGeContext::gTol) const;
    bool isLinear(const KaGeTol& tol = KaGeContext::gTol) const;

    bool hasStartPoint(KaGePoint3d& point) const;
    bool hasEndPoint(KaGePoint3d& point) const;

    /// Points from `from` to `to`, ends included, whose chords stay within `approxEps` of the curve; 0
    /// means a thousandth of the curve's size, with a bounded number of points.
    virtual void getSamplePoints(double from, double to, double approxEps, KaArray<KaGePoint3d>& points,
                                 KaArray<double>* params = nullptr) const;
    /// `count` points evenly spaced in the parameter, ends included (at least two).
    void getSamplePoints(int count, KaArray<KaGePoint3d>& points) const;

    double length(double from, double to, double tolerance = 1e-12) const;
    double length() const;

    /// New curves, which the caller frees, before and after `param`. At or beyond an end the whole curve
    /// is kept on one side and the other is null.
    virtual void getSplitCurves(double param, KaGeCurve3d*& first, KaGeCurve3d*& second) const;

    /// The smallest axis-aligned box of the bounded curve, added to `extents`.
    virtual void getGeomExtents(KaGeExtents3d& extents) const;

    /// Fills `point` and the first `count` derivatives (0 to 2) at `param`; allocates nothing.
    virtual void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const = 0;

    /// Increasing parameters from `from` to `to`, ends included, between which the curve is smooth.
    virtual void getBreaks(double from, double to, KaArray<double>& breaks) const;

protected:
    KaGeCurve3d() = default;
    KaGeCurve3d(const KaGeCurve3d&) = default;
    KaGeCurve3d& operator=(const KaGeCurve3d&) = default;
};
