#pragma once

#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/Entity.h"
#include "satcomposer/core/NamedObjectFactory.h"

#include <memory>
#include <span>

namespace ACIS {

/// The geometry of one surface kind and its u and v parameter ranges. A surface record embeds one;
/// other data hold them inline, as a name followed by the data. From version 106 the two ranges follow
/// the kind's own fields. The record or data that hold a definition own it; host surfaces it hands out
/// are the caller's. Failures are `SCException`s, host allocations raise `std::bad_alloc`. Kinds that
/// keep a host surface make it on first use: one thread at a time, as its File.
class SurfaceDef : public BASE_OBJECT, public NamedObjectFactory<SurfaceDef, AUXEntityName, const char*> {
public:
    static constexpr std::int64_t kIntervalsFrom = 106;
    static constexpr double kIntervalTolerance = 1e-12;
    static constexpr double kKnotTolerance = 1e-9;

    explicit SurfaceDef(File* file);
    ~SurfaceDef() override;

    /// Reads the two ranges; subclasses read their own fields first.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;

    /// The host kind (`KaGe::EntityId`); 58 for no native kind.
    virtual int getSurfaceType() const = 0;
    /// A new host surface, which the caller frees; null when the kind has no host form.
    virtual KaGeSurface* GetSurface() const = 0;
    /// The nearest point of the surface, where the kind can tell.
    virtual bool Project(const KaGePoint3d& point, KaGePoint3d& result) const = 0;
    /// A NURBS form over the ranges that the kind uses; false when it has none for them.
    virtual bool GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u,
                                  const KaGeInterval& v) const = 0;

    void setIntervals(const AUXInterval& u, const AUXInterval& v);
    void getIntervals(AUXInterval* u, AUXInterval* v) const;
    void clearUVIntervals();
    /// Maps the knots of `surface` onto whichever of the two ranges are bounded.
    void applyUVIntervals(KaGeNurbSurface* surface) const;

    /// An inline definition: its name, then its data. An unknown name is reported to the File's strict
    /// sink and is `SCException` 6.
    static std::unique_ptr<SurfaceDef> ReadInline(File* file, AUXStreamIn& in);
    static void WriteInline(const SurfaceDef& definition, AUXStreamOut& out);
    /// The definition names: "cone", "plane", "sphere", "spline", "torus", "null_surface", in this order,
    /// then the end row.
    static std::span<const Row> FactoryMap();

protected:
    /// A new bounded host surface over an owning adapter of a copy of `host`, independent of the
    /// definition. The caller frees the answer.
    KaGeSurface* wrap(const KaGeSurface& host) const;

private:
    AUXInterval u_{kIntervalTolerance};
    AUXInterval v_{kIntervalTolerance};
};

/// The reference axis to write: `read` (normalised as read) while `held`, the host surface's form of it,
/// which the host makes square to its axis, differs from it only by rounding; `held` otherwise, and
/// for a surface that read none (`read` zero).
KaGeVector3d referenceAsRead(const KaGeVector3d& held, const KaGeVector3d& read);

using SurfaceDefCreator = SurfaceDef::Creator;
/// One row of the definition names, compared ignoring case.
using SurfaceDefRow = SurfaceDef::Row;

/// No surface: its name alone at every version, no ranges either.
class Null_surfaceDef final : public SurfaceDef {
public:
    explicit Null_surfaceDef(File* file) : SurfaceDef(file) {}
    static std::unique_ptr<SurfaceDef> Create(File* file) { return std::make_unique<Null_surfaceDef>(file); }
    AUXStreamIn& Import(AUXStreamIn& in) override { return in; }
    AUXStreamOut& Export(AUXStreamOut& out) const override { return out; }
    int getSurfaceType() const override;
    KaGeSurface* GetSurface() const override { return nullptr; }
    bool Project(const KaGePoint3d&, KaGePoint3d&) const override { return false; }
    bool GetSurfaceAsNurb(KaGeNurbSurface&, const KaGeInterval&, const KaGeInterval&) const override
    {
        return false;
    }
    KaAnsiString GetName(long) const override { return "null_surface"; }
};

/// The sense of a surface's v direction: "reverse_v" or "forward_v". Text also takes "reverse" and
/// "forward", and "1" and "0", ignoring case.
class AUXLogicalVDir final : public AUXLogical {
public:
    using AUXLogical::AUXLogical;
    const char* True() const override { return "reverse_v"; }
    const char* False() const override { return "forward_v"; }
};

/// The older words of the v sense, which text readers also take: "reverse" and "forward".
class AUXLogicalVDirAlternative final : public AUXLogical {
public:
    using AUXLogical::AUXLogical;
    const char* True() const override { return "reverse"; }
    const char* False() const override { return "forward"; }
};

/// Text takes the words of either logical, ignoring case; any other word is `SCException` 2.
AUXStreamIn& operator>>(AUXStreamIn& in, AUXLogicalVDir& value);

} // namespace ACIS
