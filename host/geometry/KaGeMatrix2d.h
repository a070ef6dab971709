/*
 * Maps points and vectors of the plane: vectors take just the linear part, while points also add
 * the third column, so a translation by (5, 0) moves the point (1, 2) to (6, 2) but leaves the
 * vector (1, 2) unchanged.
 */
#pragma once

#include "host/geometry/KaGePoint2d.h"

/// An affine map of the plane, applied to column vectors; the identity by default.
struct KaGeMatrix2d {
    // Row first, then column; the products do not read the bottom row.
    double entry[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static KaGeMatrix2d translation(const KaGeVector2d& v) { return {{{1, 0, v.x}, {0, 1, v.y}, {0, 0, 1}}}; }

    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }
    bool operator==(const KaGeMatrix2d&) const = default;

    KaGeVector2d operator*(const KaGeVector2d& v) const
    {
        return {entry[0][0] * v.x + entry[0][1] * v.y, entry[1][0] * v.x + entry[1][1] * v.y};
    }

    KaGePoint2d operator*(const KaGePoint2d& p) const
    {
        return KaGePoint2d(entry[0][2], entry[1][2]) + *this * p.asVector();
    }
};
