/*
 * Presents a spline of the plane by forwarding to a `KaGeNurbCurve3d` twin that holds the data.
 * Points and tangents are lifted on the way in and points flattened on the way out, while degree,
 * knots, weights and parameters pass through unchanged. The setters return this curve, so calls
 * can be chained.
 */
#include "host/geometry/KaGeNurbCurve2d.h"

namespace {

// Keeps count and order, so an index or a weight refers to the same control point in the plane and
// in the twin.
KaArray<KaGePoint3d> lift(const KaArray<KaGePoint2d>& points)
{
    std::vector<KaGePoint3d> lifted;
    for (const KaGePoint2d& p : points)
        lifted.push_back(geLift(p));
    return KaArray<KaGePoint3d>(std::move(lifted));
}

} // namespace

KaGeNurbCurve2d::KaGeNurbCurve2d() : KaGeCurve2d(std::make_unique<KaGeNurbCurve3d>()) {}

KaGeNurbCurve2d::KaGeNurbCurve2d(int degree, const KaGeKnotVector& knots, const KaArray<KaGePoint2d>& points,
                                 const KaArray<double>& weights, bool periodic)
    : KaGeCurve2d(std::make_unique<KaGeNurbCurve3d>(degree, knots, lift(points), weights, periodic))
{}

KaGeNurbCurve2d& KaGeNurbCurve2d::set(int degree, const KaGeKnotVector& knots,
                                      const KaArray<KaGePoint2d>& points, const KaArray<double>& weights,
                                      bool periodic)
{
    nurbs().set(degree, knots, lift(points), weights, periodic);
    return *this;
}

void KaGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, KaGeKnotVector& knots,
                                        KaArray<KaGePoint2d>& points, KaArray<double>& weights) const
{
    // The twin reports its control points in space, so they need a temporary; it fills the other
    // outputs directly. The previous contents of `points` are replaced.
    KaArray<KaGePoint3d> spatial;
    nurbs().getDefinitionData(degree, rational, periodic, knots, spatial, weights);
    std::vector<KaGePoint2d> flat;
    for (const KaGePoint3d& p : spatial)
        flat.push_back(geFlatten(p));
    points = KaArray<KaGePoint2d>(std::move(flat));
}

// Fits the source's twin in space and wraps the result. Returns null for a null source or when the
// twin's conversion yields null; otherwise the caller owns the new curve.
KaGeNurbCurve2d* KaGeNurbCurve2d::convertFrom(const KaGeCurve2d* source, double tolerance,
                                              bool sameParameterization)
{
    if (!source)
        return nullptr;
    // Holding the raw result at once frees it should creating the wrapper throw.
    std::unique_ptr<KaGeCurve3d> fit(
        KaGeNurbCurve3d::convertFrom(&source->spaceCurve(), tolerance, sameParameterization));
    return fit ? new KaGeNurbCurve2d(std::move(fit)) : nullptr;
}

KaGeNurbCurve2d& KaGeNurbCurve2d::setFitData(const KaArray<KaGePoint2d>& points,
                                             const KaGeVector2d& startTangent, const KaGeVector2d& endTangent,
                                             const KaGeTol& tol)
{
    // The tangents are lifted like the points, so the whole fit is done by the twin.
    nurbs().setFitData(lift(points), geLift(startTangent), geLift(endTangent), tol);
    return *this;
}

KaGeNurbCurve2d& KaGeNurbCurve2d::setControlPointAt(int index, const KaGePoint2d& point)
{
    nurbs().setControlPointAt(index, geLift(point));
    return *this;
}

KaGeNurbCurve2d& KaGeNurbCurve2d::setWeightAt(int index, double weight)
{
    nurbs().setWeightAt(index, weight);
    return *this;
}

KaGeNurbCurve2d& KaGeNurbCurve2d::setKnotAt(int index, double value)
{
    nurbs().setKnotAt(index, value);
    return *this;
}

KaGeNurbCurve2d& KaGeNurbCurve2d::insertKnot(double param)
{
    nurbs().insertKnot(param);
    return *this;
}

// Takes over the twin and returns a new curve that the caller owns; nothing of this curve's own
// data goes into it.
KaGeCurve2d* KaGeNurbCurve2d::wrap(std::unique_ptr<KaGeCurve3d> twin) const
{
    return new KaGeNurbCurve2d(std::move(twin));
}
