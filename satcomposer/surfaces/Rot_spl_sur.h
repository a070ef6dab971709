#pragma once

#include "satcomposer/core/AUXVectors.h"
#include "satcomposer/core/CurveDef.h"
#include "satcomposer/surfaces/Spl_sur.h"

namespace ACIS {

class Coedge;
class SCc_NURBSCurve;

/// A profile curve turned about an axis: S(u, v) is the profile at u rotated by the angle v about the
/// line through the axis point along the axis direction. It owns the profile. Below version 500 the
/// record holds the ranges and discontinuities in place of the common block. It belongs to its File and
/// is used from one thread at a time.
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
    void set(CurveDef* profile, const KaGePoint3d& axisPoint, const AUXUnitVector& axisDirection,
             const AUXInterval& vRange);
    void Clear();

    /// A new empty subtype, which the File owns; `SCException` 1 when it cannot be made.
    static Rot_spl_sur* CreateRotSplSur(File* file);
    /// The turn of a profile edge on an intersection curve with a NURBS form by `angle` about the axis,
    /// whose point becomes the foot of the coedge's start. The profile shares the edge curve's subtype
    /// and runs, over its parameters, the way the coedge does. `SCException` 2 for a null coedge, an
    /// angle within 1e-10 of zero, a zero axis or another edge curve; 1 when memory runs out.
    static Rot_spl_sur* CreateRotSplSur(Coedge* profileCoedge, KaGePoint3d axisPoint,
                                        const KaGeVector3d& axisDirection, double angle);
    /// The turn of an elliptical profile edge: the profile is a copy of the edge's ellipse over the
    /// coedge's arc. The first vector plays no part. `SCException` 2 without a coedge or an ellipse.
    static Rot_spl_sur* CreateSplineRotationFromEllipse(const Coedge* profileCoedge,
                                                        const KaGeVector3d& direction, KaGePoint3d axisPoint,
                                                        const KaGeVector3d& axisDirection, double angle);

    const CurveDef* profile() const { return profile_.get(); }
    const KaGePoint3d& axisPoint() const { return axisPoint_; }
    const KaGeVector3d& axisDirection() const { return axisDirection_; }

private:
    std::unique_ptr<CurveDef> profile_;
    KaGePoint3d axisPoint_;
    KaGeVector3d axisDirection_{0, 0, 0};
};

} // namespace ACIS
