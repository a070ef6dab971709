/*
 * Reads, writes and hands out curves in a surface's (u, v) space. A record either holds its own
 * definition, when curveKind_ is 0, or points at a curve record and uses its first or second
 * parameter curve. Import, Export and getPCurveAsNurb branch on that kind, and the first two must
 * keep the same field order and version test. When a subtype ahead in the stream is not built,
 * kept_ is set, and reading, writing and pointer resolving pass over these fields.
 */
#include "satcomposer/curves/PCurve.h"

#include "host/geometry/KaGeMatrix2d.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/SubtypesAhead.h"
#include "satcomposer/core/UnknownPart.h"
#include "satcomposer/curves/NURBSCurve.h"

namespace ACIS {

namespace {

constexpr std::string_view kRecordName = "pcurve";
constexpr double kKnotTolerance = 1e-9;
// The size of curveKind_ picks the parameter curve; its sign holds the sense.
constexpr int kFirst = 1, kSecond = 2;

void moveBy(KaGeNurbCurve2d& curve, double du, double dv)
{
    curve.transformBy(KaGeMatrix2d::translation(KaGeVector2d(du, dv)));
}

} // namespace

std::span<const PCurveDef::Row> PCurveDef::FactoryMap()
{
    static constexpr Row kRows[] = {
        {"pcurve", PCurveDef::Create},
        {"null_pcurve", Null_pcurveDef::Create},
        {nullptr, nullptr},
    };
    return kRows;
}

AUXStreamIn& PCurveDef::Import(AUXStreamIn& in)
{
    in >> reversed_;
    // Cleared first, so a read that throws leaves no pointer to the previous subtype.
    subtype_ = nullptr;
    subtype_ = SUBTYPE_OBJECT::CreateFromStream(GetFile(), in);
    return in >> du_ >> dv_;
}

AUXStreamOut& PCurveDef::Export(AUXStreamOut& out) const
{
    out << reversed_;
    SUBTYPE_OBJECT::SaveToStream(subtype_, out);
    return out << du_ << dv_;
}

const BS2_Curve* PCurveDef::GetCurve(bool& reversed, double& du, double& dv) const
{
    // The cast gives null for a null subtype_ as well as for one of another type, so the outputs
    // are set just when a parameter curve is there.
    const auto* curve = dynamic_cast<const Par_cur*>(subtype_);
    if (!curve)
        return nullptr;
    reversed = reversed_.value();
    du = du_;
    dv = dv_;
    return curve->GetCurve();
}

bool PCurveDef::getPCurveAsNurb(KaGeNurbCurve2d& out) const
{
    bool reversed = false;
    double du = 0, dv = 0;
    const BS2_Curve* curve = GetCurve(reversed, du, dv);
    if (!curve || curve->isNull())
        return false;
    out = curve->curve();
    if (reversed)
        KaGeNurbsUtils::reverseParamNurbsAcis<KaGeNurbCurve2d, KaGePoint2d>(&out);
    moveBy(out, du, dv);
    return true;
}

Exp_par_cur* PCurveDef::newSubtype(bool reversed)
{
    // The File owns the subtype it was made for; the one replaced stays listed there.
    auto* subtype = new Exp_par_cur(GetFile());
    subtype_ = subtype;
    reversed_.set(reversed);
    subtype->SetTolerance(0.0);
    return subtype;
}

void PCurveDef::initSubCurve(bool reversed, SurfaceDef* surface, const KaGeNurbCurve2d* nurb)
{
    Exp_par_cur* subtype = newSubtype(reversed);
    subtype->SetSurface(surface, false);
    subtype->GetCurve()->SetGeNurbCurve(nurb);
}

void PCurveDef::initSubCurve(bool reversed, const KaGeInterval& range, const KaGePoint2d& start,
                             const KaGePoint2d& end, SurfaceDef* surface, bool periodic)
{
    Exp_par_cur* subtype = newSubtype(reversed);
    subtype->SetSurface(surface, true);
    KaGeKnotVector knots(kKnotTolerance);
    // Degree 1 with two points needs four knots. A range of [0, 2] gives 0, 0, 2, 2, so parameter
    // 1 falls halfway between start and end.
    for (double knot : {range.lowerBound(), range.lowerBound(), range.upperBound(), range.upperBound()})
        knots.append(knot);
    const KaArray<KaGePoint3d> points{{start.x, start.y, 0}, {end.x, end.y, 0}};
    subtype->GetCurve()->createGeCurve(1, knots, points, KaArray<double>{1.0, 1.0}, periodic);
}

AUXStreamIn& PCurve::Import(AUXStreamIn& in)
{
    ENTITYPatTemplate::Import(in);
    // The look-ahead comes before the first field of this record is taken; on a hit, an
    // UnknownPart is attached and the fields below stay unread.
    kept_ = unbuiltSubtypeAhead(*GetFile(), in);
    if (kept_) {
        setUnknownPart(std::make_unique<UnknownPart>(GetFile(), kRecordName));
        return in;
    }
    in >> curveKind_;
    if (curveKind_ == 0) {
        definition_.Import(in);
    } else {
        in >> curve_;
        du_ = dv_ = 0.0;
        // Version 104 has no offset here, so it stays zero; from 105 on two numbers follow the
        // pointer. Reading them from an older stream would consume the fields that come next.
        if (in.version() >= kOffsetFrom)
            in >> du_ >> dv_;
    }
    // A standard save does not carry this field, so 1 is what such a record ends up with.
    extra_ = 1;
    if (!in.standardSave())
        in >> extra_;
    return in;
}

AUXStreamOut& PCurve::Export(AUXStreamOut& out) const
{
    ENTITYPatTemplate::Export(out);
    if (kept_)
        return out;
    out << curveKind_;
    if (curveKind_ == 0) {
        if (out.version() < kOffsetFrom)
            throwError(eInternalError);
        definition_.Export(out);
    } else {
        out << curve_;
        if (out.version() >= kOffsetFrom)
            out << du_ << dv_;
    }
    if (!out.standardSave())
        out << extra_;
    return out;
}

void PCurve::ResolvePointers(bool explode)
{
    ENTITYPatTemplate::ResolvePointers(explode);
    // A kept record never read curve_ from the stream, so there is nothing to resolve.
    if (!kept_)
        curve_.ResolvePointer(GetFile(), explode);
}

void PCurve::reset()
{
    extra_ = 0;
    curveKind_ = 0;
    curve_.set(nullptr);
    du_ = dv_ = 0.0;
}

void PCurve::setPCurve(Curve* curve, bool reversed)
{
    extra_ = 0;
    // This picks the first parameter curve in both cases: 1 along it, -1 when reversed.
    curveKind_ = reversed ? -kFirst : kFirst;
    curve_.set(curve);
}

void PCurve::initPCurve(bool reversed, SurfaceDef* surface, const KaGeNurbCurve2d* nurb)
{
    // Sets kind 0 and drops any curve record, so getPCurveAsNurb turns to the definition filled
    // next.
    reset();
    definition_.initSubCurve(reversed, surface, nurb);
}

void PCurve::initPCurve(bool reversed, const KaGeInterval& range, const KaGePoint2d& start,
                        const KaGePoint2d& end, SurfaceDef* surface, bool periodic)
{
    reset();
    definition_.initSubCurve(reversed, range, start, end, surface, periodic);
}

bool PCurve::getPCurveAsNurb(KaGeNurbCurve2d& out) const
{
    if (curveKind_ == 0)
        return definition_.getPCurveAsNurb(out);
    const auto* intcurve = curve_.get<Intcurve>();
    // Compared by sign, not negated: the least long read from a file has no negative.
    const bool first = curveKind_ == kFirst || curveKind_ == -kFirst;
    const bool second = curveKind_ == kSecond || curveKind_ == -kSecond;
    // Kinds other than 1, -1, 2 and -2 give no curve, and neither does a record that is not an
    // intcurve.
    if (!intcurve || !(first || second))
        return false;
    if (!intcurve->GetDef()->getPCurveAsNurb(out, first))
        return false;
    // An offset no longer than the host's vector tolerance is skipped, which leaves the curve as
    // the intcurve gave it.
    if (KaGeVector2d(du_, dv_).length() > KaGeContext::gTol.equalVector())
        moveBy(out, du_, dv_);
    return true;
}

} // namespace ACIS
