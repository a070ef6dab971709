/*
 * Builds small polygon meshes, converts them into ACIS bodies and checks the model read back from
 * the File. Most tests go through `convert`; those that need the edge list, colours or materials
 * afterwards call CreateSATFromMesh themselves, and one drives the converter's polygon division
 * directly. Results are found by walking `file.entities()` and casting, then judged by counts,
 * face normals, enclosed volume and the shared checks for soundness and edge placement. Each
 * conversion gets a File of its own, so no case depends on another.
 */
#include "BodyChecks.h"
#include "Meshes.h"

#include "satcomposer/attributes/ColourAttribs.h"

#include <cmath>

namespace test {
namespace {

using ACIS::File;

// Keeps the order in which the file lists its entities. The colour test relies on this: it takes
// the face at index f for mesh face f. The pointers still belong to the file.
std::vector<ACIS::Face*> facesIn(const File& file)
{
    std::vector<ACIS::Face*> faces;
    for (ACIS::ENTITY* entity : file.entities()) {
        if (auto* face = ACIS::entity_cast<ACIS::Face>(entity))
            faces.push_back(face);
    }
    return faces;
}

// Collects the start vertex of each coedge in loop order, so the winding of the corners is the
// winding of the loop. A loop without a start gives an empty list.
std::vector<KaGePoint3d> loopCorners(const ACIS::Loop& loop)
{
    std::vector<KaGePoint3d> corners;
    ACIS::Coedge* start = loop.GetStart();
    // The cap of 64 corners ends the walk if the ring is damaged and never comes back to `start`;
    // a chain that breaks off ends on the null coedge.
    for (ACIS::Coedge* c = start; c && corners.size() < 64;) {
        corners.push_back(c->GetStartVertex()->Get3dPoint());
        if ((c = c->GetNext(false)) == start)
            break;
    }
    return corners;
}

/// Each loop runs anticlockwise about its face's normal, and the faces enclose `volume` (positive:
/// the normals point out), summed over fans of their loops.
void expectOutwardVolume(const File& file, double volume)
{
    double sum = 0;
    for (ACIS::Face* face : facesIn(file)) {
        KaGeVector3d normal;
        // A failed ASSERT leaves this helper only; the calling test carries on with its next
        // check.
        ASSERT_TRUE(face->isPlane(&normal));
        const std::vector<KaGePoint3d> corners = loopCorners(*face->GetLoop());
        KaGeVector3d winding;
        // Fans out from corner 0 into triangles (0, i, i + 1): a quadrilateral gives two, and a
        // loop of fewer than three corners gives none, which then fails the winding check below.
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            const KaGeVector3d a = corners[0].asVector(), b = corners[i].asVector(),
                               c = corners[i + 1].asVector();
            // The cross products are signed, so triangles of a concave loop that fall outside it
            // cancel out and the sum still points to the side from which the loop runs
            // anticlockwise.
            winding += (b - a).crossProduct(c - a);
            // Signed volume of the tetrahedron between the origin and the triangle. For the unit
            // cube the three faces through the origin add 0 and each of the other three adds 2 *
            // 1/6, which makes 1; with all loops turned the sum would be -1. The total is
            // independent of the origin only because the faces close.
            sum += a.dotProduct(b.crossProduct(c)) / 6;
        }
        EXPECT_GT(winding.dotProduct(normal), 0);
    }
    EXPECT_NEAR(sum, volume, 1e-9);
}

/// A point inside near `p`: along the diagonal direction that leads inside while its opposite leads
/// out, which at a reflex edge is the one between both faces' inward sides.
InsidePoint insideBy(std::function<bool(const KaGePoint3d&)> contains)
{
    // `contains` is captured by value because the returned function outlives the parameter.
    return [contains](const KaGePoint3d& p) {
        constexpr double kStep = 1e-3;
        for (const double dx : {-1, 1})
            for (const double dy : {-1, 1})
                for (const double dz : {-1, 1}) {
                    const KaGeVector3d d = KaGeVector3d(dx, dy, dz) * kStep;
                    // Both conditions matter at the L's reflex edge x = 1, y = 1. Going (+, -)
                    // leads inside, but so does its opposite (-, +), so that diagonal is passed
                    // over; (-, -) leads inside while (+, +) leads out, so it is taken.
                    if (contains(p + d) && !contains(p - d))
                        return p + d;
                }
        // Reached when no diagonal qualifies, for instance for a point well inside the body; the
        // point itself is then the answer.
        return p;
    };
}

// The bounds are strict, so a point on the surface counts as outside. `insideBy` steps off the
// surface before it asks.
bool inBox(const KaGePoint3d& p, const KaGePoint3d& low, double size)
{
    return p.x > low.x && p.x < low.x + size && p.y > low.y && p.y < low.y + size && p.z > low.z &&
           p.z < low.z + size;
}

// A mesh with what its conversion must give. `counts` holds faces, edges and vertices in that
// order, and `contains` tells the interior of the solid, from which the edge check gets its inside
// points.
struct SoundCase {
    const char* name;
    Mesh mesh;
    BodyCounts counts;
    int lumps;
    double volume;
    std::function<bool(const KaGePoint3d&)> contains;
};

TEST(CreateSATFromMesh, BuildsSoundOutwardBodies)
{
    const auto unitCube = [](const KaGePoint3d& p) { return inBox(p, {0, 0, 0}, 1); };
    // The second cube has side 2 and its top and front faces turned, so its lump has to be
    // oriented independently of the first. The volumes add up to 1 + 8 = 9.
    Mesh twoCubes = quadCube();
    twoCubes.append(quadCube({3, 0, 0}, 2, 0b110));
    // Faces minus edges plus vertices is 2 for each lump, a quick check for a new case. Splitting
    // the cube's six squares adds six faces and six diagonals: 12 - 18 + 8 = 2. The L has two caps
    // and six sides: 8 - 18 + 12 = 2. Two cubes give 12 - 24 + 16 = 4.
    const SoundCase cases[] = {
        {"cube of quadrilaterals", quadCube(), {6, 12, 8}, 1, 1, unitCube},
        // Linking turns the faces wound the other way to agree with the first.
        {"cube with three faces turned", quadCube({0, 0, 0}, 1, 0b110010), {6, 12, 8}, 1, 1, unitCube},
        {"inward triangles", inwardTriangleCube(), {12, 18, 8}, 1, 1, unitCube},
        {"L-shaped prism",
         lPrism(),
         {8, 18, 12},
         1,
         3,
         [](const KaGePoint3d& p) {
             // The two arms overlap in the unit square at the corner, so the strict bounds leave
             // no gap where the arms meet.
             return p.z > 0 && p.z < 1 && p.x > 0 && p.y > 0 &&
                    ((p.x < 2 && p.y < 1) || (p.x < 1 && p.y < 2));
         }},
        {"two cubes",
         twoCubes,
         {12, 24, 16},
         2,
         9,
         [](const KaGePoint3d& p) {
             return inBox(p, {0, 0, 0}, 1) || inBox(p, {3, 0, 0}, 2);
         }},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        ASSERT_EQ(convert(file, c.mesh), ACIS::kMeshMade);
        EXPECT_EQ(countsOf(file), c.counts);
        int lumps = 0;
        // Stops at eight lumps, so a list that runs in a circle shows up as a wrong count and not
        // as an endless loop.
        for (ACIS::Lump* l = file.GetBody()->GetLump(); l && lumps < 8; l = l->GetNext())
            ++lumps;
        EXPECT_EQ(lumps, c.lumps);
        expectOutwardVolume(file, c.volume);
        expectSoundAndRoundTrips(file);
        expectEdgesOnVerticesAndFaces(file, insideBy(c.contains));
    }
}

TEST(CreateSATFromMesh, CutsFacesThatLeaveTheirPlane)
{
    // The corner (1, 1, 1) moved out bends the three faces that meet there; each is cut once.
    Mesh bent = quadCube();
    // Point 6 is used by the top, back and right faces. Each falls into two triangles, which adds
    // three faces and three diagonals to the cube's 6 and 12 and leaves the 8 vertices as they
    // were.
    bent.points[6] = KaGePoint3d(1.2, 1.3, 1.1);
    File box;
    ASSERT_EQ(convert(box, bent), ACIS::kMeshMade);
    EXPECT_EQ(countsOf(box), (BodyCounts{9, 15, 8}));
    expectSoundAndRoundTrips(box);
    expectEdgesOnVerticesAndFaces(
        box, [](const KaGePoint3d& p) { return p + (KaGePoint3d(0.5, 0.5, 0.5) - p) * 0.01; });

    // Points 1 and 3 lie nearer than 0 and 2: the ear is 1 2 3, and its diagonal runs from 3 to 1.
    Mesh quad{{{0, 0, 0}, {2, 0, 0}, {2, 2, 0.5}, {0, 2, 0}}, {}, {4, 0, 1, 2, 3}};
    File sheet;
    // The last argument lets the conversion go on although the sheet's four sides are open;
    // without it a lone square ends in kMeshOpenEdge, as the failure test shows. The squared
    // diagonals are 8 from 1 to 3 and 8.25 from 0 to 2, so the choice between them is not a tie.
    ASSERT_EQ(convert(sheet, quad, true), ACIS::kMeshMade);
    EXPECT_EQ(countsOf(sheet), (BodyCounts{2, 5, 4}));
    int diagonals = 0;
    for (ACIS::ENTITY* entity : sheet.entities()) {
        auto* edge = ACIS::entity_cast<ACIS::Edge>(entity);
        // Dereferences `edge` without a check, so the condition below has to test for null before
        // it calls this.
        const auto runs = [&](int from, int to) {
            return edge->GetStart()->Get3dPoint() == quad.points[from] &&
                   edge->GetEnd()->Get3dPoint() == quad.points[to];
        };
        if (!edge || !(runs(3, 1) || runs(1, 3)))
            continue;
        ++diagonals;
        EXPECT_TRUE(runs(3, 1));
        ACIS::Coedge* first = edge->GetCoedge();
        // The diagonal is shared by both triangles, which run along it in opposite directions,
        // hence two coedges of different sense.
        ASSERT_TRUE(first && first->GetNextOnEdge());
        EXPECT_NE(first->GetSense(), first->GetNextOnEdge()->GetSense());
    }
    EXPECT_EQ(diagonals, 1);
    for (ACIS::Face* face : facesIn(sheet)) {
        KaGeVector3d normal;
        ASSERT_TRUE(face->isPlane(&normal));
        EXPECT_GT(normal.z, 0);
        EXPECT_TRUE(face->isDoubleSided());
    }
}

// Ears are cut where points i and i + 2 lie nearest, the earlier on a tie, until the rest is planar; each
// cut takes the next diagonal id. A planar polygon stays whole, convex or not.
TEST(CSubDMeshConverter, CutsEarsUntilTheRestIsPlanar)
{
    // `pieces` is a list of count-prefixed polygons, while `ids` has one edge id for each polygon
    // side and no counts.
    struct Division {
        const char* name;
        std::vector<KaGePoint3d> points;
        std::vector<int> pieces, ids;
    };
    // Side k of the input runs from point k to k + 1 and has id 10 + k. Points 2 and 4 are nearest
    // at 3.4, so ear 2 3 4 goes first: sides 12 and 13, closed by the new diagonal -1. Ear 0 1 2
    // has 10 and 11 and closes with -2. The rest, 0 2 4 5, lies in z = 0 and meets both diagonals
    // again: -2, -1, 14, 15.
    const Division divisions[] = {
        {"hexagon with a corner raised",
         {{2, 0, 0}, {1, 1.7, 0.5}, {-1, 1.7, 0}, {-2, 0, 0}, {-1, -1.7, 0}, {1, -1.7, 0}},
         {3, 2, 3, 4, 3, 0, 1, 2, 4, 0, 2, 4, 5},
         {12, 13, -1, 10, 11, -2, -2, -1, 14, 15}},
        {"planar L",
         {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
         {6, 0, 1, 2, 3, 4, 5},
         {10, 11, 12, 13, 14, 15}},
    };
    for (const Division& d : divisions) {
        SCOPED_TRACE(d.name);
        File file;
        KaArray<int> colours, materials;
        KaArray<ACIS::CClrMatCtx*> contexts;
        ACIS::CSubDMeshConverter converter(&file, KaArray<KaGePoint3d>(d.points.begin(), d.points.end()), {},
                                           {}, colours, materials, contexts, false);
        KaArray<int> ids{10, 11, 12, 13, 14, 15}, pieces, pieceIds;
        ASSERT_TRUE(converter.DivideFaceToPlanar({6, 0, 1, 2, 3, 4, 5}, ids, pieces, pieceIds));
        EXPECT_EQ(std::vector<int>(pieces.begin(), pieces.end()), d.pieces);
        EXPECT_EQ(std::vector<int>(pieceIds.begin(), pieceIds.end()), d.ids);
    }
}

// A row of three squares listed left, right, middle, the right one wound the other way. Turning faces as
// their partners are found would turn the middle square against the left one.
TEST(CreateSATFromMesh, OrientsEachObjectFromItsFirstFace)
{
    Mesh strip{
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}}, {}, {}};
    strip.add({0, 1, 5, 4});
    // Clockwise seen from +z, unlike the other two. It shares no edge with the left square; the
    // two are linked only through the middle one, which comes last.
    strip.add({6, 7, 3, 2});
    strip.add({1, 2, 6, 5});
    File file;
    ASSERT_EQ(convert(file, strip, true), ACIS::kMeshMade);
    for (ACIS::Face* face : facesIn(file)) {
        KaGeVector3d normal;
        ASSERT_TRUE(face->isPlane(&normal));
        EXPECT_GT(normal.z, 0);
    }
    for (ACIS::ENTITY* entity : file.entities()) {
        auto* edge = ACIS::entity_cast<ACIS::Edge>(entity);
        // The outer edges have a single coedge and are skipped; the two edges between neighbouring
        // squares must be run in opposite directions.
        if (ACIS::Coedge* first = edge ? edge->GetCoedge() : nullptr; first && first->GetNextOnEdge()) {
            EXPECT_NE(first->GetSense(), first->GetNextOnEdge()->GetSense());
        }
    }
    expectSoundAndRoundTrips(file);
}

TEST(CreateSATFromMesh, FailsWithItsStatusAndEmptiesTheModel)
{
    struct Failure {
        const char* name;
        Mesh mesh;
        int status;
    };
    Mesh square{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}, {4, 0, 1, 2, 3}};
    Mesh beyondPoints = quadCube();
    // The cube has points 0 to 7, so 8 is the first number out of range. The first entry, a count,
    // is left out of the replacement.
    std::replace(beyondPoints.faces.begin() + 1, beyondPoints.faces.end(), 0, 8);
    Mesh negativeCount = quadCube();
    negativeCount.faces.insert(negativeCount.faces.begin(), -1);
    Mesh oddEdges = quadCube();
    oddEdges.edges = {0, 1, 2};
    Mesh pastTheEnd = quadCube();
    pastTheEnd.faces.push_back(3);
    Mesh emptyFace = quadCube();
    emptyFace.faces.push_back(0);
    // The same three points listed in both directions, so that every edge has its partner and the
    // failure comes from the missing plane, not from an open edge.
    Mesh collinear{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}, {3, 0, 1, 2, 3, 2, 1, 0}};
    const Failure failures[] = {
        {"an open edge", square, ACIS::kMeshOpenEdge},
        {"no faces", Mesh{{{0, 0, 0}}, {}, {}}, ACIS::kMeshFailed},
        {"a point number beyond the points", beyondPoints, ACIS::kMeshFailed},
        {"a negative count", negativeCount, ACIS::kMeshFailed},
        {"an odd edge list", oddEdges, ACIS::kMeshFailed},
        {"a face past the end of the list", pastTheEnd, ACIS::kMeshFailed},
        {"a face without points", emptyFace, ACIS::kMeshFailed},
        {"faces on one line", collinear, ACIS::kMeshFailed},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        File file;
        // The box is there before the conversion, so the empty file below shows that a failure
        // also clears what the model held earlier.
        file.CreateBox(1, 2, 3);
        EXPECT_EQ(convert(file, f.mesh), f.status);
        EXPECT_EQ(file.size(), 0u);
        EXPECT_EQ(file.GetBody(), nullptr);
    }
}

TEST(CreateSATFromMesh, AddsToTheModelAndKeepsUnusedPoints)
{
    Mesh cube = quadCube();
    // Point 8 is used by no face or edge, yet it must come out as a vertex without an edge.
    cube.points.emplace_back(5, 5, 5);
    // The caller's edge numbers come first, whichever way their pairs run.
    cube.edges = {1, 0, 6, 7};
    File file;
    file.CreateBox(1, 2, 3);
    // Kept in a variable, unlike in `convert`, so that the list can be compared after the call.
    const KaArray<int> edges(cube.edges.begin(), cube.edges.end());
    KaArray<int> colours, materials;
    KaArray<ACIS::CClrMatCtx*> contexts;
    ASSERT_EQ(file.CreateSATFromMesh(KaArray<KaGePoint3d>(cube.points.begin(), cube.points.end()), edges,
                                     KaArray<int>(cube.faces.begin(), cube.faces.end()), colours, materials,
                                     contexts, false),
              ACIS::kMeshMade);
    // The faces' other edges were numbered after the caller's, in a copy of the list.
    EXPECT_EQ(edges, (KaArray<int>{1, 0, 6, 7}));
    int bodies = 0, vertices = 0, fromFirstPair = 0;
    for (ACIS::ENTITY* entity : file.entities()) {
        // The comparisons yield bools that are added as 0 or 1. The box and the mesh make two
        // bodies.
        bodies += ACIS::entity_cast<ACIS::Body>(entity) != nullptr;
        if (auto* vertex = ACIS::entity_cast<ACIS::Vertex>(entity))
            vertices += vertex->Get3dPoint() == KaGePoint3d(5, 5, 5) && !vertex->GetEdge();
        if (auto* edge = ACIS::entity_cast<ACIS::Edge>(entity))
            fromFirstPair += edge->GetStart()->Get3dPoint() == cube.points[1] &&
                             edge->GetEnd()->Get3dPoint() == cube.points[0];
    }
    EXPECT_EQ(bodies, 2);
    EXPECT_EQ(vertices, 1);
    EXPECT_EQ(fromFirstPair, 1);
}

// Faces 2 and 3 coloured by one shared context, face 4 by a null one; faces 2 and 5 take materials.
TEST(CreateSATFromMesh, ColoursAndMaterialsTheListedFaces)
{
    const Mesh cube = quadCube();
    auto* shared = new ACIS::CClrMatCtx{0xff00112233, 5, ACIS::kAllColors, 77};
    auto* material = new ACIS::CClrMatCtx{0, 0, 0, 99};
    // Indexed by face number. A face takes its context into account only if it is also listed
    // below: face 3 shares the context with id 77 but is not in `materials`, so its material id
    // stays 0, and face 4 is listed for colour but has a null context, so it stays uncoloured.
    KaArray<ACIS::CClrMatCtx*> contexts{nullptr, nullptr, shared, shared, nullptr, material};
    KaArray<int> colours{2, 3, 4}, materials{2, 5};
    File file;
    ASSERT_EQ(file.CreateSATFromMesh(KaArray<KaGePoint3d>(cube.points.begin(), cube.points.end()), {},
                                     KaArray<int>(cube.faces.begin(), cube.faces.end()), colours, materials,
                                     contexts, false),
              ACIS::kMeshMade);
    const std::vector<ACIS::Face*> faces = facesIn(file);
    ASSERT_EQ(faces.size(), 6u);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        // Start at zero, since the id is compared with 0 for the faces without a material.
        unsigned short index = 0;
        unsigned int trueColor = 0;
        unsigned long id = 0;
        const bool coloured = f == 2 || f == 3;
        EXPECT_EQ(faces[f]->GetColorIndex(index), coloured);
        EXPECT_EQ(faces[f]->GetTrueColor(trueColor), coloured);
        EXPECT_EQ(faces[f]->hasColor(ACIS::kRgbColor), coloured);
        if (coloured) {
            EXPECT_EQ(index, 5);
            // The low 32 bits of the 0xff00112233 given in the context.
            EXPECT_EQ(trueColor, 0x00112233u);
        }
        EXPECT_EQ(faces[f]->getMaterial(id), f == 2 || f == 5);
        EXPECT_EQ(id, f == 2 ? 77u : f == 5 ? 99u : 0u);
    }
    // The edges of the two coloured faces, which share none: eight of the twelve.
    int colouredEdges = 0;
    for (ACIS::ENTITY* entity : file.entities()) {
        auto* edge = ACIS::entity_cast<ACIS::Edge>(entity);
        unsigned short index = 0;
        // Front and back have four edges each and no edge in common, which gives the eight.
        colouredEdges += edge && edge->GetColorIndex(index) && index == 5;
    }
    EXPECT_EQ(colouredEdges, 8);
    expectSoundAndRoundTrips(file);
}

} // namespace
} // namespace test
