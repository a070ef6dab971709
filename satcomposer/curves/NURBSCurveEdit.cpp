/*
 * Converts curves from and to the host's NURBS form and builds a copy of a curve with one more
 * knot. Host curves keep affine points and weights apart, whereas the points here are homogeneous,
 * so each conversion joins or separates them.
 */
#include "satcomposer/curves/NURBSCurve.h"

namespace ACIS {

namespace {

constexpr double kHostKnotTolerance = 1e-9;

} // namespace

SCc_NURBSCurve::SCc_NURBSCurve(const KaGeNurbCurve3d* curve)
{
    if (!curve)
        return;
    int degree = 0;
    bool rational = false, periodic = false;
    KaGeKnotVector knots;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    curve->getDefinitionData(degree, rational, periodic, knots, points, weights);
    count_ = static_cast<int>(points.size());
    basis_ =
        std::make_unique<SCc_BSplineBasisFcns>(count_ - 1, knots.length() - count_, knots.values().data());
    allocateArrays();
    // Weights are read only for a rational curve; otherwise each point gets weight 1.
    for (int i = 0; i < count_; ++i)
        points_[i] = AUXpPoint(points[i], rational ? weights[i] : 1.0);
}

SCc_NURBSCurve::SCc_NURBSCurve(const SCc_NURBSCurve& source, double u, int span)
{
    const SCc_BSplineBasisFcns* basis = source.basis_.get();
    if (!basis || !basis->getKnots() || source.points_.empty())
        return;
    const int order = basis->getOrder(), p = order - 1;
    // A hint no greater than the order is ignored and the span is searched for.
    const int s = span > order ? span : basis->FindSpan(u);
    if (s < p || s >= source.count_)
        return;
    const double* U = basis->getKnots();
    count_ = source.count_ + 1;
    basis_ = std::make_unique<SCc_BSplineBasisFcns>(*basis, u, s);
    allocateArrays();
    const std::vector<AUXpPoint>& P = source.points_;
    for (int i = 0; i <= s - p; ++i)
        points_[i] = P[i];
    // Only p points are new; those before are kept and those after move up by one. Blending
    // homogeneous points preserves the rational shape. For degree 1, knots 0 0 1 1 and u = 0.25,
    // the span is 1 and a = 0.25, so the new point is 0.25 P[1] + 0.75 P[0].
    for (int i = s - p + 1; i <= s; ++i) {
        const double a = (u - U[i]) / (U[i + p] - U[i]);
        points_[i] = a * P[i] + (1 - a) * P[i - 1];
    }
    for (int i = s + 1; i < count_; ++i)
        points_[i] = P[i - 1];
}

void SCc_NURBSCurve::makeGeNurbCurve(KaGeNurbCurve3d& out) const
{
    const KaGeKnotVector knots(getNumberKnots(), getKnots(), kHostKnotTolerance);
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    for (int i = 0; i < count_; ++i) {
        points.push_back(points_[i].GetPoint());
        weights.push_back(points_[i].weight());
    }
    out.set(getDegree(), knots, points, weights, false);
}

} // namespace ACIS
