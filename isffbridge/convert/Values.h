#pragma once

#include "host/geometry/KaGeMatrix2d.h"
#include "host/geometry/KaGeMatrix3d.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGePoint3d.h"
#include "host/geometry/KaGeQuaternion.h"
#include "isffbridge/isff/Values.h"

// Design-file values as host geometry. Nothing is scaled: coordinates stay in units of resolution.
namespace Dgn7to8 {

inline KaGePoint2d ConvertPoint2D(const HN_VERTEX& vertex)
{
    return KaGePoint2d(vertex.x, vertex.y);
}

inline KaGePoint3d ConvertPoint3D(const HN_VERTEX& vertex)
{
    return KaGePoint3d(vertex.x, vertex.y, vertex.z);
}

/// The 3 x 3 block as stored, not transposed; no translation.
KaGeMatrix3d ConvertMatrix3D(const DG_TRANSFORM& matrix);
/// The upper-left 2 x 2 block; the rest is identity.
KaGeMatrix2d ConvertMatrix2D(const DG_TRANSFORM& matrix);
/// The rotation of `ConvertMatrix3D(matrix)` as (w, x, y, z).
KaGeQuaternion QuaternionFromMatrix(const DG_TRANSFORM& matrix);
/// The planar rotation angle in radians.
double RotationAngle(const DG_TRANSFORM* matrix);

/// The parts of a line symbology word: the style in bits 0-2, the weight in bits 3-7 and the colour
/// in bits 8-15.
struct LineSymbology {
    std::int32_t style;
    unsigned weight, colour;
};
LineSymbology SplitLineSymbology(unsigned word);

} // namespace Dgn7to8
