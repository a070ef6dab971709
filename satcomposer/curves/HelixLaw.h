#pragma once

#include "satcomposer/curves/Int_cur.h"
#include "satcomposer/curves/Law.h"

#include <vector>

namespace ACIS {

class Helix_int_cur;

/// A curve given by a law over a parameter range, with sub-laws.
class Law_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kRangeBefore = 500;

    explicit Law_int_cur(File* file) : Int_cur(file), law_(file) {}
    /// A sub-law count beyond the bytes left is `SCException` 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;

    void Clear()
    {
        subLaws_.clear();
        count_ = 0;
    }
    /// The helix as a law curve, its spline as a full approximation (`SCException` 5 when it has none).
    /// Made on `file` when that is not null, which then owns it; else the caller frees it.
    static Law_int_cur* createFromHelix(File* file, const Helix_int_cur& helix);

    double start() const { return start_; }
    double end() const { return end_; }
    const LawDef& law() const { return law_; }

private:
    double start_ = 0.0;
    double end_ = 0.0;
    LawDef law_;
    // As read: a count below 1 reads no sub-laws and is written back as it came.
    std::int64_t count_ = 0;
    std::vector<std::unique_ptr<LawDef>> subLaws_;
};

/// A helix: origin, the vector to its start point, the quarter-turn direction, the axis (its length the
/// rise per turn), the growth of the radius per turn and the angle range. Reading builds a cubic spline
/// through samples of it, which serves as its curve. Versions that do not know it get an exact curve
/// (below 400) or a law curve (below 20800).
class Helix_int_cur final : public Int_cur {
public:
    static constexpr std::int64_t kExactBefore = 400;
    static constexpr std::int64_t kLawBefore = 20800;
    static constexpr std::int64_t kLongFormFrom = 21200;
    static constexpr long kDefaultVersion = 20900;
    /// Samples per turn, and at most this many in all.
    static constexpr int kSamplesPerTurn = 20;
    static constexpr int kMinSamples = 10;
    static constexpr int kMaxSamples = 100000;

    explicit Helix_int_cur(File* file) : Int_cur(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Below 20800 without a spline, `SCException` 5.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;

    KaGePoint3d getOrigin() const { return origin_; }
    KaGeVector3d vectorX() const { return x_; }
    KaGeVector3d vectorY() const { return y_; }
    KaGeVector3d vectorZ() const { return z_; }
    double diameter() const { return diameter_; }
    const AUXInterval& getHelixInterval() const { return range_; }
    void clear();

private:
    void buildSpline();
    void exportOwnForm(AUXStreamOut& out) const;

    KaGePoint3d origin_;
    KaGeVector3d x_ = KaGeVector3d::kXAxis;
    KaGeVector3d y_ = KaGeVector3d::kYAxis;
    KaGeVector3d z_ = KaGeVector3d::kZAxis;
    KaGeVector3d axis_ = KaGeVector3d::kZAxis;
    double diameter_ = 0.0;
    AUXInterval range_{KaGeInterval::kDefaultTolerance};
};

} // namespace ACIS
