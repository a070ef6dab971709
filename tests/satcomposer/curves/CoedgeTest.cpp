/*
 * Tests how coedges are split, partnered and given parameter curves, on small models assembled as
 * text and read into a File. One model is a square face on a plane or on a spline, the other a
 * tube whose single edge closes on itself. The tests take coedges from the File in record order,
 * change them, and check the links, senses and end points. Some also write the model and read it
 * again, so that the changed topology must survive storage. The File owns the entities, so it has
 * to outlive the pointers taken from it.
 */
#include "CurveRecords.h"

#include "host/geometry/KaGeNurbCurve2d.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {
namespace {

const char* const kPlane = "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #";
// The plane z = 0 between (0, 0, 0) and (10, 10, 0) as a bilinear spline.
const char* const kSpline =
    "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 2 2 "
    "0 1 1 1 0 1 1 1 0 0 0 10 0 0 0 10 0 10 10 0 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #";

// A square face with corners (0, 0, 0) and (10, 10, 0); the first coedge runs along x, or against it.
std::string squareFace(const std::string& surface, bool faceReversed = false, bool firstReversed = false)
{
    return std::string("700 0 1 0 \n"
                       "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                       "1 9.9999999999999995e-07 1e-10 \n"
                       "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                       "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
                       "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 ") +
           (faceReversed ? "reversed" : "forward") + " single #\nloop $-1 -1 $-1 $-1 $6 $3 #\n" + surface +
           "\ncoedge $-1 -1 $-1 $7 $9 $-1 $10 " + (firstReversed ? "reversed" : "forward") +
           " $4 $-1 #\n"
           "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #\n"
           "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #\n"
           "edge $-1 -1 $-1 $14 0 $15 10 $6 $18 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $15 0 $16 10 $7 $19 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $16 0 $17 10 $8 $20 forward @7 unknown #\n"
           "edge $-1 -1 $-1 $17 0 $14 10 $9 $21 forward @7 unknown #\n"
           "vertex $-1 -1 $-1 $10 $22 #\nvertex $-1 -1 $-1 $11 $23 #\n"
           "vertex $-1 -1 $-1 $12 $24 #\nvertex $-1 -1 $-1 $13 $25 #\n"
           "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
           "straight-curve $-1 -1 $-1 10 0 0 0 1 0 I I #\n"
           "straight-curve $-1 -1 $-1 10 10 0 -1 0 0 I I #\n"
           "straight-curve $-1 -1 $-1 0 10 0 0 -1 0 I I #\n"
           "point $-1 -1 $-1 0 0 0 #\npoint $-1 -1 $-1 10 0 0 #\n"
           "point $-1 -1 $-1 10 10 0 #\npoint $-1 -1 $-1 0 10 0 #\n"
           "End-of-ACIS-data\n";
}

// The order is that of the File's entities, so front() is the coedge along y = 0, the one
// squareFace can reverse.
std::vector<ACIS::Coedge*> coedgesOf(ACIS::File& file)
{
    std::vector<ACIS::Coedge*> coedges;
    for (ACIS::ENTITY* e : file.entities())
        if (auto* coedge = ACIS::entity_cast<ACIS::Coedge>(e))
            coedges.push_back(coedge);
    return coedges;
}

TEST(Coedge, SplitAtPointPutsTheNewPieceNextInTheLoop)
{
    // The coedge keeps its start and the new piece takes the rest, whatever the sense. Forward, it
    // keeps x from 0 to 4 and the piece runs from 4 to 10. Reversed, it starts at x = 10 and keeps
    // the 6 units down to 4, leaving 4 units for the piece.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, squareFace(kPlane, false, reversed)));
        ACIS::Coedge* coedge = coedgesOf(file).front();
        // Taken before the split, since afterwards GetNext() answers the new piece.
        ACIS::Coedge* oldNext = coedge->GetNext();
        coedge->SplitAtPoint({4, 0, 0});
        ACIS::Coedge* piece = coedge->GetNext();
        ASSERT_NE(piece, oldNext);
        EXPECT_EQ(piece->GetNext(), oldNext);
        // The backward link is checked apart from the forward one, because a loop linked only one
        // way would still pass a walk through GetNext().
        EXPECT_EQ(oldNext->GetPrevious(), piece);
        EXPECT_EQ(piece->GetLoop(), coedge->GetLoop());
        EXPECT_EQ(piece->GetSense(), coedge->GetSense());
        // The coedges still join end to start, through the new vertex.
        EXPECT_EQ(coedge->GetEndVertex(), piece->GetStartVertex());
        EXPECT_TRUE(coedge->GetEndGePoint().isEqualTo({4, 0, 0}));
        const KaGePoint3d far = reversed ? KaGePoint3d{0, 0, 0} : KaGePoint3d{10, 0, 0};
        EXPECT_TRUE(piece->GetEndGePoint().isEqualTo(far));
        const KaGeInterval kept = coedge->GetEdge()->GetGeParams(ACIS::kBothVertices);
        const KaGeInterval split = piece->GetEdge()->GetGeParams(ACIS::kBothVertices);
        EXPECT_NEAR(kept.length(), reversed ? 6 : 4, 1e-12);
        EXPECT_NEAR(split.length(), reversed ? 4 : 6, 1e-12);
        EXPECT_EQ(piece->GetLoop()->numCoedges(), 5);
        // Reading the written model into a second File shows that the new coedge, edge and vertex
        // are stored with references that resolve.
        ACIS::File again;
        EXPECT_TRUE(readModel(again, writeModel(file, 700)));
        EXPECT_EQ(coedgesOf(again).size(), 5u);
    }
}

TEST(Coedge, ANewCoedgeJoinsItsEdgesPartners)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, squareFace(kPlane)));
    ACIS::Coedge* first = coedgesOf(file).front();
    auto* second = new ACIS::Coedge(first->GetEdge(), ACIS::AUXLogicalReverse(true)); // the File owns it
    EXPECT_FALSE(second->GetSense());
    // It belongs to no loop yet, so it is its own neighbour on both sides. The partners form a
    // ring, which for two coedges means that each names the other.
    EXPECT_EQ(second->GetNext(), second);
    EXPECT_EQ(second->GetPrevious(), second);
    EXPECT_EQ(first->GetPartner(), second);
    EXPECT_EQ(second->GetPartner(), first);
    // Both share one edge but have opposite senses, so one starts where the other ends.
    EXPECT_EQ(second->GetStartVertex(), first->GetEndVertex());
}

TEST(Coedge, UpdatePCurveNeedsASplineFace)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, squareFace(kPlane)));
    ACIS::Coedge* coedge = coedgesOf(file).front();
    // On a plane both calls refuse and leave the pcurve null. A coedge without a pcurve still
    // passes testPCurve(), as there is nothing to contradict the edge.
    EXPECT_FALSE(coedge->updatePCurve());
    EXPECT_FALSE(coedge->updatePCurves(ACIS::Coedge::kVMinSide));
    EXPECT_TRUE(coedge->pcurvePointer().isNull());
    EXPECT_TRUE(coedge->testPCurve());
}

TEST(Coedge, UpdatePCurveTracesTheEdgeOnTheSpline)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, squareFace(kSpline)));
    for (ACIS::Coedge* coedge : coedgesOf(file)) {
        ASSERT_TRUE(coedge->updatePCurve());
        EXPECT_TRUE(coedge->testPCurve());
    }
    // The pcurves share the face's subtype, and the model reads back with them.
    const std::string written = writeModel(file, 700);
    EXPECT_NE(written.find("{ ref 0 }"), std::string::npos) << written;
    ACIS::File again;
    ASSERT_TRUE(readModel(again, written));
    for (const ACIS::Coedge* coedge : coedgesOf(again)) {
        EXPECT_FALSE(coedge->pcurvePointer().isNull());
        EXPECT_TRUE(coedge->testPCurve());
    }
}

TEST(Coedge, UpdatePCurvesRunsAlongASideOfTheBox)
{
    struct Case {
        ACIS::Coedge::PCurveType side;
        KaGePoint2d from, to;
    };
    // The four sides run counterclockwise round the unit box in (u, v), each starting where the
    // one before it ends. On a reversed face the same side runs the other way, so kVMinSide goes
    // from (1, 0) to (0, 0).
    const Case cases[] = {{ACIS::Coedge::kUMinSide, {0, 1}, {0, 0}},
                          {ACIS::Coedge::kUMaxSide, {1, 0}, {1, 1}},
                          {ACIS::Coedge::kVMaxSide, {1, 1}, {0, 1}},
                          {ACIS::Coedge::kVMinSide, {0, 0}, {1, 0}}};
    for (bool faceReversed : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.side << " " << faceReversed);
            ACIS::File file;
            ASSERT_TRUE(readModel(file, squareFace(kSpline, faceReversed)));
            // The same coedge serves for all four sides: the side asked for decides the pcurve,
            // not where the edge lies.
            ACIS::Coedge* coedge = coedgesOf(file).front();
            ASSERT_TRUE(coedge->updatePCurves(c.side));
            KaGeNurbCurve2d nurb;
            ASSERT_TRUE(coedge->GetParamCurveAsNurb(nurb));
            const KaGePoint2d& from = faceReversed ? c.to : c.from;
            const KaGePoint2d& to = faceReversed ? c.from : c.to;
            EXPECT_TRUE(nurb.controlPointAt(0).isEqualTo(from));
            EXPECT_TRUE(nurb.controlPointAt(1).isEqualTo(to));
        }
}

// A square tube about z, closed in u, bounded by one closed edge around its foot.
std::string tubeFace()
{
    // Five control points with the last equal to the first close the outline, while both the
    // surface and the curve are stored as open. Closure can thus be seen only from the geometry.
    // With knots 0 to 4, each unit of u covers one side of length 10.
    const std::string square = "0 0 0 10 0 0 10 10 0 0 10 0 0 0 0 ";
    const std::string knots = "5 0 1 1 1 2 1 3 1 4 1 ";
    return std::string("700 0 1 0 \n@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                       "1 9.9999999999999995e-07 1e-10 \n"
                       "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\n"
                       "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
                       "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\nloop $-1 -1 $-1 $-1 $6 $3 #\n"
                       "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none ") +
           "5 2 0 1 1 1 2 1 3 1 4 1 0 1 1 1 " + square +
           "0 0 10 10 0 10 10 10 10 0 10 10 0 0 10 0 0 0 0 0 0 0 F 0 F 4 F 0 F 1 } I I I I #\n"
           "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
           "edge $-1 -1 $-1 $8 0 $8 4 $6 $10 forward @7 unknown #\nvertex $-1 -1 $-1 $7 $9 #\n"
           "point $-1 -1 $-1 0 0 0 #\n"
           "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open " +
           knots + square +
           "0.001 null_surface null_surface nullbs nullbs F 0 F 4 0 0 0 F 0 F 4 } I I #\nEnd-of-ACIS-data\n";
}

TEST(Coedge, UpdatePCurveGoesOnceRoundAClosedSurface)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, tubeFace()));
    ACIS::Coedge* coedge = coedgesOf(file).front();
    ASSERT_TRUE(coedge->updatePCurve());
    KaGeNurbCurve2d nurb;
    ASSERT_TRUE(coedge->GetParamCurveAsNurb(nurb));
    // Start and end are the same vertex, which lies at u = 0 as well as at u = 4. Looking up each
    // end alone could give the same u twice and a pcurve of no length, so the test checks the
    // difference between the ends.
    const KaGePoint2d from = nurb.controlPointAt(0), to = nurb.controlPointAt(1);
    // The end goes once round: the u range is [0, 4].
    EXPECT_NEAR(to.x - from.x, 4, 1e-9);
    EXPECT_NEAR(to.y, from.y, 1e-9);
}

TEST(Coedge, TestPCurveFindsAPCurveOffTheEdge)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, squareFace(kSpline)));
    ACIS::Coedge* coedge = coedgesOf(file).front();
    // The first edge lies on y = 0, but this side of the box maps to y = 10. The update succeeds
    // all the same, and it is testPCurve() that notices the mismatch.
    ASSERT_TRUE(coedge->updatePCurves(ACIS::Coedge::kVMaxSide));
    EXPECT_FALSE(coedge->testPCurve());
}

} // namespace
} // namespace test
