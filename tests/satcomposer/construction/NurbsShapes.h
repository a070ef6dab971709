#pragma once

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"

#include <memory>
#include <vector>

namespace test {

/// The knots of a degree-1 curve or direction with `count` control points, evenly from 0 to 1.
inline KaGeKnotVector linearKnots(int count)
{
    KaArray<double> knots;
    knots.push_back(0);
    for (int i = 0; i < count; ++i)
        knots.push_back(count > 1 ? static_cast<double>(i) / (count - 1) : 0);
    knots.push_back(1);
    return KaGeKnotVector(knots);
}

inline KaGeNurbCurve3d segment(const KaGePoint3d& from, const KaGePoint3d& to)
{
    KaArray<KaGePoint3d> points;
    points.push_back(from);
    points.push_back(to);
    return KaGeNurbCurve3d(1, linearKnots(2), points);
}

inline KaGeNurbCurve2d segment(const KaGePoint2d& from, const KaGePoint2d& to)
{
    KaArray<KaGePoint2d> points;
    points.push_back(from);
    points.push_back(to);
    return KaGeNurbCurve2d(1, linearKnots(2), points);
}

/// A degree-1 surface over [0, 1] x [0, 1] through a net given u index outer.
inline KaGeNurbSurface bilinearNet(int numU, int numV, const KaArray<KaGePoint3d>& net, int propsU = 0)
{
    KaGeNurbSurface surface;
    surface.set(1, 1, propsU, 0, numU, numV, net, {}, linearKnots(numU), linearKnots(numV));
    return surface;
}

/// The flat patch (10 u, 10 v, 0), whose normal is +z.
inline KaGeNurbSurface flatPatch()
{
    KaArray<KaGePoint3d> net;
    for (const double u : {0.0, 10.0})
        for (const double v : {0.0, 10.0})
            net.push_back(KaGePoint3d(u, v, 0));
    return bilinearNet(2, 2, net);
}

/// A square pyramid: u = 0 is the apex (0, 0, 5), u = 1 the base square at z = 0 with corners on the
/// axes at distance 5; v goes once round it. Its u direction carries a pole at its start.
inline constexpr KaGePoint3d kPyramidApex{0, 0, 5};
inline KaGeNurbSurface pyramid()
{
    const KaGePoint3d corners[] = {{5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, {0, -5, 0}, {5, 0, 0}};
    KaArray<KaGePoint3d> net;
    for (int i = 0; i < 5; ++i)
        net.push_back(kPyramidApex);
    for (const KaGePoint3d& corner : corners)
        net.push_back(corner);
    return bilinearNet(2, 5, net, KaGeNurbSurface::kPoleAtMin);
}

/// A closed loop of trim curves through the parameter points, with their images on the surface.
struct TrimLoop {
    std::vector<std::unique_ptr<KaGeNurbCurve3d>> curves;
    std::vector<std::unique_ptr<KaGeNurbCurve2d>> pcurves;

    KaArray<KaGeNurbCurve3d*> curveList() const
    {
        KaArray<KaGeNurbCurve3d*> list;
        for (const auto& c : curves)
            list.push_back(c.get());
        return list;
    }
    KaArray<KaGeNurbCurve2d*> pcurveList() const
    {
        KaArray<KaGeNurbCurve2d*> list;
        for (const auto& c : pcurves)
            list.push_back(c.get());
        return list;
    }
};

inline TrimLoop trimLoop(const KaGeNurbSurface& surface, const std::vector<KaGePoint2d>& corners)
{
    TrimLoop loop;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const KaGePoint2d& a = corners[i];
        const KaGePoint2d& b = corners[(i + 1) % corners.size()];
        loop.curves.push_back(
            std::make_unique<KaGeNurbCurve3d>(segment(surface.evalPoint(a), surface.evalPoint(b))));
        loop.pcurves.push_back(std::make_unique<KaGeNurbCurve2d>(segment(a, b)));
    }
    return loop;
}

/// A loop of `pieces` trim curves at u = `u`, v running from 0 to 1: closed in space on a surface closed
/// in v.
inline TrimLoop ringAt(const KaGeNurbSurface& surface, double u, int pieces)
{
    TrimLoop loop;
    for (int i = 0; i < pieces; ++i) {
        const KaGePoint2d a(u, static_cast<double>(i) / pieces), b(u, static_cast<double>(i + 1) / pieces);
        loop.curves.push_back(
            std::make_unique<KaGeNurbCurve3d>(segment(surface.evalPoint(a), surface.evalPoint(b))));
        loop.pcurves.push_back(std::make_unique<KaGeNurbCurve2d>(segment(a, b)));
    }
    return loop;
}

} // namespace test
