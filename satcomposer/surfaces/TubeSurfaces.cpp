/*
 * Reads and writes the records of a tube and of a pipe, both a radius with curves stored inline.
 * The tube puts the common block ahead of its own fields; the pipe puts its fields first and ends
 * with that block or, in older records, with discontinuities at most. Both imports clear the old
 * curves before reading, so a read that fails halfway leaves none of them beside new data, and the
 * exports then refuse the unfinished object.
 */
#include "satcomposer/surfaces/TubeSurfaces.h"

namespace ACIS {

AUXStreamIn& Tube_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    Spl_sur::Import(in);
    in >> radius_;
    spine_ = CurveDef::ReadInline(GetFile(), in);
    return in;
}

AUXStreamOut& Tube_spl_sur::Export(AUXStreamOut& out) const
{
    // Checked before the first token, so an unfinished tube writes nothing.
    if (!spine_)
        throwError(eInternalError);
    Spl_sur::Export(out);
    out << radius_;
    CurveDef::WriteInline(*spine_, out);
    return out;
}

void Pipe_spl_sur::Clear()
{
    Tube_spl_sur::Clear();
    second_.reset();
}

AUXStreamIn& Pipe_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    in >> radius_;
    spine_ = CurveDef::ReadInline(GetFile(), in);
    second_ = CurveDef::ReadInline(GetFile(), in);
    in >> angles_;
    if (in.version() >= kLevelFrom) {
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the tube's own fields are not stored here
        Spl_sur::Import(in);
        return in;
    }
    // An older record stores no ranges for the surface, so they are rebuilt: u from the angles, v
    // from the spine's interval, or from its parameter start and end when that interval is
    // unbounded.
    SetUInterval(angles_);
    AUXInterval along = spine_->GetInterval();
    if (!along.isBounded())
        along.set(spine_->GetParameterStartRange(), spine_->GetParameterEndRange());
    SetVInterval(along);
    importDiscontinuities(in);
    return in;
}

AUXStreamOut& Pipe_spl_sur::Export(AUXStreamOut& out) const
{
    if (!spine_ || !second_)
        throwError(eInternalError);
    out << radius_ << AUXNewLine{};
    CurveDef::WriteInline(*spine_, out);
    out << AUXNewLine{};
    CurveDef::WriteInline(*second_, out);
    out << AUXNewLine{} << angles_;
    if (out.version() >= kLevelFrom) {
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the tube's own fields are not stored here
        Spl_sur::Export(out);
    } else if (out.version() >= kDiscontinuitiesFrom) {
        out << AUXNewLine{};
        exportDiscontinuities(out);
    }
    return out;
}

KaAnsiString Pipe_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "pipesur" : "pipe_spl_sur";
}

} // namespace ACIS
