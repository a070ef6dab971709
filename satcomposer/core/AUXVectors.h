#pragma once

#include "host/geometry/KaGePoint3d.h"

namespace ACIS {

/// A direction of length 1: the vector it is made from, normalised. It has no token of its own.
struct AUXUnitVector : KaGeVector3d {
    explicit AUXUnitVector(const KaGeVector3d& v) : KaGeVector3d(v.normal()) {}
};

} // namespace ACIS

namespace ACIS::AUX {

/// `along` becomes the part of `v` along the unit direction `d`, `across` the rest.
inline void Decompose(const KaGeVector3d& d, const KaGeVector3d& v, KaGeVector3d& along, KaGeVector3d& across)
{
    along = d * v.dotProduct(d);
    across = v - along;
}

/// Appends `p` to the `count` points of `points` unless they number `max` already or one of them is
/// `p` within the host's tolerance. Answers `count` when full, the new count after appending, and a
/// nonzero value when `p` was there.
int AddPoint(const KaGePoint3d& p, KaGePoint3d* points, int& count, int max);

} // namespace ACIS::AUX
