#pragma once

#include "satcomposer/core/CurveDef.h"
#include "satcomposer/surfaces/Spl_sur.h"
#include "satcomposer/surfaces/SurfaceDef.h"

namespace ACIS {

/// The sum of two curves: S(u, v) = C1(u) + C2(v) - origin. It owns both curves. Below version 500 the
/// record holds the ranges and discontinuities in place of the common block. Like the other subtypes
/// here, it belongs to its File and is used from one thread at a time; writing one without its curves
/// or progenitor is `SCException` 6.
class Sum_spl_sur : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;

    explicit Sum_spl_sur(File* file) : Spl_sur(file) {}

    /// Unknown inline curve names are `SCException` 6.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    void ImportFlag(AUXStreamIn& in) override { in >> flag_; }
    void ExportFlag(AUXStreamOut& out) const override { out << flag_; }
    /// The sum of the two curves' NURBS forms; ruled where a curve is straight. False when a curve that
    /// is needed has no NURBS form, and for two straight curves.
    bool CalculateNURBS(BS3_Surface& out) const override;
    /// Takes both curves; `SCException` 2 when one is already set.
    void set(CurveDef* first, CurveDef* second, const KaGePoint3d& origin);
    void Clear();

    const CurveDef* first() const { return first_.get(); }
    const CurveDef* second() const { return second_.get(); }
    const KaGePoint3d& origin() const { return origin_; }

protected:
    /// The sum layout, for the sum and for a cylinder written in an old version.
    void exportSum(AUXStreamOut& out) const;

    std::unique_ptr<CurveDef> first_;
    std::unique_ptr<CurveDef> second_;
    KaGePoint3d origin_;
};

/// A sum whose second curve is the line through the origin along a direction: the extrusion of the first.
/// From version 20800 it has a record of its own; before, it is written as a sum.
class Cyl_sur final : public Sum_spl_sur {
public:
    static constexpr std::int64_t kOwnRecordFrom = 20800;
    static constexpr std::int64_t kDefaultVersion = 21201;

    explicit Cyl_sur(File* file) : Sum_spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    std::int64_t getDefaultVersion() const override { return kDefaultVersion; }
    void clear();
};

/// A window, the common block's ranges, on a progenitor surface that it owns. It reads neither the
/// common block nor a flag, so it keeps the subtype version it read.
class Sub_spl_sur final : public Spl_sur {
public:
    static constexpr std::int64_t kLongNameFrom = 21200;

    explicit Sub_spl_sur(File* file) : Spl_sur(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;
    /// The progenitor spline's whole NURBS form; false for other progenitors.
    bool CalculateNURBS(BS3_Surface& out) const override;
    void Clear() { progenitor_.reset(); }
    const SurfaceDef* progenitor() const { return progenitor_.get(); }

private:
    std::unique_ptr<SurfaceDef> progenitor_;
};

} // namespace ACIS
