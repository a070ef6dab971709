/*
 * Reads and writes the closed loft record: the common block of Spl_sur first, then the loft's own
 * fields through one layout for both directions. The kind and the interval read along the way
 * decide which curves follow. Import calls Clear before reading because fields that older records
 * lack still steer the layout.
 */
#include "satcomposer/surfaces/Cl_loft_spl_sur.h"

#include "satcomposer/surfaces/SectionIO.h"

namespace ACIS {

using namespace section;

namespace {

void baseRecord(InArchive& ar, File* file, NetSkinBaseCurve& curve)
{
    curve.Import(file, ar.stream());
}

void baseRecord(OutArchive& ar, File* file, const NetSkinBaseCurve& curve)
{
    curve.Export(file, ar.stream());
}

} // namespace

Cl_loft_spl_sur::~Cl_loft_spl_sur() = default;

void Cl_loft_spl_sur::Clear()
{
    // The curves and values of the ends may stay, since they are written only where an option of
    // that end holds.
    for (End* end : {&first_, &second_}) {
        end->a.set(false);
        end->b.set(false);
    }
    vector_ = KaGeVector3d::kIdentity;
    leading_.set(false);
    optionLong_ = 0;
}

template <class Archive, class Self>
void Cl_loft_spl_sur::sections(Archive& ar, Self& self)
{
    File* file = self.GetFile();
    if constexpr (Archive::kReading) {
        const std::size_t count = readCount(ar.stream());
        self.sections_.clear();
        self.parameters_.clear();
        // Curve and parameter are added in pairs. If a curve fails to read, it is already in its
        // list without a parameter, a state the writing branch refuses.
        for (std::size_t i = 0; i < count; ++i) {
            baseRecord(ar, file, self.sections_.emplace_back());
            ar(self.parameters_.emplace_back());
        }
    } else {
        // Checked before the count goes out: three sections with two parameters throw here instead
        // of reading past the end of the parameters.
        if (self.parameters_.size() < self.sections_.size())
            kaThrowInvalidIndex();
        ar(static_cast<std::int64_t>(self.sections_.size()));
        newLine(ar);
        for (std::size_t i = 0; i < self.sections_.size(); ++i) {
            baseRecord(ar, file, self.sections_[i]);
            ar(self.parameters_[i]);
            newLine(ar);
        }
    }
}

template <class Archive, class EndOf>
void Cl_loft_spl_sur::endCurve(Archive& ar, File* file, EndOf& end)
{
    // The other option must be set by now, as either one makes the curve and value follow. Below
    // 21500 it is not in the record and is false after Clear, so this one decides alone.
    ar(end.b);
    if (!end.present())
        return;
    baseRecord(ar, file, end.curve);
    ar(end.value);
    newLine(ar);
}

template <class Archive, class Self>
void Cl_loft_spl_sur::layout(Archive& ar, Self& self)
{
    File* file = self.GetFile();
    if (ar.version() >= kOwnRecordFrom)
        ar(self.leading_);
    baseRecord(ar, file, self.main_);
    sections(ar, self);
    if (ar.version() >= kOwnRecordFrom)
        ar(self.first_.a, self.second_.a, self.optionLong_);
    endCurve(ar, file, self.first_);
    endCurve(ar, file, self.second_);
    ar(self.kind_);
    // Checked before the payload is read, because the kind decides its shape: 0 is followed by a
    // vector, 1 by a spline curve. A kind of 2 stops the read here.
    if constexpr (Archive::kReading)
        if (self.kind_ != kVectorKind && self.kind_ != kSplineKind)
            throwError(eInternalError);
    if (self.kind_ == kSplineKind)
        block(ar, self.spline_);
    else
        ar(self.vector_);
    ar(self.interval_);
    // Its own curve: one after the kind does not stand in for it.
    if (self.interval_.isBounded())
        block(ar, self.intervalSpline_);
}

AUXStreamIn& Cl_loft_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    Spl_sur::Import(in);
    InArchive ar(in);
    layout(ar, *this);
    return in;
}

AUXStreamOut& Cl_loft_spl_sur::Export(AUXStreamOut& out) const
{
    // Tested before the common block is written, so the exact-surface form is the only output
    // below 21500.
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    Spl_sur::Export(out);
    OutArchive ar(out);
    layout(ar, *this);
    return out;
}

KaAnsiString Cl_loft_spl_sur::GetName(long version) const
{
    return version < kOwnRecordFrom ? "exactsur" : "cl_loft_spl_sur";
}

} // namespace ACIS
