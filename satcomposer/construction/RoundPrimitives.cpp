// The frustum and the torus, each choosing among several templates.

#include "host/geometry/KaGePoint2d.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "satcomposer/construction/SatText.h"
#include "satcomposer/construction/Templates.h"
#include "satcomposer/core/File.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kHalf = 0.5;
// Radii closer than this are taken as equal, and a top radius this small as none.
constexpr double kRadiusTolerance = 1e-6;
constexpr double kPi = 3.141592653589793;

constexpr std::string_view kFrustumOrder = "m q sin cos m -h/2 h/2 -h/2 rx q h/2 t q rx -h/2 t h/2";
constexpr std::string_view kApexOrder = "m q sin cos m -h/2 -h/2 rx q rx -h/2 h/2";
constexpr std::string_view kPointedTorusOrder = "R r za -za";

bool allFinite(std::initializer_list<double> values)
{
    for (const double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// The height at which the torus surface meets its axis, from the host's point at tube angle `u`.
double apexHeight(const KaGeTorus& torus, double u)
{
    return torus.evalPoint(KaGePoint2d(u, 0)).z;
}

} // namespace

void File::CreateFrustum(double h, double rx, double ry, double top)
{
    // Without height or base radius the ratio and the side's angle are not numbers.
    if (!allFinite({h, rx, ry, top}) || h == 0 || rx == 0 || ry == 0)
        return;
    if (std::abs(rx - ry) < kRadiusTolerance)
        rx = ry = (rx + ry) * kHalf;
    // Base radii of opposite signs can meet at a mean of zero.
    if (rx == 0)
        return;
    const double t = std::abs(rx - top) < kRadiusTolerance ? rx : top;
    const double phi = std::atan2(t - rx, h);
    const double m = (rx + t) * kHalf, q = ry / rx;
    // Radii near the largest double overflow in their sums, and radii far apart in their ratio; a ratio
    // of zero is as flat as a zero radius along y.
    if (!allFinite({rx, m, q}) || q == 0)
        return;
    const bool apex = !(std::abs(t) > kRadiusTolerance);
    CreateFromString(fillTemplate(apex ? templates::kApex : templates::kFrustum,
                                  apex ? kApexOrder : kFrustumOrder,
                                  {{"m", m},
                                   {"q", q},
                                   {"sin", std::sin(phi)},
                                   {"cos", std::cos(phi)},
                                   {"-h/2", (-h) * kHalf},
                                   {"h/2", h * kHalf},
                                   {"rx", rx},
                                   {"t", t}}));
}

void File::CreateTorus(double R, double r)
{
    if (!allFinite({R, r}) || (R < 0 && std::abs(R) >= r) || r < 0)
        return;
    const KaGeTorus torus(R, r, KaGePoint3d::kOrigin, KaGeVector3d::kZAxis);
    const double k = std::abs(R / r);
    if (torus.isApple()) {
        const double za = apexHeight(torus, kPi - std::acos(k));
        CreateFromString(fillTemplate(templates::kAppleTorus, kPointedTorusOrder,
                                      {{"R", R}, {"r", r}, {"za", za}, {"-za", -za}}));
    } else if (torus.isLemon()) {
        const double za = apexHeight(torus, std::acos(k));
        CreateFromString(fillTemplate(templates::kLemonTorus, kPointedTorusOrder,
                                      {{"R", R}, {"r", r}, {"za", za}, {"-za", -za}}));
    } else if (torus.isVortex()) {
        CreateFromString(fillTemplate(templates::kVortexTorus, "R R", {{"R", R}}));
    } else if (torus.isDoughnut()) {
        CreateFromString(fillTemplate(templates::kDoughnutTorus, "R r", {{"R", R}, {"r", r}}));
    }
}

} // namespace ACIS
