/*
 * Reads and writes the records of two helical sweep surfaces. The shared base handles the ranges,
 * the frame and the carried surfaces and curves as separate pieces, and each record calls those
 * pieces in a fixed order with its own scalars in between, so an Import and its Export must change
 * together. Below kOwnRecordFrom neither layout is written: the export goes out as an exact
 * surface, under a name that changes with it.
 */
#include "satcomposer/surfaces/HelixSurfaces.h"

namespace ACIS {

void Helix_spl_sur::Clear()
{
    // The frame, helix interval and curves are left alone here. exportCarried throws while either
    // surface is null, so a read that fails before both are in place leaves an object that cannot
    // be written in its own form.
    firstSurface_.reset();
    secondSurface_.reset();
}

void Helix_spl_sur::importRanges(AUXStreamIn& in)
{
    AUXInterval u(kRangeTolerance), v(kRangeTolerance);
    in >> u >> v;
    SetUInterval(u);
    SetVInterval(v);
}

void Helix_spl_sur::exportRanges(AUXStreamOut& out) const
{
    out << GetUInterval() << AUXNewLine{} << GetVInterval() << AUXNewLine{};
}

void Helix_spl_sur::importFrame(AUXStreamIn& in)
{
    in >> origin_ >> x_ >> y_ >> axis_;
}

void Helix_spl_sur::exportFrame(AUXStreamOut& out) const
{
    out << origin_ << AUXNewLine{} << x_ << AUXNewLine{} << y_ << AUXNewLine{} << axis_ << AUXNewLine{};
}

void Helix_spl_sur::importCarried(AUXStreamIn& in)
{
    firstSurface_ = SurfaceDef::ReadInline(GetFile(), in);
    secondSurface_ = SurfaceDef::ReadInline(GetFile(), in);
    firstCurve_.Import(in);
    secondCurve_.Import(in);
}

void Helix_spl_sur::exportCarried(AUXStreamOut& out) const
{
    if (!firstSurface_ || !secondSurface_)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*firstSurface_, out);
    SurfaceDef::WriteInline(*secondSurface_, out);
    firstCurve_.Export(out);
    secondCurve_.Export(out);
    out << AUXNewLine{};
}

// True means the whole record has been written and the caller must return at once; false means
// nothing was written. Version 21199 takes the exact form, 21200 the record's own.
bool Helix_spl_sur::exportedAsExact(AUXStreamOut& out) const
{
    if (out.version() >= kOwnRecordFrom)
        return false;
    // Writing for an older version stores the approximation it needs, as the record's own state.
    if (!const_cast<Helix_spl_sur*>(this)->generateApproximationInfo())
        throwError(eInternalError);
    ExportAsExactSur(out);
    return true;
}

void Helix_spl_line::Clear()
{
    Helix_spl_sur::Clear();
    radialRate_ = 0.0;
}

AUXStreamIn& Helix_spl_line::Import(AUXStreamIn& in)
{
    Clear();
    importRanges(in);
    in >> helix_;
    importFrame(in);
    in >> radialRate_ >> secondAxis_;
    importCarried(in);
    in >> profile_;
    return in;
}

AUXStreamOut& Helix_spl_line::Export(AUXStreamOut& out) const
{
    if (exportedAsExact(out))
        return out;
    exportRanges(out);
    out << helix_ << AUXNewLine{};
    exportFrame(out);
    out << radialRate_ << AUXNewLine{} << secondAxis_ << AUXNewLine{};
    exportCarried(out);
    out << profile_;
    return out;
}

KaAnsiString Helix_spl_line::GetName(long version) const
{
    // The threshold must stay the one exportedAsExact uses, or the name would not fit the body
    // written under it.
    return version < kOwnRecordFrom ? "exactsur" : "helix_spl_line";
}

void Helix_spl_circ::Clear()
{
    Helix_spl_sur::Clear();
    leading_ = closing_ = frame_ = 0.0;
}

AUXStreamIn& Helix_spl_circ::Import(AUXStreamIn& in)
{
    Clear();
    importRanges(in);
    in >> leading_ >> helix_;
    importFrame(in);
    in >> frame_ >> secondAxis_;
    importCarried(in);
    in >> closing_;
    return in;
}

AUXStreamOut& Helix_spl_circ::Export(AUXStreamOut& out) const
{
    if (exportedAsExact(out))
        return out;
    exportRanges(out);
    // One scalar precedes the helix interval here, while the line record goes straight from the
    // ranges to the interval.
    out << leading_ << AUXNewLine{} << helix_ << AUXNewLine{};
    exportFrame(out);
    out << frame_ << AUXNewLine{} << secondAxis_ << AUXNewLine{};
    exportCarried(out);
    out << closing_;
    return out;
}

KaAnsiString Helix_spl_circ::GetName(long version) const
{
    return version < kOwnRecordFrom ? "exactsur" : "helix_spl_circ";
}

} // namespace ACIS
