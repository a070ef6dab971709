#pragma once

#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/surfaces/Surface.h"

namespace ACIS {

class EllipseDef;

/// A circular or elliptic cone or cylinder: the cross-section at parameter 0 (an ellipse whose normal
/// is the axis) and the sine and cosine of the half angle. A cosine of zero is a plane.
/// Ownership, failures and threads as for every definition.
class ConeDef final : public SurfaceDef {
public:
    static constexpr std::int64_t kReverseFrom = 103;
    static constexpr std::int64_t kUScaleFrom = 400;
    static constexpr double kKindTolerance = 1e-8;
    static constexpr double kScaleTolerance = 1e-10;

    /// The base ellipse as an ellipse definition holds it: the major axis carries the major radius.
    struct BaseEllipse {
        KaGePoint3d centre;
        KaGeVector3d normal{0, 0, 1};
        KaGeVector3d majorAxis{1, 0, 0};
        double ratio = 1;
        AUXInterval interval{kIntervalTolerance};

        double majorRadius() const { return majorAxis.length(); }
        KaGeVector3d u() const { return majorAxis.normal(); }
        KaGeVector3d v() const { return normal.normal().crossProduct(u()); }
        KaGeEllipArc3d arc(double start, double end) const;
    };

    /// A new empty definition bound to `file`.
    static std::unique_ptr<SurfaceDef> Create(File* file) { return std::make_unique<ConeDef>(file); }
    explicit ConeDef(File* file);
    /// The cone through two circles about `axis`, centred at `p1` and `p2`.
    ConeDef(File* file, const KaGePoint3d& p1, double r1, const KaGePoint3d& p2, double r2,
            const KaGeVector3d& axis, bool outward);
    /// The same through two arcs, by their centres and major radii; the base is the circle of the first.
    ConeDef(File* file, const KaGeEllipArc3d& first, const KaGeEllipArc3d& second, const KaGeVector3d& axis,
            bool outward)
        : ConeDef(file, first.center(), first.majorRadius(), second.center(), second.majorRadius(), axis,
                  outward)
    {}
    /// A cylinder over the arc.
    ConeDef(File* file, const KaGeEllipArc3d& arc);
    ConeDef(File* file, const KaGeCircArc3d& arc) : ConeDef(file, KaGeEllipArc3d(arc)) {}
    /// The cylinder over the first ellipse, with its interval; the second is not used.
    ConeDef(File* file, const EllipseDef& first, const EllipseDef& second);
    /// The unit cylinder about the z axis over the default base; the arguments are not used.
    ConeDef(File* file, const KaGePoint3d& p1, const KaGeVector3d& v1, const KaGePoint3d& p2,
            const KaGeVector3d& v2, double value);
    ~ConeDef() override;

    AUXStreamIn& Import(AUXStreamIn& in) override;
    AUXStreamOut& Export(AUXStreamOut& out) const override;
    int getSurfaceType() const override;
    KaGeSurface* GetSurface() const override;
    bool Project(const KaGePoint3d& point, KaGePoint3d& result) const override;
    /// A planar cone gives the bilinear patch over both ranges; any other a ruled surface between the
    /// cross-sections at the ends of the first range (clipped at the apex), the full turn around; false
    /// without the ranges it needs.
    bool GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const override;
    KaAnsiString GetName(long) const override { return "cone"; }

    bool IsPlane() const;
    bool IsCylinder() const;
    bool IsElliptic() const;
    void UpdateUScale() { uScale_ = base_.majorRadius(); }
    /// The host surface, built on first use and kept; the definition owns it.
    const KaGeSurface* GetBaseSurface() const;
    void UpdateGeSurface() const;
    /// The cross-section at distance parameter `t`.
    KaGeEllipArc3d GetEllipseAtU(double t) const;
    /// The first `count` control points of the cross-section at `t`; true when it is the apex.
    bool FillCtlPointsAtU(double t, KaGePoint3d* points, int count) const;
    void setSinAngle(const double& sine);
    void setCosAngle(const double& cosine);

    const BaseEllipse& base() const { return base_; }
    double sine() const { return sine_; }
    double cosine() const { return cosine_; }
    double uScale() const { return uScale_; }
    bool reversed() const { return reverse_.value(); }

private:
    std::unique_ptr<KaGeSurface> buildHostSurface() const;
    bool ruledNurbs(KaGeNurbSurface& out, const KaGeInterval& u) const;
    void forgetHostSurface() { host_.reset(); }

    BaseEllipse base_;
    double sine_ = -1.0;
    double cosine_ = 0.0;
    AUXLogicalReverse reverse_;
    double uScale_ = 1.0;
    mutable std::unique_ptr<KaGeSurface> host_;
};

/// A cone record, "cone-surface".
class Cone final : public SurfaceRecord<ConeDef> {
public:
    using SurfaceRecord::SurfaceRecord;
    /// The cosine first, then the sine.
    void setAngles(const double& cosine, const double& sine);
};

} // namespace ACIS
