#pragma once

#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

/// A torus, held as a host torus, which also keeps the sense of v. A lemon or apple torus keeps only the part
/// of its tube outside the self-intersection. From version 103 the reference axis and the v sense are stored.
/// Ownership, failures and threads as for every definition.
class TorusDef final : public SurfaceDef {
public:
    static constexpr std::int64_t kReferenceFrom = 103;
    static constexpr double kAppleTolerance = 1e-7;

    /// A new empty definition bound to `file`.
    static std::unique_ptr<SurfaceDef> Create(File* file) { return std::make_unique<TorusDef>(file); }
    explicit TorusDef(File* file);
    TorusDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& axis, double major, double minor);
    TorusDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& axis, const KaGeVector3d& reference,
             double major, double minor);

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    int getSurfaceType() const override { return KaGe::kTorus; }
    KaGeSurface* GetSurface() const override { return wrap(host_); }
    /// The nearest point of the tube; false on the axis and on the tube's centre circle.
    bool Project(const KaGePoint3d& point, KaGePoint3d& result) const override;
    /// The tube range of the host torus turned a full turn, whatever the ranges.
    bool GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const override;
    KaAnsiString GetName(long) const override { return "torus"; }

    const KaGeTorus& host() const { return host_; }
    bool isReverseV() const { return host_.isReverseV(); }

private:
    /// Restricts the tube angle of a lemon, and of an apple whose angle exceeds `appleMinimum`.
    void restrictTube(double appleMinimum);

    KaGeTorus host_;
    /// The reference axis as read, normalised; zero when none was read.
    KaGeVector3d readReference_;
};

/// A torus record, "torus-surface".
class Torus final : public SurfaceRecord<TorusDef> {
public:
    using SurfaceRecord::SurfaceRecord;
};

} // namespace ACIS
