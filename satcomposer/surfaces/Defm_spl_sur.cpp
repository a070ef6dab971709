/*
 * Reads and writes a surface made of a base surface and a deformation, followed by the common
 * spline block and, in later versions, two optional values. Export to a version before the type's
 * own record writes an exact surface instead, and GetName changes at the same limit.
 */
#include "satcomposer/surfaces/Defm_spl_sur.h"

namespace ACIS {

void Defm_spl_sur::Clear()
{
    base_.reset();
    deformation_.reset();
    extra_ = AUXLogicalTF(false);
    firstExtra_ = 0.0;
    secondExtra_ = 0.0;
}

AUXStreamIn& Defm_spl_sur::Import(AUXStreamIn& in)
{
    // Streams without the extra values must not leave those of an earlier read.
    Clear();
    base_ = SurfaceDef::ReadInline(GetFile(), in);
    deformation_ = Deformation::ReadInline(GetFile(), in);
    Spl_sur::Import(in);
    if (in.version() >= kExtraValuesFrom) {
        in >> extra_;
        if (extra_.value())
            in >> firstExtra_ >> secondExtra_;
    }
    return in;
}

AUXStreamOut& Defm_spl_sur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    if (!base_ || !deformation_)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*base_, out);
    Deformation::WriteInline(*deformation_, out);
    Spl_sur::Export(out);
    if (out.version() >= kExtraValuesFrom) {
        out << extra_;
        if (extra_.value())
            out << firstExtra_ << secondExtra_;
    }
    return out;
}

KaAnsiString Defm_spl_sur::GetName(long version) const
{
    return version < kOwnRecordFrom ? "exactsur" : "defm_spl_sur";
}

} // namespace ACIS
