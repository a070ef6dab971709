/*
 * Keeps the older sweep record in step for reading and writing by passing both through one layout
 * template, with the version tests inside it. Import clears the object, reads the layout, supplies
 * what an old record lacks and then reads the common block, from which later records recover their
 * u range. Export and GetName share one version limit, below which the exact form replaces the
 * record.
 */
#include "satcomposer/surfaces/Sweep_spl_sur.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

Sweep_spl_sur::Sweep_spl_sur(File* file) : Spl_sur(file), laws_{LawDef(file), LawDef(file), LawDef(file)} {}

void Sweep_spl_sur::Clear()
{
    // Import relies on this reset for fields that some versions leave out, such as the second
    // direction and the u range.
    firstCurve_.reset();
    secondCurve_.reset();
    secondDirection_ = KaGeVector3d(0, 0, 0);
    uRange_[0] = uRange_[1] = 0;
    secondRange_[0] = secondRange_[1] = 0;
}

void Sweep_spl_sur::CreateDefaultLaws()
{
    laws_[0].CreateConstVecLaw({0, 0, 0});
    laws_[1].CreateConstLaw(0);
    laws_[2].CreateConstVecLaw({1, 1, 1});
}

// Self is the const type when writing and the mutable one when reading, so a field added here
// enters both directions at the same place.
template <class Archive, class Self>
void Sweep_spl_sur::layout(Archive& ar, Self& self)
{
    File* file = self.GetFile();
    ar(self.firstOrientation_);
    newLine(ar);
    inlineField(ar, file, self.firstCurve_);
    newLine(ar);
    inlineField(ar, file, self.secondCurve_);
    newLine(ar);
    ar(self.secondOrientation_);
    newLine(ar);
    ar(self.firstDirection_);
    newLine(ar);
    // A record from before 21200 has no such line; on reading, the zero vector set by Clear
    // remains.
    if (ar.version() >= kSecondDirectionFrom) {
        ar(self.secondDirection_);
        newLine(ar);
    }
    ar(self.origin_);
    newLine(ar);
    for (auto& axis : self.axes_) {
        ar(axis);
        newLine(ar);
    }
    // Later records don't store the u range; Import derives it after the common block.
    if (ar.version() < kLevelFrom)
        ar(self.uRange_[0], self.uRange_[1]);
    ar(self.secondRange_[0], self.secondRange_[1]);
    newLine(ar);
    ar(self.thirdRange_[0], self.thirdRange_[1]);
    // Only a read can find the laws absent: Export uses this layout from version 400, well above
    // the 202 at which laws begin.
    if (ar.version() >= kLawsFrom)
        for (auto& law : self.laws_)
            embeddedField(ar, law);
}

AUXStreamIn& Sweep_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    InArchive archive(in);
    layout(archive, *this);
    // Without this, an object read a second time would keep the laws of its previous record.
    if (in.version() < kLawsFrom)
        CreateDefaultLaws();
    Spl_sur::Import(in);
    // This has to follow Spl_sur::Import, because the level and the approximation it consults
    // belong to the common block.
    if (in.version() >= kLevelFrom && !RestoreURangeFromApproximation(uRange_[0], uRange_[1]))
        throwError(eInternalError);
    return in;
}

AUXStreamOut& Sweep_spl_sur::Export(AUXStreamOut& out) const
{
    if (out.version() < kOwnRecordFrom) {
        ExportAsExactSur(out);
        return out;
    }
    OutArchive archive(out);
    layout(archive, *this);
    return Spl_sur::Export(out);
}

KaAnsiString Sweep_spl_sur::GetName(long version) const
{
    // The same limit as in Export, so that the name agrees with the body: 399 gives the exact form
    // and 400 the sweep's own record.
    if (version < kOwnRecordFrom)
        return "exactsur";
    return version < kSubtypeVersionFrom ? "sweepsur" : "sweep_spl_sur";
}

bool Sweep_spl_sur::RestoreURangeFromApproximation(double& low, double& high) const
{
    // The surface's own u interval is the fallback, kept for a full level without an approximation
    // or knots and for levels other than full and summary.
    AUXInterval range = GetUInterval();
    if (level().value() == kFull && storedApproximation()) {
        const KaGeKnotVector& knots = storedApproximation()->uKnots();
        if (knots.length() > 0)
            range.set(knots.startParam(), knots.endParam());
    } else if (level().value() == kSummary) {
        range = summary().GetKnotsInterval(true);
    }
    if (!range.isBounded())
        return false;
    low = range.lowerBound();
    high = range.upperBound();
    return true;
}

} // namespace ACIS
