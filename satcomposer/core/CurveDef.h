#pragma once

#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/Entity.h"
#include "satcomposer/core/NamedObjectFactory.h"

#include <memory>
#include <span>

class KaGeLineSeg3d;

namespace ACIS {

/// The geometry of a curve and its parameter interval. A curve record embeds one; other data hold
/// them inline, as a name followed by the data. From version 106 the interval follows the data.
class CurveDef : public BASE_OBJECT, public NamedObjectFactory<CurveDef, AUXEntityName, const char*> {
public:
    static constexpr std::int64_t kIntervalFrom = 106;

    explicit CurveDef(File* file) : BASE_OBJECT(file) {}

    /// Reads the interval; subclasses read their data first.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;

    virtual KaGePoint3d GetPointByParameter(double t) const = 0;
    virtual double GetParameterByPoint(const KaGePoint3d& point) const = 0;
    /// The interval's bounds; minus and plus infinity where it is open.
    virtual double GetParameterStartRange() const;
    virtual double GetParameterEndRange() const;
    virtual bool IsPeriodic() const { return false; }
    virtual double GetPeriod() const { return 0.0; }
    /// The host NURBS form, kept by the definition; null where there is none. `SCException` 5 for kinds
    /// that have no whole NURBS form.
    virtual const KaGeNurbCurve3d* GetNurbs() const = 0;
    /// Writes the NURBS form over `range` into `nurb`; false where there is none.
    virtual bool GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const = 0;
    /// A new host curve over `range` (its own extent where unbounded) that the caller frees; null
    /// where there is none.
    [[nodiscard]] virtual KaGeCurve3d* GetCurve(const KaGeInterval& range) const = 0;
    KaGePoint3d GetStartPoint() const { return GetPointByParameter(GetParameterStartRange()); }
    KaGePoint3d GetEndPoint() const { return GetPointByParameter(GetParameterEndRange()); }

    const AUXInterval& GetInterval() const { return interval_; }
    void SetInterval(const AUXInterval& interval) { interval_ = interval; }

    /// An inline definition: its name, then its data. An unknown name is reported to the File's
    /// strict sink and is `SCException` 6.
    static std::unique_ptr<CurveDef> ReadInline(File* file, AUXStreamIn& in);
    /// A new default definition of the kind written under `name` (ignoring case); null for a name that no
    /// kind has.
    static std::unique_ptr<CurveDef> CreateByName(File* file, std::string_view name);
    static void WriteInline(const CurveDef& definition, AUXStreamOut& out);
    /// The definition names: "ellipse", "intcurve", "straight", "degenerate_curve", "null_curve", in this
    /// order, then the end row.
    static std::span<const Row> FactoryMap();

private:
    AUXInterval interval_;
};

using CurveDefCreator = CurveDef::Creator;
/// One row of the inline curve names, compared ignoring case.
using CurveDefRow = CurveDef::Row;

/// A straight line through the root along the direction, which is not normalised: root + t * direction.
class StraightDef final : public CurveDef {
public:
    explicit StraightDef(File* file) : CurveDef(file) {}
    StraightDef(File* file, const KaGePoint3d& root, const KaGeVector3d& direction)
        : CurveDef(file), root_(root), direction_(direction)
    {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "straight"; }

    KaGePoint3d GetPointByParameter(double t) const override { return root_ + direction_ * t; }
    /// The parameter of the point's projection onto the line; 0 for a line without direction.
    double GetParameterByPoint(const KaGePoint3d& point) const override;
    /// `SCException` 5: a line has no whole NURBS form.
    const KaGeNurbCurve3d* GetNurbs() const override;
    bool GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const override;
    /// A `KaGeLineSeg3d` of root and direction, over `range` when it is bounded.
    [[nodiscard]] KaGeCurve3d* GetCurve(const KaGeInterval& range) const override;
    /// Runs a segment the other way over the negated interval.
    static void ReverseLineSeg3d(KaGeLineSeg3d& segment);
    /// The same line on another File, over an open interval.
    std::unique_ptr<StraightDef> copy(File* file) const;

    const KaGePoint3d& root() const { return root_; }
    const KaGeVector3d& direction() const { return direction_; }

private:
    KaGePoint3d root_;
    KaGeVector3d direction_;
};

} // namespace ACIS
