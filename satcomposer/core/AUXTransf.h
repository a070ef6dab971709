#pragma once

#include "satcomposer/core/AUXCompound.h"

namespace ACIS {

/// A transform as records carry it: the matrix, a uniform scale and what the matrix does. Identity, 1.0
/// and no rotation, reflection or shear in a new one. In a stream: the matrix's four vectors, the scale,
/// then the rotate, reflect and shear words.
struct AUXTransf {
    KaGeMatrix3d matrix;
    double scale = 1.0;
    AUXLogicalRotate rotate;
    AUXLogicalReflect reflect;
    AUXLogicalShear shear;

    /// Sets shear and rotate from a matrix whose scale is already divided out. Both stay as they were
    /// when the matrix is singular, has a zero corner entry, or an axis collapses.
    void GetShearAndRotation();

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.matrix, self.scale, self.rotate, self.reflect, self.shear);
    }
};

AUXStreamIn& operator>>(AUXStreamIn& in, AUXTransf& transf);
AUXStreamOut& operator<<(AUXStreamOut& out, const AUXTransf& transf);

} // namespace ACIS
