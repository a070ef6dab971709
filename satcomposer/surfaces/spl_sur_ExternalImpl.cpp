/*
 * Evaluates and inverts a surface made by turning a profile curve about an axis: u runs along the
 * profile and v is the turn in radians. The evaluators take a point from the profile curve and
 * rotate it. paramOf goes the other way: it finds the angle, turns the point back and asks the
 * profile for u, and isOn evaluates that result again. The record attached through set supplies
 * axis, ranges and closures, so set must come before evaluation.
 */
#include "satcomposer/surfaces/spl_sur_ExternalImpl.h"

#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGePlane.h"
#include "host/root/KaError.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace ACIS {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kRangeTolerance = 1e-12;
constexpr double kSampleApproximation = 1e-6;
constexpr double kClosureTolerance = 1e-10;
// Lies 1e-10 below 2 pi, so a v range that rounding left slightly short of a turn still counts as
// closed.
constexpr double kFullTurn = 6.283185307079586;
const KaGeTol kNormalTolerance(1e-10, 1e-10);

// The closures "CLOSED" and "PERIODIC".
constexpr int kClosedClosure = 1;
constexpr int kPeriodicClosure = 2;

bool closedOrPeriodic(const Enum::Bs_BigForm& form)
{
    return form.value() == kClosedClosure || form.value() == kPeriodicClosure;
}

KaGePoint3d footOn(const KaGeLine3d& line, const KaGePoint3d& point)
{
    return line.closestPointTo(point);
}

/// True when all `points` lie in one plane through `origin` that holds `direction`.
bool inMeridianPlane(const KaArray<KaGePoint3d>& points, const KaGePoint3d& origin,
                     const KaGeVector3d& direction)
{
    KaGeVector3d normal;
    // The first point off the axis fixes the plane. With the axis along z through the origin, the
    // point (1,0,0) gives the normal (0,1,0), and a later point (1,1,0) is then 1 away from the
    // plane.
    for (const KaGePoint3d& p : points) {
        normal = direction.crossProduct(p - origin);
        if (!normal.isZeroLength())
            break;
    }
    // With no point off the line, the points lie on the axis itself, and a plane through it holds
    // them.
    if (normal.isZeroLength())
        return true;
    normal.normalize();
    for (const KaGePoint3d& p : points)
        if (std::abs((p - origin).dotProduct(normal)) > KaGeContext::gTol.equalPoint())
            return false;
    return true;
}

} // namespace

spl_sur_ExternalImpl::~spl_sur_ExternalImpl() = default;

const KaGeCurve3d& spl_sur_ExternalImpl::getGeCrv() const
{
    if (!profile_) {
        const CurveDef* profile = surface_ ? surface_->profile() : nullptr;
        profile_.reset(profile ? profile->GetCurve(KaGeInterval(kRangeTolerance)) : nullptr);
        if (!profile_)
            geFail(eInvalidInput);
        profile_->setInterval(surface_->GetUInterval());
    }
    return *profile_;
}

bool spl_sur_ExternalImpl::getEnvelope(KaGeInterval& u, KaGeInterval& v) const
{
    u = surface_->GetUInterval();
    v = surface_->GetVInterval();
    return true;
}

bool spl_sur_ExternalImpl::isClosedInU(const KaGeTol& tol) const
{
    if (closedOrPeriodic(surface_->uClosure()))
        return true;
    const KaGeCurve3d& curve = getGeCrv();
    KaGeInterval own;
    curve.getInterval(own);
    const KaGeInterval& u = surface_->GetUInterval();
    // The curve must close on itself and the u range must cover it, give or take 1e-10.
    return curve.isClosed(tol) && u.isBounded() && own.isBounded() &&
           u.length() >= own.length() - kClosureTolerance;
}

bool spl_sur_ExternalImpl::isClosedInV(const KaGeTol&) const
{
    if (closedOrPeriodic(surface_->vClosure()))
        return true;
    const KaGeInterval& v = surface_->GetVInterval();
    return v.isBounded() && v.length() >= kFullTurn;
}

KaGePoint3d spl_sur_ExternalImpl::evalPoint(const KaGePoint2d& param) const
{
    return getGeCrv().evalPoint(param.x).rotateBy(param.y, surface_->axisDirection(), surface_->axisPoint());
}

KaGePoint3d spl_sur_ExternalImpl::evalPoint(const KaGePoint2d& param, int order,
                                            KaArray<KaGeVector3d>& derivatives) const
{
    if (order > 1)
        geReportNotImplemented("evalPoint", type());
    const KaGeVector3d& d = surface_->axisDirection();
    KaGePoint3d p = getGeCrv().evalPoint(param.x, 1, derivatives);
    if (derivatives.empty())
        throw KaError_InvalidIndex();
    p.rotateBy(param.y, d, surface_->axisPoint());
    KaGeVector3d su = derivatives[0];
    su.rotateBy(param.y, d);
    // For a unit axis direction this is the rate of turning: axis z and a turned point (2,0,0)
    // give (0,2,0). It vanishes on the axis, where the cross product with Su takes over, so that
    // the normal can still have a direction.
    KaGeVector3d sv = d.crossProduct(p - surface_->axisPoint());
    if (sv.isZeroLength())
        sv = d.crossProduct(su);
    derivatives = KaArray<KaGeVector3d>{su, sv};
    return p;
}

KaGePoint3d spl_sur_ExternalImpl::evalPoint(const KaGePoint2d& param, int order,
                                            KaArray<KaGeVector3d>& derivatives, KaGeVector3d& normal) const
{
    const KaGePoint3d p = evalPoint(param, order, derivatives);
    if (derivatives.size() < 2)
        throw KaError_InvalidIndex();
    normal = derivatives[0].crossProduct(derivatives[1]);
    // Where Su and Sv are zero or parallel within 1e-10, the vector is left unscaled rather than
    // divided by almost nothing.
    if (!normal.isZeroLength(kNormalTolerance))
        normal.normalize();
    if (reversed_)
        normal = -normal;
    return p;
}

KaGePoint3d spl_sur_ExternalImpl::referencePoint(const KaGePoint3d& point) const
{
    const KaGeCurve3d& curve = getGeCrv();
    const KaGePoint3d& a = surface_->axisPoint();
    const KaGeVector3d& d = surface_->axisDirection();
    KaGeInterval range;
    curve.getInterval(range);
    KaArray<KaGePoint3d> samples;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), kSampleApproximation, samples);
    if (samples.empty())
        throw KaError_InvalidIndex();
    // A profile in one plane with the axis needs no search by height, so the point at its middle
    // parameter serves. Otherwise the angle about the axis may change with height, hence the
    // search below.
    if (inMeridianPlane(samples, a, d))
        return curve.evalPoint((range.lowerBound() + range.upperBound()) / 2);
    // Where the profile crosses the plane through the point across the axis, the crossing whose distance
    // from the axis is nearest the point's.
    const KaGeLine3d axis(a, d);
    const KaGeVector3d unit = d.normal();
    const auto height = [&](const KaGePoint3d& p) { return (p - point).dotProduct(unit); };
    const double r = point.distanceTo(footOn(axis, point));
    KaGePoint3d best;
    double bestGap = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const double h0 = height(samples[i]), h1 = height(samples[i + 1]);
        // Keeps segments whose ends lie on opposite sides of the plane or touch it. Equal heights
        // are skipped, since the fraction below would divide by zero.
        if ((h0 > 0 && h1 > 0) || (h0 < 0 && h1 < 0) || h0 == h1)
            continue;
        // Linear interpolation to height zero: heights 3 and -1 give 3 / 4 of the way along the
        // segment.
        const KaGePoint3d x = samples[i] + (samples[i + 1] - samples[i]) * (h0 / (h0 - h1));
        const double gap = std::abs(x.distanceTo(footOn(axis, x)) - r);
        if (gap < bestGap)
            bestGap = gap, best = x;
    }
    if (bestGap < std::numeric_limits<double>::infinity())
        return best;
    // No segment crosses at the point's height, so the sample closest to it in height is used.
    KaGePoint3d nearest = samples[0];
    for (const KaGePoint3d& s : samples)
        if (std::abs(height(s)) < std::abs(height(nearest)))
            nearest = s;
    return nearest;
}

KaGePoint2d spl_sur_ExternalImpl::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    const KaGePoint3d& a = surface_->axisPoint();
    const KaGeVector3d& d = surface_->axisDirection();
    const KaGeLine3d axis(a, d);
    const KaGePoint3d q = referencePoint(point);
    // Both vectors run outwards from the axis, so this is the turn from the reference point to the
    // given one about the axis direction.
    double angle = (q - footOn(axis, q)).angleTo(point - footOn(axis, point), d);
    KaGePoint3d back = point;
    back.rotateBy(-angle, d, a);
    const double u = getGeCrv().paramOf(back);
    // Into the v range by whole turns, counted by division; outside it, the nearer end.
    const KaGeInterval& v = surface_->GetVInterval();
    const double upper = v.upperBound(), lower = v.lowerBound();
    // For the range [-1, 1] an angle of 6 loses ceil(5 / 6.283) = 1 turn and becomes -0.283.
    if (angle > upper)
        angle -= kTurn * std::ceil((angle - upper) / kTurn);
    if (angle < lower)
        angle += kTurn * std::ceil((lower - angle) / kTurn);
    // Still above the range means that no whole turn lands in it. For [0, 1] an angle of 5 goes to
    // -1.283 and back to 5; 5 is 4 above the range and -1.283 is 1.283 below it, so -1.283 is
    // taken.
    if (angle > upper && std::abs(angle - upper) > std::abs(angle - kTurn - lower))
        angle -= kTurn;
    return {u, angle};
}

bool spl_sur_ExternalImpl::isOn(const KaGePoint3d& point, KaGePoint2d& param, const KaGeTol& tol) const
{
    param = paramOf(point, tol);
    // paramOf gives parameters for points off the surface too, so they are evaluated again and
    // compared with the point. The output parameter is written even when the answer is false.
    return surface_->GetUInterval().contains(param.x) && surface_->GetVInterval().contains(param.y) &&
           evalPoint(param).isEqualTo(point, tol);
}

KaGePoint3d spl_sur_ExternalImpl::closestPointTo(const KaGePoint3d&, const KaGeTol&) const
{
    geReportNotImplemented("closestPointTo", type());
    return KaGePoint3d::kOrigin;
}

double spl_sur_ExternalImpl::distanceTo(const KaGePoint3d&, const KaGeTol&) const
{
    geReportNotImplemented("distanceTo", type());
    return -1.0;
}

void spl_sur_ExternalImpl::getClosestPointTo(const KaGePoint3d&, KaGePointOnSurface&, const KaGeTol&) const
{
    geReportNotImplemented("getClosestPointTo", type());
}

spl_sur_ExternalImpl& spl_sur_ExternalImpl::operator=(const KaIGeExternalSurface& other)
{
    const auto* same = dynamic_cast<const spl_sur_ExternalImpl*>(&other);
    if (!same) {
        geReportNotImplemented("operator=", type());
        return *this;
    }
    // set drops the kept profile curve and leaves the reversal flag alone, so the flag is copied
    // separately. Self-assignment is skipped and keeps the curve.
    if (same != this) {
        set(const_cast<Rot_spl_sur*>(same->surface_), KaGe::kUnspecifiedKind, same->owner_);
        reversed_ = same->reversed_;
    }
    return *this;
}

void spl_sur_ExternalImpl::set(void* surface, KaGe::ExternalEntityKind, bool owner)
{
    if (owner)
        geReportNotImplemented("set", type());
    surface_ = static_cast<const Rot_spl_sur*>(surface);
    owner_ = owner;
    // The kept curve came from the former record; getGeCrv makes a new one when next asked.
    profile_.reset();
}

void spl_sur_ExternalImpl::setToOwnSurface()
{
    if (!owner_)
        set(const_cast<Rot_spl_sur*>(surface_), KaGe::kUnspecifiedKind, true);
}

spl_sur_ExternalImpl* spl_sur_ExternalImpl::copy() const
{
    // The caller owns the copy, which refers to the same record and makes a profile curve of its
    // own.
    auto* other = new spl_sur_ExternalImpl;
    other->set(const_cast<Rot_spl_sur*>(surface_), KaGe::kUnspecifiedKind, owner_);
    other->reversed_ = reversed_;
    return other;
}

} // namespace ACIS
