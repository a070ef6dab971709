#pragma once

#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SurfaceDef.h"

namespace ACIS {

/// What the two helical sweeps share: the helix (interval, origin, frame and axis), a second axis, two
/// surfaces and two parameter-space curves, all carried as read. Their records hold the common block's
/// ranges only, so a read keeps the subtype version and the rest of the common block as they were.
/// Before they had records of their own they are written as exact spline surfaces.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6.
class Helix_spl_sur : public Spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 21200;
    static constexpr std::int64_t kDefaultVersion = 21201;

    explicit Helix_spl_sur(File* file) : Spl_sur(file) {}

    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    void Clear();

    const AUXInterval& helixInterval() const { return helix_; }
    const KaGePoint3d& origin() const { return origin_; }
    const KaGeVector3d& xAxis() const { return x_; }
    const KaGeVector3d& yAxis() const { return y_; }
    const KaGeVector3d& axis() const { return axis_; }

protected:
    // Each record orders these pieces round its own scalars.
    void importRanges(AUXStreamIn& in);
    void exportRanges(AUXStreamOut& out) const;
    void importFrame(AUXStreamIn& in);
    void exportFrame(AUXStreamOut& out) const;
    void importCarried(AUXStreamIn& in);
    void exportCarried(AUXStreamOut& out) const;
    /// Below its own record: the exact form over an approximation made now; none is `SCException` 6.
    bool exportedAsExact(AUXStreamOut& out) const;

    AUXInterval helix_{kRangeTolerance};
    KaGePoint3d origin_;
    KaGeVector3d x_{0, 0, 0};
    KaGeVector3d y_{0, 0, 0};
    KaGeVector3d axis_{0, 0, 0};
    KaGeVector3d secondAxis_{0, 0, 0};

private:
    std::unique_ptr<SurfaceDef> firstSurface_;
    std::unique_ptr<SurfaceDef> secondSurface_;
    BS2_Curve firstCurve_;
    BS2_Curve secondCurve_;
};

/// A straight profile swept along a helix whose radius may grow with the angle. u runs along the
/// profile, v is the helix angle in radians.
class Helix_spl_line final : public Helix_spl_sur {
public:
    /// Stations a turn, and the fewest and most stations, of the cubic net along the helix. A sweep
    /// that needs more than the most has no NURBS form.
    static constexpr int kStationsPerTurn = 20;
    static constexpr int kMinStations = 10;
    static constexpr int kMaxStations = 200000;

    explicit Helix_spl_line(File* file) : Helix_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    /// A cubic net on the helix stations (it approximates the helix, it does not interpolate it); false
    /// when a range is unbounded or empty, the axis has no length, or the net leaves the doubles.
    bool CalculateNURBS(BS3_Surface& out) const override;
    void Clear();

    double radialRate() const { return radialRate_; }
    const KaGeVector3d& profileDirection() const { return profile_; }

private:
    double radialRate_ = 0.0;
    KaGeVector3d profile_{0, 0, 0};
};

/// A circular profile swept along a helix; persistence only, its surface is the stored approximation.
class Helix_spl_circ final : public Helix_spl_sur {
public:
    explicit Helix_spl_circ(File* file) : Helix_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void Clear();

private:
    double leading_ = 0.0;
    double closing_ = 0.0;
    double frame_ = 0.0;
};

} // namespace ACIS
