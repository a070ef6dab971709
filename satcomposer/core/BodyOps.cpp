/*
 * Maintains a body's transform and its chains of lumps and shells, and answers questions about its
 * faces and wires. `setMatrix` splits a matrix into a scale and the rest, and `GetTransformMatrix`
 * joins them again, so `Transform::TransformBy` goes through both. The body passes its work on to
 * its transform record and creates one when it is first needed.
 */
#include "satcomposer/core/Topology.h"

#include "satcomposer/core/File.h"

#include <cmath>
#include <unordered_set>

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

} // namespace

void Transform::setMatrix(const KaGeMatrix3d& m)
{
    transf_.matrix = m;
    transf_.scale = m.scale();
    // A scale of 2 multiplies the matrix by 0.5. A scale within 1e-10 of zero is not divided by,
    // and the matrix stays as given.
    if (!isZero(transf_.scale))
        transf_.matrix = scaled(m, 1 / transf_.scale);
    transf_.reflect.set(transf_.matrix.det() < 0);
    transf_.GetShearAndRotation();
}

void Transform::GetTransformMatrix(KaGeMatrix3d& out) const
{
    out = transf_.scale != 1.0 ? scaled(transf_.matrix, transf_.scale) : transf_.matrix;
}

void Transform::TransformBy(const KaGeMatrix3d& m)
{
    KaGeMatrix3d whole;
    GetTransformMatrix(whole);
    // `setMatrix` itself assigns only the reflect flag, so the other two are cleared first and
    // nothing of the old matrix lingers in them.
    transf_.rotate.set(false);
    transf_.shear.set(false);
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
    // Only `lump` itself is told its body. Lumps further along its chain, and the lump it
    // replaces, keep the reference they had.
    lump_.set(lump);
    if (lump)
        lump->SetBody(this);
}

bool Body::OneFaceFound() const
{
    // Chains read from a file may come back on themselves: each lump and shell is looked at once.
    std::unordered_set<const ENTITY*> met;
    for (const Lump* lump = GetLump(); lump && met.insert(lump).second; lump = lump->GetNext())
        for (const Shell* shell = lump->GetShell(); shell && met.insert(shell).second;
             shell = shell->GetNext())
            if (shell->GetFace())
                return true;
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
    // `other` must take over the successor before `next_` changes, or it would point to itself.
    // With A before C, inserting B gives B to C, then A to B; whatever followed B earlier is
    // dropped.
    other->next_.set(GetNext());
    next_.set(other);
}

void Shell::AddShell(Shell* other)
{
    other->next_.set(GetNext());
    next_.set(other);
}

} // namespace ACIS
