/*
 * Stores and evaluates a rational B-spline curve. The control points are homogeneous and the basis
 * object owns the knots and the order; evaluation asks it for the span and the p + 1 basis values
 * there, sums the matching weighted points and divides by the weight at the end. The basis must
 * exist before the arrays are allocated, since the work array is sized by its order. Point
 * evaluation overwrites that shared work array, while derivatives use a table allocated for each
 * call.
 */
#include "satcomposer/curves/NURBSCurve.h"

#include <algorithm>

namespace ACIS {

SCc_NURBSCurve::SCc_NURBSCurve(const AUXpPoint* points, int count, const double* knots, int nKnots)
    : count_(count), basis_(std::make_unique<SCc_BSplineBasisFcns>(count - 1, nKnots - count, knots))
{
    allocateArrays();
    copyArrays(points);
}

SCc_NURBSCurve::SCc_NURBSCurve(const KaGePoint3d* points, int count, const double* knots, int nKnots)
    : count_(count), basis_(std::make_unique<SCc_BSplineBasisFcns>(count - 1, nKnots - count, knots))
{
    allocateArrays();
    copyArrays(points);
}

SCc_NURBSCurve::SCc_NURBSCurve(const KaGePoint3d& p0, const KaGePoint3d& p1, const KaGeInterval* range)
    : count_(2)
{
    double a = 0.0, b = 1.0;
    if (range && range->isBounded()) {
        a = range->lowerBound();
        b = range->upperBound();
    }
    // Doubled end knots with degree 1 make the curve start at p0 for a and end at p1 for b,
    // running linearly between them.
    const double knots[] = {a, a, b, b};
    basis_ = std::make_unique<SCc_BSplineBasisFcns>(1, 2, knots);
    const KaGePoint3d points[] = {p0, p1};
    allocateArrays();
    copyArrays(points);
}

SCc_NURBSCurve::SCc_NURBSCurve(int count, int nKnots)
    : count_(count), basis_(std::make_unique<SCc_BSplineBasisFcns>(count - 1, nKnots - count, nullptr))
{
    allocateArrays();
}

// The basis is copied deeply, so reversing one curve leaves the other alone. The work array is
// only scratch space, so its size is copied and not its values.
SCc_NURBSCurve::SCc_NURBSCurve(const SCc_NURBSCurve& other)
    : points_(other.points_), count_(other.count_), properties_(other.properties_), work_(other.work_.size())
{
    if (other.basis_)
        basis_ = std::make_unique<SCc_BSplineBasisFcns>(*other.basis_);
}

SCc_NURBSCurve& SCc_NURBSCurve::operator=(const SCc_NURBSCurve& other)
{
    if (this != &other) {
        points_ = other.points_;
        count_ = other.count_;
        properties_ = other.properties_;
        basis_ = other.basis_ ? std::make_unique<SCc_BSplineBasisFcns>(*other.basis_) : nullptr;
        work_.assign(other.work_.size(), 0.0);
    }
    return *this;
}

SCc_NURBSCurve::~SCc_NURBSCurve() = default;

void SCc_NURBSCurve::allocateArrays()
{
    // Negative counts become empty arrays, and without a basis the order is 0, which leaves the
    // work array empty.
    points_.assign(std::max(count_, 0), AUXpPoint());
    work_.assign(std::max(getOrder(), 0), 0.0);
}

void SCc_NURBSCurve::copyArrays(const KaGePoint3d* points)
{
    if (!points || points_.empty() || count_ < 1)
        return;
    for (int i = 0; i < count_; ++i)
        points_[i] = AUXpPoint(points[i], 1.0);
}

void SCc_NURBSCurve::copyArrays(const AUXpPoint* points)
{
    if (points && !points_.empty() && count_ >= 1)
        std::copy(points, points + count_, points_.begin());
}

void SCc_NURBSCurve::deleteArrays()
{
    points_.clear();
    work_.clear();
    count_ = 0;
}

bool SCc_NURBSCurve::getControlPoint(int i, KaGePoint3d& p) const
{
    if (i < 0 || i >= count_ || points_.empty())
        return false;
    p = points_[i].GetPoint();
    return true;
}

AUXpPoint SCc_NURBSCurve::getProjControlPoint(int i) const
{
    return i >= 0 && i < count_ && !points_.empty() ? points_[i] : AUXpPoint();
}

KaGePoint3d SCc_NURBSCurve::getAffControlPoint(int i, double& w) const
{
    const AUXpPoint p = getProjControlPoint(i);
    // An index out of range yields weight 1 with the origin, from the default point.
    w = p.weight();
    return i >= 0 && i < count_ ? p.GetPoint() : KaGePoint3d::kOrigin;
}

bool SCc_NURBSCurve::closed() const
{
    KaGePoint3d first, last;
    return getControlPoint(0, first) && getControlPoint(count_ - 1, last) && first.isEqualTo(last);
}

bool SCc_NURBSCurve::getPointAt(double u, AUXpPoint& out) const
{
    out = AUXpPoint();
    if (points_.empty() || !basis_ || !basis_->getKnots())
        return false;
    const double low = minParam(), high = maxParam();
    // A single period is added or taken off: on [0, 1], 1.25 becomes 0.25, but 2.25 becomes 1.25
    // and stays outside. An open curve keeps u as given.
    if ((u < low || u > high) && closed())
        u += u < low ? high - low : low - high;
    const int span = basis_->Evaluate(u, work_.data());
    const int p = getDegree();
    // The sum reads points span - p to span, so both ends must lie within the control points.
    if (span < p || span >= count_)
        return false;
    // The sum must start with weight 0; a default point has weight 1 and would distort the result.
    AUXpPoint sum(0, 0, 0, 0);
    for (int j = 0; j <= p; ++j)
        sum += work_[j] * points_[span - p + j];
    out = sum;
    return true;
}

bool SCc_NURBSCurve::getPointAt(double u, KaGePoint3d& out) const
{
    AUXpPoint weighted;
    const bool found = getPointAt(u, weighted);
    out = found ? weighted.GetPoint() : KaGePoint3d::kOrigin;
    return found;
}

bool SCc_NURBSCurve::compute_Aders_wders(double u, int d, KaGeVector3d* Aders, double* wders) const
{
    if (points_.empty() || !basis_ || !basis_->getKnots() || d < 0)
        return false;
    // Derivatives above the degree are zero for a polynomial, so the entries past du keep the
    // zeros set here.
    std::fill(Aders, Aders + d + 1, KaGeVector3d::kIdentity);
    std::fill(wders, wders + d + 1, 0.0);
    const int p = getDegree();
    const int du = std::min(p, d);
    double** ders = nullptr;
    const int span = basis_->DersBasisFunctions(u, du, ders);
    // The table from the basis belongs to this function and is released on both ways out.
    if (span < p || span >= count_) {
        delete2DArrayD(ders);
        return false;
    }
    for (int k = 0; k <= du; ++k) {
        for (int j = 0; j <= p; ++j) {
            const AUXpPoint& point = points_[span - p + j];
            Aders[k] += ders[k][j] * point.weighted();
            wders[k] += ders[k][j] * point.weight();
        }
    }
    delete2DArrayD(ders);
    return true;
}

bool SCc_NURBSCurve::getDerivativesAt(double u, int d, KaGeVector3d* out) const
{
    // Sizes the local arrays, so larger orders are refused before anything is written to them.
    constexpr int kMaxDerivative = 4;
    if (d < 1 || d > kMaxDerivative)
        return false;
    KaGeVector3d Aders[kMaxDerivative + 1];
    double wders[kMaxDerivative + 1];
    if (!compute_Aders_wders(u, d, Aders, wders))
        return false;
    // The quotient rule solved for each derivative in turn; k must rise because each step uses the
    // finished lower ones. With A = 4, A' = 6, w = 2 and w' = 1, the point is 4 / 2 = 2 and the
    // first derivative (6 - 1 * 2) / 2 = 2.
    for (int k = 0; k <= d; ++k) {
        KaGeVector3d v = Aders[k];
        for (int i = 1; i <= k; ++i)
            v -= SCc_BSplineBasisFcns::Bin[k][i] * wders[i] * out[k - i];
        out[k] = v / wders[0];
    }
    return true;
}

KaGeVector3d SCc_NURBSCurve::tangentAt(double u) const
{
    KaGeVector3d ders[2];
    // A failed evaluation gives the zero vector as well, so callers cannot tell it from a
    // vanishing derivative.
    if (!getDerivativesAt(u, 1, ders) || ders[1].length() < BasicDistanceTol)
        return KaGeVector3d::kIdentity;
    return ders[1].normal();
}

void SCc_NURBSCurve::reverseDirection()
{
    if (points_.empty() || !basis_)
        return;
    // Points and knots must be reversed together, or uneven knot spacing would change the shape.
    // The weights travel inside the points.
    std::reverse(points_.begin(), points_.begin() + count_);
    basis_->reverseKnots();
}

} // namespace ACIS
