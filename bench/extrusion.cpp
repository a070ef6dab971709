// Speed targets of extrusion: a profile of many edges, straight or spline, becomes a prism in time
// proportional to its edges, and not much slower than reading back the prism it gives.

#include "bench/support/Models.h"
#include "bench/support/Ratio.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/root/KaArray.h"
#include "satcomposer/core/File.h"
#include "tests/satcomposer/Models.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHeight = 2;
// Large enough that neither size fits in the caches.
constexpr int kLarge = 100000;

// A side of the profile from `a` to `b`: a segment, or a parabola out to the circle through them, its
// middle control point where the circle's tangents at `a` and `b` meet.
KaGeCurve3d* side(const KaGePoint3d& a, const KaGePoint3d& b, const KaGePoint3d& out, bool spline)
{
    if (!spline)
        return new KaGeLineSeg3d(a, b);
    const double knots[] = {0, 0, 0, 1, 1, 1};
    KaArray<KaGePoint3d> points;
    for (const KaGePoint3d& p : {a, out, b})
        points.push_back(p);
    return new KaGeNurbCurve3d(2, KaGeKnotVector(6, knots), points);
}

// A regular polygon of `count` sides in the plane z = 0, its sides straight or spline.
std::unique_ptr<ACIS::File> polygonProfile(int count, bool spline)
{
    std::vector<std::unique_ptr<KaGeCurve3d>> owned;
    owned.reserve(static_cast<std::size_t>(count));
    const auto corner = [&](double i, double radius) {
        const double t = 2 * kPi * i / count;
        return KaGePoint3d(radius * std::cos(t), radius * std::sin(t), 0);
    };
    for (int i = 0; i < count; ++i) {
        owned.emplace_back(
            side(corner(i, 1), corner(i + 1, 1), corner(i + 0.5, 1 / std::cos(kPi / count)), spline));
    }
    return bench::profileOf(owned);
}

double extrudeSeconds(int count, bool spline)
{
    std::unique_ptr<ACIS::File> file;
    return bench::seconds([&] { file->Extrude(kHeight, 0, false); },
                          [&] { file = polygonProfile(count, spline); });
}

double readBackSeconds(int count, bool spline)
{
    std::unique_ptr<ACIS::File> file = polygonProfile(count, spline);
    file->Extrude(kHeight, 0, false);
    return bench::readBackSeconds(*file);
}

} // namespace

int main()
{
    for (const auto& [name, spline] : {std::pair{"straight", false}, std::pair{"spline", true}}) {
        const double large = extrudeSeconds(kLarge, spline);
        bench::report(std::string("extrusion, ") + name + " edges, 100000 vs 10000 edges",
                      large / extrudeSeconds(kLarge / 10, spline), 15);
        bench::report(std::string("extrusion vs reading its result, ") + name + " edges, 100000 edges",
                      large / readBackSeconds(kLarge, spline), 3);
    }
}
