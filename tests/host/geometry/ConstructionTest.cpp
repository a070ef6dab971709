/*
 * Builds solids, planes and planar curves from plain points and checks the result and the returned
 * status. cube() supplies a flat list of points, three to a triangle, which the first test then
 * opens or flips to break one rule of a closed solid at a time. The later tests fit a plane to
 * points or to a curve and carry the curve into that plane's 2D coordinates. The plane and the 2D
 * curve filled by one geNurb3dTo2d call belong together, since the plane maps the 2D points back
 * to space.
 */
#include "host/geometry/KaGeConstruction.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt2d.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The twelve triangles of the unit cube, wound so that their normals point outwards.
KaArray<KaGePoint3d> cube()
{
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // The bits of k are the coordinates: corner 5 (binary 101) is (1, 0, 1).
    const auto corner = [](int k) { return KaGePoint3d(k & 1, (k >> 1) & 1, (k >> 2) & 1); };
    std::vector<KaGePoint3d> points;
    for (const auto& f : faces) {
        // A face a, b, c, d becomes the triangles a, b, c and a, c, d, which both keep its
        // winding; six faces give 36 points.
        for (const int k : {f[0], f[1], f[2], f[0], f[2], f[3]})
            points.push_back(corner(k));
    }
    return KaArray<KaGePoint3d>(std::move(points));
}

TEST(Construction, SolidsHaveOutwardPositiveVolume)
{
    const KaArray<KaGePoint3d> closed = cube();
    double volume = 0;
    bool valid = false;
    // The volume of a closed shell does not depend on the point it is measured from, so a point
    // outside the cube must still give 1.
    ASSERT_EQ(geSolidSignedVolume(closed, volume, {5, -3, 2}), KaGe::kOk);
    EXPECT_NEAR(volume, 1, 1e-12);
    ASSERT_EQ(geValidSolid(closed, valid), KaGe::kOk);
    EXPECT_TRUE(valid);

    // Dropping three points removes one whole triangle and leaves a hole. `valid` is still true
    // here, so the call itself has to clear it.
    std::vector<KaGePoint3d> open(closed.begin(), closed.end() - 3);
    geValidSolid(KaArray<KaGePoint3d>(open), valid);
    EXPECT_FALSE(valid);
    std::vector<KaGePoint3d> flipped(closed.begin(), closed.end());
    // Swapping two corners turns one triangle inside out, so it runs along its edges in the same
    // direction as its neighbours.
    std::swap(flipped[1], flipped[2]);
    geValidSolid(KaArray<KaGePoint3d>(flipped), valid);
    EXPECT_FALSE(valid);
    // 32 points do not divide into triangles.
    EXPECT_EQ(geSolidSignedVolume(KaArray<KaGePoint3d>(open.begin(), open.end() - 1), volume),
              KaGe::kDegenerateGeometry);
}

TEST(Construction, PlanesFollowTheWinding)
{
    const KaGePoint3d square[] = {{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
    const KaGePoint3d backwards[] = {{0, 2, 1}, {2, 2, 1}, {2, 0, 1}, {0, 0, 1}};
    const KaGePoint3d bent[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}};
    const KaGePoint3d inLine[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    KaGePlane plane;
    ASSERT_EQ(geCalculatePlane(square, 4, plane), KaGe::kOk);
    EXPECT_TRUE(plane.normal().isEqualTo({0, 0, 1}));
    EXPECT_NEAR(plane.signedDistanceTo({7, -3, 1}), 0, 1e-12);
    ASSERT_EQ(geCalculatePlane(backwards, 4, plane), KaGe::kOk);
    EXPECT_TRUE(plane.normal().isEqualTo({0, 0, -1}));
    EXPECT_EQ(geCalculatePlane(bent, 4, plane), KaGe::kNonCoplanarGeometry);
    EXPECT_EQ(geCalculatePlane(inLine, 3, plane), KaGe::kDegenerateGeometry);
    // An S-shaped winding encloses no area but lies in the plane x = 1.
    const KaGePoint3d zigzag[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, -1}, {1, 3, 0}};
    ASSERT_EQ(geCalculatePlane(zigzag, 4, plane), KaGe::kOk);
    // With no enclosed area the winding favours neither side, so the normal may point either way
    // along x.
    EXPECT_TRUE(plane.normal().isParallelTo({1, 0, 0}));
    const KaGeNurbCurve3d s(3, KaGeKnotVector(KaArray<double>{0, 0, 0, 0, 1, 1, 1, 1}),
                            KaArray<KaGePoint3d>(zigzag, zigzag + 4));
    KaGeNurbCurve2d flat;
    ASSERT_EQ(geNurb3dTo2d(s, flat, plane), KaGe::kOk);
    for (const double t : {0.0, 0.3, 0.8}) {
        const KaGePoint2d q = flat.evalPoint(t);
        EXPECT_TRUE(plane.evalPoint(q).isEqualTo(s.evalPoint(t), KaGeTol(1e-12)));
    }

    const KaGeCircArc3d clockwise({1, 1, 1}, {0, 0, -1}, 2);
    const KaGeCurve3d* curves[] = {&clockwise};
    ASSERT_EQ(geCalculatePlane(curves, 1, plane), KaGe::kOk);
    EXPECT_TRUE(plane.normal().isEqualTo({0, 0, -1}, KaGeTol(1e-9)));
    setPlaneEnvelope(&plane, KaGeInterval(0, 1), KaGeInterval(-1, 1));
    KaGeInterval u, v;
    plane.getEnvelope(u, v);
    EXPECT_EQ(v.lowerBound(), -1);
}

TEST(Construction, PlanarNurbsMeetsLinesInItsPlane)
{
    const KaGeEllipArc3d tilted({1, 2, 3}, {0, 0.6, 0.8}, {1, 0, 0}, 2, 2);
    const std::unique_ptr<KaGeNurbCurve3d> circle(KaGeNurbCurve3d::convertFrom(&tilted, 0, false));
    KaGeNurbCurve2d flat;
    KaGePlane plane;
    ASSERT_EQ(geNurb3dTo2d(*circle, flat, plane), KaGe::kOk);
    const KaGePoint2d centre = plane.paramOf({1, 2, 3});
    for (int k = 0; k <= 20; ++k)
        EXPECT_NEAR(flat.evalPoint(flat.startParam() + k * (flat.endParam() - flat.startParam()) / 20)
                        .distanceTo(centre),
                    2, 1e-12);

    KaArray<KaGePoint2d> points;
    const KaGeVector2d along(1, 0);
    struct Case {
        double offset;
        int count;
    };
    for (const Case c : {Case{0.5, 2}, Case{2, 1}, Case{-2, 1}, Case{2.5, 0}}) {
        const KaGeLine2d line(centre + KaGeVector2d(0, c.offset), along);
        EXPECT_EQ(flat.intersectWith(line, points, nullptr, KaGeTol(1e-8)), c.count > 0);
        // The last case also shows that a miss empties the array, which still holds the tangent
        // point of the case before.
        EXPECT_EQ(static_cast<int>(points.size()), c.count) << c.offset;
        for (const KaGePoint2d& p : points)
            EXPECT_NEAR(p.distanceTo(centre), 2, 1e-8);
    }
    // A segment from inside the circle meets it once, though its line meets it twice.
    const KaGeLineSeg2d segment(centre, centre + KaGeVector2d(3, 0.5));
    EXPECT_TRUE(flat.intersectWith(segment, points, nullptr, KaGeTol(1e-8)));
    EXPECT_EQ(points.size(), 1u);
    EXPECT_GT(points[0].x, centre.x);
}

} // namespace
