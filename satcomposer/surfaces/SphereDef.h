#pragma once

#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

/// A sphere, held as a host sphere, which also keeps the sense of v. A negative radius stands for an inner
/// normal. From version 103 the reference and north axes and the v sense are stored.
/// Ownership, failures and threads as for every definition.
class SphereDef final : public SurfaceDef {
public:
    static constexpr std::int64_t kAxesFrom = 103;

    /// A new empty definition bound to `file`.
    static std::unique_ptr<SurfaceDef> Create(File* file) { return std::make_unique<SphereDef>(file); }
    explicit SphereDef(File* file) : SurfaceDef(file) {}
    SphereDef(File* file, const KaGePoint3d& centre, double radius) : SurfaceDef(file), host_(radius, centre)
    {}
    SphereDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& axis, double radius);
    SphereDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& north, const KaGeVector3d& reference,
              double radius, double startU, double endU, double startV, double endV)
        : SurfaceDef(file), host_(radius, centre, north, reference, startU, endU, startV, endV)
    {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    int getSurfaceType() const override { return KaGe::kSphere; }
    KaGeSurface* GetSurface() const override { return wrap(host_); }
    /// The point on the ray from the centre; false for the centre itself.
    bool Project(const KaGePoint3d& point, KaGePoint3d& result) const override;
    /// The whole sphere as a surface of revolution, whatever the ranges.
    bool GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const override;
    KaAnsiString GetName(long) const override { return "sphere"; }

    const KaGeSphere& host() const { return host_; }
    bool isReverseV() const { return host_.isReverseV(); }

private:
    KaGeSphere host_;
    /// The reference axis as read, normalised; zero when none was read.
    KaGeVector3d readReference_;
};

/// A sphere record, "sphere-surface".
class Sphere final : public SurfaceRecord<SphereDef> {
public:
    using SurfaceRecord::SurfaceRecord;
};

} // namespace ACIS
