#pragma once

#include "satcomposer/surfaces/Var_Radius.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalRadius, "radius", "no_radius")

namespace Enum {

/// The form of a blend's cross section. Seven names are read; "chamfer", the text of value 5, is not.
class Cross_Section_Form final : public Base {
public:
    static constexpr std::int32_t kCircular = 0;
    static constexpr std::int32_t kThumbweights = 1;
    static constexpr std::int32_t kRotatedEllipse = 2;
    static constexpr std::int32_t kRoundedChamfer = 3;
    static constexpr std::int32_t kG2Continuous = 4;
    static constexpr std::size_t kReadNames = 7;
    static constexpr ValueName kNames[] = {
        {"circular", 0},        {"thumbweights", 1}, {"rotated_ellipse", 2}, {"rot_ellipse", 2},
        {"rounded_chamfer", 3}, {"rnd_chamfer", 3},  {"g2_continuous", 4},   {"chamfer", 5},
    };

    using Base::Base;
    std::span<const ValueName> ValueNames() const override { return std::span(kNames).first(kReadNames); }
    const char* Value() const override;
};

} // namespace Enum

/// The cross section of a blend: its form, two thumbweights for that form, and for a rounded chamfer a
/// radius function of its own, which it owns. Persistence only. It lives inside its blend; one thread at
/// a time.
class Var_Cross_Section final : public BASE_OBJECT {
public:
    static constexpr std::int64_t kRotatedEllipseFrom = 200;

    explicit Var_Cross_Section(File* file) : BASE_OBJECT(file) {}

    /// An unknown radius name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// A "g2_continuous" or "chamfer" form, an unnamed one, or a rotated ellipse before version 200 is
    /// `SCException` 2 after the form is written; a rounded chamfer that lost its radius function is 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;

    const Enum::Cross_Section_Form& form() const { return form_; }
    const Var_Radius* radiusFunction() const { return radius_.get(); }

private:
    Enum::Cross_Section_Form form_;
    double thumbweights_[2] = {};
    AUXLogicalRadius hasRadius_{true};
    std::unique_ptr<Var_Radius> radius_;
};

} // namespace ACIS
