#pragma once

#include "satcomposer/curves/CurveRecord.h"
#include "satcomposer/curves/Int_cur.h"

namespace ACIS {

/// A curve whose geometry is procedural: a sense and an intersection-curve subtype, which the File
/// owns. Its host forms come from the subtype's stored approximation: the NURBS form it answers is the
/// subtype's, or its own reversed copy, made on first use; host curves it hands out are the caller's.
/// Queries without a subtype of intersection curves are `SCException` 6. One thread at a time.
class IntcurveDef final : public CurveDef {
public:
    static constexpr std::int64_t kReadableFrom = 103;

    explicit IntcurveDef(File* file) : CurveDef(file) {}
    IntcurveDef(File* file, SUBTYPE_OBJECT* subtype, bool reversed, const AUXInterval& interval);
    ~IntcurveDef() override;

    /// Below version 103 `SCException` 6, after the sense.
    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "intcurve"; }

    /// `SCException` 5.
    KaGePoint3d GetPointByParameter(double) const override { throwError(eNotImplemented); }
    double GetParameterByPoint(const KaGePoint3d& point) const override;
    /// The knot range of `GetNurbs()`; `SCException` 6 without one.
    double GetParameterStartRange() const override;
    double GetParameterEndRange() const override;
    bool IsPeriodic() const override;
    double GetPeriod() const override;
    /// The approximation's NURBS, or its reversed copy, made once, for a reversed curve; null without
    /// one. `SCException` 6 without an intersection-curve subtype.
    const KaGeNurbCurve3d* GetNurbs() const override;
    bool GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const override;
    [[nodiscard]] KaGeCurve3d* GetCurve(const KaGeInterval& range) const override;

    /// `SCException` 6 when one is set already.
    void SetSubType(SUBTYPE_OBJECT* subtype);
    /// `SCException` 6 without one.
    SUBTYPE_OBJECT* GetSubType() const;
    SUBTYPE_OBJECT* GetSubTypeOrNull() const { return subtype_; }
    bool reversed() const { return sense_.value(); }
    bool GetPSpaceCurves(const BS2_Curve*& pc1, const SurfaceDef*& s1, const BS2_Curve*& pc2,
                         const SurfaceDef*& s2) const;
    /// The first or second parameter-space curve; false, `out` untouched, without one.
    bool getPCurveAsNurb(KaGeNurbCurve2d& out, bool first) const;

private:
    const Int_cur& intCur() const;
    const KaGeNurbCurve3d* reversedCopy() const;

    AUXLogicalReverse sense_;
    SUBTYPE_OBJECT* subtype_ = nullptr;
    mutable std::unique_ptr<KaGeNurbCurve3d> reversed_;
};

/// An intcurve record. One whose subtypes are not all built keeps its data as an unknown record does.
class Intcurve final : public CurveRecord<IntcurveDef, RecordKind::kIntcurve, 2> {
public:
    explicit Intcurve(File* file) : CurveRecord(file) {}
    Intcurve(File* file, Int_cur* subtype, bool reversed = false)
        : CurveRecord(file, subtype, reversed, AUXInterval(KaGeInterval::kDefaultTolerance))
    {}
    Intcurve(File* file, Int_cur* subtype, const AUXLogicalReverse& reversed)
        : Intcurve(file, subtype, reversed.value())
    {}

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long version) const override;

private:
    bool kept_ = false;
};

} // namespace ACIS
