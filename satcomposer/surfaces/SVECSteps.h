#pragma once

// What the two inversions of an evaluation vector share.

#include <cmath>

namespace ACIS {

struct SVEC;

namespace svec {

constexpr double kZero = 1e-10;
constexpr double kConverged = 1e-16;

inline bool isNonZero(double x)
{
    return x < -kZero || x > kZero;
}

/// x differs from zero relative to y.
inline bool isNonZeroRel(double x, double y)
{
    return std::abs(x) > std::abs(y) * kZero;
}

inline double signOf(double x)
{
    return x < 0 ? -1.0 : 1.0;
}

/// The lengths of the surface's parameter intervals and the steps allowed in each direction.
struct Limits {
    double lu = 0, lv = 0, maxU = 0, maxV = 0;
};

/// The limits for steps of `share` of each interval; false when the surface gives no host surface.
bool limitsOf(const SVEC& vector, double share, Limits& limits);

} // namespace svec
} // namespace ACIS
