/*
 * Compares NURBS surfaces with closed-form ones: analytic surfaces converted to NURBS, a sphere's
 * net offset in place, and a rolling ball blend that should be part of a torus. The checks go
 * through worst, which samples a NURBS over its own envelope and hands each point to a measure
 * taken against the exact shape. Conversions are held to 1e-12, the offset to 1e-3 and the blend
 * to 1e-4.
 */
#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/KaGePlane.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"
#include "host/geometry/KaGeSurfaceCurve2dTo3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

/// The largest of `distance` over a grid of the surface's envelope.
double worst(const KaGeSurface& surface, const std::function<double(const KaGePoint3d&)>& distance)
{
    KaGeInterval u, v;
    surface.getEnvelope(u, v);
    // Negative values never show in the result, so a caller can pass a signed measure and see only
    // its bad side.
    double result = 0;
    // Both ends are sampled, 41 by 41 points, so edges, seams and poles are among them.
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 40; ++j)
            result = std::max(result, distance(surface.evalPoint({u.lowerBound() + u.length() * i / 40,
                                                                  v.lowerBound() + v.length() * j / 40})));
    }
    return result;
}

TEST(AnalyticAsNurbs, IsExact)
{
    struct Case {
        const char* name;
        std::shared_ptr<KaGeSurface> source;
    };
    const Case cases[] = {
        {"sphere", std::make_shared<KaGeSphere>(2, KaGePoint3d(1, 2, 3))},
        {"partial sphere", std::make_shared<KaGeSphere>(3, KaGePoint3d(), KaGeVector3d(1, 1, 0),
                                                        KaGeVector3d(0, 0, 1), -0.5, 1.2, 0.3, 4)},
        {"torus", std::make_shared<KaGeTorus>(3, 1, KaGePoint3d(0, 0, 1), KaGeVector3d(0, 1, 0))},
        {"lemon", std::make_shared<KaGeTorus>(-0.5, 1, KaGePoint3d(), KaGeVector3d(0, 0, 1),
                                              KaGeVector3d(1, 0, 0), -1, 1, -kPi, kPi)},
        {"cone", std::make_shared<KaGeCone>(0.8, 0.6, KaGePoint3d(), 2, KaGeVector3d(0, 0, 1),
                                            KaGeVector3d(1, 0, 0), KaGeInterval(-1, 2))},
        {"elliptical cylinder",
         std::make_shared<KaGeEllipCylinder>(1, 3, KaGePoint3d(), KaGeVector3d(0, 0, 1),
                                             KaGeVector3d(1, 0, 0), KaGeInterval(0, 2))},
        {"inner sphere", std::make_shared<KaGeSphere>(-2, KaGePoint3d(1, 2, 3))},
        {"reversed plane", [] {
             // The envelope must be set before the conversion, since a plane without one converts
             // to null, as the last check shows. The reversed normal must then come through as
             // well.
             auto plane = std::make_shared<KaGePlane>(KaGePoint3d(1, 0, 0), KaGeVector3d(1, 1, 0),
                                                      KaGeVector3d(0, 1, 2));
             plane->setEnvelope(KaGeInterval(-1, 2), KaGeInterval(0, 1));
             plane->reverseNormal();
             return plane;
         }()},
    };
    for (const Case& c : cases) {
        // The caller owns the converted surface. The assert ends the test on null, as the checks
        // below dereference it.
        const std::unique_ptr<KaGeNurbSurface> nurbs(KaGeNurbSurface::convertFrom(c.source.get()));
        ASSERT_TRUE(nurbs) << c.name;
        EXPECT_LT(
            worst(*nurbs, [&](const KaGePoint3d& p) { return c.source->closestPointTo(p).distanceTo(p); }),
            1e-12)
            << c.name;
        // Su x Sv runs along the source's normal (poles, where there is none, aside).
        EXPECT_LT(worst(*nurbs,
                        [&](const KaGePoint3d& p) {
                            // With unit normals the negated product is -1 where they agree and 1
                            // where they oppose, so a flipped normal goes past 0.5.
                            return -nurbs->normalAt(nurbs->paramOf(p))
                                        .dotProduct(c.source->normalAt(c.source->paramOf(p)));
                        }),
                  0.5)
            << c.name;
    }
    EXPECT_EQ(KaGeNurbSurface::convertFrom(std::make_unique<KaGePlane>().get()), nullptr); // unbounded
}

TEST(NurbsUtils, OffsetOfASphereIsASphere)
{
    const KaGeSphere sphere(2, {1, 0, 0});
    std::unique_ptr<KaGeNurbSurface> nurbs(KaGeNurbSurface::convertFrom(&sphere));
    // Saved before the offset, which edits the surface in place. v runs fastest, so weight (i, j)
    // sits at i * numControlPointsInV() + j.
    const KaArray<double> weights = [&] {
        std::vector<double> w;
        for (int i = 0; i < nurbs->numControlPointsInU(); ++i)
            for (int j = 0; j < nurbs->numControlPointsInV(); ++j)
                w.push_back(nurbs->weightAt(i, j));
        return KaArray<double>(std::move(w));
    }();
    // The NURBS form keeps the outward normal along Su x Sv, so a positive distance grows it.
    ASSERT_TRUE(KaGeNurbsUtils::srfOffsetCtlPoints(*nurbs, 0.5));
    EXPECT_LT(worst(*nurbs,
                    [](const KaGePoint3d& p) {
                        // Radius 2 grown by 0.5 about an unmoved centre gives 2.5.
                        return std::abs(p.distanceTo({1, 0, 0}) - 2.5);
                    }),
              1e-3);
    // The offset moves control points and must leave the weights exactly as they were.
    EXPECT_EQ(nurbs->weightAt(1, 1), weights[nurbs->numControlPointsInV() + 1]);
}

TEST(NurbsUtils, RollingBallBetweenAFloorAndAWallIsATorus)
{
    // A ball of radius 1 on z = 0 inside a cylinder of radius 4: its centre runs on a circle of radius 3.
    const KaGePlane floor;
    const KaGeCylinder wall(4, {}, {0, 0, 1}, {1, 0, 0}, KaGeInterval(-10, 10));
    // At height 1 and radius 3 the spine is 1 from the floor and 4 - 3 = 1 from the wall, so the
    // ball touches both.
    const KaGeCircArc3d spine({0, 0, 1}, {0, 0, 1}, 3);
    KaGeNurbSurface blend;
    ASSERT_TRUE(KaGeNurbsUtils::srfRollingBallBlend(blend, spine, floor, wall, 1, false));
    const KaGeTorus torus(3, 1, {0, 0, 1}, {0, 0, 1});
    EXPECT_LT(worst(blend, [&](const KaGePoint3d& p) { return torus.closestPointTo(p).distanceTo(p); }),
              1e-4);
    // Across, the arc runs from the floor to the wall.
    KaGeInterval u, v;
    blend.getEnvelope(u, v);
    // u runs across the arc and v along the spine.
    EXPECT_NEAR(blend.evalPoint({u.lowerBound(), 0.3}).z, 0, 1e-9);
    const KaGePoint3d onWall = blend.evalPoint({u.upperBound(), 0.3});
    EXPECT_NEAR(std::hypot(onWall.x, onWall.y), 4, 1e-4);
    // A spine on a support gives no arc.
    const KaGeCircArc3d onFloor({0, 0, 0}, {0, 0, 1}, 3);
    EXPECT_FALSE(KaGeNurbsUtils::srfRollingBallBlend(blend, onFloor, floor, wall, 1, false));
}

} // namespace
