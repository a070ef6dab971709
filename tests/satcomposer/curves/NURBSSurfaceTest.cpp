/*
 * Builds surfaces by sum, extrusion, revolution and offset and checks them against the planes,
 * cylinders, spheres and tori they should equal. The affine and weight helpers look at the control
 * net directly, while host converts the surface so that points between the net's can be evaluated.
 * Profiles come from the curve and ellipse classes, with u along the profile in the revolutions
 * and v round the axis. The last test pins down the order of the net, which differs between the
 * two representations.
 */
#include "satcomposer/curves/NURBSSurface.h"
#include "satcomposer/curves/NURBSEllipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using ACIS::AUXpPoint;
using ACIS::SCc_NURBSCurve;
using ACIS::SCc_NURBSEllipse;
using ACIS::SCc_NURBSSurface;

namespace {

constexpr double pi = std::numbers::pi;

// getAffControlPoint returns the point and writes the weight through its last argument, so this
// helper and the next each keep one half of the answer.
KaGePoint3d affine(const SCc_NURBSSurface& s, int i, int j)
{
    double w = 0;
    return s.getAffControlPoint(i, j, w);
}

double weight(const SCc_NURBSSurface& s, int i, int j)
{
    double w = 0;
    s.getAffControlPoint(i, j, w);
    return w;
}

KaGeNurbSurface host(const SCc_NURBSSurface& s)
{
    KaGeNurbSurface out;
    s.makeGeNurbs(out);
    return out;
}

} // namespace

TEST(NURBSSurface, SumOfTwoSegmentsIsBilinear)
{
    SCc_NURBSCurve cu({1, 1, 1}, {3, 1, 1}, nullptr);
    SCc_NURBSCurve cv({1, 1, 1}, {1, 1, 4}, nullptr);
    const SCc_NURBSSurface sum(&cu, &cv, {1, 1, 1});
    ASSERT_EQ(sum.getTotalNumberCtlPoints(), 4);
    // Each net point is the sum of one point from either curve less the shared base point: (3, 1,
    // 1) + (1, 1, 4) - (1, 1, 1) = (3, 1, 4). Without the subtraction the base would count twice.
    EXPECT_EQ(affine(sum, 1, 1), KaGePoint3d(3, 1, 4));
    const KaGeNurbSurface h = host(sum);
    EXPECT_NEAR(h.evalPoint({0.5, 0.5}).distanceTo({2, 1, 2.5}), 0, 1e-14);
}

TEST(NURBSSurface, ExtrusionsRunLinearlyAcross)
{
    SCc_NURBSEllipse arc(KaGeEllipArc3d(), 0, pi / 2, SCc_NURBSEllipse::kKnotsAngles, 0, 1, 1);
    const SCc_NURBSSurface alongU(&arc, {0, 0, 0}, {0, 0, 5}, 0, 1);
    ASSERT_EQ(alongU.getNumberVCtlPoints(), 2);
    EXPECT_EQ(alongU.getNumberVKnots(), 4);
    EXPECT_EQ(alongU.getVKnots()[3], 1);
    for (int i = 0; i < 3; ++i) {
        // Each profile point is carried along the whole extrusion with its weight unchanged, which
        // keeps the cross-section circular at every height.
        EXPECT_EQ(affine(alongU, i, 1) - affine(alongU, i, 0), KaGeVector3d(0, 0, 5));
        EXPECT_EQ(weight(alongU, i, 0), weight(alongU, i, 1));
    }
    const SCc_NURBSSurface alongV({0, 0, 0}, {0, 0, 5}, 0, 1, &arc);
    ASSERT_EQ(alongV.getNumberUCtlPoints(), 2);
    // Passing the arc last puts it in v, so the same corner is found with its indices swapped.
    EXPECT_EQ(affine(alongV, 1, 2), affine(alongU, 2, 1));
    // The cylinder quadrant is exact.
    const KaGeNurbSurface h = host(alongU);
    for (double u = 0; u <= pi / 2; u += 0.1) {
        const KaGePoint3d p = h.evalPoint({u, 0.3});
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
        // The height is linear in v: 0.3 of 5 is 1.5.
        EXPECT_NEAR(p.z, 1.5, 1e-12);
    }
}

TEST(NURBSSurface, RevolutionOfALineIsACylinder)
{
    const SCc_NURBSCurve line({2, 0, 0}, {2, 0, 3}, nullptr);
    // The axis is given with length 2 here and length 1 for the quarter below; its length must not
    // scale the radius or the height.
    const SCc_NURBSSurface full({0, 0, 0}, {0, 0, 2}, line, 0, 1, 0, 2 * pi);
    // A full turn is four quarter arcs sharing their ends, 2 * 4 + 1 = 9 points, with the knots
    // doubled where the arcs meet.
    ASSERT_EQ(full.getNumberVCtlPoints(), 9);
    EXPECT_EQ(full.getVKnots()[3], full.getVKnots()[4]);
    EXPECT_DOUBLE_EQ(full.maxVParam(), 2 * pi);
    for (int j = 0; j < 9; ++j) {
        const KaGePoint3d p = affine(full, 0, j);
        // Odd columns are the corners where the tangents of a quarter arc meet, so they stand
        // outside the cylinder at 2 / 0.7071 = 2.828. Their weight of 0.7071 draws the surface
        // back to radius 2.
        const double radius = j % 2 ? 2 / std::cos(pi / 4) : 2;
        EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1e-14) << j;
        EXPECT_NEAR(weight(full, 1, j), j % 2 ? std::cos(pi / 4) : 1.0, 1e-15);
    }
    const KaGeNurbSurface h = host(full);
    for (double v = 0; v <= 2 * pi; v += 0.1) {
        const KaGePoint3d p = h.evalPoint({0.5, v});
        EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-12);
        EXPECT_NEAR(p.z, 1.5, 1e-12);
    }
    const SCc_NURBSSurface quarter({0, 0, 0}, {0, 0, 1}, line, 0, 1, 0, pi / 2);
    ASSERT_EQ(quarter.getNumberVCtlPoints(), 3);
    const KaGePoint3d middle = affine(quarter, 0, 1);
    // Equal x and y put the corner at 45 degrees, halfway through the quarter turn, and the value
    // 2 puts it at (2, 2).
    EXPECT_NEAR(middle.x, middle.y, 1e-14);
    EXPECT_NEAR(middle.x, 2, 1e-14);
    EXPECT_EQ(quarter.uProperties(), 0);
}

TEST(NURBSSurface, RevolutionOfASemicircleIsASphere)
{
    // The half circle starts at the pole (0, 0, -2), passes (2, 0, 0) at pi / 2 and ends at (0, 0,
    // 2). Both ends lie on the axis, so the net's first and last rows each shrink to a point, and
    // evaluation must still work there.
    const KaGeEllipArc3d meridian({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, 2, 2);
    const SCc_NURBSEllipse profile(meridian, 0, pi, SCc_NURBSEllipse::kKnotsAngles, 0, 1, 1);
    const SCc_NURBSSurface sphere({0, 0, 0}, {0, 0, 1}, profile, 0, pi, -pi, pi);
    const KaGeNurbSurface h = host(sphere);
    for (double u = 0; u <= pi; u += 0.2)
        for (double v = -pi; v <= pi; v += 0.3)
            EXPECT_NEAR(h.evalPoint({u, v}).asVector().length(), 2, 1e-12);
}

TEST(NURBSSurface, ClosedProfileMarksUClosed)
{
    // The tube's circle stands in the xz plane, 5 from the axis and with radius 1, so it never
    // touches the axis.
    const SCc_NURBSEllipse circle(KaGeEllipArc3d({5, 0, 0}, {1, 0, 0}, {0, 0, 1}, 1, 1), 0, 2 * pi,
                                  SCc_NURBSEllipse::kKnotsAngles, 0, 1, 1);
    SCc_NURBSEllipse marked = circle;
    marked.setProperties(KaGeNurbSurface::kOpen | KaGeNurbSurface::kRational);
    const SCc_NURBSSurface torus({0, 0, 0}, {0, 0, 1}, marked, 0, 2 * pi, 0, 2 * pi);
    // The profile was marked open although its ends meet. The surface replaces that mark with
    // closed and keeps the rational one, so closure follows the geometry and not the flag.
    EXPECT_EQ(torus.uProperties(), KaGeNurbSurface::kClosed | KaGeNurbSurface::kRational);
    EXPECT_EQ(torus.vProperties(), 0);
    // On a torus (5, 1), every point is 1 from the tube's centre circle.
    const KaGeNurbSurface h = host(torus);
    for (double u = 0; u <= 2 * pi; u += 0.3)
        for (double v = 0; v <= 2 * pi; v += 0.3) {
            // The inner hypot is the distance from the axis; less 5, and combined with z, it gives
            // the distance from the centre circle.
            const KaGePoint3d p = h.evalPoint({u, v});
            EXPECT_NEAR(std::hypot(std::hypot(p.x, p.y) - 5, p.z), 1, 1e-12);
        }
}

TEST(NURBSSurface, ThinOffsetMovesAlongTheNetNormal)
{
    // Points are listed with u running fastest, so entry k is net point (k % 2, k / 2). The u leg
    // crossed with the v leg points along +z, the direction of a positive offset.
    const KaGePoint3d net[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const double knots[] = {0, 0, 1, 1};
    const SCc_NURBSSurface flat(net, 2, 2, knots, 4, knots, 4);
    // Ranges given as 0 to 0 leave the knots as they were, while 0 to 4 and 1 to 3 below rescale
    // them. The negative distance moves the net to z = -2.
    const SCc_NURBSSurface same(flat, 1, 0, 0, 0, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(affine(same, k % 2, k / 2), net[k] + KaGeVector3d(0, 0, 1));
    EXPECT_EQ(same.getUKnots()[3], 1);
    const SCc_NURBSSurface scaled(flat, -2, 0, 4, 1, 3);
    EXPECT_EQ(scaled.maxUParam(), 4);
    EXPECT_EQ(scaled.minVParam(), 1);
    EXPECT_EQ(affine(scaled, 1, 1), KaGePoint3d(1, 1, -2));
}

TEST(NURBSSurface, NetOrderAndHostRoundTrip)
{
    // Net point (i, j) at (i, j, i * j), weights 1 + i + 2 j.
    AUXpPoint net[6];
    // The net is stored with i running fastest, so point (1, 0) is entry 1.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            net[i + 2 * j] = AUXpPoint({double(i), double(j), double(i * j)}, 1 + i + 2 * j);
    const double uKnots[] = {0, 0, 1, 1};
    const double vKnots[] = {0, 0, 0, 1, 1, 1};
    const SCc_NURBSSurface surface(net, 2, 3, uKnots, 4, vKnots, 6);
    const KaGeNurbSurface h = host(surface);
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    int du = 0, dv = 0, pu = 0, pv = 0, nu = 0, nv = 0;
    KaGeKnotVector ku, kv;
    h.getDefinition(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
    // The size is asserted because the loop below indexes six points.
    ASSERT_EQ(points.size(), 6u);
    // The host runs through v first: point (1, 0), entry 1 in the net, is entry 3 here. The
    // product i * j in z and the distinct weights make a misplaced point visible.
    const KaGePoint3d hostOrder[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 1}, {1, 2, 2}};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(points[k], hostOrder[k]);
    // Back from the host, each point returns to its own place in the net.
    const SCc_NURBSSurface back(h);
    ASSERT_EQ(back.getNumberUCtlPoints(), 2);
    ASSERT_EQ(back.getNumberVCtlPoints(), 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(affine(back, i, j), affine(surface, i, j));
            EXPECT_EQ(weight(back, i, j), 1 + i + 2 * j);
        }
    double w = 0;
    // An index just past either side of the net gives the default, the origin with weight 1.
    EXPECT_EQ(surface.getAffControlPoint(2, 0, w), KaGePoint3d::kOrigin);
    EXPECT_EQ(w, 1.0);
    EXPECT_EQ(surface.getControlPoint(0, 3).weight(), 1.0);
}
