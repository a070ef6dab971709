#pragma once

class KaGeCurve3d;
class KaGeInterval;
class KaGePlane;

namespace ACIS {

/// Widens the ranges of the plane's parameters, u[0] to u[1] and v[0] to v[1], to hold every sample
/// point of the curve over `range`.
void widenByCurve(const KaGePlane& plane, const KaGeCurve3d& curve, const KaGeInterval& range, double (&u)[2],
                  double (&v)[2]);

} // namespace ACIS
