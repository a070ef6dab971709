#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/Layout.h"
#include "satcomposer/surfaces/SweepLaw.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalIsPlanar, "is_planar", "not_planar")

/// The profile half of a general sweep. Its owner, the sweep, chooses the kind from the profile kind in
/// the stream, and owns it. One thread at a time, as for the sweep's File.
class SweepProfileManager : public BASE_OBJECT {
public:
    static constexpr std::int64_t kFrameFrom = 21500;

    using BASE_OBJECT::BASE_OBJECT;

protected:
    /// What both kinds start with: the profile curve, which it owns, its interval, whether it is planar
    /// with the plane, and from version 21500 a frame.
    struct Profile {
        std::unique_ptr<CurveDef> curve;
        AUXInterval interval{1e-12};
        AUXLogicalIsPlanar planar{true};
        KaGePoint3d planePoint;
        KaGeVector3d planeNormal{0, 0, 0};
        KaGePoint3d origin;
        KaGeVector3d axes[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    };

    void profileLayout(InArchive& ar, Profile& profile);
    void profileLayout(OutArchive& ar, const Profile& profile) const;
};

/// A plain profile.
class ProfileManager final : public SweepProfileManager {
public:
    using SweepProfileManager::SweepProfileManager;
    /// An unknown curve name is reported and is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Without its curve, `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;

private:
    Profile profile_;
};

/// A profile with a draft law, its interval and a vector.
class ProfileDraftManager final : public SweepProfileManager {
public:
    using SweepProfileManager::SweepProfileManager;
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    const SweepLaw& draftLaw() const { return draftLaw_; }

private:
    Profile profile_;
    SweepLaw draftLaw_;
    AUXInterval draftInterval_{1e-12};
    KaGeVector3d draftVector_{0, 0, 0};
};

} // namespace ACIS
