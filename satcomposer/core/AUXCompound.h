#pragma once

#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "satcomposer/core/AUXStream.h"

namespace ACIS {

/// A parameter interval. From version 106 each end is "F" and a real, or "I" for an open end; below
/// 106 two reals.
struct AUXInterval : KaGeInterval {
    using KaGeInterval::KaGeInterval;
};

/// Tokens built of simple ones, alike in both forms.
AUXStreamIn& operator>>(AUXStreamIn& in, AUXInterval& interval);
AUXStreamOut& operator<<(AUXStreamOut& out, const AUXInterval& interval);
/// The three axes and the origin, as four vectors.
AUXStreamIn& operator>>(AUXStreamIn& in, KaGeMatrix3d& matrix);
AUXStreamOut& operator<<(AUXStreamOut& out, const KaGeMatrix3d& matrix);

} // namespace ACIS
