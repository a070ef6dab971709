#pragma once

#include "satcomposer/surfaces/BlendSupport.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/Var_Cross_Section.h"

namespace ACIS {

class InArchive;
class OutArchive;

namespace Enum {
ACIS_DECLARE_ENUM(RadiusCount, {"no_radius", -1}, {"single_radius", 0}, {"one_radius", 0}, {"two_radii", 1})
} // namespace Enum

/// What every blend record carries: two supports, the curve the blend runs along, two offsets, up to two
/// radius functions with a cross section, parameter intervals and values that are only read and written
/// back. It owns its supports, curve and radius functions. The concrete blends add fields around it and
/// name it; it is never created by name.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Blend_spl_sur : public Spl_sur {
public:
    static constexpr std::int64_t kCurveIntervalFrom = 201;
    static constexpr std::int64_t kFillIntervalsUpTo = 400;
    static constexpr std::int32_t kNoRadius = -1;
    static constexpr std::int32_t kTwoRadii = 1;

    explicit Blend_spl_sur(File* file);
    ~Blend_spl_sur() override;

    /// Unknown support, curve or radius names are reported and are `SCException` 6; a radius count
    /// other than the three named is 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Up to version 400 it first fills the unbounded intervals (`UpdateIntervalsFor400`). A blend that
    /// lacks a support or its curve is `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }

    void Clear();
    /// Fills each unbounded member of the twin pairs (u range and section interval, v range and curve
    /// interval) from the other, and from the defining curve where both are open. The blend keeps them.
    void UpdateIntervalsFor400() const;

    const BlendSupport* firstSupport() const { return firstSupport_.get(); }
    const BlendSupport* secondSupport() const { return secondSupport_.get(); }
    const CurveDef* definingCurve() const { return definingCurve_.get(); }
    double firstOffset() const { return firstOffset_; }
    const Enum::RadiusCount& radiusCount() const { return radiusCount_; }
    const AUXInterval& curveInterval() const { return curveInterval_; }
    std::int64_t uClosed() const { return uClosed_; }
    std::int64_t vClosed() const { return vClosed_; }
    /// False where a radius function of the blend cannot be written at `version`.
    bool radiiWritableAt(std::int64_t version) const;

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);
    void supportRadii();
    void oldRanges(InArchive& ar);
    void oldRanges(OutArchive& ar) const;
    void commonBlock(InArchive& ar);
    void commonBlock(OutArchive& ar) const;

    std::unique_ptr<BlendSupport> firstSupport_;
    std::unique_ptr<BlendSupport> secondSupport_;
    std::unique_ptr<CurveDef> definingCurve_;
    double firstOffset_ = 0.0;
    double secondOffset_ = 0.0;
    Enum::RadiusCount radiusCount_{kNoRadius};
    std::unique_ptr<Var_Radius> firstRadius_;
    std::unique_ptr<Var_Radius> secondRadius_;
    Var_Cross_Section crossSection_;
    mutable AUXInterval sectionInterval_{kRangeTolerance};
    std::int64_t uClosed_ = 0;
    std::int64_t vClosed_ = 0;
    mutable AUXInterval curveInterval_{kRangeTolerance};
    std::int64_t extraLong1_ = 0;
    double extraDouble1_ = 0.0;
    double extraDouble2_ = 0.0;
    std::int64_t extraLong2_ = 0;
    std::int64_t trailingLongs_[3] = {};
};

} // namespace ACIS
