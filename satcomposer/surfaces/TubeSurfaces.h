#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

/// A tube of a signed radius about a spine curve, which it owns; its surface is the stored approximation.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Tube_spl_sur : public Spl_sur {
public:
    explicit Tube_spl_sur(File* file) : Spl_sur(file) {}

    /// An unknown spine name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "tubesur"; }
    virtual void Clear() { spine_.reset(); }

    double radius() const { return radius_; }
    const CurveDef* spine() const { return spine_.get(); }

protected:
    double radius_ = 0.0;
    std::unique_ptr<CurveDef> spine_;
};

/// The circles of the radius centred on the spine, each in the plane normal to it, whose zero angle points
/// at a second curve's point of the same parameter; u is the angle, over the angle range. A negative
/// radius turns the circles the other way. Below version 500 the record holds no common block.
class Pipe_spl_sur final : public Tube_spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;

    explicit Pipe_spl_sur(File* file) : Tube_spl_sur(file) {}

    /// An unknown curve name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    /// The section sweep of the circles along the spine; false when a curve or its NURBS form is missing
    /// (a straight spine counts over its interval when that is bounded), or the sweep fails.
    bool CalculateNURBS(BS3_Surface& out) const override;
    /// The circle at spine parameter t, as a rational quadratic over the angle range.
    SCc_NURBSCurve* MakeCrossSection(const SCc_NURBSCurve* spine, double t) const override;
    void Clear() override;

    const CurveDef* secondCurve() const { return second_.get(); }
    const AUXInterval& angleRange() const { return angles_; }

private:
    std::unique_ptr<CurveDef> second_;
    AUXInterval angles_{kRangeTolerance};
};

} // namespace ACIS
