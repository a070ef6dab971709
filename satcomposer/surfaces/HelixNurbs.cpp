// The cubic net of a straight profile swept along a helix.

#include "satcomposer/surfaces/HelixSurfaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kKnotTolerance = 1e-9;
constexpr double kNetTolerance = 1e-10;
// A whole number of turns read from a file may fall a hair short of itself.
constexpr double kTurnsSlack = 1e-9;
constexpr int kProfileDegree = 1;
constexpr int kHelixDegree = 3;
constexpr int kEndMultiplicity = kHelixDegree + 1;

bool usable(const AUXInterval& range)
{
    return range.isBounded() && std::isfinite(range.upperBound() - range.lowerBound()) &&
           range.upperBound() > range.lowerBound();
}

bool finite(const KaGePoint3d& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

/// The stations of the net along `sweep` radians; 0 where there would be more than a net may hold.
int stationCount(double sweep)
{
    const double turns = std::floor(Helix_spl_line::kStationsPerTurn * sweep / kTurn + kTurnsSlack);
    if (turns > Helix_spl_line::kMaxStations)
        return 0;
    return static_cast<int>(std::max(turns, double(Helix_spl_line::kMinStations)));
}

KaGeKnotVector helixKnots(double low, double high, int stations)
{
    KaGeKnotVector knots(kKnotTolerance);
    for (int i = 0; i < kEndMultiplicity; ++i)
        knots.append(low);
    const int interior = stations - kEndMultiplicity;
    for (int b = 1; b <= interior; ++b)
        knots.append(low + b * (high - low) / (stations - kHelixDegree));
    for (int i = 0; i < kEndMultiplicity; ++i)
        knots.append(high);
    return knots;
}

} // namespace

bool Helix_spl_line::CalculateNURBS(BS3_Surface& out) const
{
    const AUXInterval& u = GetUInterval();
    const AUXInterval& v = GetVInterval();
    if (!usable(u) || !usable(v) || axis_.isZeroLength())
        return false;
    const KaGeVector3d n = axis_.normal();
    const KaGePoint3d start = origin_ + x_;
    const KaGeVector3d along = profile_.x * x_ + profile_.y * y_ + profile_.z * n;
    const KaGePoint3d profile[] = {start + u.lowerBound() * along, start + u.upperBound() * along};

    const double low = v.lowerBound(), sweep = v.upperBound() - low;
    const double sense = axis_.crossProduct(x_).isCodirectionalTo(y_) ? 1.0 : -1.0;
    const double radius = x_.length();
    const KaGeVector3d radial = radius > 0 ? x_ / radius : KaGeVector3d(0, 0, 0);
    const double growth = radius * radialRate_;
    const int stations = stationCount(sweep);
    // A sweep too long for a net has no surface: fewer stations a turn would give a net that is no helix.
    if (stations == 0)
        return false;

    KaArray<KaGePoint3d> net(static_cast<std::size_t>(2 * stations));
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < stations; ++i) {
            const double t = low + sweep * i / (stations - 1);
            KaGeVector3d arm = profile[j] - origin_;
            arm.rotateBy(sense * t, n);
            KaGeVector3d outward = radial;
            outward.rotateBy(sense * t, n);
            net[static_cast<std::size_t>(j) * static_cast<std::size_t>(stations) +
                static_cast<std::size_t>(i)] = origin_ + arm + (t / kTurn) * axis_ + (t * growth) * outward;
        }
    }
    // A frame too large for the net's coordinates gives no surface.
    if (!std::all_of(net.begin(), net.end(), finite))
        return false;
    KaGeKnotVector uKnots(kKnotTolerance);
    for (const double knot : {u.lowerBound(), u.lowerBound(), u.upperBound(), u.upperBound()})
        uKnots.append(knot);
    out.set(kProfileDegree, kHelixDegree, 0, 0, 2, stations, net, {}, uKnots,
            helixKnots(low, v.upperBound(), stations), KaGeTol(kNetTolerance, kNetTolerance));
    return true;
}

} // namespace ACIS
