/*
 * Lets a B-spline of the plane be handled by keeping a curve of space, the twin held by
 * `KaGeCurve2d`, and forwarding to it. The inline queries read the twin through `nurbs()` and
 * flatten its points, so the definition has one home and its checks are those of
 * `KaGeNurbCurve3d`. This holds only while the twin is a `KaGeNurbCurve3d`, since both casts are
 * unchecked.
 */
#pragma once

#include "host/geometry/KaGeCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"

// Used only by reference here, so a declaration is enough; a source that calls into the line must
// include its header.
class KaGeLinearEnt2d;

/// A B-spline curve of the plane; see `KaGeNurbCurve3d`, whose rules it follows.
class KaGeNurbCurve2d : public KaGeCurve2d {
public:
    KaGeNurbCurve2d();
    KaGeNurbCurve2d(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint2d>& points,
                    const KaArray<double>& weights = {}, bool periodic = false);
    // This class adds no fields, so copying rests wholly on the base class.
    KaGeNurbCurve2d(const KaGeNurbCurve2d&) = default;
    KaGeNurbCurve2d& operator=(const KaGeNurbCurve2d&) = default;

    KaGeNurbCurve2d& set(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint2d>& points,
                         const KaArray<double>& weights = {}, bool periodic = false);
    void getDefinitionData(int& degree, bool& rational, bool& periodic, KaGeKnotVector& knots,
                           KaArray<KaGePoint2d>& points, KaArray<double>& weights) const;
    /// A new curve (the caller frees it) following `source` at the same parameters; null on failure.
    [[nodiscard]] static KaGeNurbCurve2d* convertFrom(const KaGeCurve2d* source, double tolerance,
                                                      bool sameParameterization);
    KaGeNurbCurve2d& setFitData(const KaArray<KaGePoint2d>& points, const KaGeVector2d& startTangent,
                                const KaGeVector2d& endTangent, const KaGeTol& tol = KaGeContext::gTol);

    int degree() const { return nurbs().degree(); }
    // A cubic has order 4. A defined curve holds numControlPoints() + order() knots, so five
    // points of a cubic go with nine knots.
    int order() const { return degree() + 1; }
    bool isRational() const { return nurbs().isRational(); }
    int numControlPoints() const { return nurbs().numControlPoints(); }
    KaGePoint2d controlPointAt(int index) const { return geFlatten(nurbs().controlPointAt(index)); }
    KaGeNurbCurve2d& setControlPointAt(int index, const KaGePoint2d& point);
    int numWeights() const { return nurbs().numWeights(); }
    double weightAt(int index) const { return nurbs().weightAt(index); }
    KaGeNurbCurve2d& setWeightAt(int index, double weight);
    int numKnots() const { return nurbs().numKnots(); }
    // An index outside 0 to numKnots() - 1 throws from the twin's own check.
    double knotAt(int index) const { return nurbs().knotAt(index); }
    KaGeNurbCurve2d& setKnotAt(int index, double value);
    KaGeKnotVector knots() const { return nurbs().knots(); }
    KaGeNurbCurve2d& setKnotTolerance(double tolerance)
    {
        nurbs().setKnotTolerance(tolerance);
        return *this;
    }
    // Read from the knots, not from the interval, and fails while the curve is empty.
    double startParam() const { return nurbs().startParam(); }
    double endParam() const { return nurbs().endParam(); }
    KaGeNurbCurve2d& insertKnot(double param);

    /// The points, in the order of the curve's parameter, where the unbounded line meets the curve over
    /// its interval; a tangency counts once. False when there are none.
    bool intersectWith(const KaGeLinearEnt2d& line, KaArray<KaGePoint2d>& points,
                       KaArray<double>* params = nullptr, const KaGeTol& tol = KaGeContext::gTol) const;

    KaGe::EntityId type() const override { return KaGe::kNurbCurve2d; }
    [[nodiscard]] KaGeNurbCurve2d* copy() const override { return new KaGeNurbCurve2d(*this); }

    /// The twin in space.
    const KaGeNurbCurve3d& nurbs() const { return static_cast<const KaGeNurbCurve3d&>(spaceCurve()); }

protected:
    // Takes over the twin without checking its kind; a twin of another class would make the casts
    // in `nurbs()` undefined behaviour.
    explicit KaGeNurbCurve2d(std::unique_ptr<KaGeCurve3d> twin) : KaGeCurve2d(std::move(twin)) {}
    KaGeCurve2d* wrap(std::unique_ptr<KaGeCurve3d> twin) const override;

private:
    // Overload resolution picks this one on a non-const curve, so outside callers need a const
    // reference to reach the public `nurbs()`.
    KaGeNurbCurve3d& nurbs() { return static_cast<KaGeNurbCurve3d&>(twin()); }
};
