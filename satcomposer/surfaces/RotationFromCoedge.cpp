// The two creators of a surface of revolution from a profile coedge, for the revolve operations.

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"

#include <cmath>
#include <new>
#include <numbers>
#include <tuple>

namespace ACIS {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
/// Angles closer to zero than this turn nothing; one this close to a full turn closes the surface.
constexpr double kAngleTolerance = 1e-10;
/// How near its ends an elliptical profile must come to count as closed.
constexpr double kClosedEllipseTolerance = 1e-6;
constexpr int kHostNurbsKind = 42;
// The closure and pole values of the common block that the creators set.
constexpr std::int32_t kOpen = 0, kClosed = 1, kPeriodic = 2;
constexpr std::int32_t kNonSingular = 0;

/// The point of the axis nearest to `point`.
KaGePoint3d footOnAxis(const KaGePoint3d& point, const KaGePoint3d& axisPoint, const KaGeVector3d& direction)
{
    const KaGeVector3d unit = direction.normal();
    return axisPoint + unit * (point - axisPoint).dotProduct(unit);
}

/// `t1` moved on by whole periods until it lies above `t0`; one division, whatever the values.
double aheadOf(double t0, double t1, double period)
{
    if (!(period > 0) || !std::isfinite(period) || t0 < t1)
        return t1;
    return t1 + (std::floor((t0 - t1) / period) + 1) * period;
}

/// The new subtype made with `profile` turned from 0 to `angle`, closed in u where `closed`.
Rot_spl_sur* turned(File* file, CurveDef* profile, const KaGePoint3d& axisPoint,
                    const KaGeVector3d& direction, double angle, bool closed)
{
    std::unique_ptr<CurveDef> owned(profile);
    Rot_spl_sur* surface = Rot_spl_sur::CreateRotSplSur(file);
    AUXInterval angles(Spl_sur::kRangeTolerance);
    angles.set(0, angle);
    surface->set(owned.release(), axisPoint, AUXUnitVector(direction), angles);
    const Enum::Bs_BigForm u(closed ? kClosed : kOpen);
    const Enum::Bs_BigForm v(std::abs(angle - kTurn) <= kAngleTolerance ? kPeriodic : kOpen);
    surface->setSummaryNoneApproximation(u, v, Enum::Bs_BigSing(kNonSingular),
                                         Enum::Bs_BigSing(kNonSingular));
    return surface;
}

const IntcurveDef* intcurveOf(const Edge& edge)
{
    const auto* record = entity_cast<const Intcurve>(edge.GetCurve());
    return record ? record->GetDef() : nullptr;
}

} // namespace

Rot_spl_sur* Rot_spl_sur::CreateRotSplSur(File* file)
{
    try {
        return new Rot_spl_sur(file);
    } catch (const std::bad_alloc&) {
        throwError(eNotEnoughMemory);
    }
}

Rot_spl_sur* Rot_spl_sur::CreateRotSplSur(Coedge* coedge, KaGePoint3d axisPoint,
                                          const KaGeVector3d& axisDirection, double angle)
{
    const Edge* edge = coedge ? coedge->GetEdge() : nullptr;
    if (!edge || std::abs(angle) <= kAngleTolerance || axisDirection.isZeroLength() ||
        edge->GetCurveType() != kHostNurbsKind)
        throwError(eInvalidData);
    const IntcurveDef* curve = intcurveOf(*edge);
    const KaGeNurbCurve3d* host = curve ? curve->GetNurbs() : nullptr;
    if (!host)
        throwError(eInvalidData);
    axisPoint = footOnAxis(coedge->GetStartGePoint(), axisPoint, axisDirection);
    // Against its edge or against its curve, the coedge mirrors the parameters.
    const bool flip = !coedge->GetSense() != !edge->GetSense();
    const bool reversed = flip != curve->reversed();
    KaGePoint3d ends[2];
    edge->getGeVertex(ends, kBothAlongCurve);
    const bool closed = ends[0].isEqualTo(ends[1]);
    double t0 = host->paramOf(ends[0]);
    double t1 = closed ? t0 + curve->GetPeriod() : host->paramOf(ends[1]);
    if (closed && !(curve->GetPeriod() > 0)) {
        // A closed curve that is not periodic runs over its whole range, not over none of it.
        t0 = curve->GetParameterStartRange();
        t1 = curve->GetParameterEndRange();
    }
    if (flip)
        std::tie(t0, t1) = std::pair(-t1, -t0);
    if (!closed && curve->IsPeriodic())
        t1 = aheadOf(t0, t1, curve->GetPeriod());
    std::unique_ptr<IntcurveDef> profile;
    try {
        profile = std::make_unique<IntcurveDef>(coedge->GetFile(), curve->GetSubType(), reversed,
                                                AUXInterval(kRangeTolerance));
    } catch (const std::bad_alloc&) {
        throwError(eNotEnoughMemory);
    }
    AUXInterval range(kRangeTolerance);
    range.set(t0, t1);
    profile->SetInterval(range);
    return turned(coedge->GetFile(), profile.release(), axisPoint, axisDirection, angle, closed);
}

Rot_spl_sur* Rot_spl_sur::CreateSplineRotationFromEllipse(const Coedge* coedge, const KaGeVector3d&,
                                                          KaGePoint3d axisPoint,
                                                          const KaGeVector3d& axisDirection, double angle)
{
    const Edge* edge = coedge ? coedge->GetEdge() : nullptr;
    const auto* record = edge ? entity_cast<const Ellipse>(edge->GetCurve()) : nullptr;
    if (!record)
        throwError(eInvalidData);
    std::unique_ptr<EllipseDef> profile = record->GetDef()->copy(coedge->GetFile());
    KaGeEllipArc3d arc;
    AUXInterval range(kRangeTolerance);
    if (coedge->GetCurve(kAlongCoedge, arc, &range)) {
        profile->SetArc(arc);
        profile->SetInterval(range);
    } else {
        profile->SetArc(KaGeEllipArc3d());
        profile->SetInterval(AUXInterval(kRangeTolerance));
    }
    axisPoint = footOnAxis(coedge->GetStartGePoint(), axisPoint, axisDirection);
    return turned(coedge->GetFile(), profile.release(), axisPoint, axisDirection, angle,
                  coedge->isClosed(kClosedEllipseTolerance));
}

} // namespace ACIS
