#pragma once

#include "host/geometry/KaGePlane.h"
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

/// A plane: a root point, a unit normal and the direction of u; v runs along normal x u, or against it
/// when the v sense is set. From version 103 the u direction and the v sense are stored.
/// Ownership, failures and threads as for every definition.
class PlaneDef final : public SurfaceDef {
public:
    static constexpr std::int64_t kDirectionFrom = 103;

    /// A new empty definition bound to `file`.
    static std::unique_ptr<SurfaceDef> Create(File* file) { return std::make_unique<PlaneDef>(file); }
    explicit PlaneDef(File* file) : SurfaceDef(file) {}
    /// The normal is normalised; the u direction is its `perpVector`.
    PlaneDef(File* file, const KaGePoint3d& root, const KaGeVector3d& normal);
    PlaneDef(File* file, const KaGePlane& plane) : PlaneDef(file, plane.pointOnPlane(), plane.normal()) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    int getSurfaceType() const override { return KaGe::kPlane; }
    KaGeSurface* GetSurface() const override;
    /// The foot of the perpendicular; always true.
    bool Project(const KaGePoint3d& point, KaGePoint3d& result) const override;
    /// The bilinear patch over both ranges; false unless both are bounded.
    bool GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const override;
    KaAnsiString GetName(long) const override { return "plane"; }

    void ReverseNormal();
    /// Moves the root point and turns the normal and the u direction, without normalising.
    void transformBy(const KaGeMatrix3d& matrix);
    const KaGePoint3d& getOrigin() const { return root_; }
    void setOrigin(KaGePoint3d& root) { root_ = root; }
    const KaGeVector3d& normal() const { return normal_; }
    const KaGeVector3d& uDirection() const { return uDirection_; }
    bool vReversed() const { return vSense_.value(); }

    /// The bilinear patch of `plane` with corners at the ends of both ranges, as `makePlanarPatch` makes
    /// it; nothing, with `out` untouched, where that answers false.
    static void CreatePlanarNurbs(const KaGePlane& plane, const KaGeInterval& u, const KaGeInterval& v,
                                  KaGeNurbSurface& out);

    /// The host plane that `GetSurface` wraps.
    KaGePlane hostPlane() const;

private:
    friend class Plane;

    KaGePoint3d root_;
    KaGeVector3d normal_{0, 0, 1};
    KaGeVector3d uDirection_{1, 0, 0};
    AUXLogicalVDir vSense_;
};

/// A plane record, "plane-surface".
class Plane final : public SurfaceRecord<PlaneDef> {
public:
    using SurfaceRecord::SurfaceRecord;
    /// The same plane in `file`, over open ranges.
    Plane* copy(File* file) const;
};

/// The bilinear patch of `plane` with corners at the ends of both ranges, and true; false, with `out`
/// untouched, when a range is unbounded or has no patch over it (its lower bound not below its upper
/// one, or a bound or a corner not finite).
bool makePlanarPatch(const KaGePlane& plane, const KaGeInterval& u, const KaGeInterval& v,
                     KaGeNurbSurface& out);

} // namespace ACIS
