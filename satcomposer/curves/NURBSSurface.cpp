/*
 * Stores a surface's control net with a knot basis for each direction, and converts them from and
 * to the host's surface type. The constructors that take a net set the bases, size the net and
 * then fill it, because the copy steps take their length from the allocated net. Point and knot
 * counts must belong together, as the order in each direction is their difference. The host lists
 * points in the other order, so both conversions reorder them.
 */
#include "satcomposer/curves/NURBSSurface.h"

#include <algorithm>

namespace ACIS {

namespace {

constexpr double kHostKnotTolerance = 1e-9;

// A spline has as many knots as points plus its order, so 9 points with 12 knots give order 3.
std::unique_ptr<SCc_BSplineBasisFcns> basisOf(int count, const double* knots, int nKnots)
{
    return std::make_unique<SCc_BSplineBasisFcns>(count - 1, nKnots - count, knots);
}

} // namespace

SCc_NURBSSurface::SCc_NURBSSurface(const AUXpPoint* net, int nU, int nV, const double* uKnots, int nUKnots,
                                   const double* vKnots, int nVKnots)
    : uBasis_(basisOf(nU, uKnots, nUKnots)), vBasis_(basisOf(nV, vKnots, nVKnots))
{
    allocateArrays(nU, nV);
    copyArrays(net);
}

SCc_NURBSSurface::SCc_NURBSSurface(const KaGePoint3d* net, int nU, int nV, const double* uKnots, int nUKnots,
                                   const double* vKnots, int nVKnots)
    : uBasis_(basisOf(nU, uKnots, nUKnots)), vBasis_(basisOf(nV, vKnots, nVKnots))
{
    allocateArrays(nU, nV);
    copyArrays(net);
}

// Each basis is cloned, so scaling the knots of one surface leaves the other's alone.
SCc_NURBSSurface::SCc_NURBSSurface(const SCc_NURBSSurface& other)
    : net_(other.net_), nU_(other.nU_), nV_(other.nV_), uProperties_(other.uProperties_),
      vProperties_(other.vProperties_)
{
    if (other.uBasis_)
        uBasis_ = std::make_unique<SCc_BSplineBasisFcns>(*other.uBasis_);
    if (other.vBasis_)
        vBasis_ = std::make_unique<SCc_BSplineBasisFcns>(*other.vBasis_);
}

SCc_NURBSSurface::SCc_NURBSSurface(const KaGeNurbSurface& surface)
{
    int degreeU = 0, degreeV = 0, propsU = 0, propsV = 0, nU = 0, nV = 0;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector uKnots(kHostKnotTolerance), vKnots(kHostKnotTolerance);
    surface.getDefinition(degreeU, degreeV, propsU, propsV, nU, nV, points, weights, uKnots, vKnots);
    uBasis_ = basisOf(nU, uKnots.values().data(), uKnots.length());
    vBasis_ = basisOf(nV, vKnots.values().data(), vKnots.length());
    allocateArrays(nU, nV);
    // A list shorter than the net would be read past its end; the net then keeps its default
    // points.
    if (net_.empty() || points.size() < static_cast<std::size_t>(nU) * nV)
        return;
    const bool weighted = weights.size() == points.size();
    // The host lists the net u outer, v inner; ours runs u fastest.
    for (int i = 0; i < nU; ++i) {
        for (int j = 0; j < nV; ++j) {
            // With nU = 2 and nV = 3, point (1, 0) is host entry 3 but sits at index 1 in net_.
            const int host = i * nV + j;
            at(i, j) = AUXpPoint(points[host], weighted ? weights[host] : 1.0);
        }
    }
}

SCc_NURBSSurface::~SCc_NURBSSurface() = default;

AUXpPoint SCc_NURBSSurface::getControlPoint(int i, int j) const
{
    return inRange(i, j) ? net_[i + j * nU_] : AUXpPoint();
}

KaGePoint3d SCc_NURBSSurface::getAffControlPoint(int i, int j, double& w) const
{
    const AUXpPoint p = getControlPoint(i, j);
    w = p.weight();
    return inRange(i, j) ? p.GetPoint() : KaGePoint3d::kOrigin;
}

void SCc_NURBSSurface::allocateArrays()
{
    net_.clear();
    // A count below 1 leaves the net empty while nU_ and nV_ keep their values, so code that
    // indexes the net tests for emptiness as well. The product is formed in size_t to keep it from
    // overflowing int.
    if (nU_ >= 1 && nV_ >= 1)
        net_.assign(static_cast<std::size_t>(nU_) * nV_, AUXpPoint());
}

void SCc_NURBSSurface::allocateArrays(int nU, int nV)
{
    nU_ = nU;
    nV_ = nV;
    allocateArrays();
}

void SCc_NURBSSurface::copyArrays(const KaGePoint3d* net)
{
    if (!net)
        return;
    // The caller's array must hold at least net_.size() points; nothing here can check its length.
    for (std::size_t k = 0; k < net_.size(); ++k)
        net_[k] = AUXpPoint(net[k], 1.0);
}

void SCc_NURBSSurface::copyArrays(const AUXpPoint* net)
{
    if (net)
        std::copy(net, net + net_.size(), net_.begin());
}

void SCc_NURBSSurface::deleteArrays()
{
    // The two bases stay; just the net and its counts go.
    net_.clear();
    nU_ = nV_ = 0;
}

void SCc_NURBSSurface::makeGeNurbs(KaGeNurbSurface& out) const
{
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    for (int i = 0; i < nU_; ++i) {
        for (int j = 0; j < nV_; ++j) {
            points.push_back(affine(i, j));
            weights.push_back(net_[i + j * nU_].weight());
        }
    }
    const KaGeKnotVector uKnots(getNumberUKnots(), getUKnots(), kHostKnotTolerance);
    const KaGeKnotVector vKnots(getNumberVKnots(), getVKnots(), kHostKnotTolerance);
    out.set(getDegreeU(), getDegreeV(), uProperties_, vProperties_, nU_, nV_, points, weights, uKnots, vKnots,
            KaGeContext::gTol);
}

} // namespace ACIS
