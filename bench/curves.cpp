// Speed targets of the library's own NURBS curve and of edge geometry: evaluation that does not grow
// with the curve, and asking every edge for its host curve in time proportional to the model.

#include "bench/support/Ratio.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "tests/satcomposer/Models.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds splines and wire models of chosen sizes and times the same work at two sizes, so that
// what is reported is a ratio, not a time that depends on the machine. The evaluation side makes
// one curve and asks it for a fixed number of points. The edge side writes a model as text, reads
// it into a file object, gathers its edges and only then starts timing the curve requests.
constexpr int kQueries = 20000;

ACIS::SCc_NURBSCurve wavyCubic(int count)
{
    // A clamped cubic needs count + 4 knots: four equal ones at each end and the integers between.
    // For count = 10 that is 0 four times, 1 to 6, then 7 four times, 14 in all. The count must be
    // at least 4.
    std::vector<double> knots(4, 0.0);
    for (int i = 1; i < count - 3; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), 4, count - 3);
    std::vector<ACIS::AUXpPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    // The weights stay between 0.5 and 1.5, so the curve is truly rational and no weight reaches
    // zero.
    for (int i = 0; i < count; ++i)
        points.emplace_back(KaGePoint3d(i, std::sin(i * 0.7), std::cos(i * 0.3)),
                            1 + 0.5 * std::sin(i * 0.2));
    return ACIS::SCc_NURBSCurve(points.data(), count, knots.data(), static_cast<int>(knots.size()));
}

double evaluationSeconds(int count)
{
    const ACIS::SCc_NURBSCurve curve = wavyCubic(count);
    const double end = curve.maxParam();
    return bench::seconds([&] {
        KaGePoint3d point;
        for (int k = 0; k < kQueries; ++k) {
            // 7919 shares no factor with 20000, so each of the 20000 fractions comes up once, in
            // scattered order: k = 1, 2, 3 give 7919, 15838 and 3757. The largest product, about
            // 158 million, still fits an int.
            curve.getPointAt(end * ((k * 7919) % kQueries) / kQueries, point);
            benchmark::DoNotOptimize(point);
        }
    });
}

// A wire of `count` edges along a zigzag, straight and elliptical in turn, at version 700.
std::string zigzag(int count)
{
    // Records refer to each other by position, so these offsets must match the order in which the
    // loops below write them. For count = 10 the coedges start at 4, edges at 14, vertices at 24,
    // curves at 35 and points at 45; there is one vertex and one point more than edges.
    const int coedges = 4, edges = coedges + count, vertices = edges + count, curves = vertices + count + 1,
              points = curves + count;
    std::string text = "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $-1 $3 $1 #\nwire $-1 -1 $-1 $-1 $4 $2 $-1 in #\n";
    const auto ref = [](int i) { return "$" + std::to_string(i) + " "; };
    for (int i = 0; i < count; ++i)
        text += "coedge $-1 -1 $-1 " + ref(coedges + (i + 1) % count) +
                ref(coedges + (i + count - 1) % count) + "$-1 " + ref(edges + i) + "forward $3 $-1 #\n";
    for (int i = 0; i < count; ++i) {
        // The end parameter must bring each curve to the next vertex: length 1 along a unit
        // direction, or half a turn of the ellipse. Edge 1 has its centre at 1.5 and major axis
        // -0.5, so it runs from x = 1 at 0 to x = 2 at pi.
        const double end = i % 2 ? 3.1415926535897931 : 1.0;
        text += "edge $-1 -1 $-1 " + ref(vertices + i) + "0 " + ref(vertices + i + 1) +
                ACIS::realText(end).c_str() + " " + ref(coedges + i) + ref(curves + i) +
                "forward @7 unknown #\n";
    }
    // The last vertex has no edge starting at it, so it names the edge that ends there.
    for (int i = 0; i <= count; ++i)
        text += "vertex $-1 -1 $-1 " + ref(edges + std::min(i, count - 1)) + ref(points + i) + "#\n";
    for (int i = 0; i < count; ++i)
        text += i % 2 ? "ellipse-curve $-1 -1 $-1 " + std::to_string(i) + ".5 0 0 0 0 1 -0.5 0 0 1 I I #\n"
                      : "straight-curve $-1 -1 $-1 " + std::to_string(i) + " 0 0 1 0 0 I I #\n";
    for (int i = 0; i <= count; ++i)
        text += "point $-1 -1 $-1 " + std::to_string(i) + " 0 0 #\n";
    // Each @n gives the length of the string after it, so changing one of these texts means
    // changing its count.
    return "700 0 1 0 \n@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n1 9.9999999999999995e-07 "
           "1e-10 \n" +
           text + "End-of-ACIS-data\n";
}

double edgeCurveSeconds(int count)
{
    ACIS::File file;
    if (!test::readModel(file, zigzag(count)))
        return 0;
    std::vector<const ACIS::Edge*> edges;
    for (const ACIS::ENTITY* e : file.entities())
        if (const auto* edge = ACIS::entity_cast<const ACIS::Edge>(e))
            edges.push_back(edge);
    return bench::seconds([&] {
        for (const ACIS::Edge* edge : edges) {
            // The caller owns the returned curve, so freeing it is part of the measured time.
            const std::unique_ptr<KaGeCurve3d> curve(edge->GetCurve(ACIS::kAlongEdge));
            benchmark::DoNotOptimize(curve.get());
        }
    });
}

} // namespace

int main()
{
    bench::report("toolkit nurbs evaluation, 10000 vs 10 points",
                  evaluationSeconds(10000) / evaluationSeconds(10), 3);
    bench::report("edge host curves, 100000 vs 10000 edges",
                  edgeCurveSeconds(100000) / edgeCurveSeconds(10000), 15);
}
