#pragma once

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeSplineEnt3d.h"

#include <memory>

namespace kage::nurbs {
template <int D>
struct Spline;
}

/// A B-spline curve of space, rational when weights were given. Its interval is held apart from its
/// knots: it starts as the knots' range of definition, and setting it keeps the knots. The knots keep
/// the tolerance they were given with. A periodic curve
/// reduces parameters into that range. Operations given bad definitions (counts that do not match,
/// decreasing or non-finite knots, weights that are not positive, degree 0 or above 25) fail with
/// `KaError(eInvalidInput)` and leave the curve as it was.
class KaGeNurbCurve3d : public KaGeSplineEnt3d {
public:
    /// Empty: no control points; evaluation fails until `set` is called.
    KaGeNurbCurve3d();
    KaGeNurbCurve3d(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                    const KaArray<double>& weights = {}, bool periodic = false);
    KaGeNurbCurve3d(const KaGeNurbCurve3d& other);
    KaGeNurbCurve3d& operator=(const KaGeNurbCurve3d& other);
    ~KaGeNurbCurve3d() override;

    /// Defines exactly these arrays; no weights means non-rational.
    KaGeNurbCurve3d& set(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint3d>& points,
                         const KaArray<double>& weights = {}, bool periodic = false);
    /// What `set` was given; weights are empty for a non-rational curve.
    void getDefinitionData(int& degree, bool& rational, bool& periodic, KaGeKnotVector& knots,
                           KaArray<KaGePoint3d>& points, KaArray<double>& weights) const;

    /// A new curve (the caller frees it) that follows `source` within `tolerance` (0 means a thousandth
    /// of its size), at the same parameters when `sameParameterization`; null when no fit of a bounded
    /// number of pieces reaches the tolerance or the source is not bounded.
    [[nodiscard]] static KaGeNurbCurve3d* convertFrom(const KaGeCurve3d* source, double tolerance,
                                                      bool sameParameterization);
    /// Interpolates `points` in order, at parameters evenly spaced from 0 to 1: a cubic,
    /// or of lower degree for fewer points. A tangent gives the direction at its end, with the length of
    /// the polygon through the points; a zero tangent leaves that end free. Fits of equally many
    /// points get the same knots. Fails on fewer than two points or on two equal neighbours.
    KaGeNurbCurve3d& setFitData(const KaArray<KaGePoint3d>& points, const KaGeVector3d& startTangent,
                                const KaGeVector3d& endTangent, const KaGeTol& tol = KaGeContext::gTol);

    int degree() const override;
    int order() const { return degree() + 1; }
    bool isRational() const;
    int numControlPoints() const override;
    KaGePoint3d controlPointAt(int index) const override;
    KaGeNurbCurve3d& setControlPointAt(int index, const KaGePoint3d& point);
    /// As many as control points; 1 each for a non-rational curve.
    int numWeights() const { return numControlPoints(); }
    double weightAt(int index) const;
    /// Makes the curve rational. The weight must be positive and finite.
    KaGeNurbCurve3d& setWeightAt(int index, double weight);
    int numKnots() const override;
    double knotAt(int index) const override;
    /// The knots must stay in order.
    KaGeNurbCurve3d& setKnotAt(int index, double value);
    /// With the tolerance of the knot vector that `set` was given, or the one set since.
    KaGeKnotVector knots() const;
    KaGeNurbCurve3d& setKnotTolerance(double tolerance);
    double startParam() const;
    double endParam() const;

    /// Adds a knot inside the range of definition without changing the curve.
    KaGeNurbCurve3d& insertKnot(double param);

    KaGe::EntityId type() const override { return KaGe::kNurbCurve3d; }
    [[nodiscard]] KaGeNurbCurve3d* copy() const override { return new KaGeNurbCurve3d(*this); }
    KaGeNurbCurve3d& transformBy(const KaGeMatrix3d& matrix) override;
    void getInterval(KaGeInterval& interval) const override;
    KaGeNurbCurve3d& setInterval(const KaGeInterval& interval) override;
    /// The same points the other way over the negated knots and interval: t becomes -t.
    KaGeNurbCurve3d& reverseParam() override;
    bool isPeriodic(double& period) const override;
    void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const override;
    /// Global: spans are searched nearest control-polygon box first, and those whose box is further than
    /// the best point found so far are passed over.
    double paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    /// Exact NURBS pieces at the same parameters, their knots with this curve's tolerance.
    void getSplitCurves(double param, KaGeCurve3d*& first, KaGeCurve3d*& second) const override;
    void getBreaks(double from, double to, KaArray<double>& breaks) const override;

private:
    using Spline = kage::nurbs::Spline<3>;
    KaGeNurbCurve3d(Spline spline, bool periodic, const KaGeInterval& interval);
    const Spline& spline() const;
    int checkedIndex(int index, int count) const;

    std::unique_ptr<Spline> spline_;
    bool periodic_ = false;
    KaGeInterval interval_;
    double knotTolerance_ = KaGeKnotVector::kDefaultTolerance;
};
