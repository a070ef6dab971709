// Speed targets of revolution: a profile of many edges turns in time proportional to its edges, and not
// much slower than reading back the solid it gives.

#include "bench/support/Models.h"
#include "bench/support/Ratio.h"
#include "host/geometry/KaGeLinearEnt3d.h"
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

// A regular polygon of `count` sides about (3, 0) in the plane z = 0, off the y axis it turns about.
std::unique_ptr<ACIS::File> polygonProfile(int count)
{
    std::vector<std::unique_ptr<KaGeCurve3d>> owned;
    owned.reserve(static_cast<std::size_t>(count));
    const auto corner = [&](int i) {
        const double t = 2 * kPi * i / count;
        return KaGePoint3d(3 + std::cos(t), std::sin(t), 0);
    };
    for (int i = 0; i < count; ++i) {
        owned.emplace_back(new KaGeLineSeg3d(corner(i), corner((i + 1) % count)));
    }
    return bench::profileOf(owned);
}

double revolveSeconds(int count, double angle)
{
    std::unique_ptr<ACIS::File> file;
    return bench::seconds([&] { file->Revolve(KaGePoint3d(0, 0, 0), KaGeVector3d(0, 1, 0), angle, false); },
                          [&] { file = polygonProfile(count); });
}

double readBackSeconds(int count, double angle)
{
    std::unique_ptr<ACIS::File> file = polygonProfile(count);
    file->Revolve(KaGePoint3d(0, 0, 0), KaGeVector3d(0, 1, 0), angle, false);
    return bench::readBackSeconds(*file);
}

} // namespace

int main()
{
    for (const auto& [name, angle] : {std::pair{"full", 2 * kPi}, std::pair{"quarter", kPi / 2}}) {
        const double large = revolveSeconds(10000, angle);
        bench::report(std::string("revolution, ") + name + " turn, 10000 vs 1000 edges",
                      large / revolveSeconds(1000, angle), 15);
        bench::report(std::string("revolution vs reading its result, ") + name + " turn, 10000 edges",
                      large / readBackSeconds(10000, angle), 3);
    }
}
