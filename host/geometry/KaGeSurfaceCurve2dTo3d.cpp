/*
 * Composes a parameter curve with a surface into one space curve, and fits a NURBS to such a
 * composition. Changes of interval and direction go to the parameter curve and transforms to the
 * surface, so evaluation takes both as they stand: the curve gives (u, v), and the surface turns
 * that into a point and derivatives.
 */
#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"

#include "host/geometry/KaGeNurbCurve3d.h"

KaGeSurfaceCurve2dTo3d::KaGeSurfaceCurve2dTo3d(const KaGeCurve2d& curve, const KaGeSurface& surface)
    : curve_(curve.copy()), surface_(surface.copy())
{}

KaGeSurfaceCurve2dTo3d::KaGeSurfaceCurve2dTo3d(const KaGeSurfaceCurve2dTo3d& other)
    : KaGeCurve3d(other), curve_(other.curve_->copy()), surface_(other.surface_->copy())
{}

KaGeSurfaceCurve2dTo3d& KaGeSurfaceCurve2dTo3d::operator=(const KaGeSurfaceCurve2dTo3d& other)
{
    if (this != &other) {
        // Both copies are made before either member is replaced, so a copy that throws leaves this
        // object as it was.
        std::unique_ptr<KaGeCurve2d> curve(other.curve_->copy());
        surface_.reset(other.surface_->copy());
        curve_ = std::move(curve);
    }
    return *this;
}

KaGeSurfaceCurve2dTo3d::~KaGeSurfaceCurve2dTo3d() = default;

KaGeSurfaceCurve2dTo3d& KaGeSurfaceCurve2dTo3d::transformBy(const KaGeMatrix3d& matrix)
{
    surface_->transformBy(matrix);
    return *this;
}

KaGeSurfaceCurve2dTo3d& KaGeSurfaceCurve2dTo3d::setInterval(const KaGeInterval& interval)
{
    curve_->setInterval(interval);
    return *this;
}

KaGeSurfaceCurve2dTo3d& KaGeSurfaceCurve2dTo3d::reverseParam()
{
    curve_->reverseParam();
    return *this;
}

void KaGeSurfaceCurve2dTo3d::evaluate(double param, int count, KaGePoint3d& point,
                                      KaGeVector3d* derivatives) const
{
    KaGePoint3d uv;
    KaGeVector3d c[2];
    curve_->spaceCurve().evaluate(param, std::min(count, 2), uv, c);
    KaGeVector3d s[KaGeSurface::kMaxDerivatives];
    // The first derivative of the image needs Su and Sv, the second all five: `count` 1 asks the
    // surface for 2, `count` 2 for 5.
    surface_->evaluate(uv.x, uv.y, count >= 2 ? KaGeSurface::kMaxDerivatives : count >= 1 ? 2 : 0, point, s);
    if (count < 1)
        return;
    // The chain rule, once and twice.
    derivatives[0] = s[0] * c[0].x + s[1] * c[0].y;
    if (count < 2)
        return;
    // Suv counts twice, for uv and vu; the last two terms carry the parameter curve's own second
    // derivative.
    derivatives[1] = s[2] * (c[0].x * c[0].x) + s[3] * (2 * c[0].x * c[0].y) + s[4] * (c[0].y * c[0].y) +
                     s[0] * c[1].x + s[1] * c[1].y;
}

void KaGeSurfaceCurve2dTo3d::getBreaks(double from, double to, KaArray<double>& breaks) const
{
    curve_->spaceCurve().getBreaks(from, to, breaks);
}

bool KaGeNurbsUtils::convertParamCurveTo3d(const KaGeSurface& surface, const KaGeCurve2d& curve,
                                           KaGeNurbCurve3d& result, double tolerance, int options)
{
    if (options != 0)
        return false;
    const KaGeSurfaceCurve2dTo3d image(curve, surface);
    const std::unique_ptr<KaGeNurbCurve3d> fit(KaGeNurbCurve3d::convertFrom(&image, tolerance, true));
    if (!fit)
        return false;
    result = *fit;
    return true;
}
