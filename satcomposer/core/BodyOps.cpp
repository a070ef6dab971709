#include "satcomposer/core/Topology.h"

#include "satcomposer/core/File.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kZero = 1e-10;

bool isZero(double value)
{
    return std::fabs(value) <= kZero;
}

KaGeMatrix3d scaled(const KaGeMatrix3d& m, double factor)
{
    return m * KaGeMatrix3d::scaling(factor);
}

KaGeVector3d unitUnlessNearly(KaGeVector3d v)
{
    return std::fabs(v.length() - 1) > kZero ? v.normal() : v;
}

struct Flags {
    bool shear = false;
    bool rotate = false;
};

bool isIdentity(const KaGeMatrix3d& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!isZero(m(r, c) - (r == c ? 1.0 : 0.0)))
                return false;
    return true;
}

// Whether the inverse of the rotation part equals its transpose.
bool isOrthogonal(const KaGeMatrix3d& r)
{
    const KaGeMatrix3d inverse = r.inverse();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!isZero(inverse(i, j) - r(j, i)))
                return false;
    return true;
}

// Shear and rotation of a matrix whose scale is divided out; `flags` stays as it was where they
// cannot be told.
void shearAndRotation(const KaGeMatrix3d& m, Flags& flags)
{
    if (isZero(m.det()) || isZero(m(3, 3)))
        return;
    KaGeVector3d x = m.column(0), y = m.column(1), z = m.column(2);
    if (isZero(x.length()))
        return;
    x = unitUnlessNearly(x);
    const double dxy = x.dotProduct(y);
    y = y - x * dxy;
    const double ly = y.length();
    if (isZero(ly))
        return;
    y = unitUnlessNearly(y);
    const double dxz = x.dotProduct(z);
    z = z - x * dxz;
    const double dyz = z.dotProduct(y);
    z = z - y * dyz;
    const double lz = z.length();
    if (isZero(lz))
        return;
    z = unitUnlessNearly(z);
    flags.shear = !isZero(dxy / ly) || !isZero(dxz / lz) || !isZero(dyz / lz);
    KaGeMatrix3d r;
    r.setCoordSystem(KaGePoint3d::kOrigin, x, y, z);
    flags.rotate = std::fabs(std::fabs(r.det()) - 1) <= kZero && isOrthogonal(r) && !isIdentity(r);
}

} // namespace

void Transform::setMatrix(const KaGeMatrix3d& m)
{
    matrix_ = m;
    scale_ = m.scale();
    if (!isZero(scale_))
        matrix_ = scaled(matrix_, 1 / scale_);
    reflect_.set(matrix_.det() < 0);
    Flags flags{shear_.value(), rotate_.value()};
    shearAndRotation(matrix_, flags);
    shear_.set(flags.shear);
    rotate_.set(flags.rotate);
}

void Transform::GetTransformMatrix(KaGeMatrix3d& out) const
{
    out = scale_ != 1.0 ? scaled(matrix_, scale_) : matrix_;
}

void Transform::TransformBy(const KaGeMatrix3d& m)
{
    KaGeMatrix3d whole;
    GetTransformMatrix(whole);
    rotate_.set(false);
    shear_.set(false);
    setMatrix(m * whole);
}

bool Body::GetTransformMatrix(KaGeMatrix3d& matrix) const
{
    const Transform* transform = GetTransform();
    if (!transform)
        return false;
    transform->GetTransformMatrix(matrix);
    return true;
}

void Body::TransformBy(const KaGeMatrix3d& m)
{
    if (Transform* transform = GetTransform()) {
        transform->TransformBy(m);
        return;
    }
    auto* transform = new Transform(GetFile());
    transform->setMatrix(m);
    transform_.set(transform);
}

void Body::SetLump(Lump* lump)
{
    lump_.set(lump);
    if (lump)
        lump->SetBody(this);
}

bool Body::OneFaceFound() const
{
    std::size_t lumps = GetFile()->size();
    for (const Lump* lump = GetLump(); lump && lumps-- > 0; lump = lump->GetNext()) {
        std::size_t shells = GetFile()->size();
        for (const Shell* shell = lump->GetShell(); shell && shells-- > 0; shell = shell->GetNext())
            if (shell->GetFace())
                return true;
    }
    return false;
}

bool Body::IsWireBody() const
{
    if (!GetWire())
        return false;
    return !GetLump() || !OneFaceFound();
}

void Lump::AddNextLump(Lump* other)
{
    other->next_.set(GetNext());
    next_.set(other);
}

void Shell::AddShell(Shell* other)
{
    other->next_.set(GetNext());
    next_.set(other);
}

} // namespace ACIS
