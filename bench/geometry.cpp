// Speed targets of the geometry library: evaluation that does not grow with the curve, and projection
// onto a surface that grows far less than its net.

#include "bench/support/Ratio.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"

#include <cmath>
#include <vector>

namespace {

// Times a fixed number of queries on a small and a large shape of the same kind, and reports large
// over small. Curves are evaluated with two derivatives; surfaces are asked for the parameters of
// points near them. Building the shapes is left out of the times.
constexpr int kQueries = 20000;

KaGeNurbCurve3d wavyCubic(int count)
{
    std::vector<double> knots(4, 0.0);
    // Inner knots 1 to count - 4 between two clamped ends, count + 4 in all: 10 points give 14
    // knots, and the parameter runs from 0 to 7.
    for (int i = 1; i < count - 3; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), 4, count - 3);
    std::vector<KaGePoint3d> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(i, std::sin(i * 0.7), std::cos(i * 0.3));
    return KaGeNurbCurve3d(3, KaGeKnotVector(KaArray<double>(std::move(knots))),
                           KaArray<KaGePoint3d>(std::move(points)));
}

double evaluationSeconds(int count)
{
    const KaGeNurbCurve3d curve = wavyCubic(count);
    const double end = curve.endParam();
    return bench::seconds([&] {
        KaGePoint3d point;
        // Room for the two derivatives that evaluate is asked for.
        KaGeVector3d d[2];
        for (int k = 0; k < kQueries; ++k) {
            curve.evaluate(end * ((k * 7919) % kQueries) / kQueries, 2, point, d);
            benchmark::DoNotOptimize(point);
        }
    });
}

KaGeNurbSurface wavyNet(int count)
{
    std::vector<double> knots(4, 0.0);
    for (int i = 1; i < count - 3; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), 4, count - 3);
    std::vector<KaGePoint3d> points;
    for (int i = 0; i < count; ++i) {
        // The second index runs fastest, so point (i, j) sits at i * count + j: (2, 3) of a 10 by
        // 10 net is number 23.
        for (int j = 0; j < count; ++j)
            points.emplace_back(i, j, std::sin(i * 0.9) * std::cos(j * 0.8));
    }
    const KaGeKnotVector vector(KaArray<double>(std::move(knots)));
    KaGeNurbSurface surface;
    // The net is square and of degree 3 both ways, so one knot vector serves both directions.
    surface.set(3, 3, 0, 0, count, count, KaArray<KaGePoint3d>(std::move(points)), {}, vector, vector);
    return surface;
}

double projectionSeconds(int count)
{
    const KaGeNurbSurface surface = wavyNet(count);
    // The control points span 0 to count - 1 in x and y, whereas the knots end at count - 3; the
    // query points are positions, so they scale with the former.
    const double size = count - 1;
    return bench::seconds([&] {
        for (int k = 0; k < kQueries / 20; ++k) {
            // 613 and 331 share no factor with 1000, so s and t each take all thousandths once
            // over the 1000 queries, in different orders: k = 1 gives (0.613, 0.331), k = 2 gives
            // (0.226, 0.662).
            const double s = static_cast<double>((k * 613) % 1000) / 1000,
                         t = static_cast<double>((k * 331) % 1000) / 1000;
            benchmark::DoNotOptimize(surface.paramOf({s * size, t * size, 0.5}));
        }
    });
}

} // namespace

int main()
{
    bench::report("nurbs curve evaluation, 10000 vs 10 points",
                  evaluationSeconds(10000) / evaluationSeconds(10), 3);
    // The larger net has a hundred times the control points, yet the target is a factor of 10.
    bench::report("nurbs surface projection, 100x100 vs 10x10 net",
                  projectionSeconds(100) / projectionSeconds(10), 10);
}
