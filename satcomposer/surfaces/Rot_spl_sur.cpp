/*
 * Keeps, stores and evaluates a surface made by turning a profile curve about an axis. Import and
 * Export walk the same field order and switch on the same version limit, so a change to one needs
 * the matching change in the other. For evaluation, CalculateNURBS asks CreateGeneratrix for the
 * profile as a NURBS curve, fits it to the u range and turns it through the v range. Both ranges
 * live in the base class, and `set` fills them together with the profile and the axis.
 */
#include "satcomposer/surfaces/Rot_spl_sur.h"

#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/curves/NURBSSurface.h"
#include "satcomposer/surfaces/spl_sur_ExternalImpl.h"

#include <numbers>

namespace ACIS {

namespace {

// A full turn in radians, the starting range for both an elliptical profile and the sweep angle.
constexpr double kTurn = 2 * std::numbers::pi;

} // namespace

Rot_spl_sur::~Rot_spl_sur() = default;

void Rot_spl_sur::Clear()
{
    // Frees the profile. The base class data stays as it is, which is why `set` clears that
    // separately.
    profile_.reset();
    axisPoint_ = KaGePoint3d();
    axisDirection_ = KaGeVector3d(0, 0, 0);
}

AUXStreamIn& Rot_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    profile_ = CurveDef::ReadInline(GetFile(), in);
    in >> axisPoint_ >> axisDirection_;
    if (in.version() < kLevelFrom)
        importRanges(in);
    else
        Spl_sur::Import(in);
    return in;
}

AUXStreamOut& Rot_spl_sur::Export(AUXStreamOut& out) const
{
    // Checked before the first write, so a record without a profile puts nothing into the stream.
    if (!profile_)
        throwError(eInternalError);
    out << AUXNewLine{};
    CurveDef::WriteInline(*profile_, out);
    out << AUXNewLine{} << axisPoint_ << AUXNewLine{} << axisDirection_ << AUXNewLine{};
    if (out.version() < kLevelFrom) {
        out << GetUInterval() << GetVInterval() << AUXNewLine{};
        exportDiscontinuities(out);
    } else {
        Spl_sur::Export(out);
    }
    return out;
}

KaGeSurface* Rot_spl_sur::GetGeExternalSurface() const
{
    spl_sur_ExternalImpl evaluator;
    // The evaluator borrows this record. Being a local itself, it is passed on with `true`, so
    // that the bounded surface keeps its own copy.
    evaluator.set(const_cast<Rot_spl_sur*>(this), KaGe::kUnspecifiedKind, false);
    return new KaGeExternalBoundedSurface(&evaluator, KaGe::kUnspecifiedKind, true);
}

KaAnsiString Rot_spl_sur::GetName(long version) const
{
    // Version 21199 still gets the short name, 21200 the long one.
    return version < kLongNameFrom ? "rotsur" : "rot_spl_sur";
}

void Rot_spl_sur::set(CurveDef* profile, const KaGePoint3d& axisPoint, const AUXUnitVector& axisDirection,
                      const AUXInterval& vRange)
{
    Clear();
    Spl_sur::Clear();
    profile_.reset(profile);
    axisPoint_ = axisPoint;
    axisDirection_ = axisDirection;
    // Without a profile the u range stays as the base class's Clear left it.
    if (profile_)
        SetUInterval(profile_->GetInterval());
    SetVInterval(vRange);
}

SCc_NURBSCurve* Rot_spl_sur::CreateGeneratrix() const
{
    const AUXInterval& u = GetUInterval();
    if (const auto* ellipse = dynamic_cast<const EllipseDef*>(profile_.get())) {
        // Starts from the whole ellipse and lets the u range narrow it; an open range leaves the
        // full turn.
        double start = 0, end = kTurn;
        bool mirrored = false;
        u.CheckMinMax(start, end, mirrored);
        return new SCc_NURBSEllipse(ellipse->arc(), start, end, SCc_NURBSEllipse::kKnotsAngles, 0.0, 1.0, 1);
    }
    if (const auto* line = dynamic_cast<const StraightDef*>(profile_.get())) {
        const AUXInterval& own = line->GetInterval();
        // A bounded line runs between its own ends, whatever the u range says. The range matters
        // here just for an open line.
        if (own.isBounded())
            return new SCc_NURBSCurve(line->GetStartPoint(), line->GetEndPoint(), nullptr);
        // An open line over an open range has no ends to run between.
        if (!u.isBounded())
            return nullptr;
        return new SCc_NURBSCurve(line->GetPointByParameter(u.lowerBound()),
                                  line->GetPointByParameter(u.upperBound()), &u);
    }
    // Other curves need a NURBS form; without one the null result makes CalculateNURBS return
    // false.
    const KaGeNurbCurve3d* host = profile_ ? profile_->GetNurbs() : nullptr;
    return host ? new SCc_NURBSCurve(host) : nullptr;
}

bool Rot_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    // `out` is written at the very end, so a false return leaves it untouched.
    if (!profile_)
        return false;
    std::unique_ptr<SCc_NURBSCurve> generatrix(CreateGeneratrix());
    if (!generatrix || generatrix->getNumberCtlPoints() < 1)
        return false;
    double t0 = generatrix->minParam(), t1 = generatrix->maxParam();
    bool mirrored = false;
    if (GetUInterval().CheckMinMax(t0, t1, mirrored)) {
        // The range is the generatrix's mirror image: run the generatrix the other way, over it.
        KaGeNurbCurve3d host;
        generatrix->makeGeNurbCurve(host);
        host.reverseParam();
        generatrix = std::make_unique<SCc_NURBSCurve>(&host);
    }
    // An open v range keeps the full turn, while one from 0 to pi/2 gives a quarter turn.
    double a0 = 0, a1 = kTurn;
    GetVInterval().CheckMinMax(a0, a1, mirrored);
    SCc_NURBSSurface(axisPoint_, axisDirection_, *generatrix, t0, t1, a0, a1).makeGeNurbs(out);
    return true;
}

} // namespace ACIS
