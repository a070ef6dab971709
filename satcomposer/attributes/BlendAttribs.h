#pragma once

#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <memory>

namespace ACIS {

namespace Enum {
ACIS_DECLARE_ENUM(FFblend_Convexity, {"undefined", 0}, {"convex", 1}, {"concave", 2}, {"convex_smooth", 3},
                  {"concave_smooth", 4}, {"smooth", 5}, {"convex_cusp", 6}, {"concave_cusp", 7}, {"cusp", 8})
ACIS_DECLARE_ENUM(BlendHow, {"default", 0}, {"cap", 1}, {"roll_on", 2}, {"error", 3})
} // namespace Enum

/// A surface definition held inline by an attribute: its name, then its data. A record that has none
/// writes the null surface.
struct InlineSurface {
    File* file = nullptr;
    std::unique_ptr<SurfaceDef> definition;
};

AUXStreamIn& operator>>(AUXStreamIn& in, InlineSurface& surface);
AUXStreamOut& operator<<(AUXStreamOut& out, const InlineSurface& surface);

/// The base of the blends between two faces; only its subclasses are created. The library keeps the
/// fields through a read and a write and acts on none of them. It owns its surface definition. A
/// surface name that no definition has is reported to the audit sink and throws `SCException` 6.
class Attrib_FFblend : public Attrib_Blend {
public:
    static constexpr long kConvexityNameVersion = 200;
    static constexpr long kSetbackVersion = 107;
    static constexpr long kBlendModeVersion = 108;
    static constexpr long kLateFieldsVersion = 500;

    explicit Attrib_FFblend(File* file) : Attrib_Blend(file) { surface_.file = file; }
    ACIS_LAYOUT_RECORD(Attrib_Blend)
    KaAnsiString GetName(long v) const override { return nameChain("ffblend", Attrib_Blend::GetName(v)); }

    std::int32_t convexity() const { return convexity_.value(); }
    std::int32_t blendMode() const { return blendMode_.value(); }
    /// The six reals in their order; the third to sixth stay 0 where a version lacks them.
    const double* reals() const { return reals_; }
    bool setback(int i) const { return setbacks_[i].value(); }
    const SurfaceDef* surface() const { return surface_.definition.get(); }
    std::int64_t number(int i) const { return numbers_[i]; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        wordFrom(ar, self.convexity_, kConvexityNameVersion);
        ar(self.references_[0], self.references_[1], self.reals_[0], self.reals_[1]);
        if (ar.version() >= kSetbackVersion)
            ar(self.reals_[2], self.reals_[3], self.setbacks_[0], self.setbacks_[1]);
        if (ar.version() >= kLateFieldsVersion)
            ar(self.reals_[4], self.reals_[5]);
        if (ar.version() >= kBlendModeVersion)
            ar(self.blendMode_);
        ar(self.surface_);
        if (ar.version() >= kLateFieldsVersion)
            ar(self.numbers_[0], self.numbers_[1]);
    }

private:
    Enum::FFblend_Convexity convexity_;
    AUXPointer references_[2];
    double reals_[6] = {};
    AUXLogicalSetbackDiference setbacks_[2] = {AUXLogicalSetbackDiference{true},
                                               AUXLogicalSetbackDiference{true}};
    Enum::BlendHow blendMode_;
    InlineSurface surface_;
    std::int64_t numbers_[2] = {};
};

/// A face-face blend that adds `count` doubles after its base's fields, at every version.
template <std::size_t count>
class Attrib_FFblendWith : public Attrib_FFblend {
public:
    using Attrib_FFblend::Attrib_FFblend;
    ACIS_LAYOUT_RECORD(Attrib_FFblend)

    double value(std::size_t i) const { return values_[i]; }

    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        for (auto& value : self.values_)
            ar(value);
    }

private:
    double values_[count] = {};
};

/// A round of constant radius.
class Attrib_FFblend_ConstRound final : public Attrib_FFblendWith<1> {
public:
    using Attrib_FFblendWith::Attrib_FFblendWith;
    KaAnsiString GetName(long v) const override
    {
        return nameChain("const_round", Attrib_FFblend::GetName(v));
    }
    double radius() const { return value(0); }
};

/// A chamfer of two constant distances.
class Attrib_FFblend_ConstChamfer final : public Attrib_FFblendWith<2> {
public:
    using Attrib_FFblendWith::Attrib_FFblendWith;
    KaAnsiString GetName(long v) const override
    {
        return nameChain("const_chamfer", Attrib_FFblend::GetName(v));
    }
};

/// A constant blend; the base of the constant-blend round.
class Attrib_FFblend_ConstBlend : public Attrib_FFblend {
public:
    using Attrib_FFblend::Attrib_FFblend;
    KaAnsiString GetName(long v) const override
    {
        return nameChain("const_blend", Attrib_FFblend::GetName(v));
    }
};

/// A constant blend of constant radius.
class Attrib_ConstBlend_ConstRound final : public Attrib_FFblend_ConstBlend {
public:
    using Attrib_FFblend_ConstBlend::Attrib_FFblend_ConstBlend;
    ACIS_LAYOUT_RECORD(Attrib_FFblend_ConstBlend)
    KaAnsiString GetName(long v) const override
    {
        return nameChain("const_round", Attrib_FFblend_ConstBlend::GetName(v));
    }
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self)
    {
        ar(self.radius_);
    }

private:
    double radius_ = 0.0;
};

} // namespace ACIS
