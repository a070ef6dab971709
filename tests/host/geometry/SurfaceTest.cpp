/*
 * Checks how surfaces evaluate, differentiate, project, close and move, using closed forms, finite
 * differences and brute-force sampling. Tables pair a name with a factory, so that a loop builds a
 * fresh surface for each entry, and grid turns a box of parameters into sample places. Projection
 * is tested against evaluation: paramOf or closestPointTo gives a distance, and no sampled point
 * of the surface may be nearer. The NURBS tests use small nets built here, with points stored row
 * by row and v running fastest.
 */
#include "host/geometry/KaGeCone.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/geometry/KaGePlane.h"
#include "host/geometry/KaGeRevolvedSurfaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
using SurfacePtr = std::unique_ptr<KaGeSurface>;

/// A rational bicubic by quadratic net with a bump, over uneven knots.
KaGeNurbSurface bumpyNet()
{
    std::vector<KaGePoint3d> points;
    std::vector<double> weights;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) {
            points.emplace_back(i, j, (i == 2 && j == 1) ? 2.0 : 0.3 * i * j - 0.5 * j);
            weights.push_back(1 + 0.25 * ((i + j) % 3));
        }
    }
    KaGeNurbSurface surface;
    // Each knot vector holds points + degree + 1 values: 5 + 3 + 1 = 9 in u and 4 + 2 + 1 = 7 in
    // v. The surface spans [0, 1] by [0, 2].
    surface.set(3, 2, 0, 0, 5, 4, KaArray<KaGePoint3d>(points), KaArray<double>(weights),
                KaGeKnotVector(KaArray<double>{0, 0, 0, 0, 0.4, 1, 1, 1, 1}),
                KaGeKnotVector(KaArray<double>{0, 0, 0, 0.5, 2, 2, 2}));
    return surface;
}

struct Shape {
    const char* name;
    std::function<SurfacePtr()> make;
    KaGePoint2d lo, hi; // where to sample
};

const KaGeInterval kHeight(-2, 3);

const Shape kShapes[] = {
    {"plane",
     [] {
         return SurfacePtr(new KaGePlane(KaGePoint3d(1, 0, 0), KaGeVector3d(1, 1, 0), KaGeVector3d(0, 1, 2)));
     },
     {-2, -2},
     {2, 2}},
    {"cylinder",
     [] {
         return SurfacePtr(new KaGeCylinder(2, {0, 0, 1}, {0, 1, 1}, {1, 0, 0}, kHeight));
     },
     {-0.5, -3},
     {0.5, 3}},
    {"cone",
     [] {
         return SurfacePtr(new KaGeCone(0.8, 0.6, {}, 2, {0, 0, 1}, {1, 0, 0}, kHeight));
     },
     {-0.5, -3},
     {1, 3}},
    {"inner cone",
     [] {
         return SurfacePtr(new KaGeCone(-0.6, 0.8, {}, 1, {1, 0, 0}, {0, 1, 0}, kHeight));
     },
     {-0.5, -3},
     {0.5, 3}},
    {"elliptical cone",
     [] {
         return SurfacePtr(new KaGeEllipCone(0.8, 0.6, {}, 1, 2, {0, 0, 1}, {1, 0, 0}, kHeight));
     },
     {-0.5, -3},
     {0.5, 3}},
    {"elliptical cylinder",
     [] {
         return SurfacePtr(new KaGeEllipCylinder(1, 3, {}, {0, 0, 1}, {1, 1, 0}, kHeight));
     },
     {-0.5, -3},
     {0.5, 3}},
    {"sphere",
     [] {
         // Latitude u stops at 1.5, just short of the poles at pi / 2 = 1.571, where the
         // derivative in v vanishes.
         return SurfacePtr(new KaGeSphere(2, {1, 2, 3}));
     },
     {-1.5, -3},
     {1.5, 3}},
    {"doughnut",
     [] {
         return SurfacePtr(new KaGeTorus(3, 1, {}, {0, 1, 0}));
     },
     {-3, -3},
     {3, 3}},
    {"apple",
     [] {
         // The distance from the axis is 0.5 + cos u, which falls to 0 at u = 2.094, so a box of 2
         // stays on the outer part.
         return SurfacePtr(new KaGeTorus(0.5, 1, {}, {0, 0, 1}));
     },
     {-2, -3},
     {2, 3}},
    {"lemon",
     [] {
         // Here the distance from the axis is -0.5 + cos u, zero at u = 1.047, so 0.9 stays
         // between the tips.
         return SurfacePtr(new KaGeTorus(-0.5, 1, {}, {0, 0, 1}));
     },
     {-0.9, -3},
     {0.9, 3}},
    {"nurbs", [] { return SurfacePtr(bumpyNet().copy()); }, {0, 0}, {1, 2}},
};

std::vector<KaGePoint2d> grid(const Shape& shape, int n)
{
    std::vector<KaGePoint2d> params;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j)
            params.emplace_back(shape.lo.x + (shape.hi.x - shape.lo.x) * i / n,
                                shape.lo.y + (shape.hi.y - shape.lo.y) * j / n);
    }
    return params;
}

TEST(Surfaces, ProjectionIsGlobal)
{
    for (const Shape& shape : kShapes) {
        const SurfacePtr surface = shape.make();
        const std::vector<KaGePoint2d> samples = grid(shape, 60);
        for (const KaGePoint2d& uv : grid(shape, 6)) {
            const KaGePoint3d p = surface->evalPoint(uv);
            EXPECT_LT(surface->closestPointTo(p).distanceTo(p), 1e-8)
                << shape.name << " " << uv.x << "," << uv.y;
            const KaGePoint3d q = p + KaGeVector3d(0.2, -0.4, 0.3);
            const double best = surface->closestPointTo(q).distanceTo(q);
            // Samples can only bound the true minimum from above, so a projection stuck at a local
            // minimum shows up as a sample that is nearer. The assert ends the test at the first
            // one rather than reporting thousands.
            for (const KaGePoint2d& s : samples)
                ASSERT_GE(surface->evalPoint(s).distanceTo(q), best - 1e-9) << shape.name;
        }
    }
}

TEST(Surfaces, DerivativesMatchDifferences)
{
    // A central difference errs by about h squared = 1e-10, but second differences divide rounding
    // error by h squared, turning 1e-15 into 1e-5. Hence the looser 1e-3 for them below.
    constexpr double h = 1e-5;
    for (const Shape& shape : kShapes) {
        const SurfacePtr surface = shape.make();
        for (KaGePoint2d uv : grid(shape, 3)) {
            // The shift moves the samples off round values. On the net the last ones land at u =
            // 1.013 and v = 2.017, past the end knots, where the end piece carries on.
            uv += KaGeVector2d(0.013, 0.017);
            KaArray<KaGeVector3d> d;
            surface->evalPoint(uv, 2, d);
            const auto at = [&](double du, double dv) {
                return surface->evalPoint(uv + KaGeVector2d(du, dv));
            };
            const KaGeVector3d su = (at(h, 0) - at(-h, 0)) / (2 * h), sv = (at(0, h) - at(0, -h)) / (2 * h);
            const KaGeVector3d suv = ((at(h, h) - at(h, -h)) - (at(-h, h) - at(-h, -h))) / (4 * h * h);
            const KaGeVector3d suu = ((at(h, 0) - at(0, 0)) - (at(0, 0) - at(-h, 0))) / (h * h);
            EXPECT_TRUE(d[0].isEqualTo(su, KaGeTol(1e-5))) << shape.name;
            EXPECT_TRUE(d[1].isEqualTo(sv, KaGeTol(1e-5))) << shape.name;
            EXPECT_TRUE(d[2].isEqualTo(suu, KaGeTol(1e-3))) << shape.name;
            EXPECT_TRUE(d[3].isEqualTo(suv, KaGeTol(1e-3))) << shape.name;
        }
    }
}

TEST(Surfaces, ClosedFormsAndNormals)
{
    const KaGeSphere sphere(2, {1, 2, 3}), inside(-2, {1, 2, 3});
    const KaGeTorus torus(3, 1, {}, {0, 0, 1});
    const KaGeCone cone(0.8, 0.6, {}, 2, {0, 0, 1}, {1, 0, 0}, kHeight);
    for (const KaGePoint2d uv : {KaGePoint2d(0.3, 1), KaGePoint2d(-1.2, -2.5), KaGePoint2d(1.5, 0.1)}) {
        const KaGePoint3d p = sphere.evalPoint(uv);
        EXPECT_NEAR(p.distanceTo(sphere.center()), 2, 1e-12);
        EXPECT_TRUE(sphere.normalAt(uv).isEqualTo((p - sphere.center()) / 2, KaGeTol(1e-12)));
        EXPECT_TRUE(inside.normalAt(uv).isEqualTo((sphere.center() - p) / 2, KaGeTol(1e-12)));
        const KaGePoint3d t = torus.evalPoint(uv);
        EXPECT_NEAR(std::pow(std::hypot(t.x, t.y) - 3, 2) + t.z * t.z, 1, 1e-12);
        // Subtracting the tube's centre at longitude v leaves a vector as long as the tube radius,
        // 1, so it is already the unit normal.
        const KaGeVector3d tube = t - KaGePoint3d(3 * std::cos(uv.y), 3 * std::sin(uv.y), 0);
        EXPECT_TRUE(torus.normalAt(uv).isEqualTo(tube, KaGeTol(1e-12)));
        // A cone of half angle with tan = 0.75 from radius 2: the radius grows by 0.75 per unit of height.
        const KaGePoint3d c = cone.evalPoint(uv);
        EXPECT_NEAR(std::hypot(c.x, c.y), 2 + 0.75 * c.z, 1e-12);
        EXPECT_GT(cone.normalAt(uv).dotProduct(KaGeVector3d(c.x, c.y, 0)), 0);
    }
    // The radius 2 + 0.75 z reaches 0 at z = -2.667, below the envelope's -2: the apex belongs to
    // the whole cone, not to the bounded piece.
    EXPECT_TRUE(cone.apex().isEqualTo({0, 0, -2 / 0.75}, KaGeTol(1e-12)));
    // u is not the height itself: it is scaled by the base radius and the cosine, so u = 1 is
    // height 1.6.
    EXPECT_NEAR(cone.heightAt(1), 2 * 0.8, 1e-12);
    // The kind follows from the major radius against the tube radius 1: -0.5 is a lemon, 0.5 an
    // apple, 1 a vortex and 3 a doughnut.
    EXPECT_TRUE(KaGeTorus(-0.5, 1, {}, {0, 0, 1}).isLemon());
    EXPECT_TRUE(KaGeTorus(0.5, 1, {}, {0, 0, 1}).isApple());
    EXPECT_TRUE(KaGeTorus(1, 1, {}, {0, 0, 1}).isVortex());
    EXPECT_TRUE(torus.isDoughnut());

    struct Closure {
        std::shared_ptr<KaGeSurface> surface;
        bool u, v;
    };
    // A sphere closes around its axis but not from pole to pole, a torus closes both ways. The
    // last sphere spans longitudes 0 to 3, less than 2 pi, so it is open both ways.
    const Closure closures[] = {
        {std::make_shared<KaGeSphere>(sphere), false, true},
        {std::make_shared<KaGeTorus>(torus), true, true},
        {std::make_shared<KaGeCylinder>(1, KaGePoint3d(), KaGeVector3d(0, 0, 1), KaGeVector3d(1, 0, 0),
                                        KaGeInterval()),
         false, true},
        {std::make_shared<KaGeSphere>(1, KaGePoint3d(), KaGeVector3d(0, 0, 1), KaGeVector3d(1, 0, 0), -1, 1,
                                      0, 3),
         false, false},
    };
    for (const Closure& c : closures) {
        EXPECT_EQ(c.surface->isClosedInU(), c.u) << geToString(c.surface->type());
        EXPECT_EQ(c.surface->isClosedInV(), c.v) << geToString(c.surface->type());
    }
}

TEST(Surfaces, ProjectionAtSeamsAndPoles)
{
    // Longitudes run from 0 to 2 pi here, so an angle of -0.01 must be shifted by a whole turn, to
    // 6.273, to lie in the envelope.
    const KaGeSphere sphere(1, {}, {0, 0, 1}, {1, 0, 0}, -kPi / 2, kPi / 2, 0, 2 * kPi);
    // Just below the seam the longitude is near 2 pi, not near 0.
    EXPECT_NEAR(sphere.paramOf({std::cos(-0.01), std::sin(-0.01), 0}).y, 2 * kPi - 0.01, 1e-12);
    // At a pole every longitude serves; the point must be the pole.
    EXPECT_TRUE(sphere.closestPointTo({0, 0, 5}).isEqualTo({0, 0, 1}, KaGeTol(1e-12)));
    // A point on the far side of a lemon's axis belongs to the tube circle opposite.
    const KaGeTorus lemon(-0.5, 1, {}, {0, 0, 1});
    const KaGePoint3d p = lemon.evalPoint({0.4, 1});
    EXPECT_LT(lemon.closestPointTo(p).distanceTo(p), 1e-12);
}

/// A single bicubic piece whose net alternates up and down, which dips several times along each edge.
KaGeNurbSurface eggBox()
{
    std::vector<KaGePoint3d> points;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            points.emplace_back(i - 1.5, j - 1.5, (i + j) % 2 ? 3.0 : -3.0);
    }
    // Four points and no inner knot make one cubic piece per direction, so splitting at the knots
    // gives a projection no separate starting places for the several dips.
    const KaGeKnotVector bezier(KaArray<double>{0, 0, 0, 0, 1, 1, 1, 1});
    KaGeNurbSurface surface;
    surface.set(3, 3, 0, 0, 4, 4, KaArray<KaGePoint3d>(points), {}, bezier, bezier);
    return surface;
}

/// A ruled surface over one piece of degree 7 that curls nearly once round.
KaGeNurbSurface curl()
{
    // Steps of 0.9 radians turn the control polygon by 7 * 0.9 = 6.3, about one full turn, while
    // 0.1 * i adds 0.7 to the last y, so the ends stay apart.
    std::vector<KaGePoint3d> points;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 2; ++j)
            points.emplace_back(2 * std::cos(0.9 * i), 2 * std::sin(0.9 * i) + 0.1 * i, j);
    }
    KaGeNurbSurface surface;
    surface.set(7, 1, 0, 0, 8, 2, KaArray<KaGePoint3d>(points), {},
                KaGeKnotVector(KaArray<double>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}),
                KaGeKnotVector(KaArray<double>{0, 0, 1, 1}));
    return surface;
}

/// A bilinear net whose pieces meet at angles: at a knot the derivatives belong to the next patch.
KaGeNurbSurface kinkedNet()
{
    // Twelve points, 3 in u by 4 in v, give 2 by 3 bilinear pieces that crease at u = 1.1445 and
    // at v = 0.7316 and 2.2487. A nearest point may sit on a crease, where the distance has a
    // minimum without its derivatives vanishing.
    const KaArray<KaGePoint3d> points{
        {0.0500, 0.0157, 1.9548},  {-0.1582, 1.0033, -1.7963}, {-0.0096, 2.2535, -1.7484},
        {0.2320, 3.0344, 1.4441},  {1.0628, 0.1287, 0.5798},   {0.7780, 1.0506, 1.3104},
        {1.1485, 2.1202, -1.6628}, {0.8379, 3.2310, 1.0647},   {2.1015, 0.1781, -1.8335},
        {1.9477, 1.2190, 0.1236},  {2.0038, 2.1620, 1.3523},   {1.8804, 3.1243, 1.5252}};
    KaGeNurbSurface surface;
    surface.set(1, 1, 0, 0, 3, 4, points, {}, KaGeKnotVector(KaArray<double>{0, 0, 1.1445, 2, 2}),
                KaGeKnotVector(KaArray<double>{0, 0, 0.7316, 2.2487, 3, 3}));
    return surface;
}

/// Surfaces whose nearest point is easily missed: patches whose envelope cuts off part of the whole
/// surface, where the nearest point often lies on an edge away from the point's own angles, and single
/// NURBS pieces with several dips.
struct Patch {
    const char* name;
    // Unlike Shape there is no sampling box: the tests read the surface's own envelope, so that
    // the samples reach the edges of the patch.
    std::function<SurfacePtr()> make;
};

const Patch kPatches[] = {
    {"sphere patch",
     [] {
         return SurfacePtr(new KaGeSphere(2, {}, {0, 0, 1}, {1, 0, 0}, -0.5, 0.5, 0, 1.5));
     }},
    {"torus patch",
     [] {
         return SurfacePtr(new KaGeTorus(3, 1, {}, {0, 0, 1}, {1, 0, 0}, -1, 1, 0, 1));
     }},
    {"cone patch",
     [] {
         // The apex at height -2.667 lies inside the heights -3 to 1, so this patch has a part on
         // either side of it.
         return SurfacePtr(new KaGeCone(0.8, 0.6, {}, 2, {0, 0, 1}, {1, 0, 0}, KaGeInterval(-3, 1), 0, 2));
     }},
    {"egg box", [] { return SurfacePtr(eggBox().copy()); }},
    {"curl", [] { return SurfacePtr(curl().copy()); }},
    {"kinked net", [] { return SurfacePtr(kinkedNet().copy()); }},
    {"egg box cut down",
     [] {
         SurfacePtr surface(eggBox().copy());
         // The cut falls inside the single piece, so the nearest place on the whole surface may be
         // cut off, and the answer then moves to an edge or another dip.
         surface->setEnvelope(KaGeInterval(0.2, 0.7), KaGeInterval(0.3, 0.8));
         return surface;
     }},
};

TEST(Surfaces, ProjectionOntoPatchesIsGlobal)
{
    for (const Patch& patch : kPatches) {
        const SurfacePtr surface = patch.make();
        KaGeInterval u, v;
        surface->getEnvelope(u, v);
        const Shape whole{
            patch.name, patch.make, {u.lowerBound(), v.lowerBound()}, {u.upperBound(), v.upperBound()}};
        std::vector<KaGePoint3d> samples;
        for (const KaGePoint2d& uv : grid(whole, 120))
            samples.push_back(surface->evalPoint(uv));
        // i is read as three base 5 digits, giving whole coordinates from -2 to 2: i = 37 has
        // digits 2, 2, 1 and gives (0, 0, -1). i = 62 gives the origin, the centre of the sphere
        // patch, where every point is equally near. That tie does no harm, as only distances are
        // compared.
        for (int i = 0; i < 125; ++i) {
            // NOLINTNEXTLINE(bugprone-integer-division): the row of a grid of samples
            const KaGePoint3d q(i % 5 - 2.0, i / 5 % 5 - 2.0, i / 25 - 2.0);
            const KaGePoint2d uv = surface->paramOf(q);
            EXPECT_TRUE(u.contains(uv.x) && v.contains(uv.y)) << patch.name;
            const double best = surface->evalPoint(uv).distanceTo(q);
            for (const KaGePoint3d& s : samples)
                ASSERT_GE(s.distanceTo(q), best - 1e-9)
                    << patch.name << " " << q.x << "," << q.y << "," << q.z;
        }
    }
}

TEST(NurbSurface, IsoLinesTraceTheSurface)
{
    const KaGeNurbSurface surface = bumpyNet();
    KaGeNurbCurve3d along, across;
    // A u iso-line holds u at 0.3 and keeps v as its own parameter, so it runs over [0, 2]. The v
    // iso-line holds v and runs over u in [0, 1].
    surface.computeUIsoLine(0.3, along);
    surface.computeVIsoLine(1.3, across);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_LT(along.evalPoint(0.2 * k).distanceTo(surface.evalPoint({0.3, 0.2 * k})), 1e-12);
        EXPECT_LT(across.evalPoint(0.1 * k).distanceTo(surface.evalPoint({0.1 * k, 1.3})), 1e-12);
    }
}

/// A cylinder of radius 2 and height 3 about z whose cross-section is the rational quadratic circle of four
/// quarter arcs over [0, 4], periodic in u, or in v when `roundInV`.
KaGeNurbSurface periodicCylinder(bool roundInV)
{
    // The cosine of 45 degrees, the weight of the corner point between the two ends of a quarter
    // arc.
    const double s = std::numbers::sqrt2 / 2;
    // Each entry is x, y and weight. The coordinates are not multiplied by the weight, and the
    // first point is repeated at the end to close the ring.
    const double ring[9][3] = {{2, 0, 1},   {2, 2, s},  {0, 2, 1},  {-2, 2, s}, {-2, 0, 1},
                               {-2, -2, s}, {0, -2, 1}, {2, -2, s}, {2, 0, 1}};
    std::vector<KaGePoint3d> points;
    std::vector<double> weights;
    const auto add = [&](int k, double z) {
        points.emplace_back(ring[k][0], ring[k][1], z);
        weights.push_back(ring[k][2]);
    };
    // a counts along u and b along v. Swapping which of them walks the ring keeps v fastest in
    // both layouts.
    for (int a = 0; a < (roundInV ? 2 : 9); ++a) {
        for (int b = 0; b < (roundInV ? 9 : 2); ++b)
            add(roundInV ? b : a, 3.0 * (roundInV ? a : b));
    }
    // There are 9 + 2 + 1 = 12 knots. The double knots at 1, 2 and 3 part the quarter arcs, and
    // the ends 0 and 4 make the period 4.
    const KaGeKnotVector round(KaArray<double>{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4});
    const KaGeKnotVector straight(KaArray<double>{0, 0, 1, 1});
    constexpr int kRound = KaGeNurbSurface::kClosed | KaGeNurbSurface::kPeriodic;
    KaGeNurbSurface surface;
    surface.set(roundInV ? 1 : 2, roundInV ? 2 : 1, roundInV ? 0 : kRound, roundInV ? kRound : 0,
                roundInV ? 2 : 9, roundInV ? 9 : 2, KaArray<KaGePoint3d>(points), KaArray<double>(weights),
                roundInV ? straight : round, roundInV ? round : straight);
    return surface;
}

// Beyond the knots a periodic direction repeats, whole turns away and far out, with its derivatives and
// its iso-lines; the other direction extends its end piece.
TEST(NurbSurface, PeriodicDirectionsRepeatBeyondTheKnots)
{
    constexpr double kPeriod = 4;
    for (const bool roundInV : {false, true}) {
        SCOPED_TRACE(roundInV ? "periodic in v" : "periodic in u");
        const KaGeNurbSurface surface = periodicCylinder(roundInV);
        const auto at = [&](double round, double along) {
            return roundInV ? KaGePoint2d(along, round) : KaGePoint2d(round, along);
        };
        for (const double t : {0.3, 1.5, 3.9}) {
            KaArray<KaGeVector3d> base;
            const KaGePoint3d p = surface.evalPoint(at(t, 0.4), 2, base);
            EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-12);
            // At 1e6 turns the parameter is about 4e6, where doubles lie about 5e-10 apart, so the
            // limits below are looser than the 1e-12 used for nearby points.
            for (const double turns : {1.0, -1.0, -3.0, 1e6}) {
                KaArray<KaGeVector3d> moved;
                const KaGePoint3d q = surface.evalPoint(at(t + turns * kPeriod, 0.4), 2, moved);
                EXPECT_LT(q.distanceTo(p), 1e-8) << t << " " << turns;
                for (std::size_t k = 0; k < base.size(); ++k)
                    EXPECT_LT((moved[k] - base[k]).length(), 1e-7) << t << " " << turns << " " << k;
            }
            KaGeNurbCurve3d line, movedLine;
            // The iso-line must hold the round parameter, so that it runs straight along the
            // cylinder and its point at 0.4 is p.
            if (roundInV) {
                surface.computeVIsoLine(t, line);
                surface.computeVIsoLine(t + kPeriod, movedLine);
            } else {
                surface.computeUIsoLine(t, line);
                surface.computeUIsoLine(t + kPeriod, movedLine);
            }
            EXPECT_LT(movedLine.evalPoint(0.4).distanceTo(p), 1e-12);
        }
        // Along the straight direction the surface goes on past its end: z = 3 v.
        EXPECT_NEAR(surface.evalPoint(at(0.3, 2)).z, 6, 1e-12);
    }
}

TEST(NurbSurface, DefinitionRoundTripsAndBadNetsFail)
{
    const KaGeNurbSurface surface = bumpyNet();
    int du, dv, pu, pv, nu, nv;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector ku, kv;
    surface.getDefinition(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
    KaGeNurbSurface again;
    again.set(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
    EXPECT_EQ(again.evalPoint({0.7, 1.1}), surface.evalPoint({0.7, 1.1}));
    EXPECT_EQ(surface.controlPointAt(2, 1), KaGePoint3d(2, 1, 2));
    // The property values mix periodicity with pole flags, and the getters must part them again: u
    // is periodic with a pole at its start, v is not periodic and has no poles.
    again.set(du, dv, KaGeNurbSurface::kPeriodic | KaGeNurbSurface::kPoleAtMin, KaGeNurbSurface::kNoPoles | 1,
              nu, nv, points, weights, ku, kv);
    EXPECT_TRUE(again.isPeriodicInU() && !again.isPeriodicInV());
    EXPECT_EQ(again.singularityInU(), KaGeNurbSurface::kPoleAtMin);
    EXPECT_EQ(again.singularityInV(), KaGeNurbSurface::kNoPoles);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    KaArray<double> zeroWeight = weights, nanWeight = weights;
    zeroWeight[3] = 0;
    // NaN fails every ordered comparison, so a test such as weight <= 0 would let it through. It
    // needs a case of its own.
    nanWeight[3] = nan;
    // Swapping the counts keeps the total at 20 points, and only the knots give it away: 4 + 3 + 1
    // = 8 wanted in u, 9 given. Swapping the knot vectors gives 7 where 9 are wanted.
    const std::function<void()> cases[] = {
        [&] { KaGeNurbSurface().set(du, dv, 0, 0, nu, nv, points, zeroWeight, ku, kv); },
        [&] { KaGeNurbSurface().set(du, dv, 0, 0, nu, nv, points, nanWeight, ku, kv); },
        [&] { KaGeNurbSurface().set(du, dv, 0, 0, nv, nu, points, weights, ku, kv); },
        [&] { KaGeNurbSurface().set(du, dv, 0, 0, nu, nv, points, weights, kv, ku); },
        [&] {
            KaGeNurbSurface().evalPoint({0, 0});
        },
        [&] { KaGeSphere{nan}; },
        [&] {
            KaGeCone(0, 1, {}, 1, {0, 0, 1}, {1, 0, 0}, kHeight);
        },
        [&] {
            KaGeCylinder(1, {}, {0, 0, 0}, {1, 0, 0}, kHeight);
        },
        [&] { KaGePlane(KaGePoint3d(), KaGeVector3d(1, 0, 0), KaGeVector3d(2, 0, 0)); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THROW(cases[i](), KaError) << i;
}

} // namespace

namespace {

// Patches whose envelope is not symmetric about 0, so that a parameter running the other way shows.
const Patch kLopsidedPatches[] = {
    {"sphere patch",
     [] {
         return SurfacePtr(new KaGeSphere(2, {1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 0.2, 1.3, 0.5, 2));
     }},
    {"torus patch",
     [] {
         return SurfacePtr(new KaGeTorus(3, 1, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0.3, 2, -1, 1));
     }},
    {"cylinder patch",
     [] {
         return SurfacePtr(new KaGeCylinder(2, {0, 0, 1}, {0, 1, 1}, {1, 0, 0}, KaGeInterval(0.5, 2)));
     }},
    {"cone patch",
     [] {
         return SurfacePtr(new KaGeCone(0.8, 0.6, {}, 2, {0, 0, 1}, {1, 0, 0}, KaGeInterval(-3, 1), 0.5, 2));
     }},
    {"reparameterised cone patch",
     [] {
         // The setting is made before the cone is handed on as a plain surface. Moving the patch
         // must carry it along with the envelope.
         auto cone = std::make_unique<KaGeCone>(0.8, 0.6, KaGePoint3d(), 2, KaGeVector3d(0, 0, 1),
                                                KaGeVector3d(1, 0, 0), KaGeInterval(-3, 1), 0.5, 2);
         cone->setReparameterization(false, 1.5, 2, 0.1, 0.3);
         return SurfacePtr(std::move(cone));
     }},
};

} // namespace

TEST(Surfaces, MovedPatchesTraceTheMovedOriginal)
{
    const KaGeMatrix3d turn = KaGeMatrix3d::rotation(0.7, {1, 2, 2}, {0, 1, 0});
    // The turn is applied first, then the scaling. A factor of -1.5 on all three axes has
    // determinant -3.375, so it mirrors as well as enlarges.
    const KaGeMatrix3d moves[] = {turn, KaGeMatrix3d::scaling(-1.5, {1, 1, 0}) * turn};
    for (const Patch& shape : kLopsidedPatches) {
        for (const KaGeMatrix3d& m : moves) {
            const SurfacePtr original = shape.make();
            SurfacePtr moved(original->copy());
            moved->transformBy(m);
            const KaGeMatrix3d back = m.inverse();
            KaGeInterval u, v;
            moved->getEnvelope(u, v);
            const Shape over{
                shape.name, {}, {u.lowerBound(), v.lowerBound()}, {u.upperBound(), v.upperBound()}};
            // Every point of the moved patch is the image of one of the original patch, with its normal.
            for (const KaGePoint2d& uv : grid(over, 6)) {
                const KaGePoint3d q = back * moved->evalPoint(uv);
                // paramOf keeps to the original's envelope, so for a q outside the original patch,
                // evaluating there gives some other point than q. A reversed or shifted range
                // shows this way even where the points still lie on the unbounded surface.
                const KaGePoint2d at = original->paramOf(q);
                EXPECT_TRUE(original->evalPoint(at).isEqualTo(q, KaGeTol(1e-9)))
                    << shape.name << (&m == &moves[0] ? " turned" : " mirrored");
                // Mapping a normal by m itself holds because both moves are turns with at most a
                // uniform scaling; an uneven scaling would need the inverse transpose. normal()
                // takes out the factor 1.5.
                const KaGeVector3d n = (m * original->normalAt(at)).normal();
                EXPECT_TRUE(moved->normalAt(uv).isEqualTo(n, KaGeTol(1e-9)))
                    << shape.name << (&m == &moves[0] ? " turned" : " mirrored");
            }
        }
    }
}
