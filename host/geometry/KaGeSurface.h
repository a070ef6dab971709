#pragma once

#include "host/geometry/KaGeEntity3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/root/KaArray.h"

/// A parametric surface of space over its envelope of (u, v) parameters.
///
/// Derivatives come in the order Su, Sv, Suu, Suv, Svv. The normal is the unit normal of the surface's
/// own orientation, turned round by `reverseNormal`.
class KaGeSurface : public KaGeEntity3d {
public:
    /// The most derivatives that evaluation gives: those of first and second order.
    static constexpr int kMaxDerivatives = 5;

    [[nodiscard]] KaGeSurface* copy() const override = 0;
    bool isOn(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;

    KaGePoint3d evalPoint(const KaGePoint2d& param) const;
    /// The point, and the derivatives of order 1 (two of them) or up to 2 (five) for `order` 1 or 2.
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives) const;
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives,
                          KaGeVector3d& normal) const;
    /// The unit normal; zero where the surface has none (at a pole or apex).
    KaGeVector3d normalAt(const KaGePoint2d& param) const;

    /// The parameters of the point of the surface nearest `point`, over the whole envelope.
    virtual KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    KaGePoint3d closestPointTo(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const;
    /// The nearest point; true when one was found.
    virtual bool project(const KaGePoint3d& point, KaGePoint3d& result,
                         const KaGeTol& tol = KaGeContext::gTol) const;

    void getEnvelope(KaGeInterval& u, KaGeInterval& v) const;
    /// Limits the parameters; evaluation is not clamped to them.
    virtual KaGeSurface& setEnvelope(const KaGeInterval& u, const KaGeInterval& v);
    /// Bounded in u, with the edges at the two ends of u together (where v is unbounded, over a stretch).
    virtual bool isClosedInU(const KaGeTol& tol = KaGeContext::gTol) const;
    virtual bool isClosedInV(const KaGeTol& tol = KaGeContext::gTol) const;

    /// The envelope's bounds, as angles for the surfaces that turn.
    void getAnglesInU(double& start, double& end) const;
    void getAnglesInV(double& start, double& end) const;

    bool isNormalReversed() const { return reversed_; }
    KaGeSurface& reverseNormal();

    /// The point and the first `count` derivatives (0, 2 or 5) at (u, v); allocates nothing.
    virtual void evaluate(double u, double v, int count, KaGePoint3d& point,
                          KaGeVector3d* derivatives) const = 0;

protected:
    KaGeSurface(const KaGeInterval& u, const KaGeInterval& v) : uRange_(u), vRange_(v) {}
    KaGeSurface(const KaGeSurface&) = default;
    KaGeSurface& operator=(const KaGeSurface&) = default;

    /// +1 when Su x Sv is the surface's own normal, -1 when it is the opposite.
    virtual double orientation() const { return 1; }
    /// The unit normal of the surface's own orientation at (u, v), whose first derivatives are given;
    /// before `reverseNormal` is applied.
    virtual KaGeVector3d ownNormal(double u, double v, const KaGeVector3d& su, const KaGeVector3d& sv) const;
    /// Starting points for the projection of `point`, in the parameters; the search refines each.
    virtual void projectionSeeds(const KaGePoint3d& point, KaArray<KaGePoint2d>& seeds) const;
    /// Newton's method on the distance from `start`, kept within the envelope where it is bounded.
    KaGePoint2d refineProjection(const KaGePoint3d& point, KaGePoint2d start) const;
    /// The best of the refined seeds.
    KaGePoint2d bestOf(const KaGePoint3d& point, const KaArray<KaGePoint2d>& seeds) const;

    KaGeInterval uRange_;
    KaGeInterval vRange_;

private:
    bool closedAcross(bool inU, const KaGeTol& tol) const;

    bool reversed_ = false;
};
