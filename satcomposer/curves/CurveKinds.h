#pragma once

#include "satcomposer/curves/CurveRecord.h"

namespace ACIS {

/// A curve shrunk to a point; it has no parameters (`SCException` 5) and no host form.
class Degenerate_curveDef final : public CurveDef {
public:
    explicit Degenerate_curveDef(File* file) : CurveDef(file) {}
    Degenerate_curveDef(File* file, const KaGePoint3d& point) : CurveDef(file), point_(point) {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "degenerate_curve"; }

    KaGePoint3d GetPointByParameter(double) const override { throwError(eNotImplemented); }
    double GetParameterByPoint(const KaGePoint3d&) const override { throwError(eNotImplemented); }
    double GetParameterStartRange() const override { throwError(eNotImplemented); }
    double GetParameterEndRange() const override { throwError(eNotImplemented); }
    double GetPeriod() const override { throwError(eNotImplemented); }
    const KaGeNurbCurve3d* GetNurbs() const override { return nullptr; }
    bool GetNurbs(KaGeNurbCurve3d&, const KaGeInterval&) const override { return false; }
    KaGeCurve3d* GetCurve(const KaGeInterval&) const override { return nullptr; }

    const KaGePoint3d& point() const { return point_; }

private:
    KaGePoint3d point_;
};

/// The empty curve of inline data: nothing is read or written, not even the interval. It answers the
/// origin over [0, 1], periodic with period 1.
class Null_curveDef final : public CurveDef {
public:
    explicit Null_curveDef(File* file) : CurveDef(file) {}

    AUXStreamIn& Import(AUXStreamIn& in) override { return in; }
    AUXStreamOut& Export(AUXStreamOut& out) const override { return out; }
    KaAnsiString GetName(long) const override { return "null_curve"; }

    KaGePoint3d GetPointByParameter(double) const override { return KaGePoint3d::kOrigin; }
    double GetParameterByPoint(const KaGePoint3d&) const override { throwError(eInternalError); }
    double GetParameterStartRange() const override { return 0.0; }
    double GetParameterEndRange() const override { return 1.0; }
    bool IsPeriodic() const override { return true; }
    double GetPeriod() const override { return 1.0; }
    const KaGeNurbCurve3d* GetNurbs() const override { return nullptr; }
    bool GetNurbs(KaGeNurbCurve3d&, const KaGeInterval&) const override { return false; }
    KaGeCurve3d* GetCurve(const KaGeInterval&) const override { return nullptr; }
};

} // namespace ACIS

namespace ACIS {

/// A degenerate curve record. The record factory has no row for it: such records read as unknown
/// records, and this class is made only by callers.
class Degenerate_curve final : public CurveRecord<Degenerate_curveDef, RecordKind::kDegenerateCurve, 3> {
public:
    explicit Degenerate_curve(File* file) : CurveRecord(file) {}
    Degenerate_curve(File* file, const KaGePoint3d& point) : CurveRecord(file, point) {}
};

/// A point tolerance for parameter searches on the curve: the given one scaled by 100 times the
/// diagonal of the control points' box. The vector tolerance stays.
KaGeTol getNurbCurveTolerance(const KaGeNurbCurve3d& nurb, const KaGeTol& tol);

} // namespace ACIS
