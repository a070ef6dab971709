/*
 * Evaluates, maps and intersects straight curves held as a root, a direction of any length and an
 * interval. One unit of parameter is one length of the stored direction, so `paramOf` divides by
 * its square and `reaches` converts a distance tolerance. `intersectWith` treats both curves as
 * unbounded lines first and then asks `reaches` on each whether the crossing lies within its
 * interval.
 */
#include "host/geometry/KaGeLinearEnt3d.h"

#include "host/geometry/CurveNumerics.h"

KaGeLinearEnt3d& KaGeLinearEnt3d::setInterval(const KaGeInterval& interval)
{
    interval_ = interval;
    return *this;
}

KaGeLinearEnt3d& KaGeLinearEnt3d::reverseParam()
{
    // The same points, run the other way: t becomes -t.
    direction_ = -direction_;
    // Built apart, as each new bound comes from the opposite old one: [0, 4] becomes [-4, 0], and
    // a ray from 0 up becomes one ending at 0. A missing bound stays missing.
    KaGeInterval reversed(interval_.tolerance());
    if (interval_.isBoundedAbove())
        reversed.setLower(-interval_.upperBound());
    if (interval_.isBoundedBelow())
        reversed.setUpper(-interval_.lowerBound());
    interval_ = reversed;
    return *this;
}

KaGeLinearEnt3d& KaGeLinearEnt3d::transformBy(const KaGeMatrix3d& matrix)
{
    // Root and direction move together, so each parameter still names the image of its old point
    // and the interval can stay.
    root_ = matrix * root_;
    direction_ = matrix * direction_;
    return *this;
}

void KaGeLinearEnt3d::setLine(const KaGePoint3d& root, const KaGeVector3d& direction)
{
    root_ = root;
    direction_ = direction;
}

double KaGeLinearEnt3d::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    const double squared = direction_.lengthSqrd();
    // With root (0, 0, 0), direction (2, 0, 0) and point (3, 5, 0) this is 6 / 4 = 1.5.
    return squared > 0 ? (point - root_).dotProduct(direction_) / squared : 0;
}

bool KaGeLinearEnt3d::isLinear(KaGeLine3d& line, const KaGeTol& tol) const
{
    if (direction_.isZeroLength(tol))
        return false;
    // The direction is passed unscaled, so a parameter means the same point on both curves.
    line.set(root_, direction_);
    return true;
}

void KaGeLinearEnt3d::evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const
{
    point = root_ + direction_ * param;
    if (count >= 1)
        derivatives[0] = direction_;
    if (count >= 2)
        derivatives[1] = KaGeVector3d();
}

void KaGeLinearEnt3d::getSamplePoints(double from, double to, double, KaArray<KaGePoint3d>& points,
                                      KaArray<double>* params) const
{
    kage::requireFiniteRange(from, to);
    // Two points describe a straight curve exactly, so the approximation tolerance is left
    // unnamed.
    points = KaArray<KaGePoint3d>{evalPoint(from), evalPoint(to)};
    if (params)
        *params = KaArray<double>{from, to};
}

void KaGeLinearEnt3d::getGeomExtents(KaGeExtents3d& extents) const
{
    kage::requireFiniteRange(interval_.lowerBound(), interval_.upperBound());
    extents.addPoint(evalPoint(interval_.lowerBound())).addPoint(evalPoint(interval_.upperBound()));
}

bool KaGeLinearEnt3d::isParallelTo(const KaGeLinearEnt3d& line, const KaGeTol& tol) const
{
    return direction_.isParallelTo(line.direction_, tol);
}

bool KaGeLinearEnt3d::intersectWith(const KaGeLinearEnt3d& line, KaGePoint3d& point, const KaGeTol& tol) const
{
    // Unit vectors make u.u and v.v equal 1, which shortens the formulas below; s and t are then
    // distances, not parameters. Ruling out parallel lines here keeps the denominator away from
    // zero.
    const KaGeVector3d u = direction(), v = line.direction();
    if (u.isZeroLength(tol) || v.isZeroLength(tol) || u.isParallelTo(v, tol))
        return false;
    // The closest points of the two lines; they must coincide.
    const KaGeVector3d w = root_ - line.root_;
    // For the x axis and a line through (2, -1, 0) along y, w is (-2, 1, 0), b = 0, d = -2 and e =
    // 1, so s = 2 and t = 1, and both points are (2, 0, 0).
    const double b = u.dotProduct(v), d = u.dotProduct(w), e = v.dotProduct(w);
    const double denominator = 1 - b * b;
    const double s = (b * e - d) / denominator, t = (e - b * d) / denominator;
    const KaGePoint3d onThis = root_ + u * s, onOther = line.root_ + v * t;
    if (!onThis.isEqualTo(onOther, tol) || !reaches(onThis, tol) || !line.reaches(onOther, tol))
        return false;
    point = onThis + (onOther - onThis) / 2;
    return true;
}

bool KaGeLinearEnt3d::reaches(const KaGePoint3d& point, const KaGeTol& tol) const
{
    // The tolerance is a distance; for a direction of length 10, a distance of 0.1 is 0.01 in the
    // parameter.
    const double param = paramOf(point), slack = tol.equalPoint() / direction_.length();
    return (!interval_.isBoundedBelow() || param >= interval_.lowerBound() - slack) &&
           (!interval_.isBoundedAbove() || param <= interval_.upperBound() + slack);
}

KaGeLine3d& KaGeLine3d::set(const KaGePoint3d& point, const KaGeVector3d& direction)
{
    setLine(point, direction);
    return *this;
}

KaGeLineSeg3d& KaGeLineSeg3d::set(const KaGePoint3d& point, const KaGeVector3d& direction)
{
    setLine(point, direction);
    return *this;
}

KaGePoint3d KaGeLineSeg3d::midPoint() const
{
    const KaGeInterval range = interval();
    return evalPoint((range.lowerBound() + range.upperBound()) / 2);
}
