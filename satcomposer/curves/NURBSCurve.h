#pragma once

#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/curves/AUXpPoint.h"
#include "satcomposer/curves/BSplineBasisFcns.h"

#include <memory>
#include <vector>

namespace ACIS {

/// A rational B-spline curve with its control points in homogeneous form. It carries a property word
/// for the surfaces built from it. Point evaluation writes the curve's own work array, so one curve must
/// not be evaluated from two threads at once.
class SCc_NURBSCurve {
public:
    SCc_NURBSCurve() = default;
    /// The order is nKnots - count; the weighted points are copied as given.
    SCc_NURBSCurve(const AUXpPoint* points, int count, const double* knots, int nKnots);
    /// The same with weight 1.
    SCc_NURBSCurve(const KaGePoint3d* points, int count, const double* knots, int nKnots);
    /// The segment p0-p1 of order 2 over the range when it is given and bounded, else over [0, 1].
    SCc_NURBSCurve(const KaGePoint3d& p0, const KaGePoint3d& p1, const KaGeInterval* range);
    /// Zero knots and points at the origin of weight 1.
    SCc_NURBSCurve(int count, int nKnots);
    /// The host curve's points, weights and knots.
    explicit SCc_NURBSCurve(const KaGeNurbCurve3d* curve);
    /// The source with the knot u inserted once; see `SCc_BSplineBasisFcns` for the span hint. Empty
    /// when the source is, or when u lies outside its range.
    SCc_NURBSCurve(const SCc_NURBSCurve& source, double u, int span);
    SCc_NURBSCurve(const SCc_NURBSCurve& other);
    SCc_NURBSCurve& operator=(const SCc_NURBSCurve& other);
    virtual ~SCc_NURBSCurve();

    void allocateArrays();
    void copyArrays(const KaGePoint3d* points);
    void copyArrays(const AUXpPoint* points);
    void deleteArrays();

    const AUXpPoint* getControlPoints() const { return points_.empty() ? nullptr : points_.data(); }
    int getNumberCtlPoints() const { return count_; }
    int getNumberKnots() const { return basis_ ? basis_->getNumberKnots() : 0; }
    const double* getKnots() const { return basis_ ? basis_->getKnots() : nullptr; }
    int getOrder() const { return basis_ ? basis_->getOrder() : 0; }
    int getDegree() const { return getOrder() - 1; }
    int getNumberSpans() const { return count_ - getOrder() + 1; }
    double minParam() const { return basis_ ? basis_->minParam() : 0.0; }
    double maxParam() const { return basis_ ? basis_->maxParam() : 0.0; }
    const SCc_BSplineBasisFcns* basis() const { return basis_.get(); }

    /// The affine point i; false, p untouched, out of range.
    bool getControlPoint(int i, KaGePoint3d& p) const;
    /// Weighted point i, or the origin of weight 1 out of range.
    AUXpPoint getProjControlPoint(int i) const;
    KaGePoint3d getAffControlPoint(int i, double& w) const;
    /// First and last control points coincide.
    bool closed() const;

    /// The point at u; a closed curve takes u one period back or on when it lies outside the range.
    /// False, with the origin of weight 1, where there is no span.
    bool getPointAt(double u, AUXpPoint& out) const;
    bool getPointAt(double u, KaGePoint3d& out) const;
    /// Derivatives 0 .. d of the homogeneous curve; both arrays hold d + 1 entries.
    bool compute_Aders_wders(double u, int d, KaGeVector3d* Aders, double* wders) const;
    /// The point and derivatives 1 .. d (1 to 4) of the rational curve; `out` holds d + 1 vectors.
    bool getDerivativesAt(double u, int d, KaGeVector3d* out) const;
    /// The unit tangent, or the zero vector where the derivative is shorter than `BasicDistanceTol`.
    KaGeVector3d tangentAt(double u) const;

    void getProperties(int& properties) const { properties = properties_; }
    void setProperties(const int& properties) { properties_ = properties; }

    /// The same range, run the other way.
    void reverseDirection();
    /// Writes the curve into a host curve, always with weights.
    void makeGeNurbCurve(KaGeNurbCurve3d& out) const;

protected:
    /// Replaces the basis; the count of control points must match it.
    void setBasis(std::unique_ptr<SCc_BSplineBasisFcns> basis) { basis_ = std::move(basis); }
    SCc_BSplineBasisFcns* mutableBasis() { return basis_.get(); }
    AUXpPoint* points() { return points_.data(); }
    void setCount(int count) { count_ = count; }

private:
    std::vector<AUXpPoint> points_;
    int count_ = 0;
    std::unique_ptr<SCc_BSplineBasisFcns> basis_;
    int properties_ = 0;
    mutable std::vector<double> work_;
};

} // namespace ACIS

namespace KaGeNurbsUtils {

/// Reverses a host NURBS curve in place: the same points the other way, over the negated range, so the
/// old parameter t is the new -t. Nothing for a curve without control points.
template <class Curve, class Point>
void reverseParamNurbsAcis(Curve* curve)
{
    if (curve && curve->numControlPoints() > 0)
        curve->reverseParam();
}

} // namespace KaGeNurbsUtils
