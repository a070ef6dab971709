#pragma once

#include "satcomposer/curves/Law.h"
#include "satcomposer/surfaces/NetSkinBaseCurve.h"
#include "satcomposer/surfaces/Spl_sur.h"

#include <array>

namespace ACIS {

/// A u curve of a net: a value, then the section curve. It never has a surface.
class NetSplineCurveU : public NetSkinBaseCurve {
public:
    void Import(File* file, AUXStreamIn& in) override;
    void Export(File* file, AUXStreamOut& out) const override;
    double value() const { return value_; }

private:
    double value_ = 0.0;
};

/// A v curve of a net: a u curve's record and, from 20800 to 21199 only, a surface, which it always
/// has after a read (a null one where the record has none).
class NetSplineCurveV final : public NetSplineCurveU {
public:
    static constexpr std::int64_t kSurfaceFrom = 20800;
    static constexpr std::int64_t kSurfaceUntil = 21200;

    void Import(File* file, AUXStreamIn& in) override;
    /// `SCException` 6 where the surface is due and missing.
    void Export(File* file, AUXStreamOut& out) const override;
};

/// A surface spanned by a net of u and v curves, with a value pair at every corner and four laws. Only
/// its stored approximation gives it a shape. It owns its curves and laws.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Net_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;
    static constexpr std::int64_t kCornerDataFrom = 21200;
    static constexpr std::int64_t kLawsFrom = 700;
    static constexpr double kOldEndValue = -1.0;
    static constexpr std::int64_t kOldNetLong = 1;

    /// Declared first value, second value; the record holds the second first.
    struct corner {
        double first = 0.0;
        double second = 0.0;
    };

    explicit Net_spl_sur(File* file);
    ~Net_spl_sur() override;

    /// Unknown names are reported and are `SCException` 6; false counts are 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// `SCException` 6 when the corners or vectors are fewer than the net needs.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }

    const std::vector<NetSplineCurveV>& vCurves() const { return vCurves_; }
    const std::vector<NetSplineCurveU>& uCurves() const { return uCurves_; }
    const std::vector<corner>& corners() const { return corners_; }
    const std::vector<double>& endValues() const { return endValues_; }
    std::int64_t netLong() const { return netLong_; }
    const std::vector<KaGeVector3d>& cornerVectors() const { return vectors_; }
    const LawDef& law(std::size_t i) const { return *laws_.at(i); }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);
    void oldDefaults();

    std::vector<NetSplineCurveV> vCurves_;
    std::vector<NetSplineCurveU> uCurves_;
    std::vector<corner> corners_;
    std::array<std::unique_ptr<LawDef>, 4> laws_;
    std::vector<double> endValues_;
    std::int64_t netLong_ = 0;
    std::vector<KaGeVector3d> vectors_;
};

} // namespace ACIS
