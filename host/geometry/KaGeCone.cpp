#include "host/geometry/KaGeCone.h"

#include "host/geometry/KaGeRevolvedSurfaces.h"

#include <cmath>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kEllipseSeeds = 8;

/// The u range of a height range, in increasing order.
KaGeInterval uRangeOf(const KaGeInterval& height, double perUnit)
{
    KaGeInterval range(height.tolerance());
    if (!(perUnit != 0) || !std::isfinite(perUnit))
        return range;
    const bool flip = perUnit < 0;
    if (height.isBoundedBelow())
        flip ? range.setUpper(height.lowerBound() / perUnit) : range.setLower(height.lowerBound() / perUnit);
    if (height.isBoundedAbove())
        flip ? range.setLower(height.upperBound() / perUnit) : range.setUpper(height.upperBound() / perUnit);
    return range;
}

} // namespace

KaGeConicalSurface::KaGeConicalSurface(double cosine, double sine, const KaGePoint3d& origin,
                                       double minorRadius, double majorRadius, const KaGeVector3d& axis,
                                       const KaGeVector3d& major, const KaGeInterval& height,
                                       double startAngle, double endAngle)
    : KaGeSurface(KaGeInterval(), KaGeInterval(startAngle, endAngle)), cosine_(cosine), sine_(sine),
      origin_(origin), minorRadius_(minorRadius), majorRadius_(majorRadius), outer_(cosine >= 0)
{
    if (!(majorRadius > 0) || !(minorRadius > 0) || !std::isfinite(majorRadius) ||
        !std::isfinite(minorRadius) || !std::isfinite(cosine) || !std::isfinite(sine) ||
        !(std::abs(cosine) > 0))
        geFail(eInvalidInput);
    kage::orthoFrame(axis, major, axis_, major_);
    setHeight(height);
}

double KaGeConicalSurface::orientation() const
{
    return (outer_ ? -1 : 1) * (factor_ < 0 ? -1 : 1);
}

KaGePoint3d KaGeConicalSurface::apex() const
{
    if (sine_ == 0)
        geFail(eInvalidInput);
    return origin_ - axis_ * (majorRadius_ * cosine_ / sine_);
}

double KaGeConicalSurface::heightAt(double u) const
{
    return u * unit() * rise();
}

KaGeConicalSurface& KaGeConicalSurface::setHeight(const KaGeInterval& height)
{
    uRange_ = uRangeOf(height, unit() * rise());
    return *this;
}

void KaGeConicalSurface::getHeight(KaGeInterval& height) const
{
    height = KaGeInterval(uRange_.tolerance());
    const double a = heightAt(uRange_.lowerBound()), b = heightAt(uRange_.upperBound());
    if (uRange_.isBounded())
        height.set(std::min(a, b), std::max(a, b));
}

KaGeConicalSurface& KaGeConicalSurface::setReparameterization(bool keepRanges, double uFactor, double vFactor,
                                                              double uOffset, double vOffset)
{
    if (vFactor != 1 || uOffset != 0 || vOffset != 0)
        geFail(eNotImplemented);
    if (!(uFactor != 0) || !std::isfinite(uFactor))
        geFail(eInvalidInput);
    KaGeInterval height;
    getHeight(height);
    factor_ = uFactor;
    if (!keepRanges)
        setHeight(height);
    return *this;
}

KaGeConicalSurface& KaGeConicalSurface::transformBy(const KaGeMatrix3d& matrix)
{
    // Exact for maps that keep angles, whose scale applies to every length.
    const KaGeVector3d major = matrix * major_, minor = matrix * axis_.crossProduct(major_);
    const double scale = major.length();
    origin_ = matrix * origin_;
    majorRadius_ *= scale;
    minorRadius_ *= scale;
    major_ = major.normal();
    axis_ = major_.crossProduct(minor).normal();
    return *this;
}

void KaGeConicalSurface::evaluate(double u, double v, int count, KaGePoint3d& point, KaGeVector3d* d) const
{
    const KaGeVector3d minor = axis_.crossProduct(major_);
    const double cv = std::cos(v), sv = std::sin(v);
    const KaGeVector3d ring = major_ * (majorRadius_ * cv) + minor * (minorRadius_ * sv);
    const KaGeVector3d turn = minor * (minorRadius_ * cv) - major_ * (majorRadius_ * sv);
    const double s = u * unit(), scale = 1 + s * slope();
    point = origin_ + axis_ * (s * rise()) + ring * scale;
    if (count < 2)
        return;
    d[0] = (axis_ * rise() + ring * slope()) * unit();
    d[1] = turn * scale;
    if (count < 5)
        return;
    d[2] = KaGeVector3d();
    d[3] = turn * (slope() * unit());
    d[4] = -ring * scale;
}

KaGePoint2d KaGeConicalSurface::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    // In the half plane through the point, and in the opposite one (across the axis or the apex), the
    // foot on the generator of a circular section; Newton's method finishes an elliptical one.
    const KaGeVector3d offset = point - origin_, minor = axis_.crossProduct(major_);
    const double px = offset.dotProduct(major_) / majorRadius_, py = offset.dotProduct(minor) / minorRadius_;
    const double radial = std::hypot(offset.dotProduct(major_), offset.dotProduct(minor));
    const double angle = radial > 0 ? std::atan2(py, px) : vRange_.lowerBound();
    std::vector<KaGePoint2d> seeds;
    for (const double side : {1.0, -1.0}) {
        // At a fixed angle the surface is a straight generator, linear in u: the foot on it, at the angle
        // the envelope allows.
        const double v = kage::nearestAngle(angle + (side < 0 ? kPi : 0), vRange_);
        KaGePoint3d base;
        KaGeVector3d d[2];
        evaluate(0, v, 2, base, d);
        double u = (point - base).dotProduct(d[0]) / d[0].lengthSqrd();
        if (uRange_.isBoundedBelow())
            u = std::max(u, uRange_.lowerBound());
        if (uRange_.isBoundedAbove())
            u = std::min(u, uRange_.upperBound());
        seeds.emplace_back(u, v);
    }
    if (majorRadius_ == minorRadius_) {
        const double a = evalPoint(seeds[0]).distanceTo(point), b = evalPoint(seeds[1]).distanceTo(point);
        return a <= b ? seeds[0] : seeds[1];
    }
    // An ellipse may have its nearest point away from the angle of the point: try each eighth of a turn.
    const double u = seeds[0].x;
    for (int k = 0; k < kEllipseSeeds; ++k) {
        seeds.emplace_back(u, kage::nearestAngle(angle + 2 * kPi * k / kEllipseSeeds, vRange_));
    }
    return bestOf(point, KaArray<KaGePoint2d>(std::move(seeds)));
}
