#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/NamedObjectFactory.h"
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <memory>
#include <span>

namespace ACIS {

/// One side of a blend surface: a surface and a curve definition, three 2D splines, a point and a few
/// values that are only read and written back. The five kinds share the record and differ in their name
/// and in how they project a point, the one geometric service a support gives. It owns its surface and
/// curve; its blend owns it and writes its name in front of its data as a string token. Projection
/// never throws. One thread at a time, as for the blend's File.
class BlendSupport : public BASE_OBJECT, public NamedObjectFactory<BlendSupport, KaAnsiString, const char*> {
public:
    static constexpr std::int64_t kLongNamesFrom = 21200;
    static constexpr std::int64_t kExtrasFrom = 21200;
    static constexpr int kExtraDoubles = 5;

    explicit BlendSupport(File* file) : BASE_OBJECT(file) {}

    /// Unknown surface or curve names are reported and are `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// A support without its surface or curve is `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    /// The nearest point of the support, where its kind can tell; the double is not used.
    virtual bool Project(const KaGePoint3d& point, double, KaGePoint3d& result) const = 0;

    /// The five short names, then the five long names, then the end row.
    static std::span<const Row> FactoryMap();
    /// A string token matched case for case, then the data; an unknown name is reported and is
    /// `SCException` 6.
    static std::unique_ptr<BlendSupport> ReadInline(File* file, AUXStreamIn& in);
    static void WriteInline(const BlendSupport& support, AUXStreamOut& out);

    const SurfaceDef* surface() const { return surface_.get(); }
    const CurveDef* curve() const { return curve_.get(); }
    double supportRadius() const { return radius_; }
    void setSupportRadius(double radius) { radius_ = radius; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<SurfaceDef> surface_;
    std::unique_ptr<CurveDef> curve_;
    BS2_Curve firstCurve2d_;
    KaGePoint3d point_;
    BS2_Curve secondCurve2d_;
    std::int64_t hasExtraDoubles_ = 0;
    double extraDoubles_[kExtraDoubles] = {1, 1, 1, 1, 1};
    BS2_Curve thirdCurve2d_;
    AUXLogicalPlain trailingFlag_;
    double radius_ = 0.0;
};

/// A support on its surface.
class BlendSupport_sur final : public BlendSupport {
public:
    using BlendSupport::BlendSupport;
    /// A spline surface projects through its host NURBS form and answers what that projection answers.
    bool Project(const KaGePoint3d& point, double, KaGePoint3d& result) const override;
    KaAnsiString GetName(long version) const override;
};

/// A support on its curve.
class BlendSupport_cur final : public BlendSupport {
public:
    using BlendSupport::BlendSupport;
    bool Project(const KaGePoint3d& point, double, KaGePoint3d& result) const override;
    KaAnsiString GetName(long version) const override;
};

/// The kinds that cannot project: they answer false and leave the result.
template <const char* Short, const char* Long>
class BlendSupportNoProjection : public BlendSupport {
public:
    using BlendSupport::BlendSupport;
    bool Project(const KaGePoint3d&, double, KaGePoint3d&) const override { return false; }
    KaAnsiString GetName(long version) const override { return version < kLongNamesFrom ? Short : Long; }
};

inline constexpr char kZeroShort[] = "blendsupzro", kZeroLong[] = "blend_support_zero_curve";
inline constexpr char kCosShort[] = "blendsupcos", kCosLong[] = "blend_support_cos_curve";
inline constexpr char kPointShort[] = "blendsuppnt", kPointLong[] = "blend_support_point_curve";

class BlendSupport_zro final : public BlendSupportNoProjection<kZeroShort, kZeroLong> {
public:
    using BlendSupportNoProjection::BlendSupportNoProjection;
};

class BlendSupport_cos final : public BlendSupportNoProjection<kCosShort, kCosLong> {
public:
    using BlendSupportNoProjection::BlendSupportNoProjection;
};

class BlendSupport_pnt final : public BlendSupportNoProjection<kPointShort, kPointLong> {
public:
    using BlendSupportNoProjection::BlendSupportNoProjection;
};

} // namespace ACIS
