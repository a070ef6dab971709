#pragma once

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/core/Straight.h"

#include <memory>

namespace ACIS {

/// Ellipses and circles: centre, normal, major axis (its length the major radius) and the ratio of the
/// minor radius to the major. The parameter is the angle from the major axis, periodic over 2 pi.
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
class Ellipse final : public Curve {
public:
    explicit Ellipse(File* file) : Curve(file), definition_(file) { kind_ = RecordKind::kEllipse; }
    Ellipse(File* file, const KaGePoint3d& centre, const KaGeVector3d& normal, const KaGeVector3d& majorAxis,
            double ratio, const AUXInterval& interval)
        : Curve(file), definition_(file, centre, normal, majorAxis, ratio, interval)
    {
        kind_ = RecordKind::kEllipse;
    }
    Ellipse(File* file, const KaGeEllipArc3d& arc) : Curve(file), definition_(file, arc, AUXInterval())
    {
        kind_ = RecordKind::kEllipse;
    }
    static bool classof(RecordKind k) { return k == RecordKind::kEllipse; }

    bool skipTerminator() const override { return true; }
    KaAnsiString GetName(long version) const override { return definition_.GetName(version) + "-curve"; }
    void ChangeOwner(File* file) override
    {
        Curve::ChangeOwner(file);
        definition_.ChangeOwner(file);
    }
    EllipseDef* GetDef() override { return &definition_; }
    const EllipseDef* GetDef() const override { return &definition_; }
    int GetType() const override { return 1; }

private:
    EllipseDef definition_;
};

} // namespace ACIS
