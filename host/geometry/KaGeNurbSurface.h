#pragma once

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeSurface.h"

#include <memory>

class KaGeNurbCurve3d;

/// A tensor-product B-spline surface, rational when weights were given; its normal is Su x Sv. The
/// envelope starts as the knots' ranges of definition. Bad definitions fail as for `KaGeNurbCurve3d`.
class KaGeNurbSurface : public KaGeSurface {
public:
    /// The property words that `set` keeps.
    enum Property : int {
        kOpen = 0x1,
        kClosed = 0x2,
        kPeriodic = 0x4,
        kRational = 0x8,
        kNoPoles = 0x10,
        kPoleAtMin = 0x20,
        kPoleAtMax = 0x40,
        kPoleAtBoth = 0x80,
    };

    /// Empty until `set`.
    KaGeNurbSurface();
    KaGeNurbSurface(const KaGeNurbSurface& other);
    KaGeNurbSurface& operator=(const KaGeNurbSurface& other);
    ~KaGeNurbSurface() override;

    /// `points` and `weights` (none for a non-rational surface) hold the net with the u index outer and
    /// the v index inner: entry i * numV + j.
    KaGeNurbSurface& set(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                         const KaArray<KaGePoint3d>& points, const KaArray<double>& weights,
                         const KaGeKnotVector& knotsU, const KaGeKnotVector& knotsV,
                         const KaGeTol& tol = KaGeContext::gTol);
    /// What `set` was given.
    void getDefinition(int& degreeU, int& degreeV, int& propsU, int& propsV, int& numU, int& numV,
                       KaArray<KaGePoint3d>& points, KaArray<double>& weights, KaGeKnotVector& knotsU,
                       KaGeKnotVector& knotsV) const;

    int degreeInU() const;
    int degreeInV() const;
    int numControlPointsInU() const;
    int numControlPointsInV() const;
    bool isRational() const;
    KaGePoint3d controlPointAt(int i, int j) const;
    double weightAt(int i, int j) const;
    /// From the property words given to `set`.
    bool isPeriodicInU() const;
    bool isPeriodicInV() const;
    /// The pole bits (`kNoPoles`, `kPoleAtMin`, `kPoleAtMax`, `kPoleAtBoth`) of the property word.
    int singularityInU() const;
    int singularityInV() const;
    KaGeKnotVector uKnots() const;
    KaGeKnotVector vKnots() const;

    /// A new exact NURBS form of a bounded plane, cone, cylinder (circular or elliptical), sphere or
    /// torus over its envelope, or a copy of a NURBS surface; the caller frees it. Its parameters trace
    /// the same patch but are not those of the source; Su x Sv runs along its normal. Null for other kinds
    /// and unbounded envelopes.
    [[nodiscard]] static KaGeNurbSurface* convertFrom(const KaGeSurface* source);

    /// The exact curve of constant u, running in v; and that of constant v, running in u.
    void computeUIsoLine(double u, KaGeNurbCurve3d& curve) const;
    void computeVIsoLine(double v, KaGeNurbCurve3d& curve) const;

    KaGe::EntityId type() const override { return KaGe::kNurbSurface; }
    [[nodiscard]] KaGeNurbSurface* copy() const override { return new KaGeNurbSurface(*this); }
    KaGeNurbSurface& transformBy(const KaGeMatrix3d& matrix) override;
    /// Global: patches are searched nearest box first, and those whose control net's box is further than
    /// the best point found so far are passed over.
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double u, double v, int count, KaGePoint3d& point,
                  KaGeVector3d* derivatives) const override;

    /// The net and its search tree; defined by the library's sources only.
    struct Net;

private:
    const Net& net() const;

    std::unique_ptr<Net> net_;
};
