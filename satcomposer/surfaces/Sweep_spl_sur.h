#pragma once

#include "satcomposer/curves/Law.h"
#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalNormal, "normal", "angled")

/// The older sweep: two curves that it owns, two orientation words, directions, a frame, three
/// parameter ranges and three laws, then the common block. Persistence only: its surface is the stored
/// approximation. Before version 400 it is written as an exact surface.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Sweep_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 400;
    static constexpr std::int64_t kSecondDirectionFrom = 21200;
    static constexpr std::int64_t kLawsFrom = 202;

    explicit Sweep_spl_sur(File* file);
    ~Sweep_spl_sur() override { Clear(); }

    /// From version 500 the u range comes from the approximation; where it has none, `SCException` 6
    /// after the whole record is read.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// A record that lost a curve is `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }

    void Clear();
    /// The constant laws of records older than laws: (0, 0, 0), 0 and (1, 1, 1).
    void CreateDefaultLaws();
    /// The u range of the approximation at its level; false, leaving the ends, where it is unbounded.
    bool RestoreURangeFromApproximation(double& low, double& high) const;

    const LawDef& law(int i) const { return laws_[i]; }
    double uLow() const { return uRange_[0]; }
    double uHigh() const { return uRange_[1]; }

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    AUXLogicalNormal firstOrientation_;
    std::unique_ptr<CurveDef> firstCurve_;
    std::unique_ptr<CurveDef> secondCurve_;
    AUXLogicalNormal secondOrientation_;
    KaGeVector3d firstDirection_{0, 0, 1};
    KaGeVector3d secondDirection_{0, 0, 0};
    KaGePoint3d origin_;
    KaGeVector3d axes_[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double uRange_[2] = {0, 1};
    double secondRange_[2] = {0, 1};
    double thirdRange_[2] = {0, 1};
    LawDef laws_[3];
};

} // namespace ACIS
