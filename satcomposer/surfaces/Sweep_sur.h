#pragma once

#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SweepPaths.h"
#include "satcomposer/surfaces/SweepProfiles.h"

namespace ACIS {

ACIS_DECLARE_LOGICAL(AUXLogicalNotOnXY, "on_xy", "not_on")

/// A general sweep: a profile swept along a path, each read and written by a manager that it owns,
/// then the common block. Persistence only: its surface is the stored approximation. A law path read
/// from a later version is written to an earlier one as an exact surface.
/// It belongs to its File and is used from one thread at a time, as the File is. Damage read is `SCException`
/// 2; writing one that lacks a part, as only an unfinished read leaves it, is 6. A path kind it does not know
/// is 5.
class Sweep_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kDefaultVersion = 21201;
    static constexpr std::int64_t kOwnRecordFrom = 21200;
    static constexpr std::int64_t kDraftProfile = -2;
    static constexpr std::int64_t kLawPath = 1;
    static constexpr std::int64_t kTwoRailPath = 2;
    static constexpr std::int64_t kNormalPath = 3;

    explicit Sweep_sur(File* file) : Spl_sur(file) {}
    ~Sweep_sur() override { Clear(); }

    /// A path kind other than the three is `SCException` 5, with nothing further read.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// A record that lost a manager, as a failed read leaves it, is `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }

    void Clear();
    std::int64_t profileKind() const { return profileKind_; }
    std::int64_t pathKind() const { return pathKind_; }

private:
    bool writtenAsExact(std::int64_t version) const;

    AUXLogicalNotOnXY onXY_;
    std::int64_t profileKind_ = 0;
    std::unique_ptr<SweepProfileManager> profile_;
    std::int64_t pathKind_ = 0;
    std::unique_ptr<SweepPathManager> path_;
    std::int64_t readVersion_ = 0;
};

} // namespace ACIS
