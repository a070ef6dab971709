// The taper construction: the curve moved off its support surface to the two v bounds, fitted, and ruled
// between the two fits.

#include "satcomposer/surfaces/TaperSurfaces.h"

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/root/KaError.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr double kSmallAngleValue = 1e-10;
constexpr double kKnotTolerance = 1e-9;
constexpr int kRuledDegree = 1;

/// Whether the range can carry knots: bounded, finite and running forwards over some width.
bool usable(const AUXInterval& range)
{
    return range.isBounded() && std::isfinite(range.upperBound() - range.lowerBound()) &&
           range.upperBound() > range.lowerBound();
}

/// The samples moved by w (a D - b N), N the support's normal at each one's foot, and fitted.
bool moveAndFit(const KaArray<KaGePoint3d>& samples, const KaGeSurface& support, const KaGeVector3d& aD,
                double b, double w, KaGeNurbCurve3d& fit)
{
    KaArray<KaGePoint3d> moved(samples.size());
    KaArray<KaGeVector3d> derivatives;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        KaGeVector3d normal;
        support.evalPoint(support.paramOf(samples[i]), 1, derivatives, normal);
        moved[i] = samples[i] + w * (aD - b * normal);
    }
    try {
        fit.setFitData(moved, KaGeVector3d::kIdentity, KaGeVector3d::kIdentity);
    } catch (const KaError&) {
        // Two samples that meet once moved leave nothing to fit.
        return false;
    }
    return fit.numControlPoints() > 0;
}

} // namespace

bool Taper_spl_sur::CalculateNURBS(BS3_Surface& out) const
{
    const AUXInterval& u = GetUInterval();
    const AUXInterval& v = GetVInterval();
    if (!curve_ || !support_ || !usable(u) || !usable(v))
        return false;
    std::unique_ptr<KaGeCurve3d> host(curve_->GetCurve(AUXInterval(kRangeTolerance)));
    if (!host)
        return false;
    KaArray<KaGePoint3d> samples;
    host->getSamplePoints(u.lowerBound(), u.upperBound(), 0.0, samples);
    KaGeNurbSurface support;
    if (samples.size() < 2 || !support_->GetSurfaceAsNurb(support, KaGeInterval(), KaGeInterval()))
        return false;
    const bool divide = std::abs(c_) > kSmallAngleValue;
    const double a = divide ? 1 / c_ : c_;
    const double b = divide ? s_ / c_ : s_;
    KaGeNurbCurve3d low, high;
    if (!moveAndFit(samples, support, a * direction_, b, v.lowerBound(), low) ||
        !moveAndFit(samples, support, a * direction_, b, v.upperBound(), high))
        return false;
    const int count = low.numControlPoints();
    // Fits of equally many points share their knots; anything else is no surface.
    if (high.numControlPoints() != count || high.degree() != low.degree())
        return false;
    KaArray<KaGePoint3d> net(static_cast<std::size_t>(2 * count));
    for (int i = 0; i < count; ++i) {
        net[2 * static_cast<std::size_t>(i)] = low.controlPointAt(i);
        net[2 * static_cast<std::size_t>(i) + 1] = high.controlPointAt(i);
    }
    KaGeKnotVector uKnots = low.knots();
    uKnots.setRange(u.lowerBound(), u.upperBound());
    KaGeKnotVector vKnots(kKnotTolerance);
    for (const double knot : {v.lowerBound(), v.lowerBound(), v.upperBound(), v.upperBound()})
        vKnots.append(knot);
    out.set(low.degree(), kRuledDegree, 0, 0, count, 2, net, {}, uKnots, vKnots);
    return true;
}

} // namespace ACIS
