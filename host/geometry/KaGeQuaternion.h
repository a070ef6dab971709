#pragma once

#include "host/geometry/KaGeMatrix3d.h"

/// A rotation. As in design files, it turns the frame rather than the vector: a quarter turn
/// anticlockwise about z is (cos 45°, 0, 0, -sin 45°).
struct KaGeQuaternion {
    double w = 1, x = 0, y = 0, z = 0;

    /// To the rotation of the matrix, so that `rotate(v)` is `matrix * v`.
    KaGeQuaternion& set(const KaGeMatrix3d& matrix);
    [[nodiscard]] KaGeVector3d rotate(const KaGeVector3d& v) const;

    bool operator==(const KaGeQuaternion&) const = default;
};
