/*
 * Builds bodies whose parts touch in a single vertex and checks what `fixNonmanifoldVertexes` does
 * with them. A small builder turns corner and face lists into edges, loops, faces and lumps
 * through AcisBrepBuilderHelper, and each test then runs the fix and searches the file for
 * Attrib_Vertedge marks. A vertex where separate fans of faces meet must get a mark naming one
 * edge of each fan and lose its own edge pointer; a vertex with one fan or none must stay as it
 * was. The fix has to run after all shapes are added, since it works on the vertices the helper
 * has gathered.
 */
#include "BodyChecks.h"

#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGePlane.h"
#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/surfaces/Surface.h"

#include <cmath>
#include <map>
#include <numbers>

namespace test {
namespace {

using ACIS::AcisBrepBuilderHelper;

/// Solids and sheets of planar faces built through the helper: faces list corner indices counter-clockwise
/// seen from outside, each after the first of a face's loops bounding a hole; each shape becomes a lump of
/// one body.
class PolyhedraBuilder {
public:
    using Loop = std::vector<int>;

    // The body lives in the helper's file, so the checks find it there together with everything
    // the helper makes.
    PolyhedraBuilder() { body_ = new ACIS::Body(helper.getAcisFile()); }

    // Wraps each face as a list with one loop, its outer boundary, for `addShape`.
    void addSolid(const std::vector<KaGePoint3d>& corners, const std::vector<Loop>& faces)
    {
        std::vector<std::vector<Loop>> withHoles;
        withHoles.reserve(faces.size());
        for (const Loop& face : faces)
            withHoles.push_back({face});
        addShape(corners, withHoles);
    }

    void addShape(const std::vector<KaGePoint3d>& corners, const std::vector<std::vector<Loop>>& faces)
    {
        // One map for each shape: faces of the same shape share their edges, but two shapes share
        // none. Vertices are the helper's business and are shared between shapes where corners
        // coincide, which is how a body gets its nonmanifold vertex.
        std::map<std::pair<int, int>, ACIS::Edge*> edges;
        ACIS::Face* previous = nullptr;
        for (const std::vector<Loop>& loops : faces) {
            const Loop& outer = loops.front();
            // The first three corners of the outer loop give the plane, and their order its
            // normal, so they must not lie on one line.
            const KaGePlane plane(corners[outer[0]], corners[outer[1]], corners[outer[2]]);
            KaResult result = eOk;
            ACIS::Surface* surface = helper.createACISSurface(&plane, 0, result);
            ACIS::Loop* first = nullptr;
            for (const Loop& loop : loops) {
                ACIS::Loop* made = makeLoop(corners, loop, surface, edges);
                if (first)
                    first->AddNextLoop(made);
                else
                    first = made;
            }
            auto* face = new ACIS::Face(first, surface);
            face->setDoubleSided(false);
            // The first face founds the shell and its lump; each later one is chained to the face
            // before it.
            if (previous)
                previous->AddFace(face);
            else
                addLump(new ACIS::Lump(new ACIS::Shell(face)));
            previous = face;
        }
    }

    AcisBrepBuilderHelper helper;

private:
    ACIS::Edge* makeEdge(const KaGePoint3d& from, const KaGePoint3d& to, ACIS::Surface* surface)
    {
        const KaGeLineSeg3d line(from, to);
        KaResult result = eOk;
        double fit = 0;
        ACIS::Curve* curve = helper.createACISCurve(&line, nullptr, nullptr, nullptr, nullptr, fit, result);
        return helper.createACISEdge(&line, nullptr, curve, surface, 0, result);
    }

    ACIS::Loop* makeLoop(const std::vector<KaGePoint3d>& corners, const Loop& loop, ACIS::Surface* surface,
                         std::map<std::pair<int, int>, ACIS::Edge*>& edges)
    {
        std::vector<ACIS::Coedge*> coedges;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const int a = loop[i], b = loop[(i + 1) % loop.size()];
            // Both directions of a side map to one key, and the edge runs from the lower corner
            // number to the higher. A face going from 3 to 1 finds the edge made for (1, 3) and
            // gets a coedge with the reversed flag, as 3 > 1. The tests below rely on this
            // direction when they look at an edge's end.
            const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
            ACIS::Edge*& edge = edges[key];
            if (!edge)
                edge = makeEdge(corners[key.first], corners[key.second], surface);
            coedges.push_back(helper.createACISCoedge(edge, nullptr, surface, a > b, false));
        }
        for (std::size_t i = 1; i < coedges.size(); ++i)
            coedges[i - 1]->AddNextInLoop(coedges[i]);
        return new ACIS::Loop(coedges.front());
    }

    void addLump(ACIS::Lump* lump)
    {
        // The body points to the first lump only; later ones are appended to that lump's list.
        if (lumps_++ == 0)
            body_->SetLump(lump);
        else
            body_->GetLump()->AddNextLump(lump);
        lump->SetBody(body_);
    }

    ACIS::Body* body_;
    int lumps_ = 0;
};

// A tetrahedron with its tip at the origin, pointing down (side -1) or up (+1).
void addTetrahedron(PolyhedraBuilder& builder, double side)
{
    // The base lies in z = `side` around the axis, so the centroid is at (0, 0, 0.75 * side). The
    // faces are listed for the tip-up form, side -1; the mirror image needs them reversed to keep
    // facing outward.
    const std::vector<KaGePoint3d> corners = {
        KaGePoint3d::kOrigin, {1, 0, side}, {-0.5, 0.8, side}, {-0.5, -0.8, side}};
    std::vector<std::vector<int>> faces = {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
    if (side > 0)
        for (std::vector<int>& face : faces)
            std::reverse(face.begin(), face.end());
    builder.addSolid(corners, faces);
}

std::vector<ACIS::Attrib_Vertedge*> vertedges(ACIS::File& file)
{
    std::vector<ACIS::Attrib_Vertedge*> found;
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* attribute = dynamic_cast<ACIS::Attrib_Vertedge*>(entity))
            found.push_back(attribute);
    return found;
}

KaGePoint3d insideTetrahedra(const KaGePoint3d& p)
{
    // The centroid of the tetrahedron that `p` belongs to. The shared tip has z = 0 and goes with
    // the upper one, which is as good as the other because both contain it.
    return KaGePoint3d(0, 0, p.z < 0 ? -0.75 : 0.75);
}

TEST(NonmanifoldVertices, TipToTipTetrahedraShareOneMarkedVertex)
{
    PolyhedraBuilder builder;
    addTetrahedron(builder, -1);
    addTetrahedron(builder, 1);
    ACIS::File& file = *builder.helper.getAcisFile();
    // Two tetrahedra have 2 * 4 faces, 2 * 6 edges and 2 * 4 vertices, less one for the tip they
    // share.
    EXPECT_EQ(countsOf(file), (BodyCounts{8, 12, 7}));
    // Remembered so that the vertices off the tip can be shown to keep their edge.
    std::vector<ACIS::Edge*> edgesBefore;
    for (ACIS::Vertex* vertex : builder.helper.vertices())
        edgesBefore.push_back(vertex->GetEdge());

    builder.helper.fixNonmanifoldVertexes();
    const std::vector<ACIS::Attrib_Vertedge*> marks = vertedges(file);
    ASSERT_EQ(marks.size(), 1u);
    // Corner 0 of the first solid is the first vertex made.
    ACIS::Vertex* tip = builder.helper.vertices()[0];
    EXPECT_EQ(marks[0]->owner(), tip);
    EXPECT_EQ(tip->GetEdge(), nullptr);
    ASSERT_GE(marks[0]->GetEdgeCount(), 2);
    // One edge of each tetrahedron, in the order they were made.
    ACIS::Edge* first = marks[0]->GetEdge(0);
    ACIS::Edge* second = marks[0]->GetEdge(1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->containVertex(*tip) && second->containVertex(*tip));
    // Edges at the tip start there, as it is corner 0, so their ends are base corners: z = -1 for
    // the first tetrahedron and +1 for the second.
    EXPECT_LT(first->GetEnd()->Get3dPoint().z, 0);
    EXPECT_GT(second->GetEnd()->Get3dPoint().z, 0);
    // The attribute may have more slots than fans; the spare ones must be null.
    for (long i = 2; i < marks[0]->GetEdgeCount(); ++i)
        EXPECT_EQ(marks[0]->GetEdge(i), nullptr);
    // The corners of each base are left alone.
    for (std::size_t i = 1; i < builder.helper.vertices().size(); ++i)
        EXPECT_EQ(builder.helper.vertices()[i]->GetEdge(), edgesBefore[i]);

    expectEdgesOnVerticesAndFaces(file, insideTetrahedra);
    expectSoundAndRoundTrips(file);

    // A second run marks the vertex again.
    builder.helper.fixNonmanifoldVertexes();
    EXPECT_EQ(vertedges(file).size(), 2u);
}

// A hexagonal pyramid with its sides listed out of turn, so that the edges at the apex are made in an
// order in which neighbouring sides meet late.
void addScrambledPyramid(PolyhedraBuilder& builder)
{
    // The base is at z = 10, clear of the tetrahedron below the origin, so the two solids share no
    // vertex.
    std::vector<KaGePoint3d> corners = {{0, 0, 13}};
    for (int i = 0; i < 6; ++i)
        corners.push_back(
            {4 * std::cos(i * std::numbers::pi / 3), 4 * std::sin(i * std::numbers::pi / 3), 10});
    std::vector<std::vector<int>> faces;
    // Sides 0 and 3 have only the apex in common and look like two fans at first. Side 1 joins
    // side 0, side 4 joins side 3, and only side 2 connects the two groups. Fans that are not
    // merged at that point would give a false mark.
    for (const int i : {0, 3, 1, 4, 2, 5})
        faces.push_back({0, 1 + i, 1 + (i + 1) % 6});
    faces.push_back({1, 6, 5, 4, 3, 2});
    builder.addSolid(corners, faces);
}

TEST(NonmanifoldVertices, OneFanOrNoneLeavesAVertexAlone)
{
    PolyhedraBuilder builder;
    addTetrahedron(builder, -1);
    addScrambledPyramid(builder);
    double gap = 0;
    KaGePoint3d unused(9, 9, 9);
    // A vertex with no edge at all, the last one made: the fix must neither mark it nor fail on
    // it.
    builder.helper.createAcisVertex(unused, gap, false);
    builder.helper.fixNonmanifoldVertexes();
    EXPECT_TRUE(vertedges(*builder.helper.getAcisFile()).empty());
    for (ACIS::Vertex* vertex : builder.helper.vertices())
        EXPECT_EQ(vertex->GetEdge() == nullptr, vertex == builder.helper.vertices().back());
}

// A sheet square with its corner at the origin, and a sheet across it in the plane x + y = 0 whose hole
// has a corner there: the second fan reaches the origin only through an inner loop.
TEST(NonmanifoldVertices, AFanThroughAHoleNamesAHoleEdge)
{
    PolyhedraBuilder builder;
    builder.addSolid({KaGePoint3d::kOrigin, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{0, 1, 2, 3}});
    // Unit vectors that span the plane x + y = 0; `w` is the z axis.
    const KaGeVector3d u(std::sqrt(0.5), -std::sqrt(0.5), 0), w(0, 0, 1);
    const KaGePoint3d o = KaGePoint3d::kOrigin;
    // Corners 0 to 3 bound the sheet and 4 to 6 the hole. Corner 4 falls on the square's corner at
    // the origin, and both hole edges from it end at z = 1, so the checks below hold whichever of
    // them is named.
    builder.addShape(
        {o - 5 * u - 5 * w, o + 5 * u - 5 * w, o + 5 * u + 5 * w, o - 5 * u + 5 * w, o, o - u + w, o + u + w},
        {{{0, 1, 2, 3}, {4, 5, 6}}});
    builder.helper.fixNonmanifoldVertexes();
    const std::vector<ACIS::Attrib_Vertedge*> marks = vertedges(*builder.helper.getAcisFile());
    ASSERT_EQ(marks.size(), 1u);
    ACIS::Vertex* corner = builder.helper.vertices()[0];
    EXPECT_EQ(marks[0]->owner(), corner);
    ASSERT_GE(marks[0]->GetEdgeCount(), 2);
    ACIS::Edge* square = marks[0]->GetEdge(0);
    ACIS::Edge* hole = marks[0]->GetEdge(1);
    ASSERT_TRUE(square && hole);
    // The square was added first, so its fan fills slot 0; its edges at the origin start there and
    // stay in z = 0.
    EXPECT_EQ(square->GetStart(), corner);
    EXPECT_EQ(square->GetEnd()->Get3dPoint().z, 0);
    EXPECT_TRUE(hole->containVertex(*corner));
    EXPECT_EQ(hole->GetEnd()->Get3dPoint().z, 1);
    expectSoundAndRoundTrips(*builder.helper.getAcisFile());
}

} // namespace
} // namespace test
