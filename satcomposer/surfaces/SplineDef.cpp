#include "satcomposer/surfaces/SplineDef.h"

#include "satcomposer/core/Layout.h"

namespace ACIS {

SplineDef::SplineDef(File* file) : SurfaceDef(file) {}

SplineDef::~SplineDef() = default;

AUXStreamIn& SplineDef::Import(AUXStreamIn& in)
{
    if (in.version() >= kReverseFrom)
        in >> reverse_;
    subtype_ = SUBTYPE_OBJECT::CreateFromStream(GetFile(), in);
    return SurfaceDef::Import(in);
}

AUXStreamOut& SplineDef::Export(AUXStreamOut& out) const
{
    if (!subtype_)
        throwError(eInternalError);
    if (out.version() >= kReverseFrom)
        out << reverse_;
    SUBTYPE_OBJECT::SaveToStream(subtype_, out);
    return SurfaceDef::Export(out);
}

void SplineDef::SetSubType(SUBTYPE_OBJECT* subtype)
{
    if (subtype_)
        throwError(eInternalError);
    subtype_ = subtype;
}

const KaGeNurbSurface* SplineDef::GetGeNurbs() const
{
    const auto* spline = dynamic_cast<const Spl_sur*>(subtype_);
    return spline ? spline->GetNurbs() : nullptr;
}

KaGeSurface* SplineDef::GetSurface() const
{
    if (const auto* spline = dynamic_cast<const Spl_sur*>(subtype_))
        if (KaGeSurface* own = spline->GetGeExternalSurface())
            return own;
    const KaGeNurbSurface* nurbs = GetGeNurbs();
    return nurbs ? wrap(KaGeNurbSurface(*nurbs)) : nullptr;
}

bool SplineDef::GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval&, const KaGeInterval&) const
{
    const KaGeNurbSurface* nurbs = GetGeNurbs();
    if (!nurbs)
        return false;
    out = *nurbs;
    return true;
}

Spline::Spline(File* file, SUBTYPE_OBJECT* subtype, bool reversed) : SurfaceRecord(file)
{
    GetDef()->SetSubType(subtype);
    GetDef()->SetReversed(AUXLogicalReverse(reversed));
}

void Spline::importLeading(AUXStreamIn& in)
{
    if (in.version() < kLeadingIntegerBefore) {
        std::int64_t dropped = 0;
        in >> dropped;
    }
}

} // namespace ACIS
