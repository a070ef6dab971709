/*
 * Reads and writes an offset surface: the progenitor in place, the distance, then flags whose
 * number grows with the version. Older records carry four range bounds where later ones end with
 * the common block, so exactly one of the two is read or written. Ranges may stay unbounded after
 * a read and are settled only when an old record or a NURBS form needs them.
 */
#include "satcomposer/surfaces/Off_spl_sur.h"

namespace ACIS {

void Off_spl_sur::Clear()
{
    progenitor_.reset();
    distance_ = 0.0;
    firstReverse_ = AUXLogicalReverse(false);
    // Stays true after reading a version below 202, which does not store this flag.
    secondReverse_ = AUXLogicalReverse(true);
    firstTF_ = AUXLogicalTF(false);
    secondTF_ = AUXLogicalTF(false);
}

void Off_spl_sur::boundRanges() const
{
    // One unbounded range is enough to have both replaced, the bounded one too; if the progenitor
    // has no NURBS form, both stay as they are.
    if (!progenitor_ || (u_.isBounded() && v_.isBounded()))
        return;
    BS3_Surface nurbs;
    if (!progenitor_->GetSurfaceAsNurb(nurbs, AUXInterval(kRangeTolerance), AUXInterval(kRangeTolerance)))
        return;
    nurbs.getEnvelope(u_, v_);
}

AUXStreamIn& Off_spl_sur::Import(AUXStreamIn& in)
{
    Clear();
    progenitor_ = SurfaceDef::ReadInline(GetFile(), in);
    in >> distance_;
    if (in.version() < kLevelFrom) {
        double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
        in >> uLow >> uHigh >> vLow >> vHigh;
        u_.set(uLow, uHigh);
        v_.set(vLow, vHigh);
        // Kept in the common block too, so that a later version still carries them.
        SetUInterval(u_);
        SetVInterval(v_);
    } else {
        // Unbounded ranges take the progenitor's envelope when they are first needed, not here.
        progenitor_->getIntervals(&u_, &v_);
    }
    in >> firstReverse_;
    if (in.version() >= kSecondReverseFrom)
        in >> secondReverse_;
    if (in.version() >= kFirstTFFrom)
        in >> firstTF_;
    if (in.version() >= kSecondTFFrom)
        in >> secondTF_;
    if (in.version() >= kLevelFrom)
        Spl_sur::Import(in);
    return in;
}

AUXStreamOut& Off_spl_sur::Export(AUXStreamOut& out) const
{
    // Checked before the first write, so a missing progenitor leaves the stream as it was.
    if (!progenitor_)
        throwError(eInternalError);
    SurfaceDef::WriteInline(*progenitor_, out);
    out << distance_;
    if (out.version() < kLevelFrom) {
        boundRanges();
        out << u_.lowerBound() << u_.upperBound() << v_.lowerBound() << v_.upperBound();
    }
    out << firstReverse_;
    if (out.version() >= kSecondReverseFrom)
        out << secondReverse_;
    if (out.version() >= kFirstTFFrom)
        out << firstTF_;
    if (out.version() >= kSecondTFFrom)
        out << secondTF_;
    if (out.version() >= kLevelFrom)
        Spl_sur::Export(out);
    return out;
}

KaAnsiString Off_spl_sur::GetName(long version) const
{
    return version < kLongNameFrom ? "offsur" : "off_spl_sur";
}

} // namespace ACIS
