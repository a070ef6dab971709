#pragma once

#include "host/root/KaArray.h"

/// The knots of a spline, each repeated as often as its multiplicity. Copies share their values.
/// A bad index, and an end of an empty vector, throw `KaError_InvalidIndex`. Threads as for `KaArray`.
class KaGeKnotVector {
public:
    static constexpr double kDefaultTolerance = 1e-9;

    explicit KaGeKnotVector(double tolerance = kDefaultTolerance) : tolerance_(tolerance) {}
    KaGeKnotVector(int count, const double* values, double tolerance = kDefaultTolerance);
    explicit KaGeKnotVector(KaArray<double> values, double tolerance = kDefaultTolerance)
        : values_(std::move(values)), tolerance_(tolerance)
    {}

    int length() const { return static_cast<int>(values_.size()); }
    const KaArray<double>& values() const { return values_; }
    double operator[](int index) const { return values_[index]; }
    double& operator[](int index) { return values_[index]; }
    double startParam() const { return values_.front(); }
    double endParam() const { return values_.back(); }

    double tolerance() const { return tolerance_; }
    void setTolerance(double tolerance) { tolerance_ = tolerance; }
    void setLogicalLength(int length) { values_.resize(length); }

    void append(double knot) { values_.push_back(knot); }
    /// In order, after any equal knots.
    void insert(double knot);
    /// Mirrors the knots within their range.
    void reverse();
    /// Moves the knots onto the range, keeping their proportions.
    void setRange(double lower, double upper);

    /// Knots within the tolerance of each other count as one.
    void getDistinctKnots(KaArray<double>& knots, KaArray<int>* multiplicities = nullptr) const;

private:
    KaArray<double> values_;
    double tolerance_;
};
