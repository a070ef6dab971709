#pragma once

#include "satcomposer/curves/Law.h"
#include "satcomposer/curves/PCurve.h"
#include "satcomposer/surfaces/NetSkinBaseCurve.h"
#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalSkin2p1Surface, "TRUE", "FALSE")
ACIS_DECLARE_LOGICAL(AUXLogicalArcLengthParameter, "ARC", "ISO")
ACIS_DECLARE_LOGICAL(AUXLogicalPerpendicularOption, "PERPENDICULAR", "SKIN")

/// A curve of a skin: a section curve with five values before it and a direction, a surface, a value, a
/// law and a parameter-space curve after it. After a read it has all of these.
class SkinSurCurve final : public NetSkinBaseCurve {
public:
    static constexpr std::int64_t kOwnSurfaceUntil = 21200;
    static constexpr std::int64_t kLawFrom = 400;
    static constexpr std::int64_t kPCurveFrom = 600;

    /// Unknown names are reported and are `SCException` 6.
    void Import(File* file, AUXStreamIn& in) override;
    /// `SCException` 6 for a curve never read whole: no surface, law or parameter-space curve.
    void Export(File* file, AUXStreamOut& out) const override;
    void clear();

    const LawDef* law() const { return law_.get(); }
    const PCurveDef* pcurve() const { return pcurve_.get(); }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, File* file, Self& self);

    double valueA_ = 0.0;
    double valueB_ = 0.0;
    double valuesC_[3] = {0.0, 0.0, 0.0};
    KaGeVector3d direction_{0, 0, 0};
    double valueD_ = 0.0;
    std::unique_ptr<LawDef> law_;
    std::unique_ptr<PCurveDef> pcurve_;
};

/// A skinned surface: three options, the skin curves and, from 400, further curves. Only its stored
/// approximation gives it a shape. It owns its curves and belongs to its File; one thread at a time.
class Skin_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;
    static constexpr std::int64_t kOptionsFrom = 202;
    static constexpr std::int64_t kFurtherCurvesFrom = 400;

    explicit Skin_spl_sur(File* file) : Spl_sur(file) {}
    ~Skin_spl_sur() override;

    /// Unknown names are reported and are `SCException` 6; false counts are 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    /// Drops both curve lists; the options stay.
    void Clear();

    const std::vector<SkinSurCurve>& skinCurves() const { return curves_; }
    const std::vector<std::unique_ptr<CurveDef>>& furtherCurves() const { return further_; }
    bool twoPlusOneSurface() const { return twoPlusOne_; }
    bool arcLength() const { return arcLength_; }
    bool perpendicular() const { return perpendicular_; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    AUXLogicalSkin2p1Surface twoPlusOne_;
    AUXLogicalArcLengthParameter arcLength_;
    AUXLogicalPerpendicularOption perpendicular_;
    std::vector<SkinSurCurve> curves_;
    std::vector<std::unique_ptr<CurveDef>> further_;
};

} // namespace ACIS
