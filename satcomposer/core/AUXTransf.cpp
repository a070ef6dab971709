#include "satcomposer/core/AUXTransf.h"

#include "satcomposer/core/Layout.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kZero = 1e-10;

bool isZero(double value)
{
    return std::fabs(value) <= kZero;
}

// Makes `v` of unit length unless it nearly is; false, with `v` as it was, when it has collapsed.
bool toUnit(KaGeVector3d& v, double& length)
{
    length = v.length();
    if (isZero(length))
        return false;
    if (std::fabs(length - 1) > kZero)
        v = v.normal();
    return true;
}

bool isIdentity(const KaGeMatrix3d& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!isZero(m(r, c) - (r == c ? 1.0 : 0.0)))
                return false;
    return true;
}

// Whether the inverse equals the transpose, over the whole matrix: a bottom row of the given matrix that
// is not (0, 0, 0, 1) makes no rotation even where the axes are orthonormal.
bool isOrthogonal(const KaGeMatrix3d& r)
{
    const KaGeMatrix3d inverse = r.inverse();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!isZero(inverse(i, j) - r(j, i)))
                return false;
    return true;
}

} // namespace

void AUXTransf::GetShearAndRotation()
{
    if (isZero(matrix.det()) || isZero(matrix(3, 3)))
        return;
    KaGeVector3d x = matrix.getCsXAxis();
    KaGeVector3d y = matrix.getCsYAxis();
    KaGeVector3d z = matrix.getCsZAxis();
    double lx = 0, ly = 0, lz = 0;
    if (!toUnit(x, lx))
        return;
    const double dxy = x.dotProduct(y);
    y = y - x * dxy;
    if (!toUnit(y, ly))
        return;
    const double dxz = x.dotProduct(z);
    z = z - x * dxz;
    const double dyz = z.dotProduct(y);
    z = z - y * dyz;
    if (!toUnit(z, lz))
        return;
    shear.set(!isZero(dxy / ly) || !isZero(dxz / lz) || !isZero(dyz / lz));
    KaGeMatrix3d r;
    r.setCoordSystem(KaGePoint3d::kOrigin, x, y, z);
    for (int c = 0; c < 4; ++c)
        r(3, c) = matrix(3, c);
    rotate.set(std::fabs(std::fabs(r.det()) - 1) <= kZero && isOrthogonal(r) && !isIdentity(r));
}

AUXStreamIn& operator>>(AUXStreamIn& in, AUXTransf& transf)
{
    InArchive archive(in);
    AUXTransf::layout(archive, transf);
    return in;
}

AUXStreamOut& operator<<(AUXStreamOut& out, const AUXTransf& transf)
{
    OutArchive archive(out);
    AUXTransf::layout(archive, transf);
    return out;
}

} // namespace ACIS
