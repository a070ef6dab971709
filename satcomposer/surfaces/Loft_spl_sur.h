#pragma once

#include "satcomposer/surfaces/NetSkinBaseCurve.h"
#include "satcomposer/surfaces/Spl_sur.h"

#include <array>

namespace ACIS {

/// A lofted surface: two lists of section curves, each curve with a parameter, two intervals, four
/// options and two longs. Only its stored approximation gives it a shape; before its record existed it
/// is written as an exact spline surface. It owns its curves and belongs to its File; one thread at a
/// time.
class Loft_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 21200;
    static constexpr std::int64_t kLastLongFrom = 21600;
    static constexpr std::int64_t kDefaultVersion = 21201;

    explicit Loft_spl_sur(File* file) : Spl_sur(file) {}
    ~Loft_spl_sur() override;

    /// Unknown names are reported and are `SCException` 6; false counts are 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Below 21200 the exact-surface form, which needs a NURBS form (`SCException` 6).
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    /// Empties the lists and the last long; intervals, options and the loft long stay.
    void Clear();

    const std::vector<NetSkinBaseCurve>& firstCurves() const { return firstCurves_; }
    const std::vector<NetSkinBaseCurve>& secondCurves() const { return secondCurves_; }
    const std::vector<double>& firstParameters() const { return firstParameters_; }
    std::int64_t loftLong() const { return loftLong_; }
    std::int64_t lastLong() const { return lastLong_; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);
    template <class Archive, class Curves, class Parameters>
    static void curves(Archive& ar, File* file, Curves& curves, Parameters& parameters);

    std::vector<double> firstParameters_;
    std::vector<double> secondParameters_;
    std::vector<NetSkinBaseCurve> firstCurves_;
    std::vector<NetSkinBaseCurve> secondCurves_;
    std::int64_t loftLong_ = 0;
    AUXInterval firstInterval_{kRangeTolerance};
    AUXInterval secondInterval_{kRangeTolerance};
    std::array<AUXLogicalTF, 4> options_;
    std::int64_t lastLong_ = 0;
};

} // namespace ACIS
