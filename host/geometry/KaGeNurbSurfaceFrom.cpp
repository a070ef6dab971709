/*
 * Rebuilds planes, spheres, tori, cones and cylinders as NURBS surfaces, choosing the route by the
 * source's type. A plane becomes one bilinear patch; the others are reduced to a meridian curve, a
 * frame and a range of angles, and share one routine that turns the meridian about the axis. The
 * turned surface is then compared with the source's normal and built again with the turn reversed
 * if they disagree. A null from any step is passed up to the caller, who owns whatever surface
 * comes back.
 */
#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/KaGePlane.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"

#include <memory>

namespace {

/// The meridian of a surface of revolution, in (distance from the axis, height) as x and y, and the
/// frame it turns in.
struct Revolution {
    // A meridian point (x, y) turned by angle t lies at centre + axis * y + (major * cos t + minor
    // * sin t) * x.
    KaGePoint3d centre;
    KaGeVector3d axis, major, minor; // major and minor carry the radii of the turning section, per unit of x
    // Null when the arc could not be converted; `revolve` tests for it.
    std::unique_ptr<KaGeNurbCurve3d> meridian;
    KaGeInterval turn;
};

// A circular arc in the xy plane about (centreX, 0). For a torus of radii 5 and 2 the call is
// conic(2, 5, ...), and angle 0 gives x = 7, the point furthest from the axis.
std::unique_ptr<KaGeNurbCurve3d> conic(double radius, double centreX, double from, double to)
{
    const KaGeEllipArc3d arc({centreX, 0, 0}, {1, 0, 0}, {0, 1, 0}, radius, radius, from, to);
    return std::unique_ptr<KaGeNurbCurve3d>(KaGeNurbCurve3d::convertFrom(&arc, 0, false));
}

/// With `backwards`, the turn runs the other way over the negated angles, turning the normal round.
KaGeNurbSurface* revolve(const Revolution& r, bool backwards)
{
    // The turn as a unit circle arc; each meridian point turns on a circle of its distance.
    const double sign = backwards ? -1 : 1;
    // Negated angles together with the flipped y trace the same points from the other end. For a
    // turn of 0 to 90 degrees the reversed arc starts at -90, at (0, -1), which the sign makes (0,
    // 1), the forward arc's end.
    const std::unique_ptr<KaGeNurbCurve3d> turn(backwards
                                                    ? conic(1, 0, -r.turn.upperBound(), -r.turn.lowerBound())
                                                    : conic(1, 0, r.turn.lowerBound(), r.turn.upperBound()));
    if (!turn || !r.meridian)
        return nullptr;
    // The meridian is u, the outer index, and the turn is v, the inner one, as `set` expects.
    const int nu = r.meridian->numControlPoints(), nv = turn->numControlPoints();
    std::vector<KaGePoint3d> points;
    std::vector<double> weights;
    for (int i = 0; i < nu; ++i) {
        const KaGePoint3d m = r.meridian->controlPointAt(i);
        for (int j = 0; j < nv; ++j) {
            const KaGePoint3d c = turn->controlPointAt(j);
            // The position is linear in the meridian point and in the turn point separately, so
            // combining control points this way, with multiplied weights, gives the exact surface
            // and not an approximation.
            points.push_back(r.centre + r.axis * m.y + (r.major * c.x + r.minor * (sign * c.y)) * m.x);
            weights.push_back(r.meridian->weightAt(i) * turn->weightAt(j));
        }
    }
    auto* surface = new KaGeNurbSurface;
    // Both property words are 0, so even a full turn does not report itself as periodic or as
    // having poles.
    surface->set(r.meridian->degree(), turn->degree(), 0, 0, nu, nv, KaArray<KaGePoint3d>(std::move(points)),
                 KaArray<double>(std::move(weights)), r.meridian->knots(), turn->knots());
    return surface;
}

/// The revolution with Su x Sv along the normal of `source`.
KaGeNurbSurface* revolveAlong(const Revolution& r, const KaGeSurface& source)
{
    std::unique_ptr<KaGeNurbSurface> surface(revolve(r, false));
    if (!surface)
        return nullptr;
    KaGeInterval u, v;
    surface->getEnvelope(u, v);
    // Compared in the middle of the patch, away from the ends of the meridian, where a full sphere
    // has its poles.
    const KaGePoint3d p =
        surface->evalPoint({(u.lowerBound() + u.upperBound()) / 2, (v.lowerBound() + v.upperBound()) / 2});
    // The two surfaces have different parameters, so the point is looked up on each before the
    // normals are compared.
    if (surface->normalAt(surface->paramOf(p)).dotProduct(source.normalAt(source.paramOf(p))) < 0)
        surface.reset(revolve(r, true));
    return surface.release();
}

KaGeNurbSurface* fromPlane(const KaGePlane& plane)
{
    KaGeInterval u, v;
    plane.getEnvelope(u, v);
    // The corners are taken from the ends of both ranges, so each must be finite.
    if (!u.isBounded() || !v.isBounded())
        return nullptr;
    // A reversed plane runs its v across first, so that Su x Sv still follows its normal.
    const bool swap = plane.isNormalReversed();
    KaArray<KaGePoint3d> points;
    // Corners in (u, v) of the plane run (0,0), (0,1), (1,0), (1,1); when swapped they run (0,0),
    // (1,0), (0,1), (1,1).
    for (const double a : {0, 1}) {
        for (const double b : {0, 1}) {
            const double i = swap ? b : a, j = swap ? a : b;
            points.push_back(
                plane.evalPoint({u.lowerBound() + i * u.length(), v.lowerBound() + j * v.length()}));
        }
    }
    auto* surface = new KaGeNurbSurface;
    // Degree 1 with two points each way, so the new parameters are fractions of the envelope from
    // 0 to 1.
    surface->set(1, 1, 0, 0, 2, 2, points, {}, KaGeKnotVector(KaArray<double>{0, 0, 1, 1}),
                 KaGeKnotVector(KaArray<double>{0, 0, 1, 1}));
    return surface;
}

KaGeNurbSurface* fromSphere(const KaGeSphere& s)
{
    KaGeInterval u, v;
    s.getEnvelope(u, v);
    const KaGeVector3d east = s.eastAxis();
    // The sphere's u serves as the angle of the meridian arc, centred on the axis, and its v as
    // the turn.
    return revolveAlong({s.center(), s.northAxis(), s.refAxis(), east,
                         conic(s.radius(), 0, u.lowerBound(), u.upperBound()), v},
                        s);
}

KaGeNurbSurface* fromTorus(const KaGeTorus& t)
{
    KaGeInterval u, v;
    t.getEnvelope(u, v);
    const KaGeVector3d side = t.sideAxis();
    return revolveAlong({t.center(), t.axisOfSymmetry(), t.refAxis(), side,
                         conic(t.minorRadius(), t.majorRadius(), u.lowerBound(), u.upperBound()), v},
                        t);
}

KaGeNurbSurface* fromCone(const KaGeConicalSurface& c)
{
    KaGeInterval u, v;
    c.getEnvelope(u, v);
    if (!u.isBounded())
        return nullptr;
    // The generator as a segment in (scale of the base section, height).
    const auto end = [&](double param) {
        // The generator is sampled at angle 0, where the offset from the axis lies along
        // `refAxis`. Dividing by the major radius gives a scale: 2 out from the axis on a base
        // radius of 4 is 0.5, and a minor radius of 3 then becomes 1.5.
        const KaGePoint3d p = c.evalPoint({param, c.vAtAngle(0)});
        const KaGeVector3d offset = p - c.baseCenter();
        return KaGePoint3d(offset.dotProduct(c.refAxis()) / c.majorRadius(),
                           offset.dotProduct(c.axisOfSymmetry()), 0);
    };
    const double a = u.lowerBound(), b = u.upperBound();
    // The angle may fall as v rises, so the ends are sorted; `revolveAlong` settles the direction
    // afterwards.
    const double from = c.angleAt(v.lowerBound()), to = c.angleAt(v.upperBound());
    const KaGeInterval angles(std::min(from, to), std::max(from, to));
    auto meridian = std::make_unique<KaGeNurbCurve3d>(1, KaGeKnotVector(KaArray<double>{0, 0, 1, 1}),
                                                      KaArray<KaGePoint3d>{end(a), end(b)});
    const KaGeVector3d minor = c.axisOfSymmetry().crossProduct(c.refAxis());
    // The radii go into the frame because the meridian's x is only a scale; this is what lets
    // elliptical sections use the same routine.
    return revolveAlong({c.baseCenter(), c.axisOfSymmetry(), c.refAxis() * c.majorRadius(),
                         minor * c.minorRadius(), std::move(meridian), angles},
                        c);
}

} // namespace

KaGeNurbSurface* KaGeNurbSurface::convertFrom(const KaGeSurface* source)
{
    if (!source)
        return nullptr;
    // The casts are unchecked, so each id must belong to the class it is cast to; the four ids of
    // cones and cylinders all rely on `KaGeConicalSurface` as a base.
    switch (source->type()) {
    case KaGe::kNurbSurface: return static_cast<const KaGeNurbSurface*>(source)->copy();
    case KaGe::kPlane: return fromPlane(*static_cast<const KaGePlane*>(source));
    case KaGe::kSphere: return fromSphere(*static_cast<const KaGeSphere*>(source));
    case KaGe::kTorus: return fromTorus(*static_cast<const KaGeTorus*>(source));
    case KaGe::kCone:
    case KaGe::kCylinder:
    case KaGe::kEllipCone:
    case KaGe::kEllipCylinder: return fromCone(*static_cast<const KaGeConicalSurface*>(source));
    default: return nullptr;
    }
}
