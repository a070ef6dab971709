#pragma once

#include "satcomposer/surfaces/Blend_spl_sur.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalConvex, "convex", "concave")
ACIS_DECLARE_LOGICAL(AUXLogicalEnvelope, "rb_envelope", "rb_snapshot")

// The blend subtypes below belong to their File, own what their fields point to, and are used from one
// thread at a time; unknown support or curve names are reported and are `SCException` 6.

/// A ball of the first offset's size rolled between the two supports along the defining curve.
class Rb_Blend_spl_sur final : public Blend_spl_sur {
public:
    using Blend_spl_sur::Blend_spl_sur;
    KaAnsiString GetName(long version) const override;
    /// The host's rolling-ball blend over the defining curve and the two supports; false without a
    /// defining curve or its host form, and when the host cannot build it.
    bool CalculateNURBS(BS3_Surface& out) const override;
};

/// A blend with two leading values. Before version 21200 it is written as an exact surface.
class G2_Blend_spl_sur final : public Blend_spl_sur {
public:
    static constexpr std::int64_t kDefaultVersion = 21700;
    static constexpr std::int64_t kOwnRecordFrom = 21200;

    using Blend_spl_sur::Blend_spl_sur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }

private:
    double values_[2] = {1.0, 1.0};
};

/// A blend touching a third support, which it owns. Before version 21200 it is written as an exact
/// surface.
class Sss_blend_spl_sur final : public Blend_spl_sur {
public:
    static constexpr std::int64_t kDefaultVersion = 21200;
    static constexpr std::int64_t kOwnRecordFrom = 21200;

    using Blend_spl_sur::Blend_spl_sur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Without its third support, `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    void Clear() { thirdSupport_.reset(); }
    const BlendSupport* thirdSupport() const { return thirdSupport_.get(); }

private:
    std::unique_ptr<BlendSupport> thirdSupport_;
};

/// A blend of varying radius, with a second curve that it owns. Its name is the same at every version.
class Var_blend_spl_sur : public Blend_spl_sur {
public:
    static constexpr std::int64_t kEnvelopeFrom = 400;
    static constexpr std::int64_t kCurves2dFrom = 21200;

    using Blend_spl_sur::Blend_spl_sur;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Without its second curve, `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "varblendsplsur"; }
    const AUXLogicalEnvelope& envelope() const { return envelope_; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<CurveDef> secondCurve_;
    AUXLogicalConvex convex_{true};
    AUXLogicalEnvelope envelope_{true};
    AUXInterval extraInterval_{kRangeTolerance};
    BS2_Curve firstCurve2d_;
    BS2_Curve secondCurve2d_;
};

/// A variable blend between two surfaces. A version that cannot hold one of its radius functions gets
/// it as an exact surface, chosen before anything is written, so that only that form is emitted.
class Srf_srf_v_bl_spl_sur final : public Var_blend_spl_sur {
public:
    using Var_blend_spl_sur::Var_blend_spl_sur;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
};

} // namespace ACIS
