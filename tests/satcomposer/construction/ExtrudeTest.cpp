#include "BodyChecks.h"
#include "Profiles.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SumSurfaces.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace test {
namespace {

using ACIS::File;

// The prism's profile lies in z = 0, about (1, 1.5), with its hole, if any, about the same point.
constexpr double kHoleReach = 0.7;

// A point inside the prism from z = low to z = high, a little in from `p`: towards the middle of the
// profile, or away from the hole when `p` is on it.
InsidePoint insidePrism(double low, double high, bool hole, const KaGePoint2d& middle = {1, 1.5})
{
    return [=](const KaGePoint3d& p) {
        const KaGeVector3d fromMiddle(p.x - middle.x, p.y - middle.y, 0);
        const KaGeVector3d up(0, 0, (low + high) / 2 - p.z);
        const bool onHole = hole && fromMiddle.length() < kHoleReach;
        const KaGeVector3d in = onHole ? fromMiddle.normal() + up.normal() : up - fromMiddle;
        return p + in.normal() * 0.1;
    };
}

using Profile = std::function<void(File&)>;

Profile text(const std::string& model)
{
    return [model](File& file) { ASSERT_TRUE(readModel(file, model)); };
}

Profile curves(Curves (*make)())
{
    return [make](File& file) { ASSERT_TRUE(file.CreateFromCurves(make().list)); };
}

KaGeNurbCurve3d* spline(int degree, const std::vector<double>& knots, const std::vector<KaGePoint3d>& points)
{
    return new KaGeNurbCurve3d(degree, KaGeKnotVector(static_cast<int>(knots.size()), knots.data()),
                               KaArray<KaGePoint3d>(points));
}

// A quadratic closed on itself at (x + r, y): a square of half side r with rounded corners, counter-
// clockwise.
KaGeNurbCurve3d* roundedSquare(double x, double y, double r)
{
    return spline(2, {0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1},
                  {{x + r, y, 0},
                   {x + r, y + r, 0},
                   {x - r, y + r, 0},
                   {x - r, y - r, 0},
                   {x + r, y - r, 0},
                   {x + r, y, 0}});
}

// The 2 x 3 rectangle whose right side bulges out to x = 2.5 along a parabola.
Curves splineSided()
{
    Curves c;
    c.line({0, 0, 0}, {2, 0, 0});
    c.add(spline(2, {0, 0, 0, 1, 1, 1}, {{2, 0, 0}, {3, 1.5, 0}, {2, 3, 0}}));
    c.line({2, 3, 0}, {0, 3, 0}).line({0, 3, 0}, {0, 0, 0});
    return c;
}

// The same rectangle with its right side a half circle out to x = 3.5.
Curves arcSided()
{
    Curves c;
    c.line({0, 0, 0}, {2, 0, 0});
    c.add(new KaGeCircArc3d({2, 1.5, 0}, {0, 0, 1}, {0, -1, 0}, 1.5, 0, std::numbers::pi));
    c.line({2, 3, 0}, {0, 3, 0}).line({0, 3, 0}, {0, 0, 0});
    return c;
}

Curves splineLoop()
{
    Curves c;
    c.add(roundedSquare(1, 1.5, 1));
    return c;
}

// The closed spline about (1, 1.5), or its two halves, above and below.
Curves closedHole()
{
    Curves c;
    c.add(roundedSquare(1, 1.5, 0.4));
    return c;
}

Curves twoPieceHole()
{
    Curves c;
    c.add(spline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{1.4, 1.5, 0}, {1.4, 1.9, 0}, {0.6, 1.9, 0}, {0.6, 1.5, 0}}));
    c.add(spline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0.6, 1.5, 0}, {0.6, 1.1, 0}, {1.4, 1.1, 0}, {1.4, 1.5, 0}}));
    return c;
}

// The rectangle of `rectangle()` with a hole bounded by the counter-clockwise `hole`, run against it.
Profile withHole(Curves (*hole)())
{
    return [hole](File& file) {
        ASSERT_TRUE(readModel(file, rectangle()));
        const Curves c = hole();
        std::vector<ACIS::Vertex*> starts;
        for (const KaGeCurve3d* curve : c.list)
            starts.push_back(
                ACIS::Vertex::CreateFromGePoint(&file, curve->evalPoint(curve->interval().lowerBound())));
        ACIS::Coedge* previous = nullptr;
        for (std::size_t i = c.list.size(); i-- > 0;) {
            auto* edge = new ACIS::Edge(ACIS::Curve::CreateCurveFromGeCurve(&file, c.list[i]), starts[i],
                                        starts[(i + 1) % starts.size()], ACIS::kForward);
            auto* coedge = new ACIS::Coedge(edge, ACIS::kReversed);
            if (previous)
                previous->AddNextInLoop(coedge);
            previous = coedge;
        }
        auto* loop = new ACIS::Loop(previous->GetNext());
        ACIS::Face* face = file.GetBody()->GetLump()->GetShell()->GetFace();
        face->GetLoop()->AddNextLoop(loop);
        loop->SetFace(face);
    };
}

// Every parameter curve that the side faces carry follows its coedge.
void expectPCurvesOnEdges(const File& file)
{
    for (ACIS::ENTITY* entity : file.entities()) {
        if (const auto* coedge = ACIS::entity_cast<ACIS::Coedge>(entity)) {
            EXPECT_TRUE(coedge->testPCurve());
        }
    }
}

struct ExtrusionCase {
    const char* name;
    Profile profile;
    double height;
    BodyCounts counts;
    InsidePoint inside;
};

TEST(Extrude, MakesSoundOutwardPrisms)
{
    const ExtrusionCase cases[] = {
        {"up", text(rectangle()), 5, {6, 12, 8}, insidePrism(0, 5, false)},
        {"down", text(rectangle()), -5, {6, 12, 8}, insidePrism(-5, 0, false)},
        // The same face normal from a plane turned over and a reversed face.
        {"reversed profile", text(rectangle("reversed", "0 0 -1")), 5, {6, 12, 8}, insidePrism(0, 5, false)},
        {"with a hole", text(rectangleWithHole()), 5, {7, 14, 10}, insidePrism(0, 5, true)},
        {"disc", text(disc()), 2, {3, 2, 2}, insidePrism(0, 2, false, {0, 0})},
        {"arc side", curves(arcSided), 5, {6, 12, 8}, insidePrism(0, 5, false)},
        {"spline side", curves(splineSided), 5, {6, 12, 8}, insidePrism(0, 5, false)},
        {"spline side, down", curves(splineSided), -5, {6, 12, 8}, insidePrism(-5, 0, false)},
        // One side face with a seam: its edge, the two cap edges, and a vertex at each end.
        {"closed spline", curves(splineLoop), 2, {3, 3, 2}, insidePrism(0, 2, false)},
        {"closed spline hole", withHole(closedHole), 5, {7, 15, 10}, insidePrism(0, 5, true)},
        {"spline hole of two pieces", withHole(twoPieceHole), -5, {8, 18, 12}, insidePrism(-5, 0, true)},
    };
    for (const ExtrusionCase& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        c.profile(file);
        ASSERT_TRUE(file.Extrude(c.height, 0, false));
        EXPECT_EQ(countsOf(file), c.counts);
        expectSoundAndRoundTrips(file);
        expectEdgesOnVerticesAndFaces(file, c.inside);
        expectPCurvesOnEdges(file);
    }
}

// A closed spline loop's side face runs along the spline at both ends and crosses itself at a seam.
TEST(Extrude, ClosesSplineLoopAtSeam)
{
    File file;
    curves(splineLoop)(file);
    ASSERT_TRUE(file.Extrude(2, 0, false));
    const ACIS::Face* side = file.GetBody()->GetLump()->GetShell()->GetFace()->GetNext()->GetNext();
    ASSERT_TRUE(side);
    const std::vector<ACIS::Coedge*> ring = ACIS::side::ringOf(side->GetLoop(), 8);
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring[1]->GetEdge(), ring[3]->GetEdge());
    EXPECT_NE(ring[1]->GetSense(), ring[3]->GetSense());
    EXPECT_EQ(ring[1]->GetEdge()->GetCurveType(), ACIS::side::kStraightCurve);
    const auto* spline = dynamic_cast<const ACIS::SplineDef*>(side->GetGeometry());
    ASSERT_TRUE(spline);
    const auto* sum = dynamic_cast<const ACIS::Sum_spl_sur*>(spline->subtype());
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->uClosure().value(), 1);
    EXPECT_EQ(sum->vClosure().value(), 0);
}

// Each side face's records follow one another: the top partner, the vertical edge down when it is new,
// the bottom partner, the vertical edge up when it is new, the loop, the surface and the face.
TEST(Extrude, WritesEachSideFaceTogether)
{
    File file;
    text(rectangle())(file);
    ASSERT_TRUE(file.Extrude(5, 0, false));
    std::vector<std::string> names;
    int faces = 0;
    for (const ACIS::ENTITY* entity : file.entities()) {
        if (faces >= 2)
            names.emplace_back(entity->GetName(700).c_str());
        faces += ACIS::entity_cast<const ACIS::Face>(entity) ? 1 : 0;
    }
    const std::vector<std::string> newEdge = {"straight-curve", "edge", "coedge"};
    std::vector<std::string> expected;
    const auto add = [&](std::vector<std::string> names) {
        expected.insert(expected.end(), names.begin(), names.end());
    };
    add({"coedge"}), add(newEdge), add({"coedge"}), add(newEdge);
    for (int middle = 0; middle < 2; ++middle)
        add({"loop", "plane-surface", "face", "coedge", "coedge", "coedge"}), add(newEdge);
    add({"loop", "plane-surface", "face", "coedge", "coedge", "coedge", "coedge", "loop", "plane-surface",
         "face"});
    EXPECT_EQ(names, expected);
}

TEST(Extrude, RefusesBeforeChangingAnything)
{
    struct Refusal {
        const char* name;
        std::string model;
        double height, taper;
    };
    const auto [edgeWithoutCurve, withoutLoops, edgeWithoutEnd, vertexWithoutPoint] = damagedRectangles();
    // Rings read from a file that bound nothing: the last coedge leads back into the middle of the
    // ring, or the second edge ends at the fourth corner while the third coedge starts at the third.
    std::string subCycle = rectangle();
    subCycle.replace(subCycle.find("coedge $-1 -1 $-1 $6 $8"), 23, "coedge $-1 -1 $-1 $7 $8");
    std::string gap = rectangle();
    gap.replace(gap.find("$15 0 $16 3"), 11, "$15 0 $17 3");
    std::string loopWithoutCoedges = rectangle();
    loopWithoutCoedges.replace(loopWithoutCoedges.find("loop $-1 -1 $-1 $-1 $6"), 22,
                               "loop $-1 -1 $-1 $-1 $-1");
    std::string openHole = rectangleWithHole();
    openHole.replace(openHole.find("$29 0 $29 6.28"), 11, "$29 0 $13 6.28");
    std::string lumpWithoutShell = rectangle();
    lumpWithoutShell.replace(lumpWithoutShell.find("lump $-1 -1 $-1 $-1 $2"), 22, "lump $-1 -1 $-1 $-1 $-1");
    const Refusal refusals[] = {
        {"ring closing on a sub-cycle", subCycle, 5, 0},
        {"hole's edge ending away from its start", openHole, 5, 0},
        {"lump without shell", lumpWithoutShell, 5, 0},
        {"infinite height", rectangle(), std::numeric_limits<double>::infinity(), 0},
        {"coedge ending away from the next", gap, -5, 0},
        {"edge without start", edgeWithoutEnd, 5, 0},
        {"vertex without point", vertexWithoutPoint, 5, 0},
        {"loop without coedges", loopWithoutCoedges, 5, 0},
        {"taper", rectangle(), 5, 2e-10},
        {"no height", rectangle(), 1e-10, 0},
        {"no body", "", 5, 0},
        {"edge without curve", edgeWithoutCurve, 5, 0},
        {"face without loops", withoutLoops, 5, 0},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        File file;
        if (!r.model.empty()) {
            ASSERT_TRUE(readModel(file, r.model));
        }
        const std::string before = writeModel(file, 700);
        EXPECT_FALSE(file.Extrude(r.height, r.taper, false));
        EXPECT_EQ(undated(writeModel(file, 700)), undated(before));
    }
    File sphere;
    sphere.CreateSphere(1);
    const std::string before = writeModel(sphere, 700);
    EXPECT_FALSE(sphere.Extrude(5, 0, false));
    EXPECT_EQ(undated(writeModel(sphere, 700)), undated(before));
}

} // namespace
} // namespace test
