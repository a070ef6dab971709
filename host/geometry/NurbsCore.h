#pragma once

// The arithmetic of B-spline curves, shared by the curves of the plane and of space; included by
// sources only. Control points are held homogeneous, D coordinates times the weight and then the
// weight, so that evaluation, knot insertion and splitting are the same for rational curves.

#include "host/geometry/KaGe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kage::nurbs {

/// The highest degree accepted; evaluation works in fixed arrays of this size.
constexpr int kMaxDegree = 25;
/// The most derivatives that evaluation gives.
constexpr int kMaxDerivatives = 2;

using Basis = std::array<std::array<double, kMaxDegree + 1>, kMaxDerivatives + 1>;

/// The span i in [degree, count - 1] with knots[i] <= t < knots[i + 1], by binary search; parameters
/// before the first span or after the last fall into that span. `count` is the number of control points.
inline int findSpan(const double* knots, int count, int degree, double t)
{
    if (!(t < knots[count])) // also catches NaN, which then evaluates at the end
        return static_cast<int>(std::lower_bound(knots + degree, knots + count, knots[count]) - knots) - 1;
    const int span = static_cast<int>(std::upper_bound(knots + degree, knots + count, t) - knots) - 1;
    return std::max(span, degree);
}

/// The values of the degree + 1 basis functions not zero on `span`, and their first `derivatives`.
inline void basisFunctions(const double* knots, int span, int degree, double t, int derivatives, Basis& out)
{
    double ndu[kMaxDegree + 1][kMaxDegree + 1];
    double left[kMaxDegree + 1], right[kMaxDegree + 1];
    ndu[0][0] = 1;
    for (int j = 1; j <= degree; ++j) {
        left[j] = t - knots[span + 1 - j];
        right[j] = knots[span + j] - t;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r]; // lower triangle: knot differences
            const double term = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= degree; ++j)
        out[0][j] = ndu[j][degree];
    // Each row is read only where the step before wrote it, but which entries those are depends on r
    // and k in a way an optimiser cannot follow; cleared rows keep every read defined.
    double a[2][kMaxDegree + 1] = {};
    for (int r = 0; r <= degree; ++r) {
        int s1 = 0, s2 = 1;
        a[0][0] = 1;
        for (int k = 1; k <= derivatives; ++k) {
            double d = 0;
            const int rk = r - k, pk = degree - k;
            if (r >= k) {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = r - 1 <= pk ? k - 1 : degree - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            out[k][r] = d;
            std::swap(s1, s2);
        }
    }
    double factor = degree;
    for (int k = 1; k <= derivatives; ++k) {
        for (int j = 0; j <= degree; ++j)
            out[k][j] *= factor;
        factor *= degree - k;
    }
    for (int k = degree + 1; k <= derivatives; ++k) // beyond the degree the derivatives vanish
        out[k].fill(0);
}

/// A B-spline of D-dimensional points with weights.
template <int D>
struct Spline {
    static constexpr int kStride = D + 1;
    using Point = std::array<double, D>;

    int degree = 0;
    std::vector<double> knots;
    std::vector<double> homogeneous; // per control point: w x, w y, (w z), w
    bool rational = false;

    int count() const { return static_cast<int>(homogeneous.size()) / kStride; }
    double weight(int i) const { return homogeneous[i * kStride + D]; }
    Point point(int i) const
    {
        Point p;
        for (int c = 0; c < D; ++c)
            p[c] = homogeneous[i * kStride + c] / weight(i);
        return p;
    }
    void setPoint(int i, const Point& p)
    {
        for (int c = 0; c < D; ++c)
            homogeneous[i * kStride + c] = p[c] * weight(i);
    }
    void setWeight(int i, double w)
    {
        const Point p = point(i);
        homogeneous[i * kStride + D] = w;
        setPoint(i, p);
    }
    double startParam() const { return knots[degree]; }
    double endParam() const { return knots[count()]; }

    /// The point and its first `derivatives` in `out` (D values each); allocates nothing.
    void evaluate(double t, int derivatives, double (*out)[D]) const
    {
        const int n = std::min(derivatives, kMaxDerivatives);
        const int span = findSpan(knots.data(), count(), degree, t);
        Basis basis;
        basisFunctions(knots.data(), span, degree, t, n, basis);
        double sum[kMaxDerivatives + 1][kStride] = {};
        for (int k = 0; k <= n; ++k) {
            for (int j = 0; j <= degree; ++j) {
                const double* pw = &homogeneous[(span - degree + j) * kStride];
                for (int c = 0; c < kStride; ++c)
                    sum[k][c] += basis[k][j] * pw[c];
            }
        }
        // Quotient rule: C = A / w, C' = (A' - w' C) / w, C'' = (A'' - 2 w' C' - w'' C) / w.
        for (int k = 0; k <= n; ++k) {
            for (int c = 0; c < D; ++c) {
                double v = sum[k][c];
                for (int i = 1; i <= k; ++i)
                    v -= (k == 2 && i == 1 ? 2 : 1) * sum[i][D] * out[k - i][c];
                out[k][c] = v / sum[0][D];
            }
        }
    }

    /// How often `t` appears among the knots.
    int multiplicity(double t) const
    {
        const auto range = std::equal_range(knots.begin(), knots.end(), t);
        return static_cast<int>(range.second - range.first);
    }

    /// Inserts `t` once, keeping the curve (Boehm's rule). `t` must lie inside the knot range.
    void insertKnot(double t)
    {
        const int n = count();
        const int span = findSpan(knots.data(), n, degree, t);
        std::vector<double> next((n + 1) * kStride);
        std::copy_n(homogeneous.begin(), (span - degree + 1) * kStride, next.begin());
        for (int i = span; i < n; ++i)
            std::copy_n(&homogeneous[i * kStride], kStride, &next[(i + 1) * kStride]);
        for (int i = span - degree + 1; i <= span; ++i) {
            const double alpha = (t - knots[i]) / (knots[i + degree] - knots[i]);
            for (int c = 0; c < kStride; ++c)
                next[i * kStride + c] =
                    alpha * homogeneous[i * kStride + c] + (1 - alpha) * homogeneous[(i - 1) * kStride + c];
        }
        homogeneous = std::move(next);
        knots.insert(knots.begin() + span + 1, t);
    }

    /// Splits at `t`, strictly inside the knot range, into the pieces before and after it.
    void split(double t, Spline& before, Spline& after) const
    {
        Spline whole = *this;
        for (int s = whole.multiplicity(t); s < degree; ++s)
            whole.insertKnot(t);
        const int first = static_cast<int>(std::lower_bound(whole.knots.begin(), whole.knots.end(), t) -
                                           whole.knots.begin());
        // Knots [first, first + degree) equal t; control point first - 1 lies on the curve at t.
        before = after = Spline{degree, {}, {}, rational};
        before.knots.assign(whole.knots.begin(), whole.knots.begin() + first + degree);
        before.knots.push_back(t);
        before.homogeneous.assign(whole.homogeneous.begin(), whole.homogeneous.begin() + first * kStride);
        after.knots.push_back(t);
        after.knots.insert(after.knots.end(), whole.knots.begin() + first, whole.knots.end());
        after.homogeneous.assign(whole.homogeneous.begin() + (first - 1) * kStride, whole.homogeneous.end());
    }

    /// The same points the other way, over the negated knot range.
    void reverse()
    {
        const int n = count();
        for (int i = 0; i < n / 2; ++i)
            std::swap_ranges(&homogeneous[i * kStride], &homogeneous[(i + 1) * kStride],
                             &homogeneous[(n - 1 - i) * kStride]);
        std::reverse(knots.begin(), knots.end());
        for (double& knot : knots)
            knot = -knot;
    }
};

} // namespace kage::nurbs
