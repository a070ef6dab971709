#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/surfaces/SurfaceDef.h"
#include "satcomposer/surfaces/SweepLaw.h"

#include <vector>

namespace ACIS {

// Their words are the file format: "no_z" and "no_rail" stand for true.
ACIS_DECLARE_LOGICAL(AUXLogicalHasZ, "no_z", "has_z")
ACIS_DECLARE_LOGICAL(AUXLogicalHasScale, "has_scale", "no_scale")
ACIS_DECLARE_LOGICAL(AUXLogicalTwist_periodic, "yes_twist_periodic", "no_twist_periodic")
ACIS_DECLARE_LOGICAL(AUXLogicalHasRail, "no_rail", "has_rail")
ACIS_DECLARE_LOGICAL(AUXLogicalPeriodic, "periodic", "not_periodic")
ACIS_DECLARE_LOGICAL(AUXLogicalYesXScaling, "yes_x_scaling", "no_x_scaling")
ACIS_DECLARE_LOGICAL(AUXLogicalYesYScaling, "yes_y_scaling", "no_y_scaling")
ACIS_DECLARE_LOGICAL(AUXLogicalHasPCurve, "has_pcurve", "no_pcurve")
ACIS_DECLARE_LOGICAL(AUXLogicalHasSVec, "has_svec", "no_svec")
ACIS_DECLARE_LOGICAL(AUXLogicalHasCorrection, "has_correction", "no_correction")

/// The path half of a general sweep: the path curve, which it owns, its interval and parameter, and an
/// optional scale law. Each kind reads and writes this part first. The sweep owns it; one thread at a
/// time, as for the sweep's File. Damaged counts are `SCException` 2, writing a missing rail curve 6.
class SweepPathManager : public BASE_OBJECT {
public:
    using BASE_OBJECT::BASE_OBJECT;

    /// An unknown curve or datum name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Without its curve, `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    void restoreLaw(AUXStreamIn& in) { scaleLaw_.restore(GetFile(), in); }
    void saveLaw(AUXStreamOut& out) const { scaleLaw_.save(out, true); }

protected:
    std::int64_t readVersion_ = 0;

private:
    SweepLaw scaleLaw_;
    AUXLogicalHasZ hasZ_;
    AUXInterval interval_{1e-12};
    double parameter_ = 0.0;
    AUXLogicalHasScale hasScale_;
    std::unique_ptr<CurveDef> curve_;
};

/// A path along a law, which may twist periodically from version 21800.
class PathLawManager final : public SweepPathManager {
public:
    static constexpr std::int64_t kTwistFrom = 21800;

    using SweepPathManager::SweepPathManager;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;

private:
    SweepLaw pathLaw_;
    AUXLogicalTwist_periodic twistPeriodic_;
};

/// A path between two rails: a rail curve with its values, or a rail point.
class Path2RailManager final : public SweepPathManager {
public:
    static constexpr std::int64_t kPeriodicFrom = 21500;

    using SweepPathManager::SweepPathManager;
    /// Value counts beyond the bytes left are `SCException` 2.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// A rail that lost its curve is `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;

private:
    AUXLogicalHasRail railFlag_;
    std::unique_ptr<CurveDef> railCurve_;
    AUXInterval railInterval_{1e-12};
    std::int64_t firstCount_ = 0;
    std::int64_t secondCount_ = 0;
    std::vector<double> firstValues_;
    std::vector<double> secondValues_;
    AUXLogicalPeriodic periodic_;
    KaGePoint3d railPoint_;
    AUXLogicalYesXScaling xScaling_;
    AUXLogicalYesYScaling yScaling_;
};

/// A path kept normal to a support surface, which it owns.
class PathNormalManager final : public SweepPathManager {
public:
    static constexpr std::int64_t kSVecBefore = 21900;
    static constexpr std::int64_t kCorrectionFrom = 21500;

    using SweepPathManager::SweepPathManager;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;

private:
    template <class Archive, class Self>
    static void layout(Archive& ar, Self& self);

    std::unique_ptr<SurfaceDef> surface_;
    std::unique_ptr<CurveDef> pcurve_;
    AUXLogicalHasPCurve hasPCurve_;
    AUXLogicalHasSVec hasSVec_;
    AUXLogicalHasCorrection hasCorrection_;
    KaGeVector3d corrections_[2] = {{0, 0, 0}, {0, 0, 0}};
};

} // namespace ACIS
