/*
 * Reads small hand-written SAT models and checks what their first face gives the host: a surface,
 * its parameter ranges, its orientation and its NURBS data. Most tests pass one surface record to
 * squareFace, which sets it into a fixed square boundary, so that only the surface varies; the
 * cone test has a model of its own, and the offset test needs none. Planes and cylinders are
 * expected to come with ranges cut to the boundary plus a margin, a sphere with an unbounded one.
 */
#include "Models.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/SurfaceDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A square face with corners (0, 0, 0) and (10, 10, 0) on the plane z = 0, whose u and v axes are x
// and y; the surface record is the sixth.
std::string squareFace(std::string_view surface)
{
    // References count records from 0 in file order: body 0, lump 1, shell 2, face 3, loop 4, the
    // surface 5, coedges 6 to 9, edges 10 to 13, vertices 14 to 17, curves 18 to 21, points 22 to
    // 25. The argument must therefore be exactly one record with its "#"; one more or less would
    // shift every reference after it.
    return std::string("700 0 1 0 \n"
                       "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                       "1 9.9999999999999995e-07 1e-10 \n"
                       "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                       "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
                       "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 reversed single #\n"
                       "loop $-1 -1 $-1 $-1 $6 $3 #\n") +
           std::string(surface) +
           "\n"
           "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #\n"
           "edge $-1 -1 $-1 $14 0 $15 10 $6 $18 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $15 0 $16 10 $7 $19 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $16 0 $17 10 $8 $20 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $17 0 $14 10 $9 $21 forward @7 unknown #\n"
           "vertex $-1 -1 $-1 $10 $22 #\n"
           "vertex $-1 -1 $-1 $11 $23 #\n"
           "vertex $-1 -1 $-1 $12 $24 #\n"
           "vertex $-1 -1 $-1 $13 $25 #\n"
           "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
           "straight-curve $-1 -1 $-1 10 0 0 0 1 0 I I #\n"
           "straight-curve $-1 -1 $-1 10 10 0 -1 0 0 I I #\n"
           "straight-curve $-1 -1 $-1 0 10 0 0 -1 0 I I #\n"
           "point $-1 -1 $-1 0 0 0 #\n"
           "point $-1 -1 $-1 10 0 0 #\n"
           "point $-1 -1 $-1 10 10 0 #\n"
           "point $-1 -1 $-1 0 10 0 #\n"
           "End-of-ACIS-data\n";
}

// Gives the first face in file order, or null when there is none. The file owns the face, so the
// pointer is good only as long as the file lives.
const ACIS::Face* firstFace(const ACIS::File& file)
{
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* face = ACIS::entity_cast<const ACIS::Face>(entity))
            return face;
    return nullptr;
}

// The boundary spans 0 to 10 in u and in v, and the ranges are expected to reach 0.1 further at
// both ends. The envelope of the face, the host surface and the NURBS form must agree on this.
TEST(FaceSurface, APlanarFaceIsBoundedByItsBoundaryAndAMargin)
{
    ACIS::File file;
    ASSERT_TRUE(
        readModel(file, squareFace("plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #")));
    const ACIS::Face* face = firstFace(file);
    ASSERT_NE(face, nullptr);
    KaGe::EntityId kind{};
    EXPECT_TRUE(face->getSurfaceType(kind));
    EXPECT_EQ(kind, KaGe::kPlane);
    KaGeVector3d normal;
    ASSERT_TRUE(face->isPlane(&normal));
    EXPECT_TRUE(normal.isEqualTo({0, 0, -1})); // the face is reversed
    std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
    ASSERT_NE(surface, nullptr);
    ACIS::AUXInterval u, v;
    face->GetEnvelope(&u, &v);
    for (const ACIS::AUXInterval& range : {u, v}) {
        EXPECT_NEAR(range.lowerBound(), -0.1, 1e-12);
        EXPECT_NEAR(range.upperBound(), 10.1, 1e-12);
    }
    KaGeInterval hostU, hostV;
    surface->getEnvelope(hostU, hostV);
    EXPECT_NEAR(hostU.upperBound(), 10.1, 1e-12);
    KaGeNurbSurface nurbs;
    ASSERT_TRUE(face->getSurfaceAsGeNurb(nurbs));
    // This parameter pair is a corner of the widened range. The NURBS form must keep the plane's
    // own parameters, in which u and v are x and y, for the point to come out with the same
    // numbers.
    EXPECT_TRUE(nurbs.evalPoint({10.1, -0.1}).isEqualTo({10.1, -0.1, 0}));
    // A reversed face on a surface that is not itself reversed runs against it.
    EXPECT_FALSE(face->getOrientToSurface());
}

// The axis runs along x at z = -5, so the edge from (0, 0, 0) to (10, 0, 0) lies on the cylinder.
// Its length 10 over the radius 5 gives u from 0 to 2, and the margin 0.1 over 5 gives 0.02. With
// the reversed sense u changes sign, so the range is mirrored and its ends swap.
TEST(FaceSurface, ACylinderFaceHasAMarginAlongItsAxis)
{
    struct Case {
        const char* sense;
        double lower, upper;
    };
    // The square's edges run 10 along the axis of a cylinder of radius 5; u is distance over the radius.
    const Case cases[] = {{"forward", -0.02, 2.02}, {"reversed", -2.02, 0.02}};
    for (const Case& c : cases) {
        ACIS::File file;
        ASSERT_TRUE(readModel(
            file, squareFace(std::string("cone-surface $-1 -1 $-1 0 0 -5 1 0 0 0 5 0 1 I I 0 1 5 ") +
                             c.sense + " I I I I #")));
        const ACIS::Face* face = firstFace(file);
        std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
        ACIS::AUXInterval u, v;
        face->GetEnvelope(&u, &v);
        EXPECT_NEAR(u.lowerBound(), c.lower, 1e-12) << c.sense;
        EXPECT_NEAR(u.upperBound(), c.upper, 1e-12) << c.sense;
        // The other parameter goes round the axis and is left without limits.
        EXPECT_FALSE(v.isBounded());
        // Only the corners with y = 0 are on the cylinder; those with y = 10 are about 11.18 from
        // the axis instead of 5.
        for (const KaGePoint3d corner : {KaGePoint3d(0, 0, 0), KaGePoint3d(10, 0, 0)})
            EXPECT_LT(surface->closestPointTo(corner).distanceTo(corner), 1e-9) << c.sense;
    }
}

// A band of a cone between two circles, of radius 2 at z = 0 and 1.25 at z = 1.
constexpr std::string_view kConeBand =
    "700 0 1 0 \n"
    "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
    "1 9.9999999999999995e-07 1e-10 \n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $6 forward single #\n"
    "loop $-1 -1 $-1 $5 $7 $3 #\n"
    "loop $-1 -1 $-1 $-1 $8 $3 #\n"
    "cone-surface $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I -0.6 0.8 2 forward I I I I #\n"
    "coedge $-1 -1 $-1 $7 $7 $-1 $9 forward $4 $-1 #\n"
    "coedge $-1 -1 $-1 $8 $8 $-1 $10 forward $5 $-1 #\n"
    "edge $-1 -1 $-1 $11 0 $11 6.2831853071795862 $7 $13 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $12 0 $12 6.2831853071795862 $8 $14 forward @7 unknown #\n"
    "vertex $-1 -1 $-1 $9 $15 #\n"
    "vertex $-1 -1 $-1 $10 $16 #\n"
    "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I #\n"
    "ellipse-curve $-1 -1 $-1 0 0 1 0 0 1 1.25 0 0 1 I I #\n"
    "point $-1 -1 $-1 2 0 0 #\n"
    "point $-1 -1 $-1 1.25 0 1 #\n"
    "End-of-ACIS-data\n";

// The lower circle's box has a corner at (2, 2, 0), about 2.83 from the axis, where the cone's
// radius is 2. A range cut too short would leave a bounding circle outside the surface, and the
// closest point would then miss it.
TEST(FaceSurface, AConeFaceCoversTheCirclesThatBoundIt)
{
    // The corners of a circle's box lie off the cone, and their parameters would cut the band short.
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kConeBand));
    const ACIS::Face* face = firstFace(file);
    std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
    ASSERT_NE(surface, nullptr);
    // The first two points are the vertices of the band; the third is a quarter turn away on the
    // upper circle, where no vertex lies, and so tests the extent round the axis.
    for (const KaGePoint3d vertex : {KaGePoint3d(2, 0, 0), KaGePoint3d(1.25, 0, 1), KaGePoint3d(0, -1.25, 1)})
        EXPECT_LT(surface->closestPointTo(vertex).distanceTo(vertex), 1e-9);
}

// The square does not lie on this sphere of radius 3, and it does not matter: the surface comes
// from the record alone, with (3, 0, 0) at the parameter origin. The null arguments stand for
// results that are not wanted.
TEST(FaceSurface, OtherKindsGiveTheirOwnSurface)
{
    ACIS::File file;
    ASSERT_TRUE(
        readModel(file, squareFace("sphere-surface $-1 -1 $-1 0 0 0 3 1 0 0 0 0 1 forward_v I I I I #")));
    const ACIS::Face* face = firstFace(file);
    std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->evalPoint({0, 0}).isEqualTo({3, 0, 0}));
    ACIS::AUXInterval u;
    face->GetEnvelope(&u, nullptr);
    EXPECT_FALSE(u.isBounded());
    EXPECT_FALSE(face->isPlane(nullptr));
}

// Along x the offsets are 5, 5, 3, 5. The largest is found first at index 0 and its run ends at
// index 1, because the 3 interrupts it; the equal value at index 3 is not joined on. With no
// points the offset is 0 and the first index is -1.
TEST(FaceSurface, TheLargestOffsetEndsItsRunOfEqualOnes)
{
    ACIS::File file;
    auto* face = new ACIS::Face(&file); // the File owns its records
    const KaGePoint3d points[] = {{5, 0, 0}, {5, 1, 0}, {3, 0, 0}, {5, 2, 0}};
    int first = 0, last = 0;
    EXPECT_EQ(face->maxOffsetInDirection({1, 0, 0}, points, 4, first, last), 5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(face->maxOffsetInDirection({1, 0, 0}, points, 0, first, last), 0);
    EXPECT_EQ(first, -1);
}

} // namespace
} // namespace test

namespace test {
namespace {

// The record describes a bilinear patch: degree 1 and two control points in each direction, not
// rational and open. The queries answer 0 on success and 5 when they have nothing to give, be it
// an unknown type of value or a face on another kind of surface.
TEST(FaceSurface, OnlySplineFacesGiveNurbsData)
{
    ACIS::File file;
    const std::string exact =
        "spline-surface $-1 -1 $-1 reversed { exactsur full nubs 1 1 open open none none 2 2 0 1 "
        "1 1 0 1 1 1 0 0 0 10 0 0 0 10 0 10 10 0 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";
    ASSERT_TRUE(readModel(file, squareFace(exact)));
    const ACIS::Face* face = firstFace(file);
    struct Case {
        int type;
        int value;
    };
    // In each direction there are 2 points, degree 1, and so 2 + 1 + 1 = 4 knots.
    const Case cases[] = {{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 1}, {5, 1}, {6, 0}, {7, 0}, {8, 0}};
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a call that leaves it untouched cannot pass
        // for a 0.
        int value = -1;
        EXPECT_EQ(face->getNurbSurfaceData(c.type, value), 0);
        EXPECT_EQ(value, c.value) << c.type;
    }
    int value = 0;
    EXPECT_EQ(face->getNurbSurfaceData(9, value), 5);
    int degreeU = 0, degreeV = 0, countU = 0, countV = 0;
    // Set to the opposite of the expected answer, so that the call has to write it.
    bool rational = true;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;
    KaGeKnotVector knotsU, knotsV;
    ASSERT_EQ(face->get(degreeU, degreeV, rational, countU, countV, points, weights, knotsU, knotsV), 0);
    EXPECT_FALSE(rational);
    EXPECT_EQ(points.size(), 4u);
    // The record lists two distinct knots with multiplicity 1 each; the host's vector repeats the
    // end knots once more.
    EXPECT_EQ(knotsV.length(), 4);
    // A reversed spline turns the face's orientation round: reversed face, reversed spline.
    EXPECT_TRUE(face->getOrientToSurface());
    bool periodic = true;
    double period = -1;
    EXPECT_EQ(face->getNurbSurfacePeriod(periodic, period, true), 0);
    EXPECT_FALSE(periodic);
    EXPECT_EQ(period, 0.0);

    ACIS::File planar;
    ASSERT_TRUE(
        readModel(planar, squareFace("plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #")));
    // A plane can be converted by getSurfaceAsGeNurb, as tested above, yet these queries refuse
    // it, because they report only the data of a spline record.
    EXPECT_EQ(firstFace(planar)->getNurbSurfaceData(0, value), 5);
    EXPECT_EQ(firstFace(planar)->getNurbKnots(knotsU, true), 5);
    EXPECT_EQ(firstFace(planar)->getNurbSurfacePeriod(periodic, period, false), 5);
}

} // namespace
} // namespace test
