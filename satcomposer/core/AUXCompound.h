#pragma once

#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "satcomposer/core/AUXStream.h"

namespace ACIS {

/// A parameter interval. From version 106 each end is "F" and a real, or "I" for an open end; below
/// 106 two reals.
struct AUXInterval : KaGeInterval {
    using KaGeInterval::KaGeInterval;

    /// `min` and `max` become the bounds, where bounded. True, with `mirrored` set, when the bounds
    /// differ from what was given but are its mirror image (-max, -min).
    bool CheckMinMax(double& min, double& max, bool& mirrored) const;
    /// (1 - t) lower + t upper.
    double interpolate(double t) const { return (1 - t) * lowerBound() + t * upperBound(); }
};

/// A direction of length 1, as the constructors of ellipses, tori and surfaces of rotation take it; it
/// travels as an ordinary vector. A zero vector stays zero.
struct AUXUnitVector : KaGeVector3d {
    explicit AUXUnitVector(const KaGeVector3d& direction) : KaGeVector3d(direction.normal()) {}
    AUXUnitVector(double x, double y, double z) : AUXUnitVector(KaGeVector3d(x, y, z)) {}
};

/// Tokens built of simple ones, alike in both forms.
AUXStreamIn& operator>>(AUXStreamIn& in, AUXInterval& interval);
AUXStreamOut& operator<<(AUXStreamOut& out, const AUXInterval& interval);
/// The three axes and the origin, as four vectors.
AUXStreamIn& operator>>(AUXStreamIn& in, KaGeMatrix3d& matrix);
AUXStreamOut& operator<<(AUXStreamOut& out, const KaGeMatrix3d& matrix);

} // namespace ACIS
