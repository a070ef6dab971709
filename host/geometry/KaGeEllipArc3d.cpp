/*
 * Computes elliptic and circular arcs of space: points, derivatives, boxes, sampling breaks, and
 * where a line meets them. Both kinds keep a start angle and an end angle that is never below it,
 * and changes of range go through `setAngles` to hold that order. The ellipse carries the fuller
 * algorithms. The circle turns itself into an ellipse with equal radii for intersections, extents
 * and breaks, but evaluates, transforms and finds parameters by itself.
 */
#include "host/geometry/KaGeEllipArc3d.h"

#include "host/geometry/KaGeLinearEnt3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
// A double, so that it can be compared with the wanted count before any conversion to an integer.
constexpr double kMaxPieces = 1 << 16;
// How near a whole turn an arc's sweep must come to count as closed, and the tolerance of its interval.
constexpr double kAngleTolerance = 1e-12;

bool fullTurn(double start, double end)
{
    // One-sided, so a sweep of more than one turn counts as full too.
    return end - start >= kTurn - kAngleTolerance;
}

/// The end angle brought to the start angle or above by whole turns, with division.
double orderedEnd(double start, double end)
{
    // Equal angles stay an empty sweep and do not become a whole turn. Written as a negation so
    // that NaN also leaves here.
    if (!(end < start))
        return end;
    // Start 3 and end 1: (3 - 1) / 2pi is about 0.32, rounded up to one turn, giving an end near
    // 7.283.
    return end + std::ceil((start - end) / kTurn) * kTurn;
}

/// Whether angle t lies in [start, end], taken modulo full turns.
bool withinAngles(double t, double start, double end, double slack)
{
    if (end - start >= kTurn - slack)
        return true;
    // The distance from start up to t, reduced to one turn. Rounding down handles negative values:
    // t = -pi/2 with start 0 becomes 3pi/2.
    const double offset = t - start - std::floor((t - start) / kTurn) * kTurn;
    // An angle just below the start wraps to nearly a whole turn, so the second test is what
    // applies the slack at the start.
    return offset <= end - start + slack || offset >= kTurn - slack;
}

} // namespace

KaGeEllipArc3d::KaGeEllipArc3d() = default;

KaGeEllipArc3d::KaGeEllipArc3d(const KaGeCircArc3d& arc)
{
    set(arc);
}

KaGeEllipArc3d::KaGeEllipArc3d(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                               const KaGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
    set(centre, majorAxis, minorAxis, majorRadius, minorRadius);
}

KaGeEllipArc3d::KaGeEllipArc3d(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                               const KaGeVector3d& minorAxis, double majorRadius, double minorRadius,
                               double startAngle, double endAngle)
{
    set(centre, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

KaGeEllipArc3d& KaGeEllipArc3d::set(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                                    const KaGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
    return set(centre, majorAxis, minorAxis, majorRadius, minorRadius, 0, kTurn);
}

KaGeEllipArc3d& KaGeEllipArc3d::set(const KaGePoint3d& centre, const KaGeVector3d& majorAxis,
                                    const KaGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
    centre_ = centre;
    // Each axis is normalised, but neither is turned to suit the other. Callers must give them at
    // right angles, because `intersectWith` reads ellipse coordinates as plain dot products with
    // the axes.
    majorAxis_ = majorAxis.normal();
    minorAxis_ = minorAxis.normal();
    majorRadius_ = majorRadius;
    minorRadius_ = minorRadius;
    return setAngles(startAngle, endAngle);
}

KaGeEllipArc3d& KaGeEllipArc3d::set(const KaGeCircArc3d& arc)
{
    // Taking normal x reference as the minor axis gives the same point for the same angle, so the
    // circle's angles carry over unchanged.
    return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(),
               arc.radius(), arc.startAng(), arc.endAng());
}

KaGeEllipArc3d& KaGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
    start_ = startAngle;
    end_ = orderedEnd(startAngle, endAngle);
    return *this;
}

bool KaGeEllipArc3d::isCircular(const KaGeTol& tol) const
{
    return std::abs(majorRadius_ - minorRadius_) <= tol.equalPoint();
}

KaGeEllipArc3d& KaGeEllipArc3d::transformBy(const KaGeMatrix3d& matrix)
{
    // Exact for maps that keep angles; a shear or an uneven scale would not leave the axes conjugate.
    const KaGeVector3d major = matrix * (majorAxis_ * majorRadius_);
    // The radii go into the vectors before the map, so the lengths of the images are the new
    // radii: radius 2 under a scale of 3 gives 6. The angles need no change.
    const KaGeVector3d minor = matrix * (minorAxis_ * minorRadius_);
    centre_ = matrix * centre_;
    majorAxis_ = major.normal();
    minorAxis_ = minor.normal();
    majorRadius_ = major.length();
    minorRadius_ = minor.length();
    return *this;
}

void KaGeEllipArc3d::getInterval(KaGeInterval& interval) const
{
    interval = KaGeInterval(start_, end_, kAngleTolerance);
}

KaGeEllipArc3d& KaGeEllipArc3d::setInterval(const KaGeInterval& interval)
{
    return setAngles(interval.lowerBound(), interval.upperBound());
}

KaGeEllipArc3d& KaGeEllipArc3d::reverseParam()
{
    // With the minor axis turned round, angle -t gives the point that t gave before. Negating and
    // swapping the ends then runs the same arc backwards: [0, pi/2] becomes [-pi/2, 0]. The normal
    // flips as well.
    minorAxis_ = -minorAxis_;
    return setAngles(-end_, -start_);
}

bool KaGeEllipArc3d::isClosed(const KaGeTol& tol) const
{
    return fullTurn(start_, end_) || KaGeCurve3d::isClosed(tol);
}

bool KaGeEllipArc3d::isPeriodic(double& period) const
{
    // Written even when the answer is false, so the result must be tested before the period is
    // used.
    period = kTurn;
    return fullTurn(start_, end_);
}

void KaGeEllipArc3d::evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const
{
    // `derivatives` needs room for the number asked for; with a count of 0 it is not touched and
    // may be null.
    const KaGeVector3d x = majorAxis_ * majorRadius_, y = minorAxis_ * minorRadius_;
    const double c = std::cos(param), s = std::sin(param);
    point = centre_ + x * c + y * s;
    if (count >= 1)
        derivatives[0] = y * c - x * s;
    if (count >= 2)
        derivatives[1] = -(x * c + y * s);
}

void KaGeEllipArc3d::getGeomExtents(KaGeExtents3d& extents) const
{
    // The ends count in any case; the loop below adds the extremes that fall between them.
    extents.addPoint(startPoint()).addPoint(endPoint());
    const KaGeVector3d x = majorAxis_ * majorRadius_, y = minorAxis_ * minorRadius_;
    for (int k = 0; k < 3; ++k) {
        // Coordinate k is extreme where its derivative -x sin t + y cos t vanishes.
        const double t = std::atan2(y[k], x[k]);
        // The two angles give the largest and smallest value of the coordinate. For radii 2 along
        // x and 1 along y, the y coordinate has t = pi/2 (value 1) and 3pi/2 (value -1).
        for (const double extreme : {t, t + kPi}) {
            // Extremes of the full ellipse that lie off the arc would make the box too large.
            if (withinAngles(extreme, start_, end_, 0))
                extents.addPoint(evalPoint(extreme));
        }
    }
}

void KaGeEllipArc3d::getBreaks(double from, double to, KaArray<double>& breaks) const
{
    // Quarter turns or less, so that sampling sees both bends of a narrow ellipse.
    // Bounded as a double: a huge sweep would overflow the integer, and NaN gives one piece.
    const double wanted = std::ceil((to - from) / (kPi / 2));
    // A whole turn gives 4 pieces and so 5 breaks; a sweep of 1 radian, or a range that runs
    // backwards, gives one piece.
    const int pieces = wanted >= 1 ? static_cast<int>(std::min(wanted, kMaxPieces)) : 1;
    breaks = KaArray<double>();
    breaks.reserve(pieces + 1);
    // The last break is `to` itself, not a computed value, so rounding cannot move the end of the
    // range.
    for (int i = 0; i <= pieces; ++i)
        breaks.push_back(i == pieces ? to : from + (to - from) * i / pieces);
}

bool KaGeEllipArc3d::intersectWith(const KaGeLinearEnt3d& line, int& count, KaGePoint3d& first,
                                   KaGePoint3d& second, const KaGeTol& tol) const
{
    // On failure the count is 0 and both points are left as they were; `second` is written only
    // when two points pass.
    count = 0;
    const KaGeVector3d n = normal();
    const KaGeVector3d dir = line.vector();
    // Later steps divide by the radii and by the length of the direction. The negated tests turn
    // away NaN radii as well as zero or negative ones.
    if (dir.isZeroLength(tol) || !(majorRadius_ > 0) || !(minorRadius_ > 0))
        return false;
    KaGePoint3d found[2];
    int candidates = 0;
    // The sine of the angle between the line and the plane of the arc; near zero the division for
    // a piercing point would be unstable.
    const double across = dir.normal().dotProduct(n);
    const KaGeVector3d offset = line.pointOnLine() - centre_;
    if (std::abs(across) > tol.equalVector()) {
        // The line pierces the plane of the arc at one point.
        const double s = -offset.dotProduct(n) / dir.dotProduct(n);
        found[candidates++] = line.pointOnLine() + dir * s;
    } else {
        if (std::abs(offset.dotProduct(n)) > tol.equalPoint())
            return false;
        // In the plane: on the unit circle after dividing by the radii, |p + s d| = 1.
        const double px = offset.dotProduct(majorAxis_) / majorRadius_;
        const double py = offset.dotProduct(minorAxis_) / minorRadius_;
        const double dx = dir.dotProduct(majorAxis_) / majorRadius_;
        const double dy = dir.dotProduct(minorAxis_) / minorRadius_;
        const double a = dx * dx + dy * dy, b = px * dx + py * dy;
        // The line parameter where the scaled line comes nearest to the centre; h is that least
        // distance, to be compared with the unit circle.
        const double foot = -b / a;
        const double fx = px + foot * dx, fy = py + foot * dy;
        const double h = std::sqrt(fx * fx + fy * fy);
        // The scaled coordinates are lengths divided by a radius, so the tolerance is divided too,
        // by the smaller radius to get the wider allowance.
        const double slack = tol.equalPoint() / std::min(majorRadius_, minorRadius_);
        if (h > 1 + slack)
            return false;
        const KaGePoint3d footPoint = line.pointOnLine() + dir * foot;
        if (h >= 1 - slack) {
            found[candidates++] = footPoint; // a tangency counts once
        } else {
            const double half = std::sqrt((1 - h * h) / a);
            // Listed in the direction of the line, so `first` comes before `second` along it when
            // both are kept.
            found[candidates++] = footPoint - dir * half;
            found[candidates++] = footPoint + dir * half;
        }
    }
    const KaGeInterval range = line.interval();
    // Turns the distance tolerance into a step of the line's parameter, one unit of which moves by
    // `dir`.
    const double paramSlack = tol.equalPoint() / dir.length();
    for (int i = 0; i < candidates; ++i) {
        const KaGePoint3d& p = found[i];
        const double s = line.paramOf(p);
        if (range.isBoundedBelow() && s < range.lowerBound() - paramSlack)
            continue;
        if (range.isBoundedAbove() && s > range.upperBound() + paramSlack)
            continue;
        const KaGeVector3d local = p - centre_;
        const double x = local.dotProduct(majorAxis_) / majorRadius_;
        const double y = local.dotProduct(minorAxis_) / minorRadius_;
        const double t = std::atan2(y, x);
        // The angle alone does not show that p is on the curve: a piercing point inside the
        // ellipse has one too. Evaluating there and comparing rejects it, then the angle test
        // drops points off the arc.
        if (!evalPoint(t).isEqualTo(p, tol) ||
            !withinAngles(t, start_, end_, tol.equalPoint() / std::min(majorRadius_, minorRadius_)))
            continue;
        (count == 0 ? first : second) = p;
        ++count;
    }
    return count > 0;
}

KaGeCircArc3d::KaGeCircArc3d(const KaGePoint3d& centre, const KaGeVector3d& normal, double radius)
{
    set(centre, normal, radius);
}

KaGeCircArc3d::KaGeCircArc3d(const KaGePoint3d& centre, const KaGeVector3d& normal,
                             const KaGeVector3d& reference, double radius, double startAngle, double endAngle)
{
    set(centre, normal, reference, radius, startAngle, endAngle);
}

KaGeCircArc3d& KaGeCircArc3d::set(const KaGePoint3d& centre, const KaGeVector3d& normal, double radius)
{
    // Without a reference vector, `perpVector` decides where angle 0 lies.
    return set(centre, normal, normal.perpVector(), radius, 0, kTurn);
}

KaGeCircArc3d& KaGeCircArc3d::set(const KaGePoint3d& centre, const KaGeVector3d& normal,
                                  const KaGeVector3d& reference, double radius, double startAngle,
                                  double endAngle)
{
    centre_ = centre;
    normal_ = normal.normal();
    // Removes the part along the normal: reference (1, 0, 1) with normal (0, 0, 1) leaves (1, 0,
    // 0).
    const KaGeVector3d inPlane = reference - normal_ * reference.dotProduct(normal_);
    reference_ = inPlane.isZeroLength() ? normal_.perpVector() : inPlane.normal();
    radius_ = radius;
    return setAngles(startAngle, endAngle);
}

KaGeCircArc3d& KaGeCircArc3d::setAngles(double startAngle, double endAngle)
{
    start_ = startAngle;
    end_ = orderedEnd(startAngle, endAngle);
    return *this;
}

bool KaGeCircArc3d::intersectWith(const KaGeLinearEnt3d& line, int& count, KaGePoint3d& first,
                                  KaGePoint3d& second, const KaGeTol& tol) const
{
    return KaGeEllipArc3d(*this).intersectWith(line, count, first, second, tol);
}

KaGeCircArc3d& KaGeCircArc3d::transformBy(const KaGeMatrix3d& matrix)
{
    const KaGeVector3d reference = matrix * reference_;
    // The normal is rebuilt from the images of two in-plane vectors rather than mapped itself.
    // Under a mirror in the circle's own plane both vectors stay put and so must the normal;
    // mapping it would flip it and reverse the sense of the angles.
    const KaGeVector3d side = matrix * normal_.crossProduct(reference_);
    centre_ = matrix * centre_;
    // Only the stretch along the reference is measured, so the map must scale evenly for the
    // result to be the image of the circle.
    radius_ *= reference.length();
    reference_ = reference.normal();
    normal_ = reference.crossProduct(side).normal();
    return *this;
}

void KaGeCircArc3d::getInterval(KaGeInterval& interval) const
{
    interval = KaGeInterval(start_, end_, kAngleTolerance);
}

KaGeCircArc3d& KaGeCircArc3d::setInterval(const KaGeInterval& interval)
{
    return setAngles(interval.lowerBound(), interval.upperBound());
}

KaGeCircArc3d& KaGeCircArc3d::reverseParam()
{
    // Turning the normal turns normal x reference with it while the reference stays, so angle -t
    // now gives the former point at t.
    normal_ = -normal_;
    return setAngles(-end_, -start_);
}

bool KaGeCircArc3d::isClosed(const KaGeTol& tol) const
{
    return fullTurn(start_, end_) || KaGeCurve3d::isClosed(tol);
}

bool KaGeCircArc3d::isPeriodic(double& period) const
{
    period = kTurn;
    return fullTurn(start_, end_);
}

double KaGeCircArc3d::paramOf(const KaGePoint3d& point, const KaGeTol& tol) const
{
    // Only the two in-plane coordinates are used below, so a point off the plane is treated as its
    // projection.
    const KaGeVector3d local = point - centre_;
    const double x = local.dotProduct(reference_), y = local.dotProduct(normal_.crossProduct(reference_));
    if (x * x + y * y <= tol.equalPoint() * tol.equalPoint())
        return start_; // every point of the circle is as near
    const double t = std::atan2(y, x);
    // Brings the angle into the arc's own range: start 3 and t = -3 give an offset of about 0.283,
    // so the answer is 3.283 and not -3.
    const double offset = t - start_ - std::floor((t - start_) / kTurn) * kTurn;
    if (offset <= end_ - start_)
        return start_ + offset;
    // Beyond the arc: the nearer end.
    return startPoint().distanceTo(point) <= endPoint().distanceTo(point) ? start_ : end_;
}

void KaGeCircArc3d::evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const
{
    const KaGeVector3d x = reference_ * radius_, y = normal_.crossProduct(reference_) * radius_;
    const double c = std::cos(param), s = std::sin(param);
    point = centre_ + x * c + y * s;
    if (count >= 1)
        derivatives[0] = y * c - x * s;
    if (count >= 2)
        derivatives[1] = -(x * c + y * s);
}

void KaGeCircArc3d::getGeomExtents(KaGeExtents3d& extents) const
{
    KaGeEllipArc3d(*this).getGeomExtents(extents);
}

void KaGeCircArc3d::getBreaks(double from, double to, KaArray<double>& breaks) const
{
    // Only `from` and `to` shape the breaks; the arc's own angles play no part.
    KaGeEllipArc3d(*this).getBreaks(from, to, breaks);
}
