/*
 * Reads and writes the section data of skin and loft surfaces: a base curve holding a list of
 * cross sections, a curve of its own and a list of splines. Import and Export both run through
 * layout templates, which branch on the stream version and on whether the archive reads. Each
 * Import clears its object first, because older layouts leave out fields that must then hold their
 * defaults. After layout, a missing surface or curve is replaced by a null definition object.
 */
#include "satcomposer/surfaces/NetSkinBaseCurve.h"

#include "common/ScopeGuard.h"
#include "satcomposer/curves/CurveKinds.h"
#include "satcomposer/surfaces/SectionIO.h"

namespace ACIS {

using namespace section;

namespace {

// In a table-form section the table's third and fourth values bound a periodic curve.
constexpr std::size_t kTableStart = 2;
constexpr std::size_t kTableEnd = 3;
// From 21500 the attachment is a logical: a direction follows when it is true.
constexpr std::int64_t kAttachedFlag = 1;
constexpr std::int64_t kOnSurface = 1;
constexpr std::int64_t kAlongDirection = 2;
constexpr std::int64_t kOnOtherSurface = 3;

} // namespace

void NetSkinBaseCurve::CrossSectionCurve::clear()
{
    // This default stands for streams older than kOwnSurfaceFrom, which do not hold the field.
    leading_ = 1;
    curve_.reset();
    surface_.reset();
    pcurveFlag_.set(false);
    form_ = kPlainForm;
    countA_ = 0;
    countB_ = 0;
    table_.clear();
    d_.fill(0.0);
    kind_ = 0;
}

// The form code and, by it, the table or the six values.
template <class Archive, class Self>
void NetSkinBaseCurve::CrossSectionCurve::shape(Archive& ar, Self& self)
{
    if (!self.isTable()) {
        ar(self.d_[0], self.d_[1], self.d_[2], self.d_[3], self.d_[4], self.d_[5]);
        return;
    }
    ar(self.countA_, self.countB_);
    std::size_t size = self.table_.size();
    if constexpr (Archive::kReading) {
        // Tested before the casts below, as -1 turned into an unsigned size would become a huge
        // number.
        if (self.countA_ < 0 || self.countB_ < 0)
            throwError(eInvalidData);
        const std::size_t rows = checkedProduct(ar.stream(), static_cast<std::size_t>(self.countA_), 2);
        // The table holds countA * 2 rows of countB + 2 values: counts of 3 and 4 give 6 rows of
        // 6, so 36 values. When writing, the size passed on is that of the table itself, not one
        // worked out from the counts.
        size = checkedProduct(ar.stream(), rows, static_cast<std::size_t>(self.countB_) + 2);
    }
    fixed(ar, self.table_, size, [&](auto& value) { ar(value); });
}

template <class Archive, class Self>
void NetSkinBaseCurve::CrossSectionCurve::attachment(Archive& ar, File* file, Self& self)
{
    // In the older layout the kind selects what follows: 1 and 3 bring a surface and a parameter
    // curve, 2 brings a direction, and any other value brings nothing.
    if (ar.version() < kOwnSurfaceFrom) {
        ar(self.kind_);
        if (self.kind_ == kOnSurface || self.kind_ == kOnOtherSurface) {
            named(ar, file, self.surface_);
            block(ar, self.pcurve_);
        } else if (self.kind_ == kAlongDirection) {
            ar(self.direction_);
        }
        return;
    }
    if constexpr (Archive::kReading) {
        AUXLogicalTF attached;
        ar(attached);
        self.kind_ = attached ? kAttachedFlag : 0;
    } else {
        // A logical, as files hold it and the reader takes it: any other kind than none goes as true.
        ar(AUXLogicalTF(self.kind_ != 0));
    }
    // Tests the member that the reading branch has just set, so both directions agree on whether a
    // direction follows.
    if (self.kind_ != 0)
        ar(self.direction_);
}

template <class Archive, class Self>
void NetSkinBaseCurve::CrossSectionCurve::layout(Archive& ar, File* file, Self& self)
{
    const std::int64_t version = ar.version();
    if (version >= kOwnSurfaceFrom)
        ar(self.leading_);
    if constexpr (Archive::kReading) {
        named(ar, file, self.curve_);
    } else {
        if (version < kFormsFrom) {
            // The oldest layout holds the curve alone, so the write ends here; a read of the same
            // version returns a little further down, after its curve.
            self.writeOldCurve(ar.stream());
            return;
        }
        named(ar, file, self.curve_);
    }
    if (version >= kOwnSurfaceFrom) {
        named(ar, file, self.surface_);
        block(ar, self.pcurve_);
        ar(self.pcurveFlag_);
    } else if (version < kFormsFrom) {
        return;
    }
    if constexpr (Archive::kReading) {
        ar(self.form_);
    } else {
        // Between 21200 and 21500 the long table form is not known and goes as the short one.
        const bool shortForm = version < kOwnSurfaceFrom && self.form_ == kLongTableForm;
        // Only the code written is changed; form_ keeps the long form, and shape still writes the
        // table because it looks at the member.
        ar(shortForm ? kTableForm : self.form_);
    }
    shape(ar, self);
    if constexpr (Archive::kReading)
        if (!self.isTable())
            self.adoptInterval();
    attachment(ar, file, self);
}

// Runs on reading the six-value form only. Both comparisons are exact, so a value that differs in
// its last bit leaves the curve's interval as it was read; otherwise d_[4] and d_[5] become its
// bounds.
void NetSkinBaseCurve::CrossSectionCurve::adoptInterval()
{
    const AUXInterval& own = curve_->GetInterval();
    if (own.isUnBounded() && d_[2] == own.length() && d_[3] == own.lowerBound())
        curve_->SetInterval(AUXInterval(d_[4], d_[5], kIntervalTolerance));
}

void NetSkinBaseCurve::CrossSectionCurve::writeOldCurve(AUXStreamOut& out) const
{
    if (!curve_)
        throwError(eInternalError);
    const AUXInterval own = curve_->GetInterval();
    if (form_ == kTableForm && own.isUnBounded() && curve_->IsPeriodic()) {
        // Indices 2 and 3 are read below, so a table of fewer than four values is refused.
        if (table_.size() <= kTableEnd)
            kaThrowInvalidIndex();
        const AUXInterval candidate(table_[kTableStart], table_[kTableEnd], kIntervalTolerance);
        // The guard puts the old interval back when the block is left, even if the write throws.
        // The curve is changed for a moment inside a const method, so nothing else may use it
        // meanwhile.
        if (!(own == candidate)) {
            // The old layout has no table: the curve carries the table's bounds for this write only.
            const halvex::ScopeGuard restore([&] { curve_->SetInterval(own); });
            curve_->SetInterval(candidate);
            CurveDef::WriteInline(*curve_, out);
            return;
        }
    }
    CurveDef::WriteInline(*curve_, out);
}

void NetSkinBaseCurve::CrossSectionCurve::Import(File* file, AUXStreamIn& in)
{
    clear();
    InArchive ar(in);
    layout(ar, file, *this);
    if (!surface_)
        surface_ = std::make_unique<Null_surfaceDef>(file);
}

void NetSkinBaseCurve::CrossSectionCurve::Export(File* file, AUXStreamOut& out) const
{
    OutArchive ar(out);
    layout(ar, file, *this);
}

void NetSkinBaseCurve::clear()
{
    // Streams older than kTrailingFrom hold no such value and leave this one in place.
    trailing_ = kNewTrailing;
    splines_.clear();
    surface_.reset();
    curve_.reset();
    sections_.clear();
}

template <class Archive, class Self>
void NetSkinBaseCurve::layout(Archive& ar, File* file, Self& self)
{
    const auto eachSection = [&](auto& section) { section.Export(file, ar.stream()); };
    // Before kListsFrom the record has room for a single section and no count. Writing three
    // sections to such a version keeps the first and drops the other two, along with the curve and
    // the splines.
    if (ar.version() < kListsFrom) {
        if constexpr (Archive::kReading) {
            self.sections_.emplace_back().Import(file, ar.stream());
        } else {
            // An older reader always expects one section here.
            if (self.sections_.empty())
                throwError(eInvalidData);
            eachSection(self.sections_.front());
        }
    } else {
        if constexpr (Archive::kReading)
            list(ar, self.sections_, [&](CrossSectionCurve& section) { section.Import(file, ar.stream()); });
        else
            list(ar, self.sections_, eachSection);
        named(ar, file, self.curve_);
        list(ar, self.splines_, [&](auto& spline) { block(ar, spline); });
    }
    if (ar.version() >= kTrailingFrom)
        ar(self.trailing_);
    newLine(ar);
}

void NetSkinBaseCurve::Import(File* file, AUXStreamIn& in)
{
    clear();
    InArchive ar(in);
    layout(ar, file, *this);
    if (!curve_)
        curve_ = std::make_unique<Null_curveDef>(file);
}

void NetSkinBaseCurve::Export(File* file, AUXStreamOut& out) const
{
    OutArchive ar(out);
    layout(ar, file, *this);
}

// Always returns an interval and lets no exception from the curve's range calls out. With no
// section or no curve the result is the interval built from the tolerance alone; a degenerate
// curve gives 0 to 0.
KaGeInterval NetSkinBaseCurve::getIntervalForSkinCurve(const CrossSectionCurve* section)
{
    const KaGeInterval open(CrossSectionCurve::kIntervalTolerance);
    const CurveDef* curve = section ? section->curve() : nullptr;
    if (!curve)
        return open;
    const KaGeInterval none(0, 0, CrossSectionCurve::kIntervalTolerance);
    if (dynamic_cast<const Degenerate_curveDef*>(curve))
        return none;
    try {
        KaGeInterval range = curve->GetInterval();
        // An interval that is not bounded on both sides is replaced by the curve's own parameter
        // range.
        if (!range.isBounded())
            range.set(curve->GetParameterStartRange(), curve->GetParameterEndRange());
        return range;
    } catch (...) {
        // A curve that fails to give its range is treated like a degenerate one, as 0 to 0.
        return none;
    }
}

} // namespace ACIS
