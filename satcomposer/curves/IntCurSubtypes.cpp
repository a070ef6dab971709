#include "satcomposer/curves/IntCurSubtypes.h"

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/curves/Deformation.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr std::int64_t kLongNamesFrom = 21200;
constexpr double kProjectionSlack = 0.1;

// An owned inline curve: the old one goes before the new one is read.
void readCurve(File* file, AUXStreamIn& in, std::unique_ptr<CurveDef>& curve)
{
    curve.reset();
    curve = CurveDef::ReadInline(file, in);
}

void writeCurve(AUXStreamOut& out, const std::unique_ptr<CurveDef>& curve)
{
    if (!curve)
        throwError(eInternalError);
    CurveDef::WriteInline(*curve, out);
}

} // namespace

KaAnsiString intCurName(long version, const char* shortName, const char* longName)
{
    return version < kLongNamesFrom ? shortName : longName;
}

Exact_int_cur::Exact_int_cur(File* file, const KaGeNurbCurve3d& curve) : Int_cur(file)
{
    SetBS3_Curve(new BS3_Curve(curve), true);
}

AUXStreamIn& Exact_int_cur::Import(AUXStreamIn& in)
{
    startExtension_.SetValue(kUnextended);
    endExtension_.SetValue(kUnextended);
    Int_cur::Import(in);
    if (in.version() >= kExactRangeFrom)
        in >> range_;
    if (in.version() >= kExtensionsFrom)
        in >> startExtension_ >> endExtension_;
    return in;
}

AUXStreamOut& Exact_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    if (out.version() >= kExactRangeFrom)
        out << range_;
    if (out.version() >= kExtensionsFrom)
        out << startExtension_ << endExtension_;
    return out;
}

AUXStreamIn& Surf_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    if (in.version() >= kChoiceFrom)
        in >> choice_;
    return in;
}

AUXStreamOut& Surf_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    if (out.version() >= kChoiceFrom)
        out << choice_;
    return out;
}

void Par_int_cur::Clear()
{
    flag_.set(false);
    choice_.set(true);
}

AUXStreamIn& Par_int_cur::Import(AUXStreamIn& in)
{
    Clear();
    Int_cur::Import(in);
    if (in.version() >= Surf_int_cur::kChoiceFrom)
        in >> choice_;
    if (in.version() >= kFlagFrom)
        in >> flag_;
    return in;
}

AUXStreamOut& Par_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    if (out.version() >= Surf_int_cur::kChoiceFrom)
        out << choice_;
    if (out.version() >= kFlagFrom)
        out << flag_;
    return out;
}

AUXStreamIn& Off_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    return in >> first_ >> second_;
}

AUXStreamOut& Off_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    return out << first_ << second_;
}

void Offset_int_cur::clear()
{
    base_.reset();
    first_ = second_ = third_ = fourth_ = 0.0;
    vector_ = KaGeVector3d::kIdentity;
    law1_.Clear();
    law1_.CreateNullLaw();
    law2_.Clear();
    law2_.CreateNullLaw();
}

AUXStreamIn& Offset_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    clear();
    readCurve(GetFile(), in, base_);
    in >> first_ >> second_ >> vector_;
    if (in.version() >= kLawsFrom) {
        law1_.Import(in);
        law2_.Import(in);
    } else {
        in >> third_ >> fourth_;
    }
    return in;
}

AUXStreamOut& Offset_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    writeCurve(out, base_);
    out << first_ << second_ << vector_;
    if (out.version() >= kLawsFrom) {
        law1_.Export(out);
        law2_.Export(out);
    } else {
        out << third_ << fourth_;
    }
    return out;
}

AUXStreamIn& Para_silh_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    return in >> view_ >> value_;
}

AUXStreamOut& Para_silh_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    return out << view_ << value_;
}

AUXStreamIn& Persp_silh_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    return in >> eye_;
}

AUXStreamOut& Persp_silh_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    return out << eye_;
}

void Proj_int_cur::clear()
{
    projected_.reset();
    choice_.set(false);
}

AUXStreamIn& Proj_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    clear();
    readCurve(GetFile(), in, projected_);
    if (in.version() < kNoRangeFrom) {
        AUXInterval discarded(KaGeInterval::kDefaultTolerance);
        in >> discarded;
    }
    return in >> choice_;
}

AUXStreamOut& Proj_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    writeCurve(out, projected_);
    if (out.version() < kNoRangeFrom)
        out << calcProjIntCurRange();
    return out << choice_;
}

AUXInterval Proj_int_cur::calcProjIntCurRange() const
{
    if (projected_ && projected_->GetInterval().isBounded())
        return projected_->GetInterval();
    return approximationRange();
}

bool Proj_int_cur::testProjIntCurRange(const AUXInterval& range) const
{
    const AUXInterval own = calcProjIntCurRange();
    return std::fabs(range.lowerBound() - own.lowerBound()) <= kProjectionSlack &&
           std::fabs(range.upperBound() - own.upperBound()) <= kProjectionSlack;
}

AUXStreamIn& Subset_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    in >> extension_;
    readCurve(GetFile(), in, base_);
    return in;
}

AUXStreamOut& Subset_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    out << extension_;
    writeCurve(out, base_);
    return out;
}

AUXStreamIn& Off_surf_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    in >> range1_ >> range2_;
    readCurve(GetFile(), in, base_);
    return in >> range3_ >> a_ >> b_ >> c_;
}

AUXStreamOut& Off_surf_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    out << range1_ << range2_;
    writeCurve(out, base_);
    return out << range3_ << a_ << b_ << c_;
}

AUXStreamIn& Spring_int_cur::Import(AUXStreamIn& in)
{
    Int_cur::Import(in);
    if (in.version() >= kSideEnumFrom)
        return in >> side_;
    AUXLogicalSide side;
    in >> side;
    side_.SetValue(std::string_view(side.Value()));
    return in;
}

AUXStreamOut& Spring_int_cur::Export(AUXStreamOut& out) const
{
    Int_cur::Export(out);
    if (out.version() >= kSideEnumFrom)
        return out << side_;
    // The logical has no word for "middle", which is written as "left".
    AUXLogicalSide side(true);
    if (const char* name = side_.Value())
        side.SetTextValue(name);
    return out << side;
}

Defm_int_cur::Defm_int_cur(File* file) : Int_cur(file) {}

Defm_int_cur::~Defm_int_cur() = default;

void Defm_int_cur::Clear()
{
    base_.reset();
    deformation_.reset();
}

AUXStreamIn& Defm_int_cur::Import(AUXStreamIn& in)
{
    Clear();
    Int_cur::Import(in);
    readCurve(GetFile(), in, base_);
    deformation_ = Deformation::ReadInline(GetFile(), in);
    return in;
}

AUXStreamOut& Defm_int_cur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnFormFrom) {
        ExportAsExactcur(out);
        return out;
    }
    Int_cur::Export(out);
    writeCurve(out, base_);
    if (!deformation_)
        throwError(eInternalError);
    Deformation::WriteInline(*deformation_, out);
    return out;
}

void Sss_int_cur::Clear()
{
    surface_.reset();
    pcurve_ = BS2_Curve();
}

AUXStreamIn& Sss_int_cur::Import(AUXStreamIn& in)
{
    Clear();
    Int_cur::Import(in);
    surface_ = SurfaceDef::ReadInline(GetFile(), in);
    pcurve_.Import(in);
    return in;
}

AUXStreamOut& Sss_int_cur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnFormFrom) {
        ExportAsExactcur(out);
        return out;
    }
    Int_cur::Export(out);
    if (!surface_)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*surface_, out);
    out << AUXNewLine();
    pcurve_.Export(out);
    return out;
}

} // namespace ACIS
