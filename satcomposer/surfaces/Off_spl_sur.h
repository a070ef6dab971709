#pragma once

#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SurfaceDef.h"

namespace ACIS {

/// The surface at a distance from a progenitor surface, which it owns. Its NURBS form is the progenitor's
/// with the control points offset, over the offset's own ranges. Below version 500 the record holds the
/// ranges in place of the common block.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Off_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;
    static constexpr std::int64_t kSecondReverseFrom = 202;
    static constexpr std::int64_t kFirstTFFrom = 21500;
    static constexpr std::int64_t kSecondTFFrom = 21600;

    explicit Off_spl_sur(File* file) : Spl_sur(file) {}

    /// An unknown progenitor name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Below version 500 unbounded ranges are first set to the progenitor's NURBS envelope, when it has one.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    /// The stored approximation at level "full"; else the progenitor's NURBS form offset, its knots
    /// scaled to bounded ranges (unbounded ones take its envelope). An elliptic cylinder at level
    /// "summary" is offset over the summary's u range and a full turn. Bounded ranges that are empty or
    /// run backwards give none.
    bool CalculateNURBS(BS3_Surface& out) const override;
    /// The construction alone, whatever the level: the progenitor's NURBS form offset, over the ranges.
    bool offsetProgenitor(BS3_Surface& out) const;
    void Clear();

    const SurfaceDef* progenitor() const { return progenitor_.get(); }
    double distance() const { return distance_; }
    const AUXInterval& offsetU() const { return u_; }
    const AUXInterval& offsetV() const { return v_; }

private:
    /// Sets both ranges to the envelope of the progenitor's NURBS form when either is unbounded.
    void boundRanges() const;
    bool offsetEllipticCylinder(BS3_Surface& out) const;

    std::unique_ptr<SurfaceDef> progenitor_;
    double distance_ = 0.0;
    // Writing and the first NURBS request fix unbounded ranges.
    mutable AUXInterval u_{kRangeTolerance};
    mutable AUXInterval v_{kRangeTolerance};
    AUXLogicalReverse firstReverse_;
    AUXLogicalReverse secondReverse_{true};
    AUXLogicalTF firstTF_;
    AUXLogicalTF secondTF_;
};

} // namespace ACIS
