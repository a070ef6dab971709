/*
 * Checks and stores the control net of a NURBS surface, evaluates it, and cuts it into patches
 * held in a tree of boxes for nearest-point searches. `make` validates the input, stores the
 * points multiplied by their weights and builds the patches; `transform` moves the points and
 * builds the patches again, since the boxes follow the control points. `searchPatches` walks the
 * tree and hands patches to a callback; a patch's `seeds` come from calling `evaluate` on a grid.
 */
#include "host/geometry/NurbSurfaceNet.h"

#include <algorithm>
#include <cmath>

namespace {

using Basis = kage::nurbs::Basis;
/// How far inside a patch, as a part of its width, its far edges are sampled.
constexpr double kInset = 1e-9;

int seedSteps(int degree)
{
    return 4 * (degree + 1);
}
// A backstop: each level halves the number of patches, so an `int` count comes down to two long
// before this.
constexpr int kMaxTreeDepth = 64;

KaGeNurbSurface::Net::Axis makeAxis(int degree, int count, const KaArray<double>& knots)
{
    // The knot count is fixed by the other two: degree 3 with 4 points takes exactly 8. The upper
    // limit on the degree is the size of the fixed arrays in `Basis`.
    if (degree < 1 || degree > kage::nurbs::kMaxDegree || count <= degree ||
        static_cast<int>(knots.size()) != count + degree + 1)
        geFail(eInvalidInput);
    // Finiteness is tested first because NaN has no place in an order. The last test demands a
    // range of some length, so a period is never zero and at least one patch exists.
    if (!std::all_of(knots.begin(), knots.end(), [](double k) { return std::isfinite(k); }) ||
        !std::is_sorted(knots.begin(), knots.end()) || !(knots[degree] < knots[count]))
        geFail(eInvalidInput);
    return {degree, count, std::vector<double>(knots.begin(), knots.end())};
}

double boxDistance(const KaGeExtents3d& box, const KaGePoint3d& p)
{
    // Zero inside the box. Along an axis where the box spans 0 to 2, a coordinate of 5 counts as 3
    // away and one of 1 as 0.
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = std::max({box.minPoint()[k] - p[k], 0.0, p[k] - box.maxPoint()[k]});
        sum += d * d;
    }
    return std::sqrt(sum);
}

} // namespace

KaGeNurbSurface::Net KaGeNurbSurface::Net::make(int degreeU, int degreeV, int numU, int numV,
                                                const KaArray<KaGePoint3d>& points,
                                                const KaArray<double>& weights, const KaArray<double>& knotsU,
                                                const KaArray<double>& knotsV)
{
    Net net;
    net.u = makeAxis(degreeU, numU, knotsU);
    net.v = makeAxis(degreeV, numV, knotsV);
    const std::size_t total = static_cast<std::size_t>(numU) * numV;
    net.rational = !weights.empty();
    if (points.size() != total || (net.rational && weights.size() != total))
        geFail(eInvalidInput);
    net.homogeneous.reserve(total * kStride);
    for (std::size_t k = 0; k < total; ++k) {
        const double w = net.rational ? weights[k] : 1.0;
        const KaGePoint3d& p = points[k];
        // `!(w > 0)` also refuses NaN. Positive weights keep each patch within the box of the
        // control points that shape it, which `searchPatches` relies on to pass patches over.
        if (!(w > 0) || !std::isfinite(w) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
            !std::isfinite(p.z))
            geFail(eInvalidInput);
        for (const double c : {p.x * w, p.y * w, p.z * w, w})
            net.homogeneous.push_back(c);
    }
    net.buildPatches();
    return net;
}

double KaGeNurbSurface::Net::Axis::reduce(double t, bool periodic) const
{
    if (!periodic)
        return t;
    // By division: a loop would never end on a huge parameter.
    const double start = startParam(), period = endParam() - start;
    // On the range 0 to 4, t = 9.5 is 2 turns on and becomes 1.5, t = -1 becomes 3, and the end
    // itself becomes 0. NaN and infinite input comes back unchanged.
    const double turns = std::floor((t - start) / period);
    return std::isfinite(turns) ? t - turns * period : t;
}

void KaGeNurbSurface::Net::check(int i, int j) const
{
    if (i < 0 || j < 0 || i >= u.count || j >= v.count)
        kaThrowInvalidIndex();
}

void KaGeNurbSurface::Net::evaluate(double s, double t, int count, KaGePoint3d& point, KaGeVector3d* d) const
{
    s = u.reduce(s, periodicInU());
    t = v.reduce(t, periodicInV());
    // Derivatives come in whole orders: a `count` of 3 or 4 still writes only two.
    const int order = count >= 5 ? 2 : count >= 2 ? 1 : 0;
    // In a direction that is not periodic, a parameter outside the knots gets the first or last
    // span, so that patch's formula carries on past the edge.
    const int su = u.span(s), sv = v.span(t);
    Basis bu, bv;
    kage::nurbs::basisFunctions(u.knots.data(), su, u.degree, s, order, bu);
    kage::nurbs::basisFunctions(v.knots.data(), sv, v.degree, t, order, bv);
    // A[k][l]: the k-th u and l-th v derivative of the homogeneous surface.
    double a[3][3][kStride] = {};
    for (int i = 0; i <= u.degree; ++i) {
        for (int j = 0; j <= v.degree; ++j) {
            const double* h = at(su - u.degree + i, sv - v.degree + j);
            for (int k = 0; k <= order; ++k) {
                for (int l = 0; k + l <= order; ++l) {
                    const double b = bu[k][i] * bv[l][j];
                    for (int c = 0; c < kStride; ++c)
                        a[k][l][c] += b * h[c];
                }
            }
        }
    }
    const auto vec = [&](int k, int l) { return KaGeVector3d(a[k][l][0], a[k][l][1], a[k][l][2]); };
    // The sums hold A = w S, whose derivatives are not those of S. Differentiating gives Au = w Su
    // + wu S, solved below for Su. The second-order lines use d[0] and d[1], so these must be set
    // first.
    const double w = a[0][0][3];
    const KaGeVector3d s0 = vec(0, 0) / w;
    point = KaGePoint3d::kOrigin + s0;
    if (order < 1)
        return;
    const double wu = a[1][0][3], wv = a[0][1][3];
    d[0] = (vec(1, 0) - s0 * wu) / w;
    d[1] = (vec(0, 1) - s0 * wv) / w;
    if (order < 2)
        return;
    d[2] = (vec(2, 0) - d[0] * (2 * wu) - s0 * a[2][0][3]) / w;
    d[3] = (vec(1, 1) - d[1] * wu - d[0] * wv - s0 * a[1][1][3]) / w;
    d[4] = (vec(0, 2) - d[1] * (2 * wv) - s0 * a[0][2][3]) / w;
}

void KaGeNurbSurface::Net::isoLine(bool inU, double param, KaArray<KaGePoint3d>& points,
                                   KaArray<double>& weights) const
{
    const Axis& fixed = inU ? u : v;
    const Axis& along = inU ? v : u;
    param = fixed.reduce(param, inU ? periodicInU() : periodicInV());
    const int span = fixed.span(param);
    Basis basis;
    kage::nurbs::basisFunctions(fixed.knots.data(), span, fixed.degree, param, 0, basis);
    std::vector<KaGePoint3d> p;
    std::vector<double> w;
    for (int m = 0; m < along.count; ++m) {
        // Blending the homogeneous entries across the fixed direction by its basis gives one
        // control point of the curve, which therefore keeps the degree and knots of the other
        // direction.
        double sum[kStride] = {};
        for (int k = 0; k <= fixed.degree; ++k) {
            const int index = span - fixed.degree + k;
            const double* h = inU ? at(index, m) : at(m, index);
            for (int c = 0; c < kStride; ++c)
                sum[c] += basis[0][k] * h[c];
        }
        p.emplace_back(sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]);
        w.push_back(sum[3]);
    }
    points = KaArray<KaGePoint3d>(std::move(p));
    weights = KaArray<double>(std::move(w));
}

void KaGeNurbSurface::Net::transform(const KaGeMatrix3d& matrix)
{
    for (int i = 0; i < u.count; ++i) {
        for (int j = 0; j < v.count; ++j) {
            const double w = weight(i, j);
            const KaGePoint3d p = matrix * point(i, j);
            double* h = &homogeneous[(i * v.count + j) * kStride];
            h[0] = p.x * w;
            h[1] = p.y * w;
            h[2] = p.z * w;
        }
    }
    buildPatches();
}

void KaGeNurbSurface::Net::buildPatches()
{
    patches.clear();
    nodes.clear();
    for (int su = u.degree; su < u.count; ++su) {
        // A repeated knot makes a span of no width, which gets no patch: degree 2 with knots 0 0 0
        // 1 1 2 2 2 leaves two spans, 0 to 1 and 1 to 2.
        if (!(u.knots[su] < u.knots[su + 1]))
            continue;
        for (int sv = v.degree; sv < v.count; ++sv) {
            if (!(v.knots[sv] < v.knots[sv + 1]))
                continue;
            Patch patch{su, sv, u.knots[su], u.knots[su + 1], v.knots[sv], v.knots[sv + 1], {}};
            for (int i = su - u.degree; i <= su; ++i) {
                for (int j = sv - v.degree; j <= sv; ++j)
                    patch.box.addPoint(point(i, j));
            }
            patches.push_back(patch);
        }
    }
    buildNode(0, static_cast<int>(patches.size()), 0);
}

int KaGeNurbSurface::Net::buildNode(int first, int last, int depth)
{
    // Kept as an index, not a reference: the recursive calls append to `nodes`, which may move its
    // elements.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({{}, first, last});
    KaGeExtents3d box;
    for (int k = first; k < last; ++k)
        box.addPoint(patches[k].box.minPoint()).addPoint(patches[k].box.maxPoint());
    nodes[index].box = box;
    if (last - first <= 2 || depth >= kMaxTreeDepth)
        return index;
    // Halve along the longest side of the box, by the patches' centres.
    const KaGeVector3d size = box.maxPoint() - box.minPoint();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const int mid = (first + last) / 2;
    // Only patches within [first, last) change places, so the ranges already stored in the nodes
    // above still cover the same patches. Comparing min + max orders the centres without halving.
    std::nth_element(patches.begin() + first, patches.begin() + mid, patches.begin() + last,
                     [axis](const Patch& a, const Patch& b) {
                         return a.box.minPoint()[axis] + a.box.maxPoint()[axis] <
                                b.box.minPoint()[axis] + b.box.maxPoint()[axis];
                     });
    const int left = buildNode(first, mid, depth + 1);
    const int right = buildNode(mid, last, depth + 1);
    nodes[index].left = left;
    nodes[index].right = right;
    return index;
}

void KaGeNurbSurface::Net::searchPatches(const KaGePoint3d& point,
                                         const std::function<double(const Patch&)>& visit) const
{
    double best = HUGE_VAL;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes[stack.back()];
        stack.pop_back();
        // Only a box strictly further is dropped: with a best of 3, one at 4 is skipped, but one
        // at 3 is searched, as it may hold an equally near point.
        if (boxDistance(node.box, point) > best)
            continue;
        // A leaf, whose `left` is still -1. `best` can shrink within the loop, so visiting one
        // patch may rule out the next.
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) {
                if (boxDistance(patches[k].box, point) <= best)
                    best = std::min(best, visit(patches[k]));
            }
            continue;
        }
        // The nearer child last, so that it is searched first.
        const double dl = boxDistance(nodes[node.left].box, point),
                     dr = boxDistance(nodes[node.right].box, point);
        stack.push_back(dl <= dr ? node.right : node.left);
        stack.push_back(dl <= dr ? node.left : node.right);
    }
}

void KaGeNurbSurface::Net::Patch::seeds(const Net& net, const KaGePoint3d& point,
                                        KaArray<KaGePoint2d>& out) const
{
    // Along a line of a piece of degree p the squared distance is a polynomial of degree 2p, with up
    // to p dips, some of them narrow: four steps for each find their basins.
    const int nu = seedSteps(net.u.degree), nv = seedSteps(net.v.degree);
    std::vector<double> distances((nu + 1) * (nv + 1));
    const auto at = [&](int i, int j) -> double& { return distances[i * (nv + 1) + j]; };
    // At its far edges the grid stays a hair inside the patch: there a knot would hand the search the
    // derivatives of the next patch, which may lead it away from this one's own dip.
    const auto along = [](double a, double b, int k, int n) {
        // On a patch from 0 to 2 the last sample falls at 2 - 2e-9, still in this patch's span.
        return k < n ? a + (b - a) * k / n : b - (b - a) * kInset;
    };
    const auto param = [&](int i, int j) { return KaGePoint2d(along(u0, u1, i, nu), along(v0, v1, j, nv)); };
    KaGePoint3d p;
    for (int i = 0; i <= nu; ++i) {
        for (int j = 0; j <= nv; ++j) {
            const KaGePoint2d uv = param(i, j);
            net.evaluate(uv.x, uv.y, 0, p, nullptr);
            at(i, j) = p.distanceTo(point);
        }
    }
    std::vector<KaGePoint2d> chosen;
    for (int i = 0; i <= nu; ++i) {
        for (int j = 0; j <= nv; ++j) {
            // Nearer than the four neighbours along the grid lines: two dips side by side at a corner
            // each keep a seed, where a diagonal neighbour would drop one.
            const double here = at(i, j);
            // Only a strictly nearer neighbour rules a sample out, so ties drop neither, and the
            // grid's nearest sample passes: there is at least one seed. The index tests keep `at`
            // inside the grid at its edges.
            const bool local = !(i > 0 && at(i - 1, j) < here) && !(i < nu && at(i + 1, j) < here) &&
                               !(j > 0 && at(i, j - 1) < here) && !(j < nv && at(i, j + 1) < here);
            if (local)
                chosen.push_back(param(i, j));
        }
    }
    out = KaArray<KaGePoint2d>(std::move(chosen));
}
