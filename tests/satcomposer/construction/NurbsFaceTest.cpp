/*
 * Builds single faces on NURBS surfaces from trimming loops with CreateFromNurbs and checks the
 * topology, the edge curves and the reported status. `Trims` turns a list of loops into the
 * parallel 3D and 2D curve lists the call takes, and small accessors then walk from the body down
 * to the face, its spline, its coedges and their curves. The cases cover loop direction, holes,
 * refused and empty input, and the seam added when a loop runs round a pole. The last test calls
 * `projectApex` on its own.
 */
#include "BodyChecks.h"
#include "NurbsShapes.h"

#include "host/geometry/KaGePlane.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/SplineDef.h"

namespace test {
namespace {

using ACIS::File;

// Loop i supplies entry i of both lists, and within a loop curve j and 2D curve j describe the
// same side. The first loop is the outer one.
struct Trims {
    std::vector<TrimLoop> loops;

    // Passes on the status of the call: 0 when the body was made, 5 when the loops were refused.
    // Without `apexes` no seam is made.
    long build(File& file, const KaGeNurbSurface& surface, const KaArray<KaGePoint3d>* apexes = nullptr) const
    {
        KaArray<KaArray<KaGeNurbCurve3d*>> curves;
        KaArray<KaArray<KaGeNurbCurve2d*>> pcurves;
        for (const TrimLoop& loop : loops) {
            curves.push_back(loop.curveList());
            pcurves.push_back(loop.pcurveList());
        }
        return file.CreateFromNurbs(surface, curves, pcurves, apexes);
    }
};

// Corners in the surface's parameter plane, both anticlockwise. The triangle lies within the
// square, so it can serve as its hole.
const std::vector<KaGePoint2d> kSquare = {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
const std::vector<KaGePoint2d> kTriangle = {{0.3, 0.3}, {0.6, 0.3}, {0.45, 0.6}};

// Follows the first lump and shell without checks, so it may be used only after a build that made
// a face; a build without loops leaves no lump to follow.
ACIS::Face* onlyFace(File& file)
{
    return file.GetBody()->GetLump()->GetShell()->GetFace();
}

// Null if the face's surface is not a spline.
const ACIS::SplineDef* splineOf(File& file)
{
    auto* spline = ACIS::entity_cast<ACIS::Spline>(onlyFace(file)->GetSurface());
    return spline ? spline->GetDef() : nullptr;
}

// Null if the edge's curve is not an Intcurve or its definition has another subtype, so callers
// must test the result before they use it.
const ACIS::Par_int_cur* parameterLineOf(const ACIS::Edge& edge)
{
    auto* record = ACIS::entity_cast<ACIS::Intcurve>(edge.GetCurve());
    return record ? dynamic_cast<const ACIS::Par_int_cur*>(record->GetDef()->GetSubType()) : nullptr;
}

std::vector<ACIS::Coedge*> coedgesOf(const ACIS::Loop& loop)
{
    std::vector<ACIS::Coedge*> coedges;
    ACIS::Coedge* c = loop.GetStart();
    // The start coedge is accepted on the first pass and ends the walk when met again; the limit
    // of 64 covers a ring that never closes.
    for (std::size_t i = 0; c && i < 64; ++i, c = c->GetNext()) {
        if (i > 0 && c == loop.GetStart())
            break;
        coedges.push_back(c);
    }
    return coedges;
}

// A sheet on the patch, whose normal is +z, has its inside below it.
KaGePoint3d belowPatch(const KaGePoint3d& p)
{
    return p - KaGeVector3d(0, 0, 1);
}

TEST(CreateFromNurbs, PatchWithAHoleHasOneFaceOfTwoLoops)
{
    File file;
    const KaGeNurbSurface patch = flatPatch();
    Trims trims;
    trims.loops.push_back(trimLoop(patch, kSquare));
    trims.loops.push_back(trimLoop(patch, kTriangle));
    ASSERT_EQ(trims.build(file, patch), 0);
    // The square gives four edges and vertices and the triangle three.
    EXPECT_EQ(countsOf(file), (BodyCounts{1, 7, 7}));
    ACIS::Face* face = onlyFace(file);
    ASSERT_TRUE(face->GetLoop() && face->GetLoop()->GetNext());
    EXPECT_FALSE(splineOf(file)->GetReversed().value());

    const std::vector<ACIS::Coedge*> outer = coedgesOf(*face->GetLoop());
    const std::vector<ACIS::Coedge*> hole = coedgesOf(*face->GetLoop()->GetNext());
    ASSERT_EQ(outer.size(), 4u);
    ASSERT_EQ(hole.size(), 3u);
    // Edge j runs against its trim curve, from corner j + 1 back to corner j: edge 0 goes from
    // (0.9, 0.1) to (0.1, 0.1) in parameters, and the modulus lets edge 3 start where edge 0 ends.
    // The curve's definition is reversed to match.
    for (std::size_t j = 0; j < outer.size(); ++j) {
        const ACIS::Edge* edge = outer[j]->GetEdge();
        EXPECT_FALSE(outer[j]->GetSense());
        // The outer edge runs from the next curve's start to this one's.
        EXPECT_EQ(edge->GetStart(), outer[(j + 1) % 4]->GetEdge()->GetEnd());
        EXPECT_TRUE(edge->GetEnd()->Get3dPoint().isEqualTo(patch.evalPoint(kSquare[j])));
        EXPECT_TRUE(ACIS::entity_cast<ACIS::Intcurve>(edge->GetCurve())->GetDef()->reversed());
    }
    // Hole edges keep the direction of their trim curves, so sense and reversal are the opposite
    // of the outer loop's, although both loops were given anticlockwise.
    for (std::size_t j = 0; j < hole.size(); ++j) {
        EXPECT_TRUE(hole[j]->GetSense());
        EXPECT_TRUE(hole[j]->GetEdge()->GetStart()->Get3dPoint().isEqualTo(patch.evalPoint(kTriangle[j])));
        EXPECT_FALSE(ACIS::entity_cast<ACIS::Intcurve>(hole[j]->GetEdge()->GetCurve())->GetDef()->reversed());
    }
    for (ACIS::Coedge* c : outer) {
        const ACIS::Par_int_cur* line = parameterLineOf(*c->GetEdge());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->fitTolerance(), 0.001);
        EXPECT_TRUE(line->surfaceSelector());
        EXPECT_FALSE(c->pcurvePointer().isNull());
    }
    expectEdgesOnVerticesAndFaces(file, belowPatch);
    expectSoundAndRoundTrips(file);
}

TEST(CreateFromNurbs, ClockwiseOuterLoopReversesTheSpline)
{
    File file;
    const KaGeNurbSurface patch = flatPatch();
    Trims trims;
    // The same square read backwards. The face's normal turns with it, so the inside is now above
    // the patch and the probe goes to +z.
    trims.loops.push_back(trimLoop(patch, {kSquare.rbegin(), kSquare.rend()}));
    ASSERT_EQ(trims.build(file, patch), 0);
    EXPECT_TRUE(splineOf(file)->GetReversed().value());
    expectEdgesOnVerticesAndFaces(file, [](const KaGePoint3d& p) { return p + KaGeVector3d(0, 0, 1); });
    expectSoundAndRoundTrips(file);
}

TEST(CreateFromNurbs, RefusedLoopsClearTheModel)
{
    const KaGeNurbSurface patch = flatPatch();
    enum Damage { kListsDiffer, kEmptyOuterLoop, kMissingCurve, kMissing2dCurve };
    // Each kind of damage is tried in a fresh file. The empty loop counts as damage here because a
    // real loop follows it; empty loops alone are accepted, as a later test shows.
    for (const Damage damage : {kListsDiffer, kEmptyOuterLoop, kMissingCurve, kMissing2dCurve}) {
        SCOPED_TRACE(damage);
        File file;
        Trims trims;
        if (damage == kEmptyOuterLoop)
            trims.loops.emplace_back();
        trims.loops.push_back(trimLoop(patch, kSquare));
        // Leaves four 3D curves but three 2D curves.
        if (damage == kListsDiffer)
            trims.loops.back().pcurves.pop_back();
        if (damage == kMissingCurve)
            trims.loops.back().curves[1].reset();
        if (damage == kMissing2dCurve)
            trims.loops.back().pcurves[2].reset();
        EXPECT_EQ(trims.build(file, patch), 5);
        EXPECT_EQ(file.size(), 0u);
    }
}

TEST(CreateFromNurbs, MissingLoopOf2dCurvesPassesTheHostError)
{
    File file;
    const KaGeNurbSurface patch = flatPatch();
    const TrimLoop loop = trimLoop(patch, kSquare);
    KaArray<KaArray<KaGeNurbCurve3d*>> curves;
    curves.push_back(loop.curveList());
    // The list of 2D loops is empty while there is one loop of 3D curves, so the host array throws
    // on the index. Unlike a refusal, the exception passes through without clearing the model.
    EXPECT_THROW(file.CreateFromNurbs(patch, curves, {}, nullptr), KaError_InvalidIndex);
    EXPECT_TRUE(file.GetBody()); // what was built stays
}

// Empty loops are skipped, also in first place; no loop, or only empty ones, make a body without lump.
TEST(CreateFromNurbs, NoLoopsGiveABodyWithoutLump)
{
    // The number of empty loops given; with 0 the lists themselves are empty.
    for (const std::size_t empty : {0, 1, 2}) {
        SCOPED_TRACE(empty);
        File file;
        Trims trims;
        trims.loops.resize(empty);
        ASSERT_EQ(trims.build(file, flatPatch()), 0);
        ASSERT_TRUE(file.GetBody());
        EXPECT_EQ(file.GetBody()->GetLump(), nullptr);
    }
}

TEST(CreateFromNurbs, LoopRoundThePoleGetsASeamToTheApex)
{
    const KaGeNurbSurface surface = pyramid();
    KaArray<KaGePoint3d> apexes;
    apexes.push_back(kPyramidApex);
    Trims trims;
    trims.loops.push_back(ringAt(surface, 0.5, 4));

    // The same loop without apexes keeps its four coedges, which shows that the two extra ones
    // below come from the seam.
    File plain;
    ASSERT_EQ(trims.build(plain, surface), 0);
    EXPECT_EQ(coedgesOf(*onlyFace(plain)->GetLoop()).size(), 4u);

    File file;
    ASSERT_EQ(trims.build(file, surface, &apexes), 0);
    const std::vector<ACIS::Coedge*> coedges = coedgesOf(*onlyFace(file)->GetLoop());
    // Four ring coedges and the seam twice, at positions 4 and 5: the loop goes along it to the
    // apex and comes back on the same edge, so the two senses differ.
    ASSERT_EQ(coedges.size(), 6u);
    const ACIS::Edge* seam = coedges[4]->GetEdge();
    EXPECT_EQ(coedges[5]->GetEdge(), seam);
    EXPECT_FALSE(coedges[4]->GetSense());
    EXPECT_TRUE(coedges[5]->GetSense());
    EXPECT_STREQ(seam->convexity().c_str(), "tangent");
    EXPECT_TRUE(seam->GetStart()->Get3dPoint().isEqualTo(kPyramidApex));
    // The seam joins the ring at the end vertex of the first edge, by identity and not just by
    // position.
    EXPECT_EQ(seam->GetEnd(), coedges[0]->GetEdge()->GetEnd());
    const ACIS::Par_int_cur* line = parameterLineOf(*seam);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->fitTolerance(), 0.0);

    // The seam's 2D curve lies under its edge: it runs at the first vertex's v, inside the surface's range.
    const KaGeNurbCurve2d& pcurve = line->firstPCurve().curve();
    const std::unique_ptr<KaGeCurve3d> curve(seam->getGeCurve());
    // Each t is a fraction of the 2D curve's own parameter range. The point is taken through the
    // surface into 3D and must lie on the edge's curve within kMiss.
    for (const double t : kEdgeSamples) {
        const KaGePoint2d uv =
            pcurve.evalPoint(pcurve.startParam() + t * (pcurve.endParam() - pcurve.startParam()));
        EXPECT_GE(uv.y, 0);
        EXPECT_LE(uv.y, 1);
        const KaGePoint3d p = surface.evalPoint(uv);
        EXPECT_LT(curve->closestPointTo(p).distanceTo(p), kMiss);
    }
    // Outward is away from the axis.
    expectEdgesOnVerticesAndFaces(
        file, [](const KaGePoint3d& p) { return KaGePoint3d(0.5 * p.x, 0.5 * p.y, p.z); });
    expectSoundAndRoundTrips(file);
}

TEST(ProjectApex, LooksFromTheApexAtTheFarSide)
{
    File file;
    const KaGeNurbSurface surface = pyramid();
    // `pole` and `none` differ only in the singularity set on `pole`.
    ACIS::BS3_Surface pole;
    pole.SetBsSurfaceUSing(ACIS::Enum::Bs_Sing(1));
    ACIS::BS3_Surface none;
    KaArray<KaGePoint3d> apexes;
    apexes.push_back(kPyramidApex);
    KaArray<KaGePoint3d> projected;
    KaGePlane plane;
    KaGeVector3d direction;
    // Either a surface without a singularity or a null apex list makes the call return with
    // nothing projected; both are tried before the call that succeeds, so the one entry counted
    // afterwards comes from that call.
    file.projectApex(&none, surface, &apexes, projected, plane, direction);
    file.projectApex(&pole, surface, nullptr, projected, plane, direction);
    EXPECT_TRUE(projected.empty());
    file.projectApex(&pole, surface, &apexes, projected, plane, direction);
    ASSERT_EQ(projected.size(), 1u);
    // From the apex to the middle of the far chord, (5, 0, 0) to (-5, 0, 0): straight down onto z = 0.
    EXPECT_TRUE(direction.isEqualTo(KaGeVector3d(0, 0, -1)));
    EXPECT_TRUE(projected[0].isEqualTo(KaGePoint3d::kOrigin));
    // A second point away from the origin: with the direction along z it pins the plane to z = 0.
    EXPECT_NEAR(plane.signedDistanceTo(KaGePoint3d(7, 3, 0)), 0, 1e-12);
}

} // namespace
} // namespace test
