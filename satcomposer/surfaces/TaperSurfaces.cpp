/*
 * Reads and writes the taper family in layers: the base record holds support, curve and range
 * data, the edge taper adds its logical and direction, and the ruled and swept kinds add the
 * angles. Version 300 moves the direction and angles from the base record to the derived ones, so
 * each layer tests the same limit from its own side. Readers and writers mirror each other step by
 * step, and the names change at the versions where the form does.
 */
#include "satcomposer/surfaces/TaperSurfaces.h"

namespace ACIS {

namespace {

constexpr std::int64_t kExactBefore = 201;
constexpr std::int64_t kShortNameBefore = 21200;
constexpr std::int32_t kOpen = 0;
// The highest closure number that Import accepts; the range is 0 to 3.
constexpr std::int32_t kLastClosure = 3;

} // namespace

void Taper_spl_sur::clear()
{
    curve_.reset();
    support_.reset();
    scalar_ = 0.0;
    direction_ = KaGeVector3d::kIdentity;
    // Along the support's normal: a = 0, b = -1 in the construction.
    s_ = -1.0;
    c_ = 0.0;
    SetUInterval(AUXInterval(kRangeTolerance));
    SetVInterval(AUXInterval(kRangeTolerance));
    setUClosure(kOpen);
    clearDiscontinuities();
}

// CalculateNURBS divides by c when its size is above 1e-10: s = 0.6 and c = 0.8 give a = 1.25 and
// b = 0.75. For a smaller c it takes a = c and b = s as they are.
void Taper_spl_sur::setTaperAngels(const KaGeVector3d& direction, double s, double c)
{
    direction_ = direction;
    s_ = s;
    c_ = c;
}

AUXStreamIn& Taper_spl_sur::Import(AUXStreamIn& in)
{
    clear();
    support_ = SurfaceDef::ReadInline(GetFile(), in);
    curve_ = CurveDef::ReadInline(GetFile(), in);
    // From version 300 the base reads neither direction nor angles. The edge taper and its kinds
    // read them after this record, and a class that doesn't keeps the values set by clear.
    if (in.version() < kAnglesBefore) {
        in >> direction_;
        importAngles(in);
    }
    if (in.version() >= kOwnDataFrom) {
        parameterCurve_.Import(in);
        in >> scalar_;
        Spl_sur::Import(in);
        // At summary level the u and v ranges are taken from the summary's envelope.
        if (level().value() == kSummary) {
            AUXInterval u(kRangeTolerance), v(kRangeTolerance);
            getSummaryEnvelope(u, v);
            SetUInterval(u);
            SetVInterval(v);
        }
        return in;
    }
    AUXInterval u(kRangeTolerance), v(kRangeTolerance);
    std::int64_t closure = kOpen;
    in >> u >> v >> closure;
    // Tested while still 64 bits wide, because the narrowing cast below could turn a large number
    // into a valid closure.
    if (closure < kOpen || closure > kLastClosure)
        throwError(eInvalidData);
    SetUInterval(u);
    SetVInterval(v);
    setUClosure(static_cast<std::int32_t>(closure));
    importDiscontinuities(in);
    return in;
}

AUXStreamOut& Taper_spl_sur::Export(AUXStreamOut& out) const
{
    // Both parts are dereferenced below, and testing first means nothing is written for an
    // incomplete object.
    if (!support_ || !curve_)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*support_, out);
    CurveDef::WriteInline(*curve_, out);
    if (out.version() < kAnglesBefore) {
        out << direction_;
        exportAngles(out);
    }
    if (out.version() >= kOwnDataFrom) {
        parameterCurve_.Export(out);
        out << scalar_;
        Spl_sur::Export(out);
        return out;
    }
    out << GetUInterval() << GetVInterval() << static_cast<std::int64_t>(uClosure().value());
    exportDiscontinuities(out);
    return out;
}

// Hides the base clear without calling it; on a read, Taper_spl_sur::Import does the base's share.
void Edge_taper_spl_sur::clear()
{
    direction_ = KaGeVector3d::kIdentity;
    edge_ = AUXLogicalTF(false);
}

AUXStreamIn& Edge_taper_spl_sur::Import(AUXStreamIn& in)
{
    clear();
    Taper_spl_sur::Import(in);
    if (in.version() >= kEdgeLogicalFrom)
        in >> edge_;
    // Below version 300 the base has already read the direction, so it appears once in a record of
    // either age.
    if (in.version() >= kAnglesBefore)
        in >> direction_;
    return in;
}

AUXStreamOut& Edge_taper_spl_sur::Export(AUXStreamOut& out) const
{
    Taper_spl_sur::Export(out);
    if (out.version() >= kEdgeLogicalFrom)
        out << edge_;
    if (out.version() >= kAnglesBefore)
        out << direction_;
    return out;
}

void Edge_taper_spl_sur::importWithAngles(AUXStreamIn& in)
{
    // The qualified call is needed: a virtual one would return to the derived Import that called
    // this, without end.
    Edge_taper_spl_sur::Import(in);
    if (in.version() >= kAnglesBefore)
        importAngles(in);
}

// The result tells the caller whether its own fields may follow. After the exact form it is false
// and nothing more may be written.
bool Edge_taper_spl_sur::exportWithAngles(AUXStreamOut& out) const
{
    if (out.version() < kExactBefore) {
        ExportAsExactSur(out);
        return false;
    }
    Edge_taper_spl_sur::Export(out);
    if (out.version() >= kAnglesBefore)
        exportAngles(out);
    return true;
}

// Version 200 gives the exact name, 201 to 21199 the short one, and 21200 onwards the long one.
KaAnsiString Edge_taper_spl_sur::nameFor(long version, const char* shortName, const char* longName)
{
    if (version < kExactBefore)
        return "exactsur";
    return version < kShortNameBefore ? shortName : longName;
}

AUXStreamIn& Ruled_taper_spl_sur::Import(AUXStreamIn& in)
{
    // This is the class's own clear, which sets the mode to 1; a record older than 600 therefore
    // ends with that default.
    clear();
    importWithAngles(in);
    if (in.version() >= kModeFrom)
        in >> mode_;
    return in;
}

AUXStreamOut& Ruled_taper_spl_sur::Export(AUXStreamOut& out) const
{
    // The call must stay on the left of the test, since it writes the record that the mode
    // follows.
    if (exportWithAngles(out) && out.version() >= kModeFrom)
        out << mode_;
    return out;
}

KaAnsiString Ruled_taper_spl_sur::GetName(long version) const
{
    return nameFor(version, "ruledtapersur", "ruled_tpr_spl_sur");
}

AUXStreamIn& Swept_taper_spl_sur::Import(AUXStreamIn& in)
{
    importWithAngles(in);
    return in;
}

AUXStreamOut& Swept_taper_spl_sur::Export(AUXStreamOut& out) const
{
    exportWithAngles(out);
    return out;
}

KaAnsiString Swept_taper_spl_sur::GetName(long version) const
{
    return nameFor(version, "swepttapersur", "swept_tpr_spl_sur");
}

AUXStreamIn& Under_Taper_spl_sur::Import(AUXStreamIn& in)
{
    Taper_spl_sur::Import(in);
    // Reset first, so that a record without the logical in its body doesn't inherit one from an
    // earlier read.
    own_ = AUXLogicalTF(false);
    if (in.version() >= kFlagFrom)
        in >> flag_;
    else if (in.version() >= kOwnLogicalFrom)
        in >> own_;
    return in;
}

AUXStreamOut& Under_Taper_spl_sur::Export(AUXStreamOut& out) const
{
    Taper_spl_sur::Export(out);
    if (out.version() >= kFlagFrom)
        out << flag_;
    else if (out.version() >= kOwnLogicalFrom)
        out << own_;
    return out;
}

KaAnsiString Under_Taper_spl_sur::GetName(long version) const
{
    // Below 300 the record has no field beyond the base taper's, and it takes the base's name too.
    if (version < kOwnLogicalFrom)
        return "tapersur";
    return version < kShortNameBefore ? "orthosur" : "ortho_spl_sur";
}

} // namespace ACIS
