#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

class SCc_NURBSCurve;

/// A profile curve turned about an axis: S(u, v) is the profile at u rotated by the angle v about the
/// line through the axis point along the axis direction. It owns the profile. Below version 500 the
/// record holds the ranges and discontinuities in place of the common block.
class Rot_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;

    explicit Rot_spl_sur(File* file) : Spl_sur(file) {}
    ~Rot_spl_sur() override;

    /// An unknown inline curve name is `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    /// Without a profile there is nothing to write: `SCException` 6.
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    /// The surface of revolution of the generatrix over the ranges, a full turn where v is open; false
    /// without a generatrix.
    bool CalculateNURBS(BS3_Surface& out) const override;
    /// The profile as a NURBS curve, which the caller frees; null when it has none, and for a line open
    /// at both ends over an open u range.
    SCc_NURBSCurve* CreateGeneratrix() const;
    /// A new bounded host surface over an exact evaluator of this record, which the caller frees; it
    /// must not outlive the record.
    KaGeSurface* GetGeExternalSurface() const override;
    /// Takes the profile; the common block starts afresh with the profile's interval in u.
    void set(CurveDef* profile, const KaGePoint3d& axisPoint, const KaGeVector3d& axisDirection,
             const AUXInterval& vRange);
    void Clear();

    const CurveDef* profile() const { return profile_.get(); }
    const KaGePoint3d& axisPoint() const { return axisPoint_; }
    const KaGeVector3d& axisDirection() const { return axisDirection_; }

private:
    std::unique_ptr<CurveDef> profile_;
    KaGePoint3d axisPoint_;
    KaGeVector3d axisDirection_{0, 0, 0};
};

} // namespace ACIS
