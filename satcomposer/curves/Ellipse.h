#pragma once

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/CurveRecord.h"

#include <memory>

namespace ACIS {

/// Ellipses and circles: centre, normal, major axis (its length the major radius) and the ratio of the
/// minor radius to the major. The parameter is the angle from the major axis, periodic over 2 pi. Host
/// curves it hands out are the caller's; the NURBS form it keeps is its own, made on first use, so one
/// thread at a time.
class EllipseDef final : public CurveDef {
public:
    explicit EllipseDef(File* file) : CurveDef(file) {}
    EllipseDef(File* file, const KaGePoint3d& centre, const KaGeVector3d& normal,
               const KaGeVector3d& majorAxis, double ratio, const AUXInterval& interval);
    EllipseDef(File* file, const KaGeEllipArc3d& arc, const AUXInterval& interval);
    ~EllipseDef() override;

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    KaAnsiString GetName(long) const override { return "ellipse"; }

    KaGePoint3d GetPointByParameter(double t) const override { return arc_.evalPoint(t); }
    double GetParameterByPoint(const KaGePoint3d& point) const override;
    double GetParameterStartRange() const override { return 0.0; }
    double GetParameterEndRange() const override;
    bool IsPeriodic() const override { return true; }
    double GetPeriod() const override;
    /// Made once, over the interval or [-pi, pi] when it is unbounded, and kept; later changes of the
    /// arc do not remake it.
    const KaGeNurbCurve3d* GetNurbs() const override;
    /// Over `range`, or [0, 2 pi] when it is unbounded.
    bool GetNurbs(KaGeNurbCurve3d& nurb, const KaGeInterval& range) const override;
    /// A copy of the arc, its angles set to `range` when it is bounded.
    [[nodiscard]] KaGeCurve3d* GetCurve(const KaGeInterval& range) const override;

    KaGeVector3d GetU() const { return arc_.majorAxis(); }
    KaGeVector3d GetV() const { return arc_.minorAxis(); }
    KaGeVector3d GetW() const { return arc_.normal(); }
    const KaGeEllipArc3d& arc() const { return arc_; }
    void SetArc(const KaGeEllipArc3d& arc);
    void SetArc(const KaGePoint3d& centre, const KaGeVector3d& majorAxis, const KaGeVector3d& minorAxis,
                double majorRadius, double minorRadius);
    /// The same arc and interval on another File, without the NURBS form.
    std::unique_ptr<EllipseDef> copy(File* file) const;
    /// Runs the arc the other way over the negated angles; its normal flips.
    static void reverseEllipticArc(KaGeEllipArc3d& arc);

private:
    void setFromAxes(const KaGePoint3d& centre, const KaGeVector3d& normal, const KaGeVector3d& majorAxis,
                     double ratio);
    static bool makeNurbs(const KaGeEllipArc3d& arc, double start, double end, KaGeNurbCurve3d& out);

    KaGeEllipArc3d arc_;
    void keepAxesOfArc();

    // The vectors and ratio as read, written back as they are: the arc's own, made from its unit axes
    // and radii again, drift in the last digits from one writing to the next.
    KaGeVector3d normal_ = arc_.normal();
    KaGeVector3d majorAxis_ = arc_.majorAxis() * arc_.majorRadius();
    double ratio_ = 1.0;
    mutable std::unique_ptr<KaGeNurbCurve3d> nurbs_;
};

/// An ellipse record.
class Ellipse final : public CurveRecord<EllipseDef, RecordKind::kEllipse, 1> {
public:
    explicit Ellipse(File* file) : CurveRecord(file) {}
    Ellipse(File* file, const KaGePoint3d& centre, const KaGeVector3d& normal, const KaGeVector3d& majorAxis,
            double ratio, const AUXInterval& interval)
        : CurveRecord(file, centre, normal, majorAxis, ratio, interval)
    {}
    /// Over an open interval.
    Ellipse(File* file, const KaGeEllipArc3d& arc) : CurveRecord(file, arc, AUXInterval()) {}

    bool skipTerminator() const override { return true; }
};

} // namespace ACIS
