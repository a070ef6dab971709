#pragma once

#include "host/geometry/KaGeCurve2d.h"
#include "host/geometry/KaGeSurface.h"

#include <memory>

class KaGeNurbCurve3d;
class KaGeNurbSurface;

/// The image in space of a curve of a surface's parameters, over the parameter curve's interval. It
/// owns copies of both.
class KaGeSurfaceCurve2dTo3d : public KaGeCurve3d {
public:
    KaGeSurfaceCurve2dTo3d(const KaGeCurve2d& curve, const KaGeSurface& surface);
    KaGeSurfaceCurve2dTo3d(const KaGeSurfaceCurve2dTo3d& other);
    KaGeSurfaceCurve2dTo3d& operator=(const KaGeSurfaceCurve2dTo3d& other);
    ~KaGeSurfaceCurve2dTo3d() override;

    const KaGeCurve2d& curve2d() const { return *curve_; }
    const KaGeSurface& surface() const { return *surface_; }

    KaGe::EntityId type() const override { return KaGe::kSurfaceCurve2dTo3d; }
    [[nodiscard]] KaGeSurfaceCurve2dTo3d* copy() const override { return new KaGeSurfaceCurve2dTo3d(*this); }
    KaGeSurfaceCurve2dTo3d& transformBy(const KaGeMatrix3d& matrix) override;
    void getInterval(KaGeInterval& interval) const override { curve_->getInterval(interval); }
    KaGeSurfaceCurve2dTo3d& setInterval(const KaGeInterval& interval) override;
    KaGeSurfaceCurve2dTo3d& reverseParam() override;
    void evaluate(double param, int count, KaGePoint3d& point, KaGeVector3d* derivatives) const override;
    void getBreaks(double from, double to, KaArray<double>& breaks) const override;

private:
    std::unique_ptr<KaGeCurve2d> curve_;
    std::unique_ptr<KaGeSurface> surface_;
};

/// Operations on NURBS that the library offers beside the classes.
namespace KaGeNurbsUtils {

/// Fits `result` to the image of `curve` on `surface`, at the curve's parameters, within `tolerance`
/// (0 means a thousandth of the image's size). `options` must be 0. False, leaving `result` as it
/// was, when no fit reaches the tolerance.
bool convertParamCurveTo3d(const KaGeSurface& surface, const KaGeCurve2d& curve, KaGeNurbCurve3d& result,
                           double tolerance, int options);

/// Moves the control points so that the surface follows its offset by `distance` along Su x Sv: the
/// offset points at the Greville abscissae are interpolated with the same knots and weights, which is
/// exact where the offset has that form (a sphere, a torus, a cylinder). Poles and seams take the normal
/// of the nearby surface. False, leaving the surface as it was, where no normal can be had.
bool srfOffsetCtlPoints(KaGeNurbSurface& surface, double distance);

/// The surface swept by a ball of `radius` whose centre runs along `spine`, between its contacts with
/// the two supports: circular arcs across (u, from the first support to the second), the spine along
/// v over its interval. `reserved` must be false. False, leaving `result` as it was, when a contact
/// cannot be found.
bool srfRollingBallBlend(KaGeNurbSurface& result, const KaGeCurve3d& spine, const KaGeSurface& first,
                         const KaGeSurface& second, double radius, bool reserved);

} // namespace KaGeNurbsUtils
