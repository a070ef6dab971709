#pragma once

#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/curves/NURBSCurve.h"

#include <memory>
#include <vector>

namespace ACIS {

/// A rational tensor-product B-spline surface, built from curves or from a net and handed to the host.
/// Point (i, j), u index i and v index j, is kept at i + j * nU: u runs fastest.
class SCc_NURBSSurface {
public:
    SCc_NURBSSurface() = default;
    /// cu(u) + cv(v) - origin.
    SCc_NURBSSurface(SCc_NURBSCurve* cu, SCc_NURBSCurve* cv, const KaGePoint3d& origin);
    /// The curve along u, moved by d1 at v = lo and by d2 at v = hi.
    SCc_NURBSSurface(SCc_NURBSCurve* c, const KaGeVector3d& d1, const KaGeVector3d& d2, double lo, double hi);
    /// The curve along v, moved by d1 at u = lo and by d2 at u = hi.
    SCc_NURBSSurface(const KaGeVector3d& d1, const KaGeVector3d& d2, double lo, double hi, SCc_NURBSCurve* c);
    /// The profile over [a, b] turned about the axis from startAngle to endAngle (which must be greater);
    /// v is the angle.
    SCc_NURBSSurface(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDir, const SCc_NURBSCurve& profile,
                     double a, double b, double startAngle, double endAngle);
    /// A net in storage order, and its knots.
    SCc_NURBSSurface(const AUXpPoint* net, int nU, int nV, const double* uKnots, int nUKnots,
                     const double* vKnots, int nVKnots);
    SCc_NURBSSurface(const KaGePoint3d* net, int nU, int nV, const double* uKnots, int nUKnots,
                     const double* vKnots, int nVKnots);
    SCc_NURBSSurface(const SCc_NURBSSurface& other);
    SCc_NURBSSurface& operator=(const SCc_NURBSSurface&) = delete;
    /// The source's net moved by d along its normals; the knots mapped onto the ranges unless all four
    /// are zero.
    SCc_NURBSSurface(const SCc_NURBSSurface& source, double d, double uLow, double uHigh, double vLow,
                     double vHigh);
    /// The host surface's definition; the host lists the net u outer, v inner.
    explicit SCc_NURBSSurface(const KaGeNurbSurface& surface);
    virtual ~SCc_NURBSSurface();

    int getNumberUCtlPoints() const { return nU_; }
    int getNumberVCtlPoints() const { return nV_; }
    int getTotalNumberCtlPoints() const { return nU_ * nV_; }
    int getNumberUKnots() const { return uBasis_ ? uBasis_->getNumberKnots() : 0; }
    int getNumberVKnots() const { return vBasis_ ? vBasis_->getNumberKnots() : 0; }
    const double* getUKnots() const { return uBasis_ ? uBasis_->getKnots() : nullptr; }
    const double* getVKnots() const { return vBasis_ ? vBasis_->getKnots() : nullptr; }
    int getUOrder() const { return uBasis_ ? uBasis_->getOrder() : 0; }
    int getVOrder() const { return vBasis_ ? vBasis_->getOrder() : 0; }
    int getDegreeU() const { return getUOrder() - 1; }
    int getDegreeV() const { return getVOrder() - 1; }
    double minUParam() const { return uBasis_ ? uBasis_->minParam() : 0.0; }
    double maxUParam() const { return uBasis_ ? uBasis_->maxParam() : 0.0; }
    double minVParam() const { return vBasis_ ? vBasis_->minParam() : 0.0; }
    double maxVParam() const { return vBasis_ ? vBasis_->maxParam() : 0.0; }
    int uProperties() const { return uProperties_; }
    int vProperties() const { return vProperties_; }

    /// Weighted point (i, j), or the origin of weight 1 out of range.
    AUXpPoint getControlPoint(int i, int j) const;
    AUXpPoint getProjControlPoint(int i, int j) const { return getControlPoint(i, j); }
    KaGePoint3d getAffControlPoint(int i, int j, double& w) const;

    void allocateArrays();
    void allocateArrays(int nU, int nV);
    void copyArrays(const KaGePoint3d* net);
    void copyArrays(const AUXpPoint* net);
    void deleteArrays();

    void makeControlPoints(const KaGePoint3d& axisPoint, const KaGeVector3d& axis, double sweep,
                           const SCc_NURBSCurve& profile, const KaGeMatrix3d& startRotation);
    void constructSurfaceOfRevolution(const KaGePoint3d& axisPoint, const KaGeVector3d& axisDir,
                                      const SCc_NURBSCurve& profile, double a, double b, double startAngle,
                                      double endAngle);
    void thnOffsetControlPoints(SCc_NURBSSurface* out, double d) const;

    /// Hands the host the net u outer, v inner.
    void makeGeNurbs(KaGeNurbSurface& out) const;

private:
    bool inRange(int i, int j) const { return i >= 0 && i < nU_ && j >= 0 && j < nV_ && !net_.empty(); }
    AUXpPoint& at(int i, int j) { return net_[i + j * nU_]; }
    KaGePoint3d affine(int i, int j) const { return net_[i + j * nU_].GetPoint(); }
    KaGeVector3d offsetNormal(int i, int j) const;

    std::vector<AUXpPoint> net_;
    int nU_ = 0;
    int nV_ = 0;
    std::unique_ptr<SCc_BSplineBasisFcns> uBasis_;
    std::unique_ptr<SCc_BSplineBasisFcns> vBasis_;
    int uProperties_ = 0;
    int vProperties_ = 0;
};

} // namespace ACIS
