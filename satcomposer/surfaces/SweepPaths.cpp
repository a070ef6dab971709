/*
 * Reads and writes the path part of sweeps. Each kind first runs the common part in
 * SweepPathManager, with the curve and optional scale law, then adds its own fields: a law, rails
 * or a support surface. Flags and counts read early decide which fields follow, so Import and
 * Export must keep the same order and the same version limits.
 */
#include "satcomposer/surfaces/SweepPaths.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

namespace {

/// Reads `count` values, damage where they would lie beyond the bytes left.
void readValues(AUXStreamIn& in, std::uint64_t count, std::vector<double>& values)
{
    // A value takes at least one byte, so a larger count cannot be genuine. Testing first keeps a
    // damaged count from causing a huge allocation.
    if (count > in.bytes().bytesLeft())
        throwError(eInvalidData);
    values.assign(static_cast<std::size_t>(count), 0.0);
    for (double& value : values)
        in >> value;
}

/// How many of `count` values there are: none where it is below 1.
std::uint64_t valuesIn(std::int64_t count)
{
    return count < 1 ? 0 : static_cast<std::uint64_t>(count);
}

/// How many values the second rail list holds: N - M where that is at least 1, else none. The
/// difference is taken without overflow, as two counts far apart in sign stand for none or for more
/// than the bytes left.
std::uint64_t secondValuesIn(std::int64_t first, std::int64_t second)
{
    // Counts 3 and 8 give 5, and 8 and 3 give none. The lowest and highest 64-bit counts give 2^64
    // - 1, which readValues then rejects.
    return second > first ? static_cast<std::uint64_t>(second) - static_cast<std::uint64_t>(first) : 0;
}

} // namespace

AUXStreamIn& SweepPathManager::Import(AUXStreamIn& in)
{
    InArchive archive(in);
    archive(hasZ_);
    inlineField(archive, GetFile(), curve_);
    archive(interval_, parameter_, hasScale_);
    if (hasScale_)
        restoreLaw(in);
    return in;
}

AUXStreamOut& SweepPathManager::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    archive(hasZ_);
    newLine(archive);
    inlineField(archive, GetFile(), curve_);
    newLine(archive);
    archive(interval_, parameter_, hasScale_);
    if (hasScale_)
        saveLaw(out);
    return out;
}

AUXStreamIn& PathLawManager::Import(AUXStreamIn& in)
{
    readVersion_ = in.version();
    SweepPathManager::Import(in);
    // The path law has no flag of its own and is always present, unlike the scale law in the
    // common part.
    pathLaw_.restore(GetFile(), in);
    if (in.version() >= kTwistFrom)
        in >> twistPeriodic_;
    return in;
}

AUXStreamOut& PathLawManager::Export(AUXStreamOut& out) const
{
    SweepPathManager::Export(out);
    pathLaw_.save(out, true);
    if (out.version() >= kTwistFrom)
        out << twistPeriodic_;
    return out;
}

AUXStreamIn& Path2RailManager::Import(AUXStreamIn& in)
{
    readVersion_ = in.version();
    SweepPathManager::Import(in);
    in >> railFlag_;
    // True, whose word is "no_rail", selects the rail curve and its values; false selects the
    // single point.
    if (railFlag_) {
        railCurve_.reset();
        railCurve_ = CurveDef::ReadInline(GetFile(), in);
        in >> railInterval_ >> firstCount_ >> secondCount_;
        // The second count sizes the first list: counts 3 and 8 mean eight values here, then five
        // in the second list.
        readValues(in, valuesIn(secondCount_), firstValues_);
        readValues(in, secondValuesIn(firstCount_, secondCount_), secondValues_);
        if (in.version() >= kPeriodicFrom)
            in >> periodic_;
    } else {
        in >> railPoint_;
    }
    in >> xScaling_ >> yScaling_;
    return in;
}

AUXStreamOut& Path2RailManager::Export(AUXStreamOut& out) const
{
    SweepPathManager::Export(out);
    out << railFlag_;
    if (railFlag_) {
        if (!railCurve_)
            throwError(eInternalError);
        CurveDef::WriteInline(*railCurve_, out);
        // The counts go out as they were read, not as list sizes, so a second count of -1 with no
        // values survives a round trip.
        out << railInterval_ << firstCount_ << secondCount_;
        for (const double value : firstValues_)
            out << value;
        for (const double value : secondValues_)
            out << value;
        if (out.version() >= kPeriodicFrom)
            out << periodic_;
    } else {
        out << railPoint_;
    }
    return out << xScaling_ << yScaling_;
}

// One field order serves both directions: Import passes a reading archive and a mutable object,
// Export a writing archive and a const one. A change here alters both together.
template <class Archive, class Self>
void PathNormalManager::layout(Archive& ar, Self& self)
{
    inlineField(ar, self.GetFile(), self.surface_);
    newLine(ar);
    ar(self.hasPCurve_);
    if (self.hasPCurve_)
        inlineField(ar, self.GetFile(), self.pcurve_);
    // The two version limits overlap: 21400 has only the svec flag, 21600 has it and the
    // correction, and 21900 has only the correction.
    if (ar.version() < kSVecBefore)
        ar(self.hasSVec_);
    if (ar.version() < kCorrectionFrom)
        return;
    ar(self.hasCorrection_);
    if (self.hasCorrection_)
        ar(self.corrections_[0], self.corrections_[1]);
}

AUXStreamIn& PathNormalManager::Import(AUXStreamIn& in)
{
    readVersion_ = in.version();
    SweepPathManager::Import(in);
    InArchive archive(in);
    layout(archive, *this);
    return in;
}

AUXStreamOut& PathNormalManager::Export(AUXStreamOut& out) const
{
    SweepPathManager::Export(out);
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

} // namespace ACIS
