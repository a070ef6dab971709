/*
 * Stores a knot vector and evaluates the B-spline functions and their derivatives over it.
 * Evaluation first locates the knot span holding the parameter, then builds the functions that are
 * non-zero there, degree by degree, from the distances to the neighbouring knots. A null knot
 * array marks an empty object, which the queries and edits test for before touching it. The index
 * arithmetic relies on the knots not descending, which is left to callers. Derivative tables are
 * row-pointer arrays that pass to the caller.
 */
#include "satcomposer/curves/BSplineBasisFcns.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ACIS {

namespace {

constexpr int kInvalidSpan = -1;
constexpr double kNoKnot = -9999.0;

// Scratch of the size of the order; on the stack for every degree the host accepts.
class Scratch {
public:
    // Sizes up to 32 use the inline array and larger ones the vector. data_ may point into the
    // object itself, so a copied or moved Scratch would refer to the storage of its source.
    explicit Scratch(int size)
    {
        if (size > kInline) {
            heap_.resize(size);
            data_ = heap_.data();
        }
    }
    double& operator[](int i) { return data_[i]; }

private:
    static constexpr int kInline = 32;
    double inline_[kInline];
    std::vector<double> heap_;
    double* data_ = inline_;
};

} // namespace

const double SCc_BSplineBasisFcns::Bin[5][5] = {
    {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

SCc_BSplineBasisFcns::SCc_BSplineBasisFcns(int n, int order, const double* knots) : n_(n), order_(order)
{
    // Allocation comes first because it may reset n and order to 0, and the copy then does
    // nothing.
    allocateKnots();
    copyKnots(knots);
}

SCc_BSplineBasisFcns::SCc_BSplineBasisFcns(const SCc_BSplineBasisFcns& other)
    : SCc_BSplineBasisFcns(other.n_, other.order_, other.knots_)
{}

SCc_BSplineBasisFcns::SCc_BSplineBasisFcns(const SCc_BSplineBasisFcns& source, double u, int span)
    : n_(source.n_ + 1), order_(source.order_)
{
    allocateKnots();
    if (!knots_ || !source.knots_)
        return;
    // The cap is the source's last index, so u lands at most in the last slot of the new vector,
    // which is one longer. For knots 0 0 1 1 of order 2, u = 0.5 with hint 0 finds span 1 and
    // gives 0 0 0.5 1 1.
    const int s = span > order_ ? std::min(span, source.n_ + order_) : source.FindSpan(u);
    for (int i = 0; i <= s; ++i)
        knots_[i] = source.knots_[i];
    knots_[s + 1] = u;
    for (int i = s + 2; i < count(); ++i)
        knots_[i] = source.knots_[i - 1];
}

SCc_BSplineBasisFcns::~SCc_BSplineBasisFcns()
{
    delete[] knots_;
    n_ = order_ = 0;
}

void SCc_BSplineBasisFcns::allocateKnots()
{
    delete[] knots_;
    knots_ = nullptr;
    // Clearing both sizes along with the null pointer keeps an empty object consistent whichever
    // of them was not positive.
    if (n_ <= 0 || order_ <= 0) {
        n_ = order_ = 0;
        return;
    }
    knots_ = new double[count()]();
}

void SCc_BSplineBasisFcns::copyKnots(const double* knots)
{
    // The source must hold count() values; null leaves the present knots.
    if (knots && knots_)
        std::copy(knots, knots + count(), knots_);
}

int SCc_BSplineBasisFcns::FindSpan(double u) const
{
    if (!knots_)
        return kInvalidSpan;
    const int p = order_ - 1;
    const double tol = spanTolerance();
    // Spans are half open, so the end of the range would belong to none; it is given to the last
    // one here.
    if (std::fabs(u - knots_[n_ + 1]) <= tol)
        return n_;
    // From here on n >= p, so the search below has at least one span end to look at.
    if (n_ < p)
        return kInvalidSpan;
    // The first span that u lies below the end of (less the tolerance); the bounds ascend, so a binary
    // search finds the span the linear rule would. Written without branches, which long vectors
    // would mispredict at every step.
    const auto below = [&](double knot) { return !(u < knot - tol); };
    // The candidates are the span ends U[p + 1] to U[n + 1]. With knots 0 0 0 1 2 3 3 3, order 3
    // and u = 1.5 they are 1, 2, 3; the search stops at 2, which is U[4], and the span is 3.
    const double* base = knots_ + p + 1;
    const double* last = knots_ + n_ + 2;
    for (std::ptrdiff_t length = last - base; length > 1;) {
        const std::ptrdiff_t half = length / 2;
        base += below(base[half - 1]) ? half : 0;
        length -= half;
    }
    const double* end = base + (below(*base) ? 1 : 0);
    if (end == last)
        return kInvalidSpan;
    const int i = static_cast<int>(end - knots_) - 1;
    // The search only bounds u from above, so a u before the range still arrives here with the
    // first span. The tolerance admits a u just under its knot, which the search has already moved
    // to the next span.
    if (u >= knots_[i] || std::fabs(u - knots_[i]) <= tol)
        return i;
    return kInvalidSpan;
}

int SCc_BSplineBasisFcns::Evaluate(double u, double* N) const
{
    const int span = N ? FindSpan(u) : kInvalidSpan;
    if (span < 0)
        return kInvalidSpan;
    const int p = order_ - 1;
    Scratch left(order_), right(order_);
    // Raises the degree in place, starting from the single degree 0 function. For knots 0 0 1 1,
    // order 2 and u = 0.25, left[1] is 0.25 and right[1] is 0.75, so N becomes 0.75, 0.25.
    N[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - knots_[span + 1 - j];
        right[j] = knots_[span + j] - u;
        // Each old function feeds two new ones; saved carries the second share to the next entry,
        // since N[r] is overwritten.
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double temp = N[r] / (right[r + 1] + left[j - r]);
            N[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        N[j] = saved;
    }
    return span;
}

int SCc_BSplineBasisFcns::DersBasisFunctions(double u, int nd, double**& ders) const
{
    const int span = FindSpan(u);
    if (span < 0)
        return kInvalidSpan;
    const int p = order_ - 1;
    // Derivatives above the degree are not computed, and rows of ders beyond the clamped nd stay
    // uninitialised.
    nd = std::clamp(nd, 0, p);
    ders = new2DArrayD(order_, order_);
    double** ndu = new2DArrayD(order_, order_);
    double** a = new2DArrayD(2, order_);
    Scratch left(order_), right(order_);
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - knots_[span + 1 - j];
        right[j] = knots_[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            // One square table serves two purposes: below the diagonal it keeps knot differences,
            // and on and above it ndu[r][j] is the r-th function of degree j. The derivatives need
            // both.
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j)
        ders[0][j] = ndu[j][p];
    for (int r = 0; r <= p; ++r) {
        // Row s1 has the coefficients of derivative k - 1 and row s2 receives those of k; swapping
        // the indices saves a copy.
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= nd; ++k) {
            double d = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            // The limits drop terms whose lower-degree function does not exist. With p = 2, r = 0,
            // k = 2 they give j1 = 2 and j2 = 1, so the loop is skipped.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = r - 1 <= pk ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The factor for derivative k is p! / (p - k)!, built up row by row: for degree 3 it is 3, 6,
    // 6.
    double factor = p;
    for (int k = 1; k <= nd; ++k) {
        for (int j = 0; j <= p; ++j)
            ders[k][j] *= factor;
        factor *= p - k;
    }
    delete2DArrayD(ndu);
    delete2DArrayD(a);
    return span;
}

double SCc_BSplineBasisFcns::getKnot(int i) const
{
    return knots_ && i >= 0 && i < count() ? knots_[i] : kNoKnot;
}

int SCc_BSplineBasisFcns::getMultiplicity(int i) const
{
    if (!knots_ || i < 0 || i >= count())
        return 0;
    // Equality is judged relative to the parameter range, so scaling the knots does not change the
    // count.
    const double mtol = (knots_[n_ + 1] - knots_[order_ - 1]) * MultiplicityFactor;
    int multiplicity = 1;
    // Only later knots are counted: index 1 in 0 0 0 1 1 1 gives 2, not 3.
    for (int j = i + 1; j < count() && std::fabs(knots_[j] - knots_[i]) <= mtol; ++j)
        ++multiplicity;
    return multiplicity;
}

int SCc_BSplineBasisFcns::getMultiplicity(double u, int& first) const
{
    first = -1;
    if (!knots_ || u < knots_[0] || u > knots_[count() - 1])
        return 0;
    const double mtol = (knots_[n_ + 1] - knots_[order_ - 1]) * MultiplicityFactor;
    int multiplicity = 0;
    for (int i = 0; i < count(); ++i) {
        if (std::fabs(knots_[i] - u) <= mtol) {
            ++multiplicity;
            if (first < 0)
                first = i;
        } else if (knots_[i] > u) {
            // The first greater knot ends the scan. If none matched, its index is where u belongs:
            // 0.5 in 0 0 1 1 gives first = 2 and the result 0.
            if (first < 0)
                first = i;
            break;
        }
    }
    return multiplicity;
}

void SCc_BSplineBasisFcns::setKnot(int i, double value)
{
    if (knots_ && i >= 0 && i < count())
        knots_[i] = value;
}

void SCc_BSplineBasisFcns::setKnots(const double* knots)
{
    copyKnots(knots);
}

void SCc_BSplineBasisFcns::reverseKnots()
{
    if (!knots_)
        return;
    const int m = count() - 1;
    // Mirroring each knot as c - U while swapping the ends keeps the order ascending: 0 0 1 3 3
    // becomes 0 0 2 3 3.
    const double c = knots_[0] + knots_[m];
    for (int i = 0; i < (m + 1) / 2; ++i) {
        const double low = knots_[i];
        knots_[i] = c - knots_[m - i];
        knots_[m - i] = c - low;
    }
    // An odd number of knots leaves a middle one that the pairs do not reach.
    if (m % 2 == 0)
        knots_[m / 2] = c - knots_[m / 2];
}

void SCc_BSplineBasisFcns::scaleKnots(double a, double b)
{
    if (!knots_)
        return;
    const int m = count() - 1;
    const double length = knots_[m] - knots_[0];
    if (!(length != 0.0))
        return;
    // Mapping 0 0 2 4 4 onto [1, 3] has s = 0.5 and shift = 1, giving 1 1 2 3 3. A b below a would
    // turn the knots descending.
    const double s = (b - a) / length;
    const double shift = a - knots_[0] * s;
    for (int i = 0; i <= m; ++i)
        knots_[i] = s * knots_[i] + shift;
}

double** new2DArrayD(int rows, int cols)
{
    rows = std::max(rows, 0);
    double** a = new double*[rows + 1];
    for (int r = 0; r < rows; ++r)
        a[r] = new double[std::max(cols, 1)];
    // The null ends the walk in delete2DArrayD, which is given no row count; row pointers must
    // therefore not be cleared singly.
    a[rows] = nullptr;
    return a;
}

void delete2DArrayD(double**& a)
{
    if (!a)
        return;
    for (double** row = a; *row; ++row)
        delete[] * row;
    delete[] a;
    a = nullptr;
}

} // namespace ACIS
