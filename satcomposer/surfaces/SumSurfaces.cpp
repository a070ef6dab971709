/*
 * Reads and writes surfaces kept as their construction: a sum of two curves, a cylinder treated as
 * a sum whose second curve is a line, and a window on another surface. The stream's version picks
 * both the layout and the name, and the two must agree, because the name selects the class that
 * reads the data back. Import drops the curves or progenitor held before, and Export needs them
 * present.
 */
#include "satcomposer/surfaces/SumSurfaces.h"

#include "satcomposer/surfaces/SplineDef.h"

namespace ACIS {

AUXStreamIn& Sum_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    first_ = CurveDef::ReadInline(GetFile(), in);
    second_ = CurveDef::ReadInline(GetFile(), in);
    in >> origin_;
    if (in.version() < kLevelFrom)
        importRanges(in);
    else
        Spl_sur::Import(in);
    return in;
}

void Sum_spl_sur::exportSum(AUXStreamOut& out) const
{
    // Both curves are checked before the first byte goes out, so a missing second curve does not
    // leave half a sum in the stream.
    if (!first_ || !second_)
        throwError(eInternalError);
    out << AUXNewLine{};
    CurveDef::WriteInline(*first_, out);
    out << AUXNewLine{};
    CurveDef::WriteInline(*second_, out);
    out << AUXNewLine{} << origin_ << AUXNewLine{};
    if (out.version() < kLevelFrom)
        exportRanges(out);
    else
        Spl_sur::Export(out);
}

AUXStreamOut& Sum_spl_sur::Export(AUXStreamOut& out) const
{
    exportSum(out);
    return out;
}

KaAnsiString Sum_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "sumsur" : "sum_spl_sur";
}

void Sum_spl_sur::set(CurveDef* first, CurveDef* second, const KaGePoint3d& origin)
{
    // The check comes before either pointer is taken, so after a throw the caller still owns both
    // curves. Clear makes the object ready for another set.
    if (first_ || second_)
        throwError(eInvalidData);
    first_.reset(first);
    second_.reset(second);
    origin_ = origin;
}

void Sum_spl_sur::Clear()
{
    Spl_sur::Clear();
    first_.reset();
    second_.reset();
}

void Cyl_sur::clear()
{
    first_.reset();
    second_.reset();
}

AUXStreamIn& Cyl_sur::Import(AUXStreamIn& in)
{
    clear();
    first_ = CurveDef::ReadInline(GetFile(), in);
    KaGeVector3d direction;
    in >> direction >> origin_;
    // The record stores only a direction and a point. Building the line here lets code that works
    // on a sum's two curves serve the cylinder too.
    second_ = std::make_unique<StraightDef>(GetFile(), origin_, direction);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the sum's own fields are not stored here
    Spl_sur::Import(in);
    return in;
}

AUXStreamOut& Cyl_sur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnRecordFrom) {
        exportSum(out);
        return out;
    }
    if (!first_ || !second_)
        throwError(eInternalError);
    out << AUXNewLine{};
    CurveDef::WriteInline(*first_, out);
    // The direction is recovered from the line itself: points (1,0,0) at 0 and (1,0,2) at 1 give
    // direction (0,0,2), then start (1,0,0), the order Import reads.
    const KaGePoint3d start = second_->GetPointByParameter(0);
    out << AUXNewLine{} << (second_->GetPointByParameter(1) - start) << start;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the sum's own fields are not stored here
    return Spl_sur::Export(out);
}

KaAnsiString Cyl_sur::GetName(long version) const
{
    // Uses the same limit as Export: 20799 gives "sumsur" with the sum layout, 20800 gives
    // "cylsur", and 21200 gives "cyl_spl_sur".
    if (version < kOwnRecordFrom)
        return "sumsur";
    return version < kLongNameFrom ? "cylsur" : "cyl_spl_sur";
}

AUXStreamIn& Sub_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    AUXInterval u, v;
    in >> u >> v;
    SetUInterval(u);
    SetVInterval(v);
    progenitor_ = SurfaceDef::ReadInline(GetFile(), in);
    return in;
}

AUXStreamOut& Sub_spl_sur::Export(AUXStreamOut& out) const
{
    if (!progenitor_)
        throwError(eInternalError);
    out << GetUInterval() << GetVInterval();
    SurfaceDef::WriteInline(*progenitor_, out);
    return out;
}

KaAnsiString Sub_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "subsur" : "sub_spl_sur";
}

bool Sub_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    // The cast of an absent progenitor is null as well, so that case also returns false, with
    // `out` untouched.
    const auto* spline = dynamic_cast<const SplineDef*>(progenitor_.get());
    const KaGeNurbSurface* nurbs = spline ? spline->GetGeNurbs() : nullptr;
    if (!nurbs)
        return false;
    static_cast<KaGeNurbSurface&>(out) = *nurbs;
    return true;
}

} // namespace ACIS
