/*
 * Holds what the spline surface subtypes share: a stored approximation, its summary, ranges,
 * closures, singularities and discontinuities, and a NURBS form made on demand. The level selects
 * which of these `Import` and `Export` exchange: the full surface, its knots, or only the ranges.
 * `GetNurbs` copies a full approximation or asks `CalculateNURBS`, then caches the result.
 * Replacing the approximation or clearing the object must drop that cache, and pointers obtained
 * from it end there too.
 */
#include "satcomposer/surfaces/Spl_sur.h"

#include "common/Limits.h"
#include "common/ScopeGuard.h"
#include "satcomposer/core/AUXStreamBuf.h"
#include "satcomposer/core/File.h"

#include <cmath>
#include <string>

namespace ACIS {

namespace {

constexpr const char* kObjectName = "Spl_sur";
constexpr const char* kReadMessage = "Spl_sur - invalid interval ";
constexpr const char* kReadConsequence = "Object discarded";
constexpr const char* kAuditMessage = "Line %d. Invalid interval";

// A range of one value passes: [2, 2] is valid, [3, 2] is not.
bool validRange(const AUXInterval& range)
{
    return range.isBounded() && range.lowerBound() <= range.upperBound();
}

// Without knots the interval keeps its initial state, which `alignWithSummary` tests for with
// `isBounded`.
AUXInterval knotRange(const KaGeKnotVector& knots)
{
    AUXInterval range(Spl_sur::kRangeTolerance);
    if (knots.length() > 0)
        range.set(knots.startParam(), knots.endParam());
    return range;
}

// The stored surface's range of definition, which a knot vector without end multiplicity starts
// and ends inside.
AUXInterval envelopeRange(const KaGeNurbSurface& surface, bool inU)
{
    KaGeInterval u, v;
    surface.getEnvelope(u, v);
    const KaGeInterval& envelope = inU ? u : v;
    AUXInterval range(Spl_sur::kRangeTolerance);
    if (envelope.isBoundedBelow())
        range.setLower(envelope.lowerBound());
    if (envelope.isBoundedAbove())
        range.setUpper(envelope.upperBound());
    return range;
}

// Repeated knots are kept, one entry for each.
KaArray<double> allKnots(const KaGeKnotVector& knots)
{
    KaArray<double> values(static_cast<std::size_t>(knots.length()));
    for (int i = 0; i < knots.length(); ++i)
        values[static_cast<std::size_t>(i)] = knots[i];
    return values;
}

} // namespace

Spl_sur::Spl_sur(File* file) : SUBTYPE_OBJECT(file), uDiscontinuities_(file), vDiscontinuities_(file) {}

Spl_sur::~Spl_sur()
{
    releaseStored();
}

// The discontinuity lists were bound to the file in the constructor too, so they have to move with
// the object.
void Spl_sur::ChangeOwner(File* file)
{
    SUBTYPE_OBJECT::ChangeOwner(file);
    uDiscontinuities_.ChangeOwner(file);
    vDiscontinuities_.ChangeOwner(file);
}

// Deletes the approximation only when it is owned, and resets pointer and flag together so that a
// second call does nothing.
void Spl_sur::releaseStored()
{
    if (storedOwned_)
        delete stored_;
    stored_ = nullptr;
    storedOwned_ = false;
}

void Spl_sur::Clear()
{
    // A borrowed approximation is forgotten too: it is not this object's to keep or to free.
    releaseStored();
    cache_.reset();
    level_.SetValue(kNone);
    tolerance_ = 0;
    summary_.clear();
    uClosure_.SetValue(0);
    vClosure_.SetValue(0);
    uSingularity_.SetValue(0);
    vSingularity_.SetValue(0);
    uRange_ = AUXInterval(kRangeTolerance);
    vRange_ = AUXInterval(kRangeTolerance);
    uDiscontinuities_.clear();
    vDiscontinuities_.clear();
    version_ = getDefaultVersion();
}

// Reports a bad range only under a strict audit; without a file, a sink or strictness the answer
// is false and `Export` writes the ranges as they are.
bool Spl_sur::rangesInvalid() const
{
    if (validRange(uRange_) && validRange(vRange_))
        return false;
    SCAuditInfo* sink = GetFile() ? GetFile()->getAuditInfo() : nullptr;
    return sink && sink->isStrict();
}

// The order of reads mirrors `Export`. Streams from before the level was stored hold a full
// approximation, so that level is assumed for them.
AUXStreamIn& Spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    if (in.version() >= kLevelFrom)
        in >> level_;
    else
        level_.SetValue(kFull);
    if (level_.value() == kFull) {
        stored_ = new BS3_Surface;
        // Ownership is set before the read, so if `Import` throws, a later `Clear` or the
        // destructor still frees the surface.
        storedOwned_ = true;
        stored_->Import(in);
        if (in.version() >= kToleranceFrom)
            in >> tolerance_;
        fillSummaryAndNoneFromFullInfo();
    } else if (level_.value() == kSummary) {
        summary_.Import(in);
        in >> tolerance_ >> uClosure_ >> vClosure_ >> uSingularity_ >> vSingularity_;
        // The summary's knots are the only ranges such a surface has.
        uRange_ = summary_.GetKnotsInterval(true);
        vRange_ = summary_.GetKnotsInterval(false);
    } else {
        in >> uRange_ >> vRange_;
        // Bad ranges pass silently without a sink. With one they are reported, and only a strict
        // audit stops the read; otherwise they are kept and reading goes on with the closures.
        SCAuditInfo* sink = GetFile() ? GetFile()->getAuditInfo() : nullptr;
        if (sink && (!validRange(uRange_) || !validRange(vRange_))) {
            sink->printError(KaString(kObjectName), KaString(kReadMessage), KaString(kReadConsequence),
                             KaString());
            if (sink->isStrict())
                throwError(eModelingError);
        }
        in >> uClosure_ >> vClosure_ >> uSingularity_ >> vSingularity_;
    }
    if (in.version() >= kDiscontinuitiesFrom) {
        uDiscontinuities_.Import(in);
        vDiscontinuities_.Import(in);
    }
    return in;
}

AUXStreamOut& Spl_sur::Export(AUXStreamOut& out) const
{
    // A version without a level field is read back as full, so any other level cannot be expressed
    // in it and is refused.
    if (out.version() < kLevelFrom) {
        if (level_.value() != kFull)
            throwError(eInternalError);
    } else {
        out << level_;
    }
    if (level_.value() == kFull) {
        if (!stored_)
            throwError(eInternalError);
        stored_->Export(out);
        if (out.version() >= kToleranceFrom)
            out << tolerance_ << AUXNewLine{};
    } else if (level_.value() == kSummary) {
        summary_.Export(out);
        out << AUXNewLine{} << tolerance_ << uClosure_ << vClosure_ << uSingularity_ << vSingularity_
            << AUXNewLine{};
    } else {
        // Checked before the ranges are written, though the level is already in the stream by
        // then.
        if (rangesInvalid())
            throwError(eModelingError);
        out << uRange_ << vRange_ << AUXNewLine{} << uClosure_ << vClosure_ << AUXNewLine{} << uSingularity_
            << vSingularity_ << AUXNewLine{};
    }
    if (out.version() >= kDiscontinuitiesFrom) {
        uDiscontinuities_.Export(out);
        vDiscontinuities_.Export(out);
    }
    return out;
}

void Spl_sur::importRanges(AUXStreamIn& in)
{
    in >> uRange_ >> vRange_;
    importDiscontinuities(in);
}

void Spl_sur::exportRanges(AUXStreamOut& out) const
{
    out << uRange_ << vRange_;
    exportDiscontinuities(out);
}

void Spl_sur::importDiscontinuities(AUXStreamIn& in)
{
    // This bound has to match the one in `exportDiscontinuities`, or the fields after the lists
    // would be read from the wrong place.
    if (in.version() >= kDiscontinuitiesFrom) {
        uDiscontinuities_.Import(in);
        vDiscontinuities_.Import(in);
    }
}

void Spl_sur::exportDiscontinuities(AUXStreamOut& out) const
{
    if (out.version() >= kDiscontinuitiesFrom) {
        uDiscontinuities_.Export(out);
        vDiscontinuities_.Export(out);
    }
}

void Spl_sur::clearDiscontinuities()
{
    uDiscontinuities_.clear();
    vDiscontinuities_.clear();
}

void Spl_sur::ExportVersion(AUXStreamOut& out) const
{
    // A `version_` of 0 counts as not set and is written as the subtype's default.
    if (out.version() >= kSubtypeVersionFrom)
        out << (version_ != 0 ? version_ : getDefaultVersion());
}

void Spl_sur::audit(SCAuditInfo* sink)
{
    if (!sink)
        return;
    sink->objectsAudited(1);
    // The ranges are what `Export` writes when neither a full surface nor a summary is held, so
    // only that level is checked.
    if (level_.value() <= kSummary || (validRange(uRange_) && validRange(vRange_)))
        return;
    std::string message = kAuditMessage;
    message.replace(message.find("%d"), 2, std::to_string(GetIndex()));
    sink->printError(KaString(kObjectName), KaString(message.c_str()), KaString(), KaString());
    sink->errorsFound(1);
    if (sink->fixErrors())
        sink->errorsFixed(1);
}

// The caller receives a new surface to fill, which stays owned by this object and must not be
// deleted by the caller.
void Spl_sur::AddBS3_Surface(BS3_Surface** surface)
{
    if (!surface)
        throwError(eInternalError);
    releaseStored();
    stored_ = new BS3_Surface;
    storedOwned_ = true;
    // A form made from the earlier approximation would be stale.
    cache_.reset();
    level_.SetValue(kFull);
    *surface = stored_;
}

void Spl_sur::SetBS3_Surface(BS3_Surface* surface, bool owned)
{
    if (!surface)
        throwError(eInternalError);
    // Setting the same surface again must not free it first; only the ownership flag may change
    // then. A surface passed with `owned` false has to outlive its use here.
    if (surface != stored_)
        releaseStored();
    stored_ = surface;
    storedOwned_ = owned;
    cache_.reset();
    level_.SetValue(kFull);
}

bool Spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    if (!stored_)
        return false;
    out.copyFrom(*stored_);
    return true;
}

// `MakeNURBSSurface` calls this for its sections, so a subtype that relies on that sweep has to
// override it.
SCc_NURBSCurve* Spl_sur::MakeCrossSection(const SCc_NURBSCurve*, double) const
{
    throwError(eNotImplemented);
}

// The result belongs to this object. Failures are not cached, so a later call tries again.
BS3_Surface* Spl_sur::GetNurbs() const
{
    if (cache_)
        return cache_.get();
    // A subtype whose construction reaches its own form again gets none, and so does one too deep in a
    // chain of subtypes made of others.
    File* file = GetFile();
    if (computing_ || (file && file->nurbsNesting() >= halvex::kMaxNesting))
        return nullptr;
    auto made = std::make_unique<BS3_Surface>();
    // A full approximation is copied directly, without running the subtype's own construction or
    // counting as nesting.
    if (level_.value() == kFull && stored_) {
        made->copyFrom(*stored_);
    } else {
        const halvex::ScopedValue computing(computing_, true);
        // Gives the reference below something to bind to when there is no file; then only
        // `computing_` limits the recursion.
        int unused = 0;
        int& nesting = file ? file->nurbsNesting() : unused;
        const halvex::ScopedValue deeper(nesting, nesting + 1);
        if (!CalculateNURBS(*made))
            return nullptr;
    }
    // A surface without control points is treated as a failure and never reaches the cache.
    if (made->numControlPointsInU() == 0 || made->numControlPointsInV() == 0)
        return nullptr;
    if (level_.value() == kSummary)
        alignWithSummary(*made);
    cache_ = std::move(made);
    return cache_.get();
}

// Shifts the knots of a computed surface onto the summary's range when the two differ by whole
// lengths, as on a periodic surface. It changes the surface in place, so `GetNurbs` calls it
// before caching.
void Spl_sur::alignWithSummary(BS3_Surface& surface) const
{
    for (const bool inU : {true, false}) {
        const AUXInterval wanted = summary_.GetKnotsInterval(inU);
        const AUXInterval made = knotRange(inU ? surface.uKnots() : surface.vKnots());
        if (!wanted.isBounded() || !made.isBounded())
            continue;
        const double length = made.length();
        // Skips ranges of different length and those that already start together. The last test
        // also keeps a zero length out of the division below.
        if (std::abs(wanted.length() - length) > kAlignTolerance ||
            std::abs(wanted.lowerBound() - made.lowerBound()) <= kAlignTolerance || !(length > 0))
            continue;
        // Whole lengths between the two starts, counted by division.
        const double turns = std::round((made.lowerBound() - wanted.lowerBound()) / length);
        // Summary [0, 6] against made [12, 18] gives 2 turns and moved = 12, a match, so the knots
        // are rescaled to [0, 6]. A start of 14 also rounds to 2 turns, but 12 differs from 14 and
        // the knots stay.
        const double moved = wanted.lowerBound() + turns * length;
        if (std::abs(moved - made.lowerBound()) > kAlignTolerance)
            continue;
        if (inU)
            surface.ScaleUKnots(wanted.lowerBound(), wanted.upperBound());
        else
            surface.ScaleVKnots(wanted.lowerBound(), wanted.upperBound());
    }
}

bool Spl_sur::generateApproximationInfo()
{
    const BS3_Surface* nurbs = GetNurbs();
    if (!nurbs)
        return false;
    // Copied because the cache keeps owning its surface, while `stored_` needs one of its own to
    // delete.
    auto copy = std::make_unique<BS3_Surface>();
    copy->copyFrom(*nurbs);
    releaseStored();
    stored_ = copy.release();
    storedOwned_ = true;
    level_.SetValue(kFull);
    return true;
}

// Derives the fields of the two lesser levels from the full surface, so they agree with it. The
// ranges come from the envelope, not from the first and last knots.
void Spl_sur::fillSummaryAndNoneFromFullInfo()
{
    if (!stored_)
        return;
    uClosure_.SetValue(stored_->GetBsSurfaceUForm().value());
    vClosure_.SetValue(stored_->GetBsSurfaceVForm().value());
    uSingularity_.SetValue(stored_->GetBsSurfaceUSing().value());
    vSingularity_.SetValue(stored_->GetBsSurfaceVSing().value());
    summary_.SetKnots(allKnots(stored_->uKnots()), allKnots(stored_->vKnots()));
    uRange_ = envelopeRange(*stored_, true);
    vRange_ = envelopeRange(*stored_, false);
}

void Spl_sur::ExportAsExactSur(AUXStreamOut& out) const
{
    // The common block alone: a subtype that writes itself this way overrides `Export`.
    Spl_sur::Export(out);
    if (out.version() >= kFlagFrom)
        out << AUXLogicalTF(false);
    if (out.version() >= kExactRangesFrom) {
        // The ranges come from the computed form, so this can fail for a subtype that has no NURBS
        // form even though the common block was written.
        const BS3_Surface* nurbs = GetNurbs();
        if (!nurbs)
            throwError(eInternalError);
        out << knotRange(nurbs->uKnots()) << knotRange(nurbs->vKnots());
    }
    if (out.version() >= kSubtypeVersionFrom)
        out << Enum::ExactSplSurExtendType(0);
}

void Spl_sur::getSummaryEnvelope(AUXInterval& u, AUXInterval& v) const
{
    // Only a summary supplies ranges here; at the other levels the caller's intervals are reset to
    // their initial state, whatever `uRange_` and `vRange_` hold.
    if (level_.value() == kSummary) {
        u = summary_.GetKnotsInterval(true);
        v = summary_.GetKnotsInterval(false);
        return;
    }
    u = AUXInterval(kRangeTolerance);
    v = AUXInterval(kRangeTolerance);
}

void Spl_sur::setSummaryNoneApproximation(const Enum::Bs_BigForm& u, const Enum::Bs_BigForm& v,
                                          const Enum::Bs_BigSing& su, const Enum::Bs_BigSing& sv)
{
    // The ranges are left as they were, and `Export` writes them at this level, so they must be
    // set separately. A stored surface also stays, and `CalculateNURBS` can still copy it.
    level_.SetValue(kNone);
    uClosure_.SetValue(u.value());
    vClosure_.SetValue(v.value());
    uSingularity_.SetValue(su.value());
    vSingularity_.SetValue(sv.value());
}

} // namespace ACIS
