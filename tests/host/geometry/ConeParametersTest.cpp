#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeNurbSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ConePtr = std::unique_ptr<KaGeConicalSurface>;

const KaGeInterval kHeight(-2, 3);

struct Kind {
    const char* name;
    std::function<ConePtr()> make;
};

const Kind kKinds[] = {
    {"cone",
     [] {
         return ConePtr(new KaGeCone(0.8, 0.6, {}, 2, {0, 0, 1}, {1, 0, 0}, kHeight));
     }},
    {"inner cone",
     [] {
         return ConePtr(new KaGeCone(-0.6, 0.8, {1, 2, 0}, 1, {1, 0, 0}, {0, 1, 0}, kHeight));
     }},
    {"cylinder",
     [] {
         return ConePtr(new KaGeCylinder(2, {0, 0, 1}, {0, 1, 1}, {1, 0, 0}, kHeight));
     }},
    {"elliptical cone",
     [] {
         return ConePtr(new KaGeEllipCone(0.8, 0.6, {}, 1, 2, {0, 0, 1}, {1, 0, 0}, kHeight, -1, 2));
     }},
};

struct Map {
    double a, c, b, d; // natural u = a u + b, natural v = c v + d
};

const Map kMaps[] = {
    {2, 1, 0, 0}, {-0.5, 1, 0, 0}, {1, 2, 0, 0.5}, {1, -1, 0.3, 0}, {-1.5, 0.5, -0.2, 1}, {0.7, -3, 1, -2},
};

double at(const KaGeInterval& range, double fraction)
{
    return range.lowerBound() + fraction * range.length();
}

TEST(ConeParameters, FollowTheNaturalOnesThroughTheMap)
{
    for (const Kind& kind : kKinds) {
        for (const Map& m : kMaps) {
            SCOPED_TRACE(testing::Message()
                         << kind.name << " " << m.a << " " << m.c << " " << m.b << " " << m.d);
            const ConePtr natural = kind.make(), moved = kind.make();
            moved->setReparameterization(false, m.a, m.c, m.b, m.d);
            KaGeInterval u, v, nu, nv, height, nHeight;
            moved->getEnvelope(u, v);
            natural->getEnvelope(nu, nv);
            // The ranges cover the same heights and angles.
            moved->getHeight(height);
            natural->getHeight(nHeight);
            EXPECT_NEAR(height.lowerBound(), nHeight.lowerBound(), 1e-12);
            EXPECT_NEAR(height.upperBound(), nHeight.upperBound(), 1e-12);
            EXPECT_NEAR(v.length() * std::abs(m.c), nv.length(), 1e-12);
            EXPECT_EQ(moved->isClosedInV(), natural->isClosedInV());
            for (const double fu : {0.1, 0.5, 0.9}) {
                for (const double fv : {0.15, 0.5, 0.85}) {
                    const KaGePoint2d uv(at(u, fu), at(v, fv));
                    const KaGePoint2d image(m.a * uv.x + m.b, m.c * uv.y + m.d);
                    const KaGePoint3d p = moved->evalPoint(uv);
                    EXPECT_TRUE(p.isEqualTo(natural->evalPoint(image), KaGeTol(1e-12)));
                    EXPECT_TRUE(moved->normalAt(uv).isEqualTo(natural->normalAt(image), KaGeTol(1e-12)));
                    EXPECT_TRUE(moved->paramOf(p).isEqualTo(uv, KaGeTol(1e-9)));
                    KaArray<KaGeVector3d> d, nd;
                    moved->evalPoint(uv, 2, d);
                    natural->evalPoint(image, 2, nd);
                    EXPECT_TRUE(d[0].isEqualTo(nd[0] * m.a, KaGeTol(1e-12)));
                    EXPECT_TRUE(d[1].isEqualTo(nd[1] * m.c, KaGeTol(1e-12)));
                    EXPECT_TRUE(d[3].isEqualTo(nd[3] * (m.a * m.c), KaGeTol(1e-12)));
                    EXPECT_TRUE(d[4].isEqualTo(nd[4] * (m.c * m.c), KaGeTol(1e-12)));
                    // A point off the surface projects to the same place.
                    const KaGePoint3d off = p + natural->normalAt(image) * 0.1;
                    KaGePoint3d foot;
                    ASSERT_TRUE(moved->project(off, foot));
                    EXPECT_TRUE(foot.isEqualTo(p, KaGeTol(1e-8)));
                }
            }
            // The NURBS form covers the same patch, with the same normal.
            const std::unique_ptr<KaGeNurbSurface> nurbs(KaGeNurbSurface::convertFrom(moved.get()));
            ASSERT_TRUE(nurbs);
            for (const double f : {0.2, 0.6}) {
                const KaGePoint3d p = moved->evalPoint({at(u, f), at(v, 1 - f)});
                const KaGePoint2d q = nurbs->paramOf(p);
                EXPECT_TRUE(nurbs->evalPoint(q).isEqualTo(p, KaGeTol(1e-9)));
                EXPECT_GT(nurbs->normalAt(q).dotProduct(moved->normalAt(moved->paramOf(p))), 0.999);
            }
        }
    }
}

TEST(ConeParameters, KeptRangesStayAndBadFactorsFail)
{
    KaGeCone cone(0.8, 0.6, {}, 2, {0, 0, 1}, {1, 0, 0}, kHeight);
    KaGeInterval u, v, ku, kv;
    cone.getEnvelope(u, v);
    cone.setReparameterization(true, 2, 3, 0.5, 1);
    cone.getEnvelope(ku, kv);
    EXPECT_EQ(u, ku);
    EXPECT_EQ(v, kv);
    EXPECT_NEAR(cone.heightAt(1), 2 * 0.8 * 2.5, 1e-12);
    EXPECT_NEAR(cone.angleAt(cone.vAtAngle(0.25)), 0.25, 1e-15);
    for (const Map bad :
         {Map{0, 1, 0, 0}, Map{1, 0, 0, 0}, Map{1, 1, std::nan(""), 0}, Map{1, 1, 0, 1 / 0.0}})
        EXPECT_THROW(cone.setReparameterization(false, bad.a, bad.c, bad.b, bad.d), KaError);
}

} // namespace
