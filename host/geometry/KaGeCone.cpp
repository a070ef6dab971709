#include "host/geometry/KaGeCone.h"

#include "host/geometry/KaGeRevolvedSurfaces.h"

#include <cmath>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kEllipseSeeds = 8;

/// The image of `range` under x -> k x + m, in increasing order; unbounded ends stay unbounded.
KaGeInterval affine(const KaGeInterval& range, double k, double m)
{
    KaGeInterval image(range.tolerance());
    const bool flip = k < 0;
    if (range.isBoundedBelow())
        flip ? image.setUpper(k * range.lowerBound() + m) : image.setLower(k * range.lowerBound() + m);
    if (range.isBoundedAbove())
        flip ? image.setLower(k * range.upperBound() + m) : image.setUpper(k * range.upperBound() + m);
    return image;
}

bool usable(double factor)
{
    return factor != 0 && std::isfinite(factor);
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
    return (outer_ ? -1 : 1) * ((uFactor_ < 0) != (vFactor_ < 0) ? -1 : 1);
}

KaGePoint3d KaGeConicalSurface::apex() const
{
    if (sine_ == 0)
        geFail(eInvalidInput);
    return origin_ - axis_ * (majorRadius_ * cosine_ / sine_);
}

double KaGeConicalSurface::heightAt(double u) const
{
    return distanceAt(u) * rise();
}

KaGeConicalSurface& KaGeConicalSurface::setHeight(const KaGeInterval& height)
{
    // Heights to distances, distances to u.
    const double perHeight = 1 / (rise() * majorRadius_ * uFactor_);
    uRange_ = affine(height, perHeight, -uOffset_ / uFactor_);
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
    if (!usable(uFactor) || !usable(vFactor) || !std::isfinite(uOffset) || !std::isfinite(vOffset))
        geFail(eInvalidInput);
    KaGeInterval height;
    getHeight(height);
    const KaGeInterval angles = affine(vRange_, vFactor_, vOffset_);
    uFactor_ = uFactor;
    vFactor_ = vFactor;
    uOffset_ = uOffset;
    vOffset_ = vOffset;
    if (!keepRanges) {
        setHeight(height);
        vRange_ = affine(angles, 1 / vFactor, -vOffset / vFactor);
    }
    return *this;
}

KaGeConicalSurface& KaGeConicalSurface::transformBy(const KaGeMatrix3d& matrix)
{
    // Exact for maps that keep angles, whose scale applies to every length. The axis and the reference
    // move with the map; after a mirror, axis x reference is the mirror image of the old minor axis
    // turned round, so the angle runs the other way and v is drawn again: v' = -v - 2 d / c.
    const KaGeVector3d major = matrix * major_;
    const double scale = major.length();
    origin_ = matrix * origin_;
    majorRadius_ *= scale;
    minorRadius_ *= scale;
    major_ = major.normal();
    axis_ = (matrix * axis_).normal();
    if (matrix.det() < 0)
        vRange_ = affine(vRange_, -1, -2 * vOffset_ / vFactor_);
    return *this;
}

void KaGeConicalSurface::naturalEvaluate(double s, double angle, int count, KaGePoint3d& point,
                                         KaGeVector3d* d) const
{
    const KaGeVector3d minor = axis_.crossProduct(major_);
    const double cv = std::cos(angle), sv = std::sin(angle);
    const KaGeVector3d ring = major_ * (majorRadius_ * cv) + minor * (minorRadius_ * sv);
    const KaGeVector3d turn = minor * (minorRadius_ * cv) - major_ * (majorRadius_ * sv);
    const double scale = 1 + s * slope();
    point = origin_ + axis_ * (s * rise()) + ring * scale;
    if (count < 2)
        return;
    d[0] = axis_ * rise() + ring * slope();
    d[1] = turn * scale;
    if (count < 5)
        return;
    d[2] = KaGeVector3d();
    d[3] = turn * slope();
    d[4] = -ring * scale;
}

void KaGeConicalSurface::evaluate(double u, double v, int count, KaGePoint3d& point, KaGeVector3d* d) const
{
    naturalEvaluate(distanceAt(u), angleAt(v), count, point, d);
    if (count < 2)
        return;
    // The chain rule through s = R (a u + b) and angle = c v + d.
    const double du = majorRadius_ * uFactor_, dv = vFactor_;
    d[0] = d[0] * du;
    d[1] = d[1] * dv;
    if (count < 5)
        return;
    d[3] = d[3] * (du * dv);
    d[4] = d[4] * (dv * dv);
}

KaGePoint2d KaGeConicalSurface::paramOf(const KaGePoint3d& point, const KaGeTol&) const
{
    // In the half plane through the point, and in the opposite one (across the axis or the apex), the
    // foot on the generator of a circular section; Newton's method finishes an elliptical one.
    const KaGeVector3d offset = point - origin_, minor = axis_.crossProduct(major_);
    const double px = offset.dotProduct(major_) / majorRadius_, py = offset.dotProduct(minor) / minorRadius_;
    const double radial = std::hypot(offset.dotProduct(major_), offset.dotProduct(minor));
    const KaGeInterval angles = affine(vRange_, vFactor_, vOffset_);
    const KaGeInterval distances = affine(uRange_, majorRadius_ * uFactor_, majorRadius_ * uOffset_);
    const double angle = radial > 0 ? std::atan2(py, px) : angles.lowerBound();
    const auto param = [&](double s, double a) {
        return KaGePoint2d((s / majorRadius_ - uOffset_) / uFactor_, vAtAngle(a));
    };
    std::vector<KaGePoint2d> seeds;
    for (const double side : {1.0, -1.0}) {
        // At a fixed angle the surface is a straight generator, linear in u: the foot on it, at the angle
        // the envelope allows.
        const double a = kage::nearestAngle(angle + (side < 0 ? kPi : 0), angles);
        KaGePoint3d base;
        KaGeVector3d d[2];
        naturalEvaluate(0, a, 2, base, d);
        double s = (point - base).dotProduct(d[0]) / d[0].lengthSqrd();
        if (distances.isBoundedBelow())
            s = std::max(s, distances.lowerBound());
        if (distances.isBoundedAbove())
            s = std::min(s, distances.upperBound());
        seeds.push_back(param(s, a));
    }
    if (majorRadius_ == minorRadius_) {
        const double a = evalPoint(seeds[0]).distanceTo(point), b = evalPoint(seeds[1]).distanceTo(point);
        return a <= b ? seeds[0] : seeds[1];
    }
    // An ellipse may have its nearest point away from the angle of the point: try each eighth of a turn.
    const double u = seeds[0].x;
    for (int k = 0; k < kEllipseSeeds; ++k) {
        seeds.emplace_back(u, vAtAngle(kage::nearestAngle(angle + 2 * kPi * k / kEllipseSeeds, angles)));
    }
    return bestOf(point, KaArray<KaGePoint2d>(std::move(seeds)));
}
