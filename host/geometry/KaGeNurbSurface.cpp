/*
 * Holds a tensor-product NURBS surface behind a privately owned net and forwards definition,
 * queries, iso lines, evaluation and closest-point search to it. Defining the surface replaces the
 * net first and then derives both parameter ranges from its knots, so the ranges follow the net.
 * Evaluation, iso lines and the search reach the net through an accessor that fails while there
 * are no control points; the plain getters read the net directly, without that test.
 */
#include "host/geometry/KaGeNurbSurface.h"

#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/NurbSurfaceNet.h"

#include <cmath>

// The net is allocated even for an empty surface, so the other methods dereference `net_` without
// a null test.
KaGeNurbSurface::KaGeNurbSurface()
    : KaGeSurface(KaGeInterval(), KaGeInterval()), net_(std::make_unique<Net>())
{}

// Clones the net, so changing one surface never moves the other.
KaGeNurbSurface::KaGeNurbSurface(const KaGeNurbSurface& other)
    : KaGeSurface(other), net_(std::make_unique<Net>(*other.net_))
{}

KaGeNurbSurface& KaGeNurbSurface::operator=(const KaGeNurbSurface& other)
{
    if (this != &other) {
        KaGeSurface::operator=(other);
        *net_ = *other.net_;
    }
    return *this;
}

// Defaulted here because deleting the net through `unique_ptr` needs the complete `Net`, which the
// class header only declares.
KaGeNurbSurface::~KaGeNurbSurface() = default;

KaGeNurbSurface& KaGeNurbSurface::set(int degreeU, int degreeV, int propsU, int propsV, int numU, int numV,
                                      const KaArray<KaGePoint3d>& points, const KaArray<double>& weights,
                                      const KaGeKnotVector& knotsU, const KaGeKnotVector& knotsV,
                                      const KaGeTol&)
{
    // The new net is built aside and moved in once complete; if `make` throws, the surface keeps
    // its old net and ranges.
    Net next = Net::make(degreeU, degreeV, numU, numV, points, weights, knotsU.values(), knotsV.values());
    next.propsU = propsU;
    next.propsV = propsV;
    *net_ = std::move(next);
    // This overwrites the envelope, so any narrower one must be set again after the definition
    // changes.
    uRange_ = KaGeInterval(net_->u.startParam(), net_->u.endParam());
    vRange_ = KaGeInterval(net_->v.startParam(), net_->v.endParam());
    return *this;
}

const KaGeNurbSurface::Net& KaGeNurbSurface::net() const
{
    // Turns use before `set` into an error instead of a read from an empty net.
    if (net_->homogeneous.empty())
        geFail(eInvalidInput);
    return *net_;
}

void KaGeNurbSurface::getDefinition(int& degreeU, int& degreeV, int& propsU, int& propsV, int& numU,
                                    int& numV, KaArray<KaGePoint3d>& points, KaArray<double>& weights,
                                    KaGeKnotVector& knotsU, KaGeKnotVector& knotsV) const
{
    const Net& n = *net_;
    degreeU = n.u.degree;
    degreeV = n.v.degree;
    propsU = n.propsU;
    propsV = n.propsV;
    numU = n.u.count;
    numV = n.v.count;
    std::vector<KaGePoint3d> p;
    std::vector<double> w;
    // Same order as `set` expects: with numV = 3, point (1, 2) is entry 5.
    for (int i = 0; i < numU; ++i) {
        for (int j = 0; j < numV; ++j) {
            p.push_back(n.point(i, j));
            // A non-rational surface hands back no weights, so passing the result to `set` keeps
            // it non-rational.
            if (n.rational)
                w.push_back(n.weight(i, j));
        }
    }
    points = KaArray<KaGePoint3d>(std::move(p));
    weights = KaArray<double>(std::move(w));
    knotsU = uKnots();
    knotsV = vKnots();
}

int KaGeNurbSurface::degreeInU() const
{
    return net_->u.degree;
}

int KaGeNurbSurface::degreeInV() const
{
    return net_->v.degree;
}

int KaGeNurbSurface::numControlPointsInU() const
{
    return net_->u.count;
}

int KaGeNurbSurface::numControlPointsInV() const
{
    return net_->v.count;
}

bool KaGeNurbSurface::isRational() const
{
    return net_->rational;
}

KaGePoint3d KaGeNurbSurface::controlPointAt(int i, int j) const
{
    // The indices go through `check` before the net is read, here and in `weightAt`.
    net_->check(i, j);
    return net_->point(i, j);
}

double KaGeNurbSurface::weightAt(int i, int j) const
{
    net_->check(i, j);
    return net_->weight(i, j);
}

namespace {

// Together 0xF0. A property word of 0x24 gives 0x20, `kPoleAtMin`, under this mask, and also
// counts as periodic through 0x4.
constexpr int kPoleBits = KaGeNurbSurface::kNoPoles | KaGeNurbSurface::kPoleAtMin |
                          KaGeNurbSurface::kPoleAtMax | KaGeNurbSurface::kPoleAtBoth;

} // namespace

bool KaGeNurbSurface::isPeriodicInU() const
{
    // Only the stored word is consulted, not the knots or points: a surface set with 0 is not
    // periodic here, whatever its shape.
    return (net_->propsU & kPeriodic) != 0;
}

bool KaGeNurbSurface::isPeriodicInV() const
{
    return (net_->propsV & kPeriodic) != 0;
}

int KaGeNurbSurface::singularityInU() const
{
    return net_->propsU & kPoleBits;
}

int KaGeNurbSurface::singularityInV() const
{
    return net_->propsV & kPoleBits;
}

KaGeKnotVector KaGeNurbSurface::uKnots() const
{
    return KaGeKnotVector(KaArray<double>(net_->u.knots));
}

KaGeKnotVector KaGeNurbSurface::vKnots() const
{
    return KaGeKnotVector(KaArray<double>(net_->v.knots));
}

void KaGeNurbSurface::computeUIsoLine(double u, KaGeNurbCurve3d& curve) const
{
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    // Holding u fixed leaves a curve in v, hence the v degree and v knots below. Weights are
    // passed on only for a rational surface.
    net().isoLine(true, u, points, weights);
    curve.set(net_->v.degree, vKnots(), points, net_->rational ? weights : KaArray<double>());
}

void KaGeNurbSurface::computeVIsoLine(double v, KaGeNurbCurve3d& curve) const
{
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    net().isoLine(false, v, points, weights);
    curve.set(net_->u.degree, uKnots(), points, net_->rational ? weights : KaArray<double>());
}

KaGeNurbSurface& KaGeNurbSurface::transformBy(const KaGeMatrix3d& matrix)
{
    net_->transform(matrix);
    return *this;
}

void KaGeNurbSurface::evaluate(double u, double v, int count, KaGePoint3d& point,
                               KaGeVector3d* derivatives) const
{
    net().evaluate(u, v, count, point, derivatives);
}

KaGePoint2d KaGeNurbSurface::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    const Net& n = net();
    // With a NaN coordinate no distance would compare as smaller, and `best` would be returned
    // without ever being set.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        geFail(eInvalidInput);
    KaGePoint2d best;
    double bestDistance = HUGE_VAL;
    n.searchPatches(point, [&](const Net::Patch& patch) {
        KaArray<KaGePoint2d> seeds;
        patch.seeds(n, point, seeds);
        const KaGePoint2d uv = bestOf(point, seeds);
        const double distance = evalPoint(uv).distanceTo(point);
        // The strict comparison keeps the first patch found when two are equally near. The
        // returned distance is the bound by which the search passes over further patches.
        if (distance < bestDistance) {
            best = uv;
            bestDistance = distance;
        }
        return bestDistance;
    });
    return best;
}
