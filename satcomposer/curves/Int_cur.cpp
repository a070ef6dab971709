/*
 * Reads, writes and serves a curve stored as an approximation plus two surfaces with a
 * parameter-space curve on each. Import and Export walk the same sequence, gated by the stream's
 * version: own version, level, approximation, surfaces and their curves, second interval,
 * discontinuities, trailing number; a step changed on one side must change on the other. Queries
 * go through GetCurve, which may first rebuild a summary's curve, so const calls can change the
 * approximation or the cached host curve.
 */
#include "satcomposer/curves/Int_cur.h"

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/File.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
constexpr double kZeroFit = 1e-10;

} // namespace

// Starts with an empty approximation and two empty surfaces rather than nulls, because a
// full-level import and exportSurface throw eInternalError on null.
Int_cur::Int_cur(File* file)
    : SUBTYPE_OBJECT(file), level_(kNone), approximation_(new BS3_Curve, true), range_(kIntervalTolerance),
      surface1_(new Null_surfaceDef(file), true), surface2_(new Null_surfaceDef(file), true),
      secondInterval_(kIntervalTolerance), discontinuities_(file)
{}

Int_cur::~Int_cur() = default;

void Int_cur::ImportVer(AUXStreamIn& in, long defaultVersion)
{
    version_ = defaultVersion;
    if (in.version() >= kOwnVersionFrom)
        in >> version_;
}

void Int_cur::ExportVer(AUXStreamOut& out) const
{
    if (out.version() >= kOwnVersionFrom)
        out << version_;
}

// Without a sink, or with one that is not strict, the empty curve is accepted and the result is
// false. A strict sink that does not fix errors ends in eModelingError; with one that does, the
// result is true and Import decides later.
bool Int_cur::reportDiscarded() const
{
    SCAuditInfo* sink = GetFile() ? GetFile()->getAuditInfo() : nullptr;
    if (!sink)
        return false;
    sink->printError("Int_cur", "Approximation curve is nullbs but approximation level is full",
                     "Object discarded", "");
    if (!sink->isStrict())
        return false;
    if (!sink->fixErrors())
        throwError(eModelingError);
    return true;
}

void Int_cur::importApproximation(AUXStreamIn& in, bool& discarded)
{
    // Reset first, because an empty full curve or a summary without knots sets no range, and one
    // from an earlier import must not remain.
    range_ = AUXInterval(kIntervalTolerance);
    switch (level_.value()) {
    case kFull: {
        BS3_Curve* curve = approximation_.get();
        if (!curve)
            throwError(eInternalError);
        curve->Import(in);
        in >> fitTolerance_;
        if (curve->GetType() == KaAnsiString("nullbs"))
            discarded = reportDiscarded();
        else if (!curve->isNull()) // the block ends at "nullbs" in any case: there is no range to take
            range_ = AUXInterval(curve->minParam(), curve->maxParam(), kIntervalTolerance);
        break;
    }
    case kSummary:
        summary_.Import(in);
        in >> fitTolerance_ >> closure_;
        if (summary_.GetNumOfKnots() > 0)
            range_ = AUXInterval(summary_.GetStartKnot(), summary_.GetEndKnot(), kIntervalTolerance);
        break;
    default: {
        in >> range_ >> closure_;
        break;
    }
    }
}

void Int_cur::importSurface(AUXStreamIn& in, Held<SurfaceDef>& surface)
{
    surface.set(nullptr, false);
    surface.set(SurfaceDef::ReadInline(GetFile(), in).release(), true);
}

bool Int_cur::pcurveUsable(const BS2_Curve& pcurve, const SurfaceDef* surface) const
{
    return !pcurve.isNull() && surface;
}

AUXStreamIn& Int_cur::Import(AUXStreamIn& in)
{
    version_ = kDefaultVersion;
    ImportVer(in, kDefaultVersion);
    // Streams below 500 carry no level and hold the full form. At version 400, for instance, the
    // second interval (from 107) and the discontinuities (from 300) are read, while the trailing
    // number (from 21200) stays 0.
    if (in.version() < kLevelFrom)
        level_.SetValue(kFull);
    else
        in >> level_;
    bool discarded = false;
    importApproximation(in, discarded);
    importSurfacesAndPCurves(in);
    // The test waits until here because the parameter-space curves follow the approximation in the
    // stream. A marked curve with a usable one ends in an error; with neither usable, the import
    // goes on.
    if (discarded && (pcurveUsable(pcurve1_, surface1_.get()) || pcurveUsable(pcurve2_, surface2_.get())))
        throwError(eModelingError);
    if (in.version() >= kSecondIntervalFrom)
        in >> secondInterval_;
    if (in.version() >= kDiscontinuitiesFrom)
        discontinuities_.Import(in);
    trailing_ = 0;
    if (in.version() >= kTrailingFrom)
        in >> trailing_;
    return in;
}

void Int_cur::exportApproximation(AUXStreamOut& out) const
{
    const BS3_Curve* curve = approximation_.get();
    if (out.version() < kLevelFrom || level_.value() == kFull) {
        if (!curve)
            throwError(eInternalError);
        // Old versions hold only the full form, rebuilt where it is missing.
        if (out.version() < kLevelFrom && curve->isNull() && (!RestoreSummaryCurve() || curve->isNull())) {
            // A true result from RestoreSummaryCurve is not enough, as it may have filled only the
            // cached host curve; hence the second isNull test. Without a strict sink the empty
            // curve is written as it stands.
            SCAuditInfo* sink = GetFile() ? GetFile()->getAuditInfo() : nullptr;
            if (sink && sink->isStrict())
                throwError(eModelingError);
        }
        curve->Export(out);
        out << fitTolerance_ << AUXNewLine();
        return;
    }
    if (level_.value() == kSummary) {
        summary_.Export(out);
        out << fitTolerance_ << closure_ << AUXNewLine();
        return;
    }
    out << range_ << closure_ << AUXNewLine();
}

void Int_cur::exportSurface(AUXStreamOut& out, const SurfaceDef* surface)
{
    if (!surface)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*surface, out);
    out << AUXNewLine();
}

AUXStreamOut& Int_cur::Export(AUXStreamOut& out) const
{
    ExportVer(out);
    if (out.version() >= kLevelFrom)
        out << level_;
    exportApproximation(out);
    exportSurfacesAndPCurves(out);
    if (out.version() >= kSecondIntervalFrom)
        out << secondInterval_ << AUXNewLine();
    if (out.version() >= kDiscontinuitiesFrom)
        discontinuities_.Export(out);
    if (out.version() >= kTrailingFrom)
        out << trailing_;
    return out;
}

void Int_cur::importSurfacesAndPCurves(AUXStreamIn& in)
{
    importSurface(in, surface1_);
    importSurface(in, surface2_);
    pcurve1_.Import(in);
    pcurve2_.Import(in);
}

void Int_cur::exportSurfacesAndPCurves(AUXStreamOut& out) const
{
    exportSurface(out, surface1_.get());
    exportSurface(out, surface2_.get());
    pcurve1_.Export(out);
    out << AUXNewLine();
    pcurve2_.Export(out);
    out << AUXNewLine();
}

// The parameter-space curves, the summary and the cached host curve stay. Export throws until both
// surfaces are set again.
void Int_cur::clearGeometry()
{
    surface1_.set(nullptr, false);
    surface2_.set(nullptr, false);
    approximation_.set(nullptr, false);
    range_ = AUXInterval(kIntervalTolerance);
}

void Int_cur::setNullSurfaces()
{
    if (!surface1_.get())
        surface1_.set(new Null_surfaceDef(GetFile()), true);
    if (!surface2_.get())
        surface2_.set(new Null_surfaceDef(GetFile()), true);
}

void Int_cur::ExportAsExactcur(AUXStreamOut& out) const
{
    // The qualified call bypasses overrides, so a derived class's Export can call this method
    // without recursing.
    Int_cur::Export(out);
    // Where the exact curve's reader takes its range.
    if (out.version() >= kExactRangeFrom)
        out << secondInterval_;
}

void Int_cur::AddBS3_Curve(BS3_Curve** result)
{
    if (!result)
        throwError(eInternalError);
    approximation_.set(new BS3_Curve, true);
    *result = approximation_.get();
}

void Int_cur::SetBS3_Curve(BS3_Curve* curve, bool own)
{
    if (!curve)
        throwError(eInternalError);
    // With own false the caller must keep the curve alive while it is set here. The level becomes
    // full even when the curve is empty.
    approximation_.set(curve, own);
    level_.SetValue(kFull);
}

BS3_Curve* Int_cur::GetCurve() const
{
    // A successful rebuild may have produced only the cached host curve; the approximation is then
    // still empty and the result is null, while cachedCurve() holds the curve.
    if (level_.value() == kSummary && !RestoreSummaryCurve())
        return nullptr;
    BS3_Curve* curve = approximation_.get();
    return curve && !curve->isNull() ? curve : nullptr;
}

double Int_cur::GetParameterByPoint(const KaGePoint3d& point) const
{
    const BS3_Curve* curve = GetCurve();
    if (!curve)
        throwError(eInternalError);
    return curve->GetParameterByPoint(point);
}

double Int_cur::GetPeriod() const
{
    const BS3_Curve* curve = GetCurve();
    return curve ? curve->GetPeriod() : 0.0;
}

bool Int_cur::isPeriodic() const
{
    const BS3_Curve* curve = GetCurve();
    if (!curve)
        throwError(eInternalError);
    return curve->isPeriodic();
}

void Int_cur::setApproxLevel2Full(const BS3_Curve* curve, double fitTolerance)
{
    if (!curve || std::fabs(fitTolerance) <= kZeroFit)
        throwError(eInternalError);
    // Built before set() drops the old curve, since the source may be that very object.
    auto* copy = new BS3_Curve(curve->curve());
    approximation_.set(copy, true);
    fitTolerance_ = fitTolerance;
    if (!copy->isNull())
        range_ = AUXInterval(copy->minParam(), copy->maxParam(), kIntervalTolerance);
}

void Int_cur::setApproxLevel2None(const AUXInterval& range, const Enum::Bs_BigForm& closure)
{
    // The approximation is not dropped: from version 500 Export writes just the range and closure
    // in its place, but GetCurve can still return it.
    level_.SetValue(kNone);
    range_ = range;
    closure_ = closure;
}

void Int_cur::GetPSpaceCurves(const BS2_Curve*& pcurve1, const SurfaceDef*& surface1,
                              const BS2_Curve*& pcurve2, const SurfaceDef*& surface2) const
{
    // These are borrowed pointers into this object. The curve pointers are never null, though the
    // curves may be empty; a surface is null after clearGeometry.
    pcurve1 = &pcurve1_;
    surface1 = surface1_.get();
    pcurve2 = &pcurve2_;
    surface2 = surface2_.get();
}

} // namespace ACIS
