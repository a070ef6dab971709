#pragma once

#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGePoint3d.h"
#include "satcomposer/curves/BasicTolerances.h"

namespace ACIS {

/// A weighted point in homogeneous form: the coordinates are stored already multiplied by the weight.
class AUXpPoint {
public:
    AUXpPoint() = default;
    AUXpPoint(const KaGePoint3d& point, double weight)
        : x_(point.x * weight), y_(point.y * weight), z_(point.z * weight), w_(weight)
    {}
    explicit AUXpPoint(const double (&values)[4]) : x_(values[0]), y_(values[1]), z_(values[2]), w_(values[3])
    {}
    /// The stored components as they stand.
    AUXpPoint(double wx, double wy, double wz, double w) : x_(wx), y_(wy), z_(wz), w_(w) {}
    virtual ~AUXpPoint() = default;
    AUXpPoint(const AUXpPoint&) = default;
    AUXpPoint& operator=(const AUXpPoint&) = default;

    double operator[](int i) const { return i == 0 ? x_ : i == 1 ? y_ : i == 2 ? z_ : w_; }
    double weight() const { return w_; }
    /// The weighted coordinates (w x, w y, w z).
    KaGeVector3d weighted() const { return {x_, y_, z_}; }

    KaGePoint3d GetPoint() const { return {x_ / w_, y_ / w_, z_ / w_}; }
    void GetPoint(KaGePoint3d& point) const { point = GetPoint(); }

    AUXpPoint& operator+=(const AUXpPoint& p)
    {
        x_ += p.x_;
        y_ += p.y_;
        z_ += p.z_;
        w_ += p.w_;
        return *this;
    }
    AUXpPoint operator+(const AUXpPoint& p) const { return AUXpPoint(*this) += p; }
    AUXpPoint operator-(const AUXpPoint& p) const { return {x_ - p.x_, y_ - p.y_, z_ - p.z_, w_ - p.w_}; }
    AUXpPoint operator*(double s) const { return {x_ * s, y_ * s, z_ * s, w_ * s}; }
    AUXpPoint operator/(double s) const { return {x_ / s, y_ / s, z_ / s, w_ / s}; }
    friend AUXpPoint operator*(double s, const AUXpPoint& p) { return p * s; }

    /// The full 4 x 4 product on the four components.
    friend AUXpPoint operator*(const KaGeMatrix3d& m, const AUXpPoint& p)
    {
        double r[4];
        for (int row = 0; row < 4; ++row)
            r[row] = m(row, 0) * p.x_ + m(row, 1) * p.y_ + m(row, 2) * p.z_ + m(row, 3) * p.w_;
        return AUXpPoint(r);
    }
    AUXpPoint& transformBy(const KaGeMatrix3d& m) { return *this = m * *this; }

private:
    double x_ = 0, y_ = 0, z_ = 0, w_ = 1;
};

namespace AUX {

/// A vector at right angles to `v`, not normalised.
KaGeVector3d arbitraryNormal(const KaGeVector3d& v);
/// Makes u, v, w a right-handed orthonormal frame about w, keeping u's direction where it can.
void CoordinateSystemFromUW(KaGeVector3d& u, KaGeVector3d& v, KaGeVector3d& w);

} // namespace AUX

} // namespace ACIS
