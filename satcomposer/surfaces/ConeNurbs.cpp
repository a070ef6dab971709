// The NURBS form of a cone that is not planar: two rings of the cross-section's control points.

#include "satcomposer/curves/NURBSEllipse.h"
#include "satcomposer/surfaces/ConeDef.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ACIS {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kApexTolerance = 1e-10;
constexpr int kRuledOrder = 1;
constexpr int kRingDegree = 2;
constexpr int kOpenU = 0x1;
constexpr int kNoPoles = 0x10;
constexpr int kPoleAtStart = 0x20;
constexpr int kPoleAtEnd = 0x40;
constexpr int kRingProperties = 30;

SCc_NURBSEllipse ringOf(const KaGeEllipArc3d& section)
{
    return SCc_NURBSEllipse(section, -kPi, kPi, SCc_NURBSEllipse::kKnotsAngles, 0.0, 1.0, 1);
}

} // namespace

bool ConeDef::FillCtlPointsAtU(double t, KaGePoint3d* points, int count) const
{
    const double major = base_.majorRadius();
    if (!IsCylinder() && t * sine_ + kApexTolerance >= major) {
        const KaGePoint3d apex = base_.centre - base_.normal.normal() * (major / (sine_ / cosine_));
        std::fill(points, points + count, apex);
        return true;
    }
    const SCc_NURBSEllipse ring = ringOf(GetEllipseAtU(t));
    for (int i = 0; i < count && i < ring.getNumberCtlPoints(); ++i) {
        double weight = 0;
        points[i] = ring.getAffControlPoint(i, weight);
    }
    return false;
}

bool ConeDef::ruledNurbs(KaGeNurbSurface& out, const KaGeInterval& u) const
{
    KaGeInterval working = u;
    const auto* cone = dynamic_cast<const KaGeCone*>(GetBaseSurface());
    if (cone && getSurfaceType() == KaGe::kCone) {
        // Clip the range at the apex, on whichever side of it the range runs.
        const KaGePoint3d apex = cone->apex();
        const double atApex = cone->paramOf(apex).x;
        const double apexHeight = -(cone->baseRadius() * cosine_ / sine_);
        const double lowHeight = cone->heightAt(u.lowerBound()), highHeight = cone->heightAt(u.upperBound());
        const bool above = apexHeight >= 0;
        if (above ? lowHeight > apexHeight : lowHeight < apexHeight)
            working.setLower(atApex);
        if (above ? highHeight > apexHeight : highHeight < apexHeight)
            working.setUpper(atApex);
    }
    // A range without width, as the box of a pcurve round the axis has, or one the apex leaves nothing
    // of, has no patch: the host takes no knots over it.
    if (!std::isfinite(u.lowerBound()) || !std::isfinite(u.upperBound()) ||
        !(working.lowerBound() < working.upperBound()))
        return false;
    const SCc_NURBSEllipse profile = ringOf(GetEllipseAtU(0.0));
    const int n = profile.getNumberCtlPoints();
    if (n < 1)
        return false;
    const auto ring = static_cast<std::size_t>(n);
    KaArray<double> weights(2 * ring);
    for (std::size_t i = 0; i < ring; ++i) {
        double weight = 0;
        profile.getAffControlPoint(static_cast<int>(i), weight);
        weights[i] = weights[ring + i] = weight;
    }
    double lower = u.lowerBound() * uScale_, upper = u.upperBound() * uScale_;
    if ((cosine_ >= 0) != reverse_.value()) {
        const double first = lower;
        lower = -upper;
        upper = -first;
    }
    std::vector<KaGePoint3d> rings(2 * ring);
    const bool startPole = FillCtlPointsAtU(lower, rings.data(), n);
    const bool endPole = FillCtlPointsAtU(upper, rings.data() + n, n);
    // A scale or a range large enough puts a ring beyond the numbers; the host takes no such point.
    for (const KaGePoint3d& p : rings)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    const int propsU = kOpenU | (startPole ? kPoleAtStart : 0) | (endPole ? kPoleAtEnd : 0) |
                       (!startPole && !endPole ? kNoPoles : 0);
    const double ends[] = {0, 0, 1, 1};
    KaGeKnotVector knotsU(4, ends, kKnotTolerance);
    knotsU.setRange(working.lowerBound(), working.upperBound());
    KaGeKnotVector knotsV(profile.getNumberKnots(), profile.getKnots(), kKnotTolerance);
    knotsV.setRange(-kPi, kPi);
    out.set(kRuledOrder, kRingDegree, propsU, kRingProperties, 2, n, KaArray<KaGePoint3d>(std::move(rings)),
            weights, knotsU, knotsV, KaGeContext::gTol);
    return true;
}

} // namespace ACIS
