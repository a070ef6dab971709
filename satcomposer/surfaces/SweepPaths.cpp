#include "satcomposer/surfaces/SweepPaths.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

namespace {

/// A count of values to read: none where it is below 1, damage beyond the bytes left.
std::size_t valuesToRead(std::int64_t count, AUXStreamIn& in)
{
    if (count < 1)
        return 0;
    if (static_cast<std::uint64_t>(count) > in.bytes().bytesLeft())
        throwError(eInvalidData);
    return static_cast<std::size_t>(count);
}

void readValues(AUXStreamIn& in, std::int64_t count, std::vector<double>& values)
{
    values.assign(valuesToRead(count, in), 0.0);
    for (double& value : values)
        in >> value;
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
    if (railFlag_) {
        railCurve_.reset();
        railCurve_ = CurveDef::ReadInline(GetFile(), in);
        in >> railInterval_ >> firstCount_ >> secondCount_;
        readValues(in, secondCount_, firstValues_);
        std::int64_t rest = 0;
        if (__builtin_sub_overflow(secondCount_, firstCount_, &rest))
            throwError(eInvalidData);
        readValues(in, rest, secondValues_);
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

template <class Archive, class Self>
void PathNormalManager::layout(Archive& ar, Self& self)
{
    inlineField(ar, self.GetFile(), self.surface_);
    newLine(ar);
    ar(self.hasPCurve_);
    if (self.hasPCurve_)
        inlineField(ar, self.GetFile(), self.pcurve_);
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
