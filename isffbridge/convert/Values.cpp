/*
 * Copies stored matrices into host geometry types, derives rotations from them and unpacks line
 * symbology words.
 */
#include "isffbridge/convert/Values.h"

#include <cmath>

namespace Dgn7to8 {

KaGeMatrix3d ConvertMatrix3D(const DG_TRANSFORM& matrix)
{
    KaGeMatrix3d result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result(row, column) = matrix.m[row][column];
    return result;
}

KaGeMatrix2d ConvertMatrix2D(const DG_TRANSFORM& matrix)
{
    KaGeMatrix2d result;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            result(row, column) = matrix.m[row][column];
    return result;
}

KaGeQuaternion QuaternionFromMatrix(const DG_TRANSFORM& matrix)
{
    KaGeQuaternion result;
    result.set(ConvertMatrix3D(matrix));
    return result;
}

double RotationAngle(const DG_TRANSFORM* matrix)
{
    // The first column is where the x axis ends up, so 0 and 1 in it give pi / 2; a uniform
    // positive scale cancels out.
    return std::atan2(matrix->m[1][0], matrix->m[0][0]);
}

LineSymbology SplitLineSymbology(unsigned word)
{
    constexpr unsigned kStyleMask = 0x7, kWeightShift = 3, kWeightMask = 0x1F, kColourShift = 8,
                       kColourMask = 0xFF;
    // The shifts bind tighter than the masks: 0x0732 gives style 2, weight 6 and colour 7.
    return {static_cast<std::int32_t>(word & kStyleMask), word >> kWeightShift & kWeightMask,
            word >> kColourShift & kColourMask};
}

} // namespace Dgn7to8
