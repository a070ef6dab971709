// Surfaces of revolution swept by the edges of a planar profile.

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Ellipse.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"

#include <cmath>
#include <memory>
#include <new>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// An angle this close to zero, of either sign, sweeps no surface and is refused.
constexpr double kSmallestAngle = 1e-10;
constexpr double kFullTurnTolerance = 1e-10;
constexpr double kClosedTolerance = 1e-6;
constexpr double kRangeTolerance = 1e-12;
constexpr int kNurbsCurve = 42;

// Projects the point onto the axis line. The axis must have unit length: with the axis point at
// the origin and axis (0, 0, 1), point (3, 4, 5) gives (0, 0, 5), but axis (0, 0, 2) would give
// (0, 0, 20).
KaGePoint3d footOnAxis(const KaGePoint3d& point, const KaGePoint3d& axisPoint, const KaGeVector3d& unitAxis)
{
    return axisPoint + unitAxis * (point - axisPoint).dotProduct(unitAxis);
}

// The common last step of both profile creators. The new surface takes over `profile`, so the
// caller must not free it afterwards.
Rot_spl_sur* sweep(File* file, CurveDef* profile, const KaGePoint3d& start, const KaGePoint3d& axisPoint,
                   const KaGeVector3d& axisDirection, double angle, bool closed)
{
    // Normalized first, because footOnAxis relies on a unit axis.
    const KaGeVector3d unitAxis = axisDirection.normal();
    Rot_spl_sur* surface = Rot_spl_sur::CreateRotSplSur(file);
    AUXInterval angles(kRangeTolerance);
    angles.setLower(0).setUpper(angle);
    // The stored axis point is the foot of the profile's start, not the point passed in. It lies
    // on the same line, so the surface is unchanged.
    surface->set(profile, footOnAxis(start, axisPoint, unitAxis), unitAxis, angles);
    // Compared with a tolerance, as a computed full turn seldom equals the constant exactly.
    const bool fullTurn = std::abs(angle - kTurn) <= kFullTurnTolerance;
    surface->setSummaryNoneApproximation(Enum::Bs_BigForm(closed ? 1 : 0), Enum::Bs_BigForm(fullTurn ? 2 : 0),
                                         Enum::Bs_BigSing(0), Enum::Bs_BigSing(0));
    return surface;
}

// A range that is not bounded becomes fully open; a single bound it may have is dropped.
AUXInterval bounded(const KaGeInterval& range)
{
    return range.isBounded() ? AUXInterval(range.lowerBound(), range.upperBound(), kRangeTolerance)
                             : AUXInterval(kRangeTolerance);
}

// The parameters of the edge's ends on the curve, in the coedge's direction.
KaGeInterval profileRange(const IntcurveDef& curve, const KaGePoint3d& start, const KaGePoint3d& end,
                          bool closed, bool flip)
{
    const KaGeNurbCurve3d* nurb = curve.GetNurbs();
    if (!nurb)
        throwError(eInvalidData);
    const double period = curve.GetPeriod();
    double t0 = nurb->paramOf(start);
    double t1 = nurb->paramOf(end);
    // Both ends of a closed edge are the same point and so give the same parameter, which would
    // leave an empty range. One period is added instead: a start at 2 with period 10 gives 2 to
    // 12.
    if (closed) {
        // A closed curve that is not periodic runs over its whole range.
        t1 = period > 0 ? t0 + period : curve.GetParameterEndRange();
        if (!(period > 0))
            t0 = curve.GetParameterStartRange();
    }
    // Running the other way negates the parameters and swaps the ends, so the range stays
    // ascending: 2 to 5 becomes -5 to -2.
    if (flip) {
        const double low = -t1;
        t1 = -t0;
        t0 = low;
    }
    // An open edge may cross the seam of a periodic curve, putting its end before its start. With
    // period 10, t0 = 8 and t1 = 3, floor(5 / 10) + 1 = 1 period is added and the range is 8 to
    // 13. Equal values also move on by one period.
    if (!closed && curve.IsPeriodic() && period > 0 && t0 >= t1)
        t1 += period * (std::floor((t0 - t1) / period) + 1);
    return KaGeInterval(t0, t1, kRangeTolerance);
}

} // namespace

Rot_spl_sur* Rot_spl_sur::CreateRotSplSur(File* file)
{
    // The non-throwing form returns null when memory runs out, which is then reported as the
    // library's own error.
    auto* surface = new (std::nothrow) Rot_spl_sur(file);
    if (!surface)
        throwError(eNotEnoughMemory);
    return surface;
}

Rot_spl_sur* Rot_spl_sur::CreateRotSplSur(Coedge* coedge, KaGePoint3d axisPoint,
                                          const KaGeVector3d& axisDirection, double angle)
{
    // A null coedge gives a null edge, so the test below covers both before anything is read from
    // them.
    const Edge* edge = coedge ? coedge->GetEdge() : nullptr;
    if (!edge || std::abs(angle) <= kSmallestAngle || axisDirection.isZeroLength() ||
        edge->GetCurveType() != kNurbsCurve)
        throwError(eInvalidData);
    const auto* curve = dynamic_cast<const IntcurveDef*>(edge->GetCurve()->GetDef());
    if (!curve)
        throwError(eInvalidData);
    // True when the coedge runs against its edge. Combined with the curve's own reversal on the
    // next line, two reversals cancel out.
    const bool flip = coedge->GetSense() != edge->GetSense();
    const bool reversed = flip != curve->reversed();
    KaGePoint3d ends[2];
    // The ends come in the curve's direction, not the coedge's, so profileRange has to be told
    // about `flip`.
    edge->getGeVertex(ends, kBothAlongCurve);
    const bool closed = ends[0].isEqualTo(ends[1]);
    File* file = coedge->GetFile();
    // The profile refers to the same subtype as the edge's curve and differs in direction and
    // interval. It starts with an open interval, replaced by the edge's range on the next line.
    auto* profile = new IntcurveDef(file, curve->GetSubType(), reversed, AUXInterval(kRangeTolerance));
    profile->SetInterval(bounded(profileRange(*curve, ends[0], ends[1], closed, flip)));
    return sweep(file, profile, coedge->GetStartGePoint(), axisPoint, axisDirection, angle, closed);
}

Rot_spl_sur* Rot_spl_sur::CreateSplineRotationFromEllipse(const Coedge* coedge, const KaGeVector3d&,
                                                          KaGePoint3d axisPoint,
                                                          const KaGeVector3d& axisDirection, double angle)
{
    const auto* ellipse = dynamic_cast<const EllipseDef*>(coedge->GetEdge()->GetCurve()->GetDef());
    if (!ellipse)
        throwError(eInvalidData);
    File* file = coedge->GetFile();
    // Works on a copy, since the arc and interval set below must not change the edge's own
    // ellipse.
    std::unique_ptr<EllipseDef> profile = ellipse->copy(file);
    KaGeEllipArc3d arc;
    KaGeInterval range;
    // The arc is fetched in the coedge's direction, so no flip is needed here. If there is none,
    // the profile gets a default arc and an open range.
    if (coedge->GetCurve(kAlongCoedge, arc, &range)) {
        profile->SetArc(arc);
        profile->SetInterval(bounded(range));
    } else {
        profile->SetArc(KaGeEllipArc3d());
        profile->SetInterval(AUXInterval(kRangeTolerance));
    }
    // `release` hands the profile to the surface. Closure is judged with the 1e-6 tolerance,
    // unlike the default one used for NURBS edges.
    return sweep(file, profile.release(), coedge->GetStartGePoint(), axisPoint, axisDirection, angle,
                 coedge->isClosed(kClosedTolerance));
}

} // namespace ACIS
