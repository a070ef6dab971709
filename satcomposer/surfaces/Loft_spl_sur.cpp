/*
 * Reads and writes a loft record: two counted lists of parameter and curve pairs, then intervals,
 * options and longs, then the common block of the base class. One layout template serves both
 * directions, with the archive type deciding whether a field is read or written, so the order of
 * fields is stated once. Versions below kOwnRecordFrom bypass it and get an exact surface.
 */
#include "satcomposer/surfaces/Loft_spl_sur.h"

#include "satcomposer/surfaces/SectionIO.h"

namespace ACIS {

using namespace section;

Loft_spl_sur::~Loft_spl_sur() = default;

void Loft_spl_sur::Clear()
{
    firstParameters_.clear();
    secondParameters_.clear();
    firstCurves_.clear();
    secondCurves_.clear();
    // Records older than kLastLongFrom do not hold this value, so without the reset a second
    // import would keep the previous one.
    lastLong_ = 0;
}

// A count, then each curve's parameter and base record.
template <class Archive, class Curves, class Parameters>
void Loft_spl_sur::curves(Archive& ar, File* file, Curves& curves, Parameters& parameters)
{
    // Reading appends to both lists, which is why Import clears them first.
    if constexpr (Archive::kReading) {
        const std::size_t count = readCount(ar.stream());
        for (std::size_t i = 0; i < count; ++i) {
            ar(parameters.emplace_back());
            curves.emplace_back().Import(file, ar.stream());
        }
    } else {
        // Checked before the count goes out, since the loop indexes parameters by curve.
        // Parameters beyond the last curve are not written.
        if (parameters.size() < curves.size())
            kaThrowInvalidIndex();
        ar(static_cast<std::int64_t>(curves.size()));
        for (std::size_t i = 0; i < curves.size(); ++i) {
            ar(parameters[i]);
            curves[i].Export(file, ar.stream());
        }
    }
}

template <class Archive, class Self>
void Loft_spl_sur::layout(Archive& ar, Self& self)
{
    curves(ar, self.GetFile(), self.firstCurves_, self.firstParameters_);
    curves(ar, self.GetFile(), self.secondCurves_, self.secondParameters_);
    ar(self.firstInterval_, self.secondInterval_);
    for (auto& option : self.options_)
        ar(option);
    ar(self.loftLong_);
    if (ar.version() >= kLastLongFrom)
        ar(self.lastLong_);
}

AUXStreamIn& Loft_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    InArchive ar(in);
    layout(ar, *this);
    return Spl_sur::Import(in);
}

AUXStreamOut& Loft_spl_sur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    OutArchive ar(out);
    layout(ar, *this);
    return Spl_sur::Export(out);
}

KaAnsiString Loft_spl_sur::GetName(long version) const
{
    return version < kOwnRecordFrom ? "exactsur" : "loft_spl_sur";
}

} // namespace ACIS
