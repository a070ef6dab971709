#pragma once

#include "host/geometry/KaGeLinearEnt3d.h"
#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/Layout.h"

namespace ACIS {

/// The base of curve records, each of which embeds one definition. Records written without the
/// standard-save flag carry one more integer.
class Curve : public ENTITYPatTemplate {
public:
    explicit Curve(File* file) : ENTITYPatTemplate(file) {}
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    static bool classof(RecordKind k)
    {
        return k == RecordKind::kStraight || k == RecordKind::kEllipse || k == RecordKind::kIntcurve ||
               k == RecordKind::kDegenerateCurve;
    }

    /// A new record on `file` for a host curve: an ellipse for arcs, a straight for segments, an exact
    /// intcurve for NURBS and, fitted first, any other curve (`SCException` 2 when the fit fails).
    static Curve* CreateCurveFromGeCurve(File* file, const KaGeCurve3d* curve);

    virtual CurveDef* GetDef() = 0;
    virtual const CurveDef* GetDef() const = 0;
    /// 0 straight, 1 ellipse, 2 intcurve, 3 degenerate curve.
    virtual int GetType() const = 0;

protected:
    /// The entity part and, without the standard-save flag, the extra integer.
    void importHead(AUXStreamIn& in);
    void exportHead(AUXStreamOut& out) const;

private:
    std::int64_t extra_ = 0;
};

/// A straight line record.
class Straight final : public Curve {
public:
    explicit Straight(File* file) : Curve(file), definition_(file) { kind_ = RecordKind::kStraight; }
    Straight(File* file, const KaGePoint3d& root, const KaGeVector3d& direction)
        : Curve(file), definition_(file, root, direction)
    {
        kind_ = RecordKind::kStraight;
    }
    /// The segment's point on line and unit direction, over an open interval.
    Straight(File* file, const KaGeLineSeg3d& segment)
        : Straight(file, segment.pointOnLine(), segment.direction())
    {}
    static bool classof(RecordKind k) { return k == RecordKind::kStraight; }

    /// The definition's name, "-" and "curve".
    KaAnsiString GetName(long version) const override { return definition_.GetName(version) + "-curve"; }
    void ChangeOwner(File* file) override
    {
        Curve::ChangeOwner(file);
        definition_.ChangeOwner(file);
    }

    StraightDef* GetDef() override { return &definition_; }
    const StraightDef* GetDef() const override { return &definition_; }
    int GetType() const override { return 0; }

private:
    StraightDef definition_;
};

} // namespace ACIS
