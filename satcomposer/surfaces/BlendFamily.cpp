/*
 * Reads, writes and names the concrete blend records as thin layers over Blend_spl_sur, whose
 * Import and Export handle the shared part. G2_Blend_spl_sur puts its values in front of that
 * part; the classes with other fields put them behind it. Where a class falls back to
 * ExportAsExactSur, its GetName returns the exact-surface name under the same condition, and the
 * two tests must stay alike or the name would not match the data.
 */
#include "satcomposer/surfaces/BlendFamily.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

namespace {

constexpr const char* kExactName = "exactsur";

} // namespace

KaAnsiString Rb_Blend_spl_sur::GetName(long version) const
{
    return version < kSubtypeVersionFrom ? "rbblnsur" : "rb_blend_spl_sur";
}

AUXStreamIn& G2_Blend_spl_sur::Import(AUXStreamIn& in)
{
    in >> values_[0] >> values_[1];
    return Blend_spl_sur::Import(in);
}

AUXStreamOut& G2_Blend_spl_sur::Export(AUXStreamOut& out) const
{
    // Decided before the two values go out: at 21199 only the exact form is written, at 21200 the
    // values and then the shared record.
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    out << values_[0] << values_[1];
    return Blend_spl_sur::Export(out);
}

KaAnsiString G2_Blend_spl_sur::GetName(long version) const
{
    return version < kOwnRecordFrom ? kExactName : "g2_blend_spl_sur";
}

AUXStreamIn& Sss_blend_spl_sur::Import(AUXStreamIn& in)
{
    // Dropped first, so that a base read that throws leaves no third support from an earlier
    // record.
    Clear();
    Blend_spl_sur::Import(in);
    thirdSupport_ = BlendSupport::ReadInline(GetFile(), in);
    return in;
}

AUXStreamOut& Sss_blend_spl_sur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    // Checked before the base record is written, so a missing support does not leave half a record
    // in the stream.
    if (!thirdSupport_)
        throwError(eInternalError);
    Blend_spl_sur::Export(out);
    out << AUXNewLine{};
    BlendSupport::WriteInline(*thirdSupport_, out);
    return out << AUXNewLine{};
}

KaAnsiString Sss_blend_spl_sur::GetName(long version) const
{
    return version < kOwnRecordFrom ? kExactName : "sss_blend_spl_sur";
}

// One field order serves both directions. At version 300 only the curve and the convexity follow
// the shared part, at 400 the envelope joins them, and from 21200 the interval and both 2D curves
// do.
template <class Archive, class Self>
void Var_blend_spl_sur::layout(Archive& ar, Self& self)
{
    inlineField(ar, self.GetFile(), self.secondCurve_);
    newLine(ar);
    ar(self.convex_);
    newLine(ar);
    if (ar.version() >= kEnvelopeFrom) {
        ar(self.envelope_);
        newLine(ar);
    }
    if (ar.version() >= kCurves2dFrom) {
        ar(self.extraInterval_);
        splineField(ar, self.firstCurve2d_);
        splineField(ar, self.secondCurve2d_);
    }
}

AUXStreamIn& Var_blend_spl_sur::Import(AUXStreamIn& in)
{
    Blend_spl_sur::Import(in);
    InArchive archive(in);
    layout(archive, *this);
    return in;
}

AUXStreamOut& Var_blend_spl_sur::Export(AUXStreamOut& out) const
{
    Blend_spl_sur::Export(out);
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

AUXStreamOut& Srf_srf_v_bl_spl_sur::Export(AUXStreamOut& out) const
{
    if (!radiiWritableAt(out.version())) {
        ExportAsExactSur(out);
        return out;
    }
    return Var_blend_spl_sur::Export(out);
}

KaAnsiString Srf_srf_v_bl_spl_sur::GetName(long version) const
{
    // Tested before the version's spelling is chosen, since an unwritable radius function makes
    // the record an exact surface whichever spelling would apply.
    if (!radiiWritableAt(version))
        return kExactName;
    return version < kSubtypeVersionFrom ? "srfsrfblndsur" : "srf_srf_v_bl_spl_sur";
}

} // namespace ACIS
