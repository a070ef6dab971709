/*
 * Frames a general sweep: a kind number selects the manager for the profile and another the one
 * for the path, and each manager handles its own fields before the common block is read or
 * written. The version of the last read is remembered, since it decides whether a law path can go
 * out in its own form or must become an exact surface.
 */
#include "satcomposer/surfaces/Sweep_sur.h"

namespace ACIS {

namespace {

std::unique_ptr<SweepPathManager> createPath(File* file, std::int64_t kind)
{
    switch (kind) {
    case Sweep_sur::kLawPath: return std::make_unique<PathLawManager>(file);
    case Sweep_sur::kTwoRailPath: return std::make_unique<Path2RailManager>(file);
    case Sweep_sur::kNormalPath: return std::make_unique<PathNormalManager>(file);
    default: throwError(eNotImplemented);
    }
}

} // namespace

void Sweep_sur::Clear()
{
    profile_.reset();
    path_.reset();
    onXY_.set(true);
    profileKind_ = 0;
    pathKind_ = 0;
    readVersion_ = 0;
}

AUXStreamIn& Sweep_sur::Import(AUXStreamIn& in)
{
    Clear();
    readVersion_ = in.version();
    in >> onXY_ >> profileKind_;
    // Any kind other than -2 is read as a plain profile, and its number is kept so that Export
    // writes it back unchanged.
    if (profileKind_ == kDraftProfile)
        profile_ = std::make_unique<ProfileDraftManager>(GetFile());
    else
        profile_ = std::make_unique<ProfileManager>(GetFile());
    profile_->Import(in);
    in >> pathKind_;
    // An unknown kind throws here with the profile already set and the path still null, a state
    // that Export refuses when it would write the sweep's own record.
    path_ = createPath(GetFile(), pathKind_);
    path_->Import(in);
    return Spl_sur::Import(in);
}

bool Sweep_sur::writtenAsExact(std::int64_t version) const
{
    // A law path read at 21500 is written as exact at 21400 but as itself at 21500. An object that
    // was never read has version 0 here, so only the first test can apply to it.
    return version < kOwnRecordFrom || (pathKind_ == kLawPath && version < readVersion_);
}

AUXStreamOut& Sweep_sur::Export(AUXStreamOut& out) const
{
    if (writtenAsExact(out.version())) {
        ExportAsExactSur(out);
        return out;
    }
    // Checked before the first output, so a refused record leaves nothing half written.
    if (!profile_ || !path_)
        throwError(eInternalError);
    out << onXY_ << AUXNewLine{} << profileKind_;
    profile_->Export(out);
    out << AUXNewLine{} << pathKind_ << AUXNewLine{};
    path_->Export(out);
    return Spl_sur::Export(out);
}

KaAnsiString Sweep_sur::GetName(long version) const
{
    return writtenAsExact(version) ? "exactsur" : "sweep_sur";
}

void Sweep_sur::ExportFlag(AUXStreamOut& out) const
{
    // A law path that goes out as exact because it was read from a later version carries no flag.
    if (pathKind_ == kLawPath && out.version() < readVersion_)
        return;
    out << flag_;
}

} // namespace ACIS
