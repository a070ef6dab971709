/*
 * Reads and writes the fields that set each kind of intcurve apart. A kind lists them once, in its
 * `layout` template, which runs with an InArchive to read and an OutArchive to write, so both
 * directions share one order and the same version tests. ACIS_INTCUR_IO builds Import and Export
 * around it, with the part common to intcurves first. The order of calls in a `layout` is the
 * order in the stream, so moving a line changes the format. Fields that some versions lack are
 * mostly given defaults before reading.
 */
#include "satcomposer/curves/IntCurSubtypes.h"

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/curves/Deformation.h"
#include "satcomposer/surfaces/SubtypeFields.h"

#include <cmath>

namespace ACIS {

namespace {

// The same number as kOwnFormFrom in Defm_int_cur and Sss_int_cur, whose short name is "exactcur".
// The two must stay equal, so that the name and the form written change at the same version.
constexpr std::int64_t kLongNamesFrom = 21200;
constexpr double kProjectionSlack = 0.1;

// Below the version that gave them their own record, some kinds are written as exact curves.
template <class Kind>
bool writtenAsExact(std::int64_t version)
{
    // A kind opts in just by declaring kOwnFormFrom; for one without it the answer is false at
    // compile time. Defm_int_cur at version 21199 is written as an exact curve, at 21200 in its
    // own form.
    if constexpr (requires { Kind::kOwnFormFrom; })
        return version < Kind::kOwnFormFrom;
    else
        return false;
}

// A spring curve's side in files that kept it as a logical. The logical has no word for "middle", which
// is written as "left".
void logicalSide(InArchive& ar, Enum::LeftRightEdge& side)
{
    AUXLogicalSide logical;
    ar(logical);
    side.SetValue(std::string_view(logical.Value()));
}

void logicalSide(OutArchive& ar, const Enum::LeftRightEdge& side)
{
    // The starting value goes out unchanged when the side has no name.
    AUXLogicalSide logical(true);
    if (const char* name = side.Value())
        logical.SetTextValue(name);
    ar(logical);
}

// The projected curve's interval of older files: read and dropped, written from the curve.
void projectedRange(InArchive& ar, const Proj_int_cur&)
{
    // Reading it moves the stream on to the surface choice that follows; the interval itself can
    // be worked out again by calcProjIntCurRange.
    AUXInterval discarded(KaGeInterval::kDefaultTolerance);
    ar(discarded);
}

void projectedRange(OutArchive& ar, const Proj_int_cur& self)
{
    ar(self.calcProjIntCurRange());
}

} // namespace

// The fields of each kind follow those of every intcurve, in its `layout`.
#define ACIS_INTCUR_IO(Kind)                                                                                 \
    AUXStreamIn& Kind::Import(AUXStreamIn& in)                                                               \
    {                                                                                                        \
        Int_cur::Import(in);                                                                                 \
        InArchive archive(in);                                                                               \
        layout(archive, *this);                                                                              \
        return in;                                                                                           \
    }                                                                                                        \
    AUXStreamOut& Kind::Export(AUXStreamOut& out) const                                                      \
    {                                                                                                        \
        if (writtenAsExact<Kind>(out.version())) {                                                           \
            ExportAsExactcur(out);                                                                           \
            return out;                                                                                      \
        }                                                                                                    \
        Int_cur::Export(out);                                                                                \
        OutArchive archive(out);                                                                             \
        layout(archive, *this);                                                                              \
        return out;                                                                                          \
    }

KaAnsiString intCurName(long version, const char* shortName, const char* longName)
{
    return version < kLongNamesFrom ? shortName : longName;
}

Exact_int_cur::Exact_int_cur(File* file, const KaGeNurbCurve3d& curve) : Int_cur(file)
{
    SetBS3_Curve(new BS3_Curve(curve), true);
}

template <class Archive, class Self>
void Exact_int_cur::layout(Archive& ar, Self& self)
{
    // Export passes a const object, so code that changes `self` has to be discarded at compile
    // time when writing; a plain `if` would not compile. The reset matters for versions below
    // 21500, which hold no extensions: an object read a second time would otherwise keep the
    // earlier ones.
    if constexpr (Archive::kReading) {
        self.startExtension_.SetValue(kUnextended);
        self.endExtension_.SetValue(kUnextended);
    }
    if (ar.version() >= kExactRangeFrom)
        ar(self.range_);
    if (ar.version() >= kExtensionsFrom)
        ar(self.startExtension_, self.endExtension_);
}
// Expands to Import and Export for the kind. Export tests for the exact form before it writes
// anything, so a record never starts in one form and goes on in the other.
ACIS_INTCUR_IO(Exact_int_cur)

template <class Archive, class Self>
void Surf_int_cur::layout(Archive& ar, Self& self)
{
    // Blend_int_cur inherits this Import and Export, so a change here alters its record too. Below
    // version 105 the choice keeps the value it had.
    if (ar.version() >= kChoiceFrom)
        ar(self.choice_);
}
ACIS_INTCUR_IO(Surf_int_cur)

void Par_int_cur::Clear()
{
    // The values that stand when a version lacks the fields: a stream at 100 gives the first
    // surface and a false flag, one at 21200 has its own choice but still a false flag.
    flag_.set(false);
    choice_.set(true);
}

template <class Archive, class Self>
void Par_int_cur::layout(Archive& ar, Self& self)
{
    if constexpr (Archive::kReading)
        self.Clear();
    if (ar.version() >= Surf_int_cur::kChoiceFrom)
        ar(self.choice_);
    if (ar.version() >= kFlagFrom)
        ar(self.flag_);
}
ACIS_INTCUR_IO(Par_int_cur)

template <class Archive, class Self>
void Off_int_cur::layout(Archive& ar, Self& self)
{
    // Needs no reset or version test, since both reals are read whatever the version.
    ar(self.first_, self.second_);
}
ACIS_INTCUR_IO(Off_int_cur)

void Offset_int_cur::clear()
{
    base_.reset();
    first_ = second_ = third_ = fourth_ = 0.0;
    vector_ = KaGeVector3d::kIdentity;
    // The laws are left as null laws, not just emptied, so a curve read from the form with four
    // reals has laws to write at version 202 or later.
    law1_.Clear();
    law1_.CreateNullLaw();
    law2_.Clear();
    law2_.CreateNullLaw();
}

template <class Archive, class Self>
void Offset_int_cur::layout(Archive& ar, Self& self)
{
    if constexpr (Archive::kReading)
        self.clear();
    inlineField(ar, self.GetFile(), self.base_);
    ar(self.first_, self.second_, self.vector_);
    // A record holds either the two laws or the last two reals, never both. The pair that was not
    // read keeps what clear() gave it, so a curve read at 202 and written at 201 gets zeros for
    // the reals.
    if (ar.version() >= kLawsFrom) {
        embeddedField(ar, self.law1_);
        embeddedField(ar, self.law2_);
    } else {
        ar(self.third_, self.fourth_);
    }
}
ACIS_INTCUR_IO(Offset_int_cur)

template <class Archive, class Self>
void Para_silh_int_cur::layout(Archive& ar, Self& self)
{
    ar(self.view_, self.value_);
}
ACIS_INTCUR_IO(Para_silh_int_cur)

template <class Archive, class Self>
void Persp_silh_int_cur::layout(Archive& ar, Self& self)
{
    ar(self.eye_);
}
ACIS_INTCUR_IO(Persp_silh_int_cur)

void Proj_int_cur::clear()
{
    projected_.reset();
    choice_.set(false);
}

template <class Archive, class Self>
void Proj_int_cur::layout(Archive& ar, Self& self)
{
    if constexpr (Archive::kReading)
        self.clear();
    inlineField(ar, self.GetFile(), self.projected_);
    // The interval sits between the curve and the choice. When writing, it is worked out from
    // projected_; when reading, it is dropped.
    if (ar.version() < kNoRangeFrom)
        projectedRange(ar, self);
    ar(self.choice_);
}
ACIS_INTCUR_IO(Proj_int_cur)

AUXInterval Proj_int_cur::calcProjIntCurRange() const
{
    // A projected curve may be missing or have an open interval, as a full circle can; the range
    // of the approximation then stands in.
    if (projected_ && projected_->GetInterval().isBounded())
        return projected_->GetInterval();
    return approximationRange();
}

bool Proj_int_cur::testProjIntCurRange(const AUXInterval& range) const
{
    const AUXInterval own = calcProjIntCurRange();
    // The slack is in parameter units and applies to each bound by itself. Against [0, 5], the
    // range [0.05, 4.95] passes and [0, 5.2] fails.
    return std::fabs(range.lowerBound() - own.lowerBound()) <= kProjectionSlack &&
           std::fabs(range.upperBound() - own.upperBound()) <= kProjectionSlack;
}

template <class Archive, class Self>
void Subset_int_cur::layout(Archive& ar, Self& self)
{
    ar(self.extension_);
    inlineField(ar, self.GetFile(), self.base_);
}
ACIS_INTCUR_IO(Subset_int_cur)

template <class Archive, class Self>
void Off_surf_int_cur::layout(Archive& ar, Self& self)
{
    ar(self.range1_, self.range2_);
    // The base curve lies between the second and third ranges in the stream, so the calls around
    // it cannot be merged.
    inlineField(ar, self.GetFile(), self.base_);
    ar(self.range3_, self.a_, self.b_, self.c_);
}
ACIS_INTCUR_IO(Off_surf_int_cur)

template <class Archive, class Self>
void Spring_int_cur::layout(Archive& ar, Self& self)
{
    // Only the enumeration can hold "middle": written at 21200 it comes back as it was, at 21199
    // it comes back as "left".
    if (ar.version() >= kSideEnumFrom)
        ar(self.side_);
    else
        logicalSide(ar, self.side_);
}
ACIS_INTCUR_IO(Spring_int_cur)

Defm_int_cur::Defm_int_cur(File* file) : Int_cur(file) {}

// Defined here because the header only declares Deformation, and the unique_ptr needs the complete
// type to delete it.
Defm_int_cur::~Defm_int_cur() = default;

void Defm_int_cur::Clear()
{
    base_.reset();
    deformation_.reset();
}

template <class Archive, class Self>
void Defm_int_cur::layout(Archive& ar, Self& self)
{
    // Both parts go before either is read, so a read that fails after the base curve cannot leave
    // it paired with the deformation of an earlier read.
    if constexpr (Archive::kReading)
        self.Clear();
    inlineField(ar, self.GetFile(), self.base_);
    inlineField(ar, self.GetFile(), self.deformation_);
}
ACIS_INTCUR_IO(Defm_int_cur)

void Sss_int_cur::Clear()
{
    surface_.reset();
    // The parameter curve is held by value, so it is replaced by an empty one where the surface
    // pointer is reset.
    pcurve_ = BS2_Curve();
}

template <class Archive, class Self>
void Sss_int_cur::layout(Archive& ar, Self& self)
{
    if constexpr (Archive::kReading)
        self.Clear();
    inlineField(ar, self.GetFile(), self.surface_);
    newLine(ar);
    splineField(ar, self.pcurve_);
}
ACIS_INTCUR_IO(Sss_int_cur)

} // namespace ACIS
