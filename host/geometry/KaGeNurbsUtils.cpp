/*
 * Offsets a NURBS surface by solving for new control points, and builds a blend between two
 * surfaces from circular arcs set along a spine. The offset samples the old surface at one
 * parameter pair per control point, moves each sample along the normal and solves a sparse linear
 * system for the net that passes through them. The blend finds the contact points at stations
 * along the spine, joins them by arcs and fits curves through the arcs' weighted control points.
 * In both, the output surface is set only as the last step, so a return of false leaves it as it
 * was.
 */
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"
#include "host/geometry/NurbSurfaceNet.h"

#include <Eigen/SparseLU>

#include <cmath>
#include <numbers>

namespace {

/// How far into the patch to look for a normal where the surface has none (a pole, an apex).
constexpr double kNormalNudge = 1e-7;
// Eight stations for each break of the spine, held between 33 and 1025: 2 breaks give 16, raised
// to 33; 10 give 80; 200 give 1600, cut to 1025.
constexpr int kMinStations = 33;
constexpr int kStationsPerBreak = 8;
constexpr int kMaxStations = 1025;

/// The Greville abscissae: averages of `degree` consecutive inner knots.
std::vector<double> greville(const KaGeKnotVector& knots, int degree, int count)
{
    std::vector<double> params;
    // One parameter for each control point. Degree 2 with knots 0 0 0 1 1 1 gives 0, 0.5 and 1.
    // The degree must be at least 1, as it divides the sum.
    for (int i = 0; i < count; ++i) {
        double sum = 0;
        for (int k = 1; k <= degree; ++k)
            sum += knots[i + k];
        params.push_back(sum / degree);
    }
    return params;
}

/// The unit normal along Su x Sv, looked for nearby where the surface has none.
bool normalNear(const KaGeSurface& surface, KaGePoint2d uv, const KaGePoint2d& centre, KaGeVector3d& normal)
{
    // Tries the point itself, then moves on by 1e-7, 1e-3 and 1e-2 of the way still left to the
    // centre, each step starting from the last place tried.
    for (int attempt = 0; attempt < 4; ++attempt) {
        KaGePoint3d p;
        KaGeVector3d d[KaGeSurface::kMaxDerivatives];
        surface.evaluate(uv.x, uv.y, 2, p, d);
        const KaGeVector3d n = d[0].crossProduct(d[1]);
        // Measured against the derivatives' own size, so the test does not depend on the model's
        // units. Two zero derivatives fail it, as 0 > 0 is false, and so do NaN and infinite
        // results.
        if (n.length() > 1e-14 * (d[0].lengthSqrd() + d[1].lengthSqrd()) && std::isfinite(n.length())) {
            normal = n.normal();
            return true;
        }
        uv = uv + (centre - uv) * (attempt == 0 ? kNormalNudge : std::pow(10.0, attempt - 4));
    }
    return false;
}

} // namespace

// Degrees, knots and weights stay as they are and only the points move. The result meets the
// offset at the Greville points and approximates it between them.
bool KaGeNurbsUtils::srfOffsetCtlPoints(KaGeNurbSurface& surface, double distance)
{
    if (!std::isfinite(distance))
        return false;
    int du, dv, pu, pv, nu, nv;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector ku, kv;
    surface.getDefinition(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
    const std::vector<double> gu = greville(ku, du, nu), gv = greville(kv, dv, nv);
    // The middle of the range of definition, which runs from knot [degree] to knot [count];
    // `normalNear` steps towards it, away from the edges.
    const KaGePoint2d centre((ku[du] + ku[nu]) / 2, (kv[dv] + kv[nv]) / 2);
    const int total = nu * nv;
    // Fixed weights make the surface linear in its control points: one row per Greville point.
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::MatrixXd rhs(total, 3);
    for (int i = 0; i < nu; ++i) {
        const int su = kage::nurbs::findSpan(ku.values().data(), nu, du, gu[i]);
        kage::nurbs::Basis bu;
        kage::nurbs::basisFunctions(ku.values().data(), su, du, gu[i], 0, bu);
        for (int j = 0; j < nv; ++j) {
            const int sv = kage::nurbs::findSpan(kv.values().data(), nv, dv, gv[j]);
            kage::nurbs::Basis bv;
            kage::nurbs::basisFunctions(kv.values().data(), sv, dv, gv[j], 0, bv);
            // The denominator of the rational basis at this point. Only the (du + 1) * (dv + 1)
            // points ending at the two spans have any influence here.
            double sum = 0;
            for (int a = 0; a <= du; ++a) {
                for (int b = 0; b <= dv; ++b)
                    sum += bu[0][a] * bv[0][b] * surface.weightAt(su - du + a, sv - dv + b);
            }
            // Rows and columns are numbered like the net: with nv = 4, i = 1 and j = 2 give row 6.
            const int row = i * nv + j;
            for (int a = 0; a <= du; ++a) {
                for (int b = 0; b <= dv; ++b) {
                    const int ci = su - du + a, cj = sv - dv + b;
                    entries.emplace_back(row, ci * nv + cj,
                                         bu[0][a] * bv[0][b] * surface.weightAt(ci, cj) / sum);
                }
            }
            KaGeVector3d normal;
            if (!normalNear(surface, {gu[i], gv[j]}, centre, normal))
                return false;
            // Read from the surface still in its old shape, so the new points must not be stored
            // before the loop ends. A negative distance goes to the other side.
            const KaGePoint3d target = surface.evalPoint({gu[i], gv[j]}) + normal * distance;
            rhs.row(row) << target.x, target.y, target.z;
        }
    }
    // Each row holds few entries, 16 for a bicubic surface however large its net, hence the sparse
    // solver.
    Eigen::SparseMatrix<double> matrix(total, total);
    matrix.setFromTriplets(entries.begin(), entries.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>> solver;
    solver.compute(matrix);
    if (solver.info() != Eigen::Success)
        return false;
    // x, y and z are three right-hand sides sharing one factorisation.
    const Eigen::MatrixXd solution = solver.solve(rhs);
    // A nearly singular matrix can pass the solver's status and still give infinite or NaN points.
    if (solver.info() != Eigen::Success || !solution.allFinite())
        return false;
    std::vector<KaGePoint3d> moved(total);
    for (int k = 0; k < total; ++k)
        moved[k] = {solution(k, 0), solution(k, 1), solution(k, 2)};
    surface.set(du, dv, pu, pv, nu, nv, KaArray<KaGePoint3d>(std::move(moved)), weights, ku, kv);
    return true;
}

namespace {

/// The rational quadratic arc about `centre` from `from` to `to`: three homogeneous points.
bool arcAcross(const KaGePoint3d& centre, const KaGePoint3d& from, const KaGePoint3d& to, KaGePoint3d* points,
               double* weights)
{
    const KaGeVector3d a = from - centre, b = to - centre;
    const double angle = a.angleTo(b);
    // No arc is defined at angle 0, and near a half turn the weight nears 0 and the corner runs
    // off to infinity. Written as negations, the tests also turn away NaN.
    if (!(angle > 1e-9) || !(angle < std::numbers::pi - 1e-9))
        return false;
    const double w = std::cos(angle / 2);
    // The corner where the tangents at the two ends meet.
    const KaGeVector3d bisector = (a.normal() + b.normal()).normal();
    // The points are stored without their weights; the caller multiplies them in. For a right
    // angle at radius 2 the weight is about 0.707 and the corner lies about 2.83 from the centre.
    points[0] = from;
    points[1] = centre + bisector * (a.length() / w);
    points[2] = to;
    weights[0] = 1;
    weights[1] = w;
    weights[2] = 1;
    return true;
}

} // namespace

bool KaGeNurbsUtils::srfRollingBallBlend(KaGeNurbSurface& result, const KaGeCurve3d& spine,
                                         const KaGeSurface& first, const KaGeSurface& second, double radius,
                                         bool reserved)
{
    const KaGeInterval range = spine.interval();
    if (reserved || !(radius > 0) || !std::isfinite(radius) || !range.isBounded() || !(range.length() > 0))
        return false;
    KaArray<double> breaks;
    spine.getBreaks(range.lowerBound(), range.upperBound(), breaks);
    const int stations =
        std::clamp(static_cast<int>(breaks.size()) * kStationsPerBreak, kMinStations, kMaxStations);
    // Three rows of homogeneous points along the spine, one for each control point of the arcs.
    std::vector<KaGePoint3d> rows[3], weightRows[3];
    for (int k = 0; k < stations; ++k) {
        // Dividing by stations - 1 puts the first station on the start of the spine and the last
        // on its end: over 0 to 64 with 33 stations they are 2 apart.
        const KaGePoint3d centre = spine.evalPoint(range.lowerBound() + range.length() * k / (stations - 1));
        KaGePoint3d contact[2];
        // The arc's ends are the points that the ball centre projects to on the two surfaces; a
        // failed projection at any station ends the whole blend.
        if (!first.project(centre, contact[0]) || !second.project(centre, contact[1]))
            return false;
        KaGePoint3d points[3];
        double weights[3];
        if (!arcAcross(centre, contact[0], contact[1], points, weights))
            return false;
        for (int r = 0; r < 3; ++r) {
            // The weights are multiplied in before the fit and divided out after it, because only
            // the weighted points can be fitted as plain curves. A point at x = 4 with weight 0.5
            // is fitted as 2, and 2 / 0.5 gives 4 again.
            rows[r].push_back(KaGePoint3d::kOrigin + points[r].asVector() * weights[r]);
            weightRows[r].emplace_back(weights[r], k, 0); // the station keeps neighbours apart
        }
    }
    // Equally many points fit with the same knots and the same parameters, so the rows make one net and
    // the weights, fitted alike, belong to it.
    KaGeNurbCurve3d fits[3], weightFits[3];
    try {
        for (int r = 0; r < 3; ++r) {
            fits[r].setFitData(KaArray<KaGePoint3d>(rows[r]), {}, {});
            weightFits[r].setFitData(KaArray<KaGePoint3d>(weightRows[r]), {}, {});
        }
    } catch (const KaError&) {
        return false; // the spine stands still
    }
    // This count is used for all six fits, which holds because each was given the same number of
    // points.
    const int nv = fits[0].numControlPoints();
    std::vector<KaGePoint3d> net;
    std::vector<double> weights;
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < nv; ++j) {
            const double w = weightFits[r].controlPointAt(j).x;
            // A fitted curve can swing below its data, so a control weight may come out zero or
            // negative even though every arc weight was positive; dividing by it would ruin the
            // net.
            if (!(w > 0))
                return false;
            net.push_back(KaGePoint3d::kOrigin + fits[r].controlPointAt(j).asVector() / w);
            weights.push_back(w);
        }
    }
    KaGeKnotVector v = fits[0].knots();
    // Maps the fit's own range onto the spine's, so that v starts and ends at the spine's
    // parameters.
    v.setRange(range.lowerBound(), range.upperBound());
    // u crosses the arc, from the contact on `first` at 0 to that on `second` at 1; v follows the
    // spine.
    result.set(2, fits[0].degree(), 0, 0, 3, nv, KaArray<KaGePoint3d>(std::move(net)),
               KaArray<double>(std::move(weights)), KaGeKnotVector(KaArray<double>{0, 0, 0, 1, 1, 1}), v);
    return true;
}
