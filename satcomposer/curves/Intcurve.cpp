/*
 * Joins a curve subtype with a sense flag and answers geometry queries in that sense. IntcurveDef
 * reads and writes the flag, the subtype and the base data in that order, and passes queries on to
 * the subtype when it is an Int_cur. A forward curve is served straight from the subtype's
 * approximation, a reversed one from a copy made on demand. Intcurve is the record around the
 * definition; when the subtype ahead in the stream is not one that gets built, it sets an unknown
 * part and leaves the definition unread.
 */
#include "satcomposer/curves/Intcurve.h"

#include "satcomposer/core/File.h"
#include "satcomposer/core/SubtypesAhead.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/UnknownPart.h"
#include "satcomposer/curves/CurveKinds.h"

namespace ACIS {

namespace {

constexpr std::string_view kRecordName = "intcurve-curve";

void reverse(KaGeCurve3d& curve)
{
    Edge::SCReverseCurve(&curve);
}

constexpr double kKnotSlack = 1e-9;

// Cuts the curve to the range. A closed curve whose range crosses its seam (an edge over the end of a
// periodic approximation) becomes periodic first, so that it runs on past its knots instead of being
// extended beyond them.
void cutTo(KaGeNurbCurve3d& curve, const KaGeInterval& range)
{
    if (!range.isBounded())
        return;
    const double start = curve.startParam(), end = curve.endParam();
    // With knots from 0 to 10 and a range of 8 to 12, the upper end lies beyond the knots; a
    // closed curve is then made periodic and the range runs over the seam. An open curve goes to
    // setInterval as it is.
    const bool beyond = range.lowerBound() < start - kKnotSlack || range.upperBound() > end + kKnotSlack;
    if (beyond && curve.evalPoint(start).isEqualTo(curve.evalPoint(end))) {
        int degree = 0;
        bool rational = false, periodic = false;
        KaGeKnotVector knots;
        KaArray<KaGePoint3d> points;
        KaArray<double> weights;
        curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
        curve.set(degree, knots, points, weights, true);
    }
    curve.setInterval(range);
}

} // namespace

IntcurveDef::IntcurveDef(File* file, SUBTYPE_OBJECT* subtype, bool reversed, const AUXInterval& interval)
    : CurveDef(file), sense_(reversed), subtype_(subtype)
{
    SetInterval(interval);
}

IntcurveDef::~IntcurveDef() = default;

AUXStreamIn& IntcurveDef::Import(AUXStreamIn& in)
{
    in >> sense_;
    if (in.version() < kReadableFrom)
        throwError(eInternalError);
    // Both are cleared before the new subtype is read: the reversed copy mirrors the old one, and
    // if reading throws, no stale subtype is left.
    subtype_ = nullptr;
    reversed_.reset();
    subtype_ = SUBTYPE_OBJECT::CreateFromStream(GetFile(), in);
    return CurveDef::Import(in);
}

AUXStreamOut& IntcurveDef::Export(AUXStreamOut& out) const
{
    out << sense_;
    if (out.version() < kReadableFrom)
        throwError(eInternalError);
    SUBTYPE_OBJECT::SaveToStream(subtype_, out);
    return CurveDef::Export(out);
}

void IntcurveDef::SetSubType(SUBTYPE_OBJECT* subtype)
{
    // A subtype can be set only while there is none; replacing one takes an Import.
    if (subtype_)
        throwError(eInternalError);
    subtype_ = subtype;
}

SUBTYPE_OBJECT* IntcurveDef::GetSubType() const
{
    if (!subtype_)
        throwError(eInternalError);
    return subtype_;
}

// Throws for a missing subtype as well as for one of another class. Methods that must answer false
// or null instead test the cast themselves first.
const Int_cur& IntcurveDef::intCur() const
{
    const auto* curve = dynamic_cast<const Int_cur*>(subtype_);
    if (!curve)
        throwError(eInternalError);
    return *curve;
}

const KaGeNurbCurve3d* IntcurveDef::reversedCopy() const
{
    // Made on first use and kept. A failed GetCurve is not remembered, so the next call tries
    // again.
    if (!reversed_) {
        const BS3_Curve* curve = intCur().GetCurve();
        if (!curve)
            return nullptr;
        reversed_ = std::make_unique<KaGeNurbCurve3d>(curve->curve());
        reverse(*reversed_);
    }
    return reversed_.get();
}

const KaGeNurbCurve3d* IntcurveDef::GetNurbs() const
{
    if (reversed())
        return reversedCopy();
    const BS3_Curve* curve = intCur().GetCurve();
    return curve ? &curve->curve() : nullptr;
}

bool IntcurveDef::GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const
{
    const KaGeNurbCurve3d* own = dynamic_cast<const Int_cur*>(subtype_) ? GetNurbs() : nullptr;
    if (!own)
        return false;
    // Works on a copy, because cutTo would otherwise alter the subtype's approximation or the kept
    // reversed curve.
    nurb = *own;
    cutTo(nurb, range);
    return true;
}

KaGeCurve3d* IntcurveDef::GetCurve(const KaGeInterval& range) const
{
    // A record kept unread has no subtype, and so no curve.
    if (!dynamic_cast<const Int_cur*>(subtype_))
        return nullptr;
    std::unique_ptr<KaGeCurve3d> curve;
    // GetNurbs must come before cachedCurve(), because it is the call that rebuilds a summary and
    // may fill the cache on the way.
    if (const KaGeNurbCurve3d* own = GetNurbs()) {
        auto nurbs = std::make_unique<KaGeNurbCurve3d>(*own);
        cutTo(*nurbs, range);
        return nurbs.release();
    } else if (const KaGeCurve3d* cached = intCur().cachedCurve()) {
        // Copied, since reversing or cutting must not touch the cached curve; the caller owns the
        // result.
        curve.reset(cached->copy());
        if (reversed())
            reverse(*curve);
    }
    if (curve && range.isBounded())
        curve->setInterval(range);
    return curve.release();
}

// Taken from the knots of the curve in its sense, not from the interval given to the definition.
double IntcurveDef::GetParameterStartRange() const
{
    const KaGeNurbCurve3d* nurbs = GetNurbs();
    if (!nurbs)
        throwError(eInternalError);
    return nurbs->knots().startParam();
}

double IntcurveDef::GetParameterEndRange() const
{
    const KaGeNurbCurve3d* nurbs = GetNurbs();
    if (!nurbs)
        throwError(eInternalError);
    return nurbs->knots().endParam();
}

bool IntcurveDef::IsPeriodic() const
{
    return intCur().isPeriodic();
}

double IntcurveDef::GetPeriod() const
{
    return intCur().GetPeriod();
}

double IntcurveDef::GetParameterByPoint(const KaGePoint3d& point) const
{
    if (!reversed())
        return intCur().GetParameterByPoint(point);
    // The parameter must belong to the reversed curve, so the point is looked up on the copy and
    // not on the subtype's approximation.
    const KaGeNurbCurve3d* copy = reversedCopy();
    if (!copy)
        throwError(eInternalError);
    return copy->paramOf(point, getNurbCurveTolerance(*copy, KaGeContext::gTol));
}

bool IntcurveDef::GetPSpaceCurves(const BS2_Curve*& pc1, const SurfaceDef*& s1, const BS2_Curve*& pc2,
                                  const SurfaceDef*& s2) const
{
    const auto* curve = dynamic_cast<const Int_cur*>(subtype_);
    if (!curve)
        return false;
    curve->GetPSpaceCurves(pc1, s1, pc2, s2);
    return true;
}

bool IntcurveDef::getPCurveAsNurb(KaGeNurbCurve2d& out, bool first) const
{
    const BS2_Curve *pc1 = nullptr, *pc2 = nullptr;
    const SurfaceDef *s1 = nullptr, *s2 = nullptr;
    if (!GetPSpaceCurves(pc1, s1, pc2, s2))
        return false;
    const BS2_Curve* pcurve = first ? pc1 : pc2;
    // A parameter-space curve without its surface is refused, although only the curve is handed
    // out.
    if (!(first ? s1 : s2) || !pcurve || pcurve->isNull())
        return false;
    out = pcurve->curve();
    return true;
}

AUXStreamIn& Intcurve::Import(AUXStreamIn& in)
{
    importHead(in);
    // Asked after the head, when the subtype comes next in the stream. The answer is kept because
    // Export and GetName depend on it: a kept record writes its head here and skips
    // CurveRecord::Export.
    kept_ = unbuiltSubtypeAhead(*GetFile(), in);
    if (!kept_)
        return GetDef()->Import(in);
    setUnknownPart(std::make_unique<UnknownPart>(GetFile(), kRecordName));
    return in;
}

AUXStreamOut& Intcurve::Export(AUXStreamOut& out) const
{
    if (!kept_)
        return CurveRecord::Export(out);
    exportHead(out);
    return out;
}

KaAnsiString Intcurve::GetName(long version) const
{
    return kept_ ? KaAnsiString() : CurveRecord::GetName(version);
}

} // namespace ACIS
