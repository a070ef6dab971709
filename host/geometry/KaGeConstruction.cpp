/*
 * Fits planes to points and curves, measures and checks closed triangle sets, and flattens a
 * planar spline into the coordinates of its own plane. The plane fit on points is the core: the
 * form for curves samples them and passes the points on, and the spline conversion runs it on the
 * control points before projecting them. The triangle helpers read three consecutive points as one
 * triangle and refuse an empty, incomplete or non-finite set before any arithmetic.
 */
#include "host/geometry/KaGeConstruction.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

/// Newell's normal of the closed polygon, of twice its area.
KaGeVector3d windingNormal(const KaGePoint3d* points, unsigned count)
{
    // Each edge adds its share, and the last point joins back to the first through the modulo. The
    // anticlockwise unit square (0,0), (1,0), (1,1), (0,1) gets z = 2 from its third edge, (1 - 0)
    // * (1 + 1), and 0 from the others: twice its area, pointing up.
    KaGeVector3d normal;
    for (unsigned i = 0; i < count; ++i) {
        const KaGePoint3d& a = points[i];
        const KaGePoint3d& b = points[(i + 1) % count];
        normal +=
            KaGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal;
}

using Key = std::tuple<long long, long long, long long>;

/// Numbers points that lie within the tolerance of each other alike, by cells of the tolerance's size.
class PointIndex {
public:
    // The floor on the cell size keeps keyOf from dividing by zero when the tolerance is 0. The
    // distance test uses the tolerance as given, so at 0 only equal points share a number.
    explicit PointIndex(double tolerance) : cell_(std::max(tolerance, 1e-12)), tolerance_(tolerance) {}

    // Returns the number of a stored point within the tolerance, or stores `p` under the next
    // number. A cell is at least as wide as the tolerance, so a match is at most one cell away on
    // each axis and 27 cells are enough: with tolerance 0.1, x = 0.09 and x = 0.11 fall in cells 0
    // and 1 but still meet. A number stands for the first point that got it; later matches don't
    // move it.
    int indexOf(const KaGePoint3d& p)
    {
        const Key key = keyOf(p);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                for (long long dz = -1; dz <= 1; ++dz) {
                    const auto found =
                        cells_.find({std::get<0>(key) + dx, std::get<1>(key) + dy, std::get<2>(key) + dz});
                    if (found == cells_.end())
                        continue;
                    for (const int index : found->second) {
                        if (points_[index].distanceTo(p) <= tolerance_)
                            return index;
                    }
                }
            }
        }
        points_.push_back(p);
        cells_[key].push_back(static_cast<int>(points_.size()) - 1);
        return static_cast<int>(points_.size()) - 1;
    }

private:
    Key keyOf(const KaGePoint3d& p) const
    {
        // Rounding down, not towards zero, keeps the cells around 0 as wide as the others.
        return {static_cast<long long>(std::floor(p.x / cell_)),
                static_cast<long long>(std::floor(p.y / cell_)),
                static_cast<long long>(std::floor(p.z / cell_))};
    }

    double cell_, tolerance_;
    std::vector<KaGePoint3d> points_;
    std::map<Key, std::vector<int>> cells_;
};

/// The normal of the plane that the points lie nearest, by least squares about their centre: zero when
/// they lie on one line or at one place.
KaGeVector3d fittedNormal(const KaGePoint3d* points, unsigned count, const KaGeVector3d& centre, double tol)
{
    // The sum of outer products has as eigenvalues the summed squared distances along its
    // eigenvectors, so the eigenvector of the smallest one is the direction in which the points
    // spread least: the normal.
    Eigen::Matrix3d scatter = Eigen::Matrix3d::Zero();
    for (unsigned i = 0; i < count; ++i) {
        const KaGeVector3d d = points[i].asVector() - centre;
        const Eigen::Vector3d e(d.x, d.y, d.z);
        scatter += e * e.transpose();
    }
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(scatter);
    if (solver.info() != Eigen::Success)
        return {};
    // Eigenvectors by increasing eigenvalue: the last runs along the line that the points may form.
    const Eigen::Vector3d n = solver.eigenvectors().col(0), along = solver.eigenvectors().col(2);
    const KaGeVector3d line(along.x(), along.y(), along.z());
    // The greatest distance of a point from the line through the centre. Within the tolerance the
    // points count as collinear, and since many planes hold a line, none is chosen. The projection
    // relies on `line` having unit length, as Eigen returns it.
    double across = 0;
    for (unsigned i = 0; i < count; ++i) {
        const KaGeVector3d d = points[i].asVector() - centre;
        across = std::max(across, (d - line * d.dotProduct(line)).length());
    }
    if (!(across > tol))
        return {};
    return {n.x(), n.y(), n.z()};
}

// Rounding a non-finite coordinate to a cell number would be undefined, and one NaN would spread
// through the whole volume sum.
bool allFinite(const KaArray<KaGePoint3d>& points)
{
    return std::all_of(points.begin(), points.end(), [](const KaGePoint3d& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
}

} // namespace

KaGe::ErrorCondition geCalculatePlane(const KaGePoint3d* points, unsigned count, KaGePlane& plane,
                                      const KaGeTol& tol)
{
    if (!points || count < 3)
        return KaGe::kDegenerateGeometry;
    KaGeVector3d centre;
    // Dividing before adding keeps the running sum within the size of the coordinates.
    for (unsigned i = 0; i < count; ++i)
        centre += points[i].asVector() / count;
    if (!std::isfinite(centre.length()))
        return KaGe::kDegenerateGeometry;
    KaGeVector3d normal = windingNormal(points, count);
    if (!std::isfinite(normal.length()))
        return KaGe::kDegenerateGeometry;
    if (normal.length() <= tol.equalVector() * tol.equalPoint()) {
        // A winding that encloses no area, as that of an S-shaped control polygon, may still lie in a
        // plane; it gives no sense to the normal.
        normal = fittedNormal(points, count, centre, tol.equalPoint());
        if (normal.isZeroLength())
            return KaGe::kDegenerateGeometry;
    }
    plane.set(KaGePoint3d::kOrigin + centre, normal);
    // The plane is only an average through the points, so each one is checked against it.
    for (unsigned i = 0; i < count; ++i) {
        if (std::abs(plane.signedDistanceTo(points[i])) > tol.equalPoint())
            return KaGe::kNonCoplanarGeometry;
    }
    return KaGe::kOk;
}

KaGe::ErrorCondition geCalculatePlane(const KaGeCurve3d* const* curves, unsigned count, KaGePlane& plane,
                                      const KaGeTol& tol)
{
    if (!curves || count == 0)
        return KaGe::kDegenerateGeometry;
    std::vector<KaGePoint3d> points;
    for (unsigned i = 0; i < count; ++i) {
        if (!curves[i])
            return KaGe::kDegenerateGeometry;
        const KaGeInterval range = curves[i]->interval();
        // Sampling an unbounded range would fail through geFail, so it is answered with a code
        // first.
        if (!range.isBounded())
            return KaGe::kDegenerateGeometry;
        KaArray<KaGePoint3d> samples;
        curves[i]->getSamplePoints(range.lowerBound(), range.upperBound(), 0, samples);
        // The joint of two consecutive curves may come in twice. Equal neighbours add nothing to
        // the winding normal, and the extra weight on the centre doesn't take it out of a plane
        // that holds all the points.
        points.insert(points.end(), samples.begin(), samples.end());
    }
    return geCalculatePlane(points.data(), static_cast<unsigned>(points.size()), plane, tol);
}

void setPlaneEnvelope(KaGePlane* plane, const KaGeInterval& u, const KaGeInterval& v)
{
    if (!plane)
        geFail(eInvalidInput);
    plane->setEnvelope(u, v);
}

KaGe::ErrorCondition geSolidSignedVolume(const KaArray<KaGePoint3d>& triangles, double& volume,
                                         const KaGePoint3d& reference)
{
    if (triangles.empty() || triangles.size() % 3 != 0 || !allFinite(triangles))
        return KaGe::kDegenerateGeometry;
    double sum = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const KaGeVector3d a = triangles[i] - reference, b = triangles[i + 1] - reference,
                           c = triangles[i + 2] - reference;
        // Six times the signed volume of the tetrahedron from the reference to the triangle. For
        // the corner tetrahedron with unit legs, seen from the origin, only the slanted face
        // (1,0,0), (0,1,0), (0,0,1) counts: 1, hence 1/6. The choice of reference cancels out only
        // when the triangles are closed, which is not tested here.
        sum += a.dotProduct(b.crossProduct(c));
    }
    volume = sum / 6;
    return KaGe::kOk;
}

// The code tells only whether the input could be judged; the verdict is in `valid`, which is left
// alone on failure.
KaGe::ErrorCondition geValidSolid(const KaArray<KaGePoint3d>& triangles, bool& valid, const KaGeTol& tol)
{
    if (triangles.empty() || triangles.size() % 3 != 0 || !allFinite(triangles))
        return KaGe::kDegenerateGeometry;
    PointIndex index(tol.equalPoint());
    // Each directed edge once; its opposite must be there once too.
    std::map<std::pair<int, int>, int> edges;
    valid = true;
    for (std::size_t i = 0; i < triangles.size() && valid; i += 3) {
        const int corner[3] = {index.indexOf(triangles[i]), index.indexOf(triangles[i + 1]),
                               index.indexOf(triangles[i + 2])};
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2])
            valid = false;
        for (int k = 0; k < 3 && valid; ++k) {
            // A second run in the same direction means a flipped neighbour or a third triangle at
            // the edge: after (0,1,2), the triangle (0,1,3) repeats 0 to 1 and fails, while
            // (1,0,3) supplies the opposite.
            if (++edges[{corner[k], corner[(k + 1) % 3]}] > 1)
                valid = false;
        }
    }
    for (const auto& [edge, uses] : edges) {
        if (!valid)
            break;
        const auto opposite = edges.find({edge.second, edge.first});
        valid = opposite != edges.end() && opposite->second == 1 && uses == 1;
    }
    return KaGe::kOk;
}

KaGe::ErrorCondition geNurb3dTo2d(const KaGeNurbCurve3d& curve, KaGeNurbCurve2d& result, KaGePlane& plane,
                                  const KaGeTol& tol)
{
    int degree = 0;
    bool rational = false, periodic = false;
    KaGeKnotVector knots;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
    KaGePlane fitted;
    // Every point of the curve is a weighted mean of control points, so a plane that holds them
    // all holds the curve.
    const KaGe::ErrorCondition status =
        geCalculatePlane(points.data(), static_cast<unsigned>(points.size()), fitted, tol);
    if (status != KaGe::kOk)
        return status;
    KaGePoint3d origin;
    KaGeVector3d u, v;
    fitted.get(origin, u, v);
    // Unit axes at right angles make the dot products below true lengths, so the flat curve keeps
    // its size and shape.
    u.normalize();
    v = fitted.normal().crossProduct(u).normal();
    std::vector<KaGePoint2d> flat;
    for (const KaGePoint3d& p : points)
        flat.emplace_back((p - origin).dotProduct(u), (p - origin).dotProduct(v));
    result.set(degree, knots, KaArray<KaGePoint2d>(std::move(flat)), weights, periodic);
    // The definition data carries no interval, so it is copied separately to keep the curve's own
    // range.
    KaGeInterval interval;
    curve.getInterval(interval);
    result.setInterval(interval);
    plane.set(origin, u, v);
    return KaGe::kOk;
}
