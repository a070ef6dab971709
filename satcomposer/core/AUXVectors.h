#pragma once

#include "host/geometry/KaGePoint3d.h"
#include "satcomposer/core/AUXCompound.h"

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
