/*
 * Reads and writes the part that the blend records share. A single layout fixes the field order
 * for both directions, and the archive type selects the reading or writing overload of oldRanges
 * and commonBlock. Older versions store the ranges and closure flags directly, later ones take
 * them from the common block of Spl_sur, and reading either form fills the same members. Import
 * ends by handing the offsets to the supports as radii, while Export may first complete unbounded
 * intervals.
 */
#include "satcomposer/surfaces/Blend_spl_sur.h"

#include "satcomposer/surfaces/SubtypeFields.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr std::int32_t kOpen = 0;
constexpr std::int32_t kClosed = 1;

// Two of the form values count as closed, but the flags derived from them hold only 0 or 1.
bool closed(const Enum::Bs_BigForm& form)
{
    return form.value() == 1 || form.value() == 2;
}

} // namespace

Blend_spl_sur::Blend_spl_sur(File* file) : Spl_sur(file), crossSection_(file) {}

Blend_spl_sur::~Blend_spl_sur()
{
    Clear();
}

// Offsets, radius count and intervals are kept. The trailing longs are zeroed because records
// before kSubtypeVersionFrom do not carry them.
void Blend_spl_sur::Clear()
{
    firstSupport_.reset();
    secondSupport_.reset();
    definingCurve_.reset();
    firstRadius_.reset();
    secondRadius_.reset();
    for (auto& value : trailingLongs_)
        value = 0;
}

template <class Archive, class Self>
void Blend_spl_sur::layout(Archive& ar, Self& self)
{
    File* file = self.GetFile();
    inlineField(ar, file, self.firstSupport_);
    newLine(ar);
    inlineField(ar, file, self.secondSupport_);
    newLine(ar);
    inlineField(ar, file, self.definingCurve_);
    ar(self.firstOffset_, self.secondOffset_);
    newLine(ar);
    // A count that none of its names gives still reads as one radius: only "no_radius" has none.
    ar(self.radiusCount_);
    // The count decides what follows: -1 brings neither radius nor cross section, 0 the first
    // radius and the cross section, 1 both radii and then the cross section.
    if (self.radiusCount_.value() != kNoRadius) {
        inlineField(ar, file, self.firstRadius_);
        if (self.radiusCount_.value() == kTwoRadii)
            inlineField(ar, file, self.secondRadius_);
        embeddedField(ar, self.crossSection_);
    }
    newLine(ar);
    // The ranges sit in the middle of an old record, whereas the common block of a later one comes
    // after the curve interval and the extra values. Moving either call shifts every field behind
    // it.
    if (ar.version() < kLevelFrom)
        self.oldRanges(ar);
    else
        ar(self.sectionInterval_);
    if (ar.version() >= kCurveIntervalFrom) {
        ar(self.curveInterval_);
        newLine(ar);
        ar(self.extraLong1_, self.extraDouble1_, self.extraDouble2_);
        newLine(ar);
        ar(self.extraLong2_);
        newLine(ar);
    }
    if (ar.version() >= kLevelFrom)
        self.commonBlock(ar);
    if (ar.version() >= kFlagFrom)
        ar(self.flag_);
    if (ar.version() >= kSubtypeVersionFrom)
        ar(self.trailingLongs_[0], self.trailingLongs_[1], self.trailingLongs_[2]);
}

AUXStreamIn& Blend_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    // Records before kFlagFrom have no flag, so a value from an earlier read must not survive.
    flag_.set(false);
    InArchive archive(in);
    layout(archive, *this);
    // Has to follow the layout, since it uses the offsets and dereferences both supports without a
    // check.
    supportRadii();
    return in;
}

AUXStreamOut& Blend_spl_sur::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    layout(archive, *this);
    return out;
}

void Blend_spl_sur::supportRadii()
{
    // The sign of an offset is dropped: offsets of -2.5 and 2.5 both give a support radius of 2.5.
    firstSupport_->setSupportRadius(std::abs(firstOffset_));
    secondSupport_->setSupportRadius(std::abs(secondOffset_));
}

void Blend_spl_sur::oldRanges(InArchive& ar)
{
    // The u and v ranges belong to the base class, so they are read into locals and handed over
    // through its setters; the section interval is read in place between them.
    AUXInterval u(kRangeTolerance), v(kRangeTolerance);
    ar(u, sectionInterval_, v, uClosed_, vClosed_);
    SetUInterval(u);
    SetVInterval(v);
    // The common block of a later version carries the closure the record held.
    const auto form = [](std::int64_t value) { return Enum::Bs_BigForm(value != 0 ? kClosed : kOpen); };
    setSummaryNoneApproximation(form(uClosed_), form(vClosed_), Enum::Bs_BigSing(), Enum::Bs_BigSing());
}

void Blend_spl_sur::oldRanges(OutArchive& ar) const
{
    // Must run before the ranges are written. It also fills the curve interval, which layout
    // writes later from version 201 on.
    if (ar.version() <= kFillIntervalsUpTo)
        UpdateIntervalsFor400();
    ar(GetUInterval(), sectionInterval_, GetVInterval(), uClosed_, vClosed_);
    newLine(ar);
}

void Blend_spl_sur::commonBlock(InArchive& ar)
{
    // The summary's knots, which the common block takes as its ranges, are all the ranges it has.
    Spl_sur::Import(ar.stream());
    // The closure flags are not fields of this form. They are derived from the summary just read,
    // so that a later write in the old form has them.
    uClosed_ = closed(uClosure()) ? 1 : 0;
    vClosed_ = closed(vClosure()) ? 1 : 0;
}

void Blend_spl_sur::commonBlock(OutArchive& ar) const
{
    Spl_sur::Export(ar.stream());
}

void Blend_spl_sur::UpdateIntervalsFor400() const
{
    // The intervals are the blend's own state, filled in as a write needs them.
    auto& self = const_cast<Blend_spl_sur&>(*this);
    // The v pair is settled first. With both open and a defining curve whose interval is unbounded
    // but whose parameters run from 0 to 10, the v range and the curve interval both become 0 to
    // 10; if one end is infinite, both stay unbounded.
    if (!curveInterval_.isBounded()) {
        if (GetVInterval().isBounded()) {
            curveInterval_ = GetVInterval();
        } else if (definingCurve_) {
            AUXInterval range = definingCurve_->GetInterval();
            if (!range.isBounded()) {
                range = AUXInterval(kRangeTolerance);
                const double start = definingCurve_->GetParameterStartRange();
                const double end = definingCurve_->GetParameterEndRange();
                // A curve open at an end has no range to give.
                if (std::abs(start) < KaGeInterval::kInfinite && std::abs(end) < KaGeInterval::kInfinite)
                    range.set(start, end);
            }
            self.SetVInterval(range);
            curveInterval_ = range;
        }
    }
    if (!GetVInterval().isBounded())
        self.SetVInterval(curveInterval_);
    // Each of these copies only into an unbounded side, so a bounded range is never overwritten.
    // If both are unbounded, they stay so.
    if (!GetUInterval().isBounded())
        self.SetUInterval(sectionInterval_);
    if (!sectionInterval_.isBounded())
        sectionInterval_ = GetUInterval();
}

bool Blend_spl_sur::radiiWritableAt(std::int64_t version) const
{
    // Without radii the layout writes no cross section either, so nothing here can stand in the
    // way of a version.
    if (radiusCount_.value() == kNoRadius)
        return true;
    const Var_Radius* radii[] = {firstRadius_.get(), secondRadius_.get(), crossSection_.radiusFunction()};
    // A radius that is not there is skipped; the first one that cannot be written settles the
    // answer.
    for (const Var_Radius* radius : radii)
        if (radius && !radius->writableAt(version))
            return false;
    return true;
}

} // namespace ACIS
