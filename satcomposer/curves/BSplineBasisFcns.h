#pragma once

#include "satcomposer/curves/BasicTolerances.h"

namespace ACIS {

/// A knot vector and the B-spline basis functions over it. n is the index of the last control point and
/// the order is the degree plus one; the vector holds n + order + 1 non-decreasing knots (not checked).
/// An object made with n <= 0 or order <= 0 holds no knots and has n = order = 0. Queries allocate
/// nothing of the object's, so one basis may be read from several threads while nothing changes it.
class SCc_BSplineBasisFcns {
public:
    /// Binomial coefficients C(k, i) in row k, for rational derivatives up to the fourth.
    static const double Bin[5][5];

    SCc_BSplineBasisFcns() = default;
    /// Copies n + order + 1 knots when `knots` is not null; otherwise the knots are 0.
    SCc_BSplineBasisFcns(int n, int order, const double* knots);
    SCc_BSplineBasisFcns(const SCc_BSplineBasisFcns& other);
    /// The source's vector with `u` inserted once after span `span`, or after the span found for u
    /// when the hint is not greater than the order.
    SCc_BSplineBasisFcns(const SCc_BSplineBasisFcns& source, double u, int span);
    SCc_BSplineBasisFcns& operator=(const SCc_BSplineBasisFcns&) = delete;
    ~SCc_BSplineBasisFcns();

    void allocateKnots();
    void copyKnots(const double* knots);

    /// The span i with U[i] <= u < U[i + 1], within a tolerance relative to the range; the end of the
    /// range belongs to the last span. -1 when u lies outside.
    int FindSpan(double u) const;
    /// Fills N[0 .. degree] with the non-vanishing functions at u; the span, or -1 (N untouched).
    int Evaluate(double u, double* N) const;
    /// Allocates `ders` (order x order, see `new2DArrayD`; the caller frees it with `delete2DArrayD`)
    /// and fills ders[k][j] with the k-th derivative, k = 0 .. min(nd, degree); the span, or -1 with
    /// nothing allocated.
    int DersBasisFunctions(double u, int nd, double**& ders) const;

    double getKnot(int i) const;
    const double* getKnots() const { return knots_; }
    int getNumberKnots() const { return knots_ ? count() : 0; }
    int getOrder() const { return order_; }
    int getN() const { return n_; }
    double minParam() const { return knots_ ? knots_[order_ - 1] : 0.0; }
    double maxParam() const { return knots_ ? knots_[n_ + 1] : 0.0; }
    /// Knots equal to U[i] from i on; 0 outside the vector.
    int getMultiplicity(int i) const;
    /// Knots equal to u; `first` is the first of them, or where u would go when there is none.
    int getMultiplicity(double u, int& first) const;

    void setKnot(int i, double value);
    void setKnots(const double* knots);
    /// The same range, the spans in reverse order.
    void reverseKnots();
    /// Maps the vector linearly onto [a, b]; nothing for a vector without length.
    void scaleKnots(double a, double b);

private:
    int count() const { return n_ + order_ + 1; }
    double spanTolerance() const { return (knots_[n_ + 1] - knots_[order_ - 1]) * BasicUnitTol; }
    static constexpr double MultiplicityFactor = 1e-8;

    int n_ = 0;
    int order_ = 0;
    double* knots_ = nullptr;
};

/// rows + 1 row pointers, each of the first `rows` owning `cols` doubles, the last null.
double** new2DArrayD(int rows, int cols);
/// Frees an array of `new2DArrayD` and nulls the pointer; nothing for null.
void delete2DArrayD(double**& a);

} // namespace ACIS
