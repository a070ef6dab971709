// Speed target of face and edge geometry: asking every face of a model for its host surface and every
// edge for its host curve, through the host's walk, takes time proportional to the model.

#include "bench/support/Ratio.h"
#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/Models.h"

#include <memory>
#include <string>

namespace {

std::string number(double value)
{
    return std::to_string(value) + " ";
}

// The square's surface: the plane z = 0, or a bilinear spline patch on it.
std::string surfaceOf(double x, bool spline)
{
    if (!spline)
        return "plane-surface $-1 -1 $-1 " + number(x) + "0 0 0 0 1 1 0 0 forward_v I I I I #\n";
    return "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 "
           "1 " +
           number(x) + "0 0 " + number(x + 1) + "0 0 " + number(x) + "1 0 " + number(x + 1) +
           "1 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #\n";
}

// A side of the square from `from` along `direction`: a line, or a degree-1 intersection curve over [0, 1].
std::string sideOf(const double* from, const double* direction, bool spline)
{
    const std::string start = number(from[0]) + number(from[1]) + "0 ";
    if (!spline)
        return "straight-curve $-1 -1 $-1 " + start + number(direction[0]) + number(direction[1]) +
               "0 I I #\n";
    return "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 " + start +
           number(from[0] + direction[0]) + number(from[1] + direction[1]) +
           "0 0.001 null_surface null_surface nullbs nullbs F 0 F 1 0 0 0 F 0 F 1 } I I #\n";
}

// One square face of side 1 at x = `i`, on the plane z = 0, as records from `at` on: face, loop,
// surface, four coedges, four edges, four vertices, four curves and four points.
std::string squareFace(int i, int at, int nextFace, bool spline)
{
    const auto ref = [&](int k) { return "$" + std::to_string(at + k) + " "; };
    const double x = i;
    const double corners[4][2] = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
    const double directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::string text = "face $-1 -1 $-1 " +
                       (nextFace < 0 ? std::string("$-1 ") : "$" + std::to_string(nextFace) + " ") + ref(1) +
                       "$2 $-1 " + ref(2) + "forward single #\n";
    text += "loop $-1 -1 $-1 $-1 " + ref(3) + ref(0) + "#\n";
    text += surfaceOf(x, spline);
    for (int k = 0; k < 4; ++k)
        text += "coedge $-1 -1 $-1 " + ref(3 + (k + 1) % 4) + ref(3 + (k + 3) % 4) + "$-1 " + ref(7 + k) +
                "forward " + ref(1) + "$-1 #\n";
    for (int k = 0; k < 4; ++k)
        text += "edge $-1 -1 $-1 " + ref(11 + k) + "0 " + ref(11 + (k + 1) % 4) + "1 " + ref(3 + k) +
                ref(15 + k) + "forward @7 unknown #\n";
    for (int k = 0; k < 4; ++k)
        text += "vertex $-1 -1 $-1 " + ref(7 + k) + ref(19 + k) + "#\n";
    for (int k = 0; k < 4; ++k)
        text += sideOf(corners[k], directions[k], spline);
    for (int k = 0; k < 4; ++k)
        text += "point $-1 -1 $-1 " + std::to_string(corners[k][0]) + " " + std::to_string(corners[k][1]) +
                " 0 #\n";
    return text;
}

constexpr int kRecordsPerFace = 23;
constexpr int kFirstFace = 3;

// A body of `count` square faces in one shell, at version 700.
std::string squares(int count, bool spline)
{
    std::string text = "700 0 1 0 \n@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                       "1 9.9999999999999995e-07 1e-10 \n"
                       "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n";
    for (int i = 0; i < count; ++i) {
        const int at = kFirstFace + i * kRecordsPerFace;
        text += squareFace(i, at, i + 1 < count ? at + kRecordsPerFace : -1, spline);
    }
    return text + "End-of-ACIS-data\n";
}

double geometrySeconds(int count, bool spline = false)
{
    ACIS::File file;
    if (!test::readModel(file, squares(count, spline)))
        return 0;
    KaIBrFile* root = file.getIBr();
    return bench::seconds([&] {
        KaIBrFace* face = nullptr;
        for (KaIBrFace* first = root->next(nullptr, face); face;) {
            const std::unique_ptr<KaGeSurface> surface(face->getSurface());
            benchmark::DoNotOptimize(surface.get());
            if (root->next(first, face) == first || face == first)
                break;
        }
        KaIBrEdge* edge = nullptr;
        for (KaIBrEdge* first = root->next(nullptr, edge); edge;) {
            const std::unique_ptr<KaGeCurve3d> curve(edge->getGeCurve());
            benchmark::DoNotOptimize(curve.get());
            if (root->next(first, edge) == first || edge == first)
                break;
        }
    });
}

} // namespace

int main()
{
    // 12000 and 120000 edges: the scale of the edge curve target.
    bench::report("face surfaces and edge curves, 30000 vs 3000 faces",
                  geometrySeconds(30000) / geometrySeconds(3000), 15);
    bench::report("spline faces and intersection curves, 30000 vs 3000 faces",
                  geometrySeconds(30000, true) / geometrySeconds(3000, true), 15);
}
