/*
 * Checks the builder helper that turns host geometry into the records of an ACIS file. Vertices
 * come first: points are shared by position, so the outcome depends on the tolerance and on the
 * order in which points arrive. The edge, coedge and curve tests work through a fixture that owns
 * one helper with a plane and a spline patch. There an edge makes or reuses its end vertices, and
 * a coedge is then made from the edge and a surface. Refused input is checked by its error code
 * and by the file's record count.
 */
#include "BodyChecks.h"
#include "NurbsShapes.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt2d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGePlane.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/PlaneDef.h"

#include <limits>
#include <numbers>

namespace test {
namespace {

using ACIS::AcisBrepBuilderHelper;

// Goes by the record kind, so one check serves vertices, edges and coedges. The entity is
// dereferenced and must not be null.
bool isTolerant(const ACIS::ENTITY* entity)
{
    return entity->kind() == ACIS::RecordKind::kTvertex || entity->kind() == ACIS::RecordKind::kTedge ||
           entity->kind() == ACIS::RecordKind::kTcoedge;
}

// The defaults ask for a plain vertex with no gap, which leaves the position as the sole thing
// that decides between reuse and a new vertex.
ACIS::Vertex* vertexAt(AcisBrepBuilderHelper& helper, KaGePoint3d point, double gap = 0,
                       bool tolerant = false)
{
    return helper.createAcisVertex(point, gap, tolerant);
}

TEST(BuilderVertices, EarliestPointWithinTheToleranceWins)
{
    AcisBrepBuilderHelper helper;
    helper.setTol(0.5);
    ACIS::Vertex* a = vertexAt(helper, {0.4, 0, 0});
    // This point is 0.6 from the first, just beyond the tolerance of 0.5, so it gets its own
    // vertex.
    ACIS::Vertex* b = vertexAt(helper, {1.0, 0, 0});
    ASSERT_NE(a, b);
    struct Case {
        KaGePoint3d point;
        ACIS::Vertex* expected; // null: a new vertex
    };
    // The order matters, since a case that matches nothing adds a vertex that later cases can
    // meet. The point 0.9 is 0.5 from a and 0.1 from b, yet a wins. The point 1.5 is 1.1 from a
    // and 0.5 from b, so b is the first match, and the vertex added by the case before it is too
    // far away to interfere.
    const Case cases[] = {
        {{0.4, 0, 0}, a},
        {{0.9, 0, 0}, a},   // b is nearer, a came first
        {{0.4, 0.5, 0}, a}, // exactly the tolerance away
        {{-0.1, 0, 0}, a},  // across a cube's border
        {{0.4, 0, 0.5000001}, nullptr},
        {{1.5, 0, 0}, b},
    };
    for (const Case& c : cases) {
        // Folds the three coordinates into one number that tells the cases apart in a failure
        // message: (0.4, 0.5, 0) shows as 5.4.
        SCOPED_TRACE(c.point.x + 10 * c.point.y + 100 * c.point.z);
        const std::size_t before = helper.vertices().size();
        ACIS::Vertex* vertex = vertexAt(helper, c.point);
        if (c.expected)
            EXPECT_EQ(vertex, c.expected);
        else
            EXPECT_EQ(helper.vertices().size(), before + 1);
    }
    // Points and vertices must stay equal in number, whether a call reused a vertex or added one.
    EXPECT_EQ(helper.vertices().size(), helper.points().size());
}

TEST(BuilderVertices, WithoutToleranceOnlyEqualPointsShare)
{
    AcisBrepBuilderHelper helper;
    helper.setTol(0.0);
    ACIS::Vertex* zero = vertexAt(helper, {0, 0, 0});
    // Negative zero equals zero in a comparison although its bits differ, so a lookup keyed on the
    // raw bits would miss this match.
    EXPECT_EQ(vertexAt(helper, {-0.0, 0, 0}), zero);
    EXPECT_NE(vertexAt(helper, {1e-300, 0, 0}), zero);
    // A tolerance set later reaches the earlier points too.
    helper.setTol(1e-6);
    // The vertex at 1e-300 is within reach as well; the one at zero is returned because it was
    // made first.
    EXPECT_EQ(vertexAt(helper, {5e-7, 0, 0}), zero);
}

TEST(BuilderVertices, FarAndUndefinedPoints)
{
    AcisBrepBuilderHelper helper;
    // A coordinate of 1e30 does not fit a 64-bit integer, so the search has to cope with positions
    // that no plain integer cube number can hold. The point must still find itself and stay apart
    // from its mirror image.
    ACIS::Vertex* far = vertexAt(helper, {1e30, 0, 0});
    EXPECT_EQ(vertexAt(helper, {1e30, 0, 0}), far);
    EXPECT_NE(vertexAt(helper, {-1e30, 0, 0}), far);
    // A point with no position matches nothing, itself included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares unequal to everything, so both calls make a vertex of their own, whichever runs
    // first.
    EXPECT_NE(vertexAt(helper, {nan, 0, 0}), vertexAt(helper, {nan, 0, 0}));
    helper.setTol(-1);
    // Even a distance of zero is not within a negative tolerance, so the identical point gets a
    // new vertex.
    EXPECT_NE(vertexAt(helper, {1e30, 0, 0}), far);
}

// Enough points that the table of cubes grows several times and its searches run past other cubes.
TEST(BuilderVertices, ManyPointsAreFoundAgain)
{
    // No tolerance is set here, so the test relies on the helper's initial one: it must accept a
    // shift of 9e-7 and keep rows 3e-6 apart separate.
    AcisBrepBuilderHelper helper;
    constexpr int kSide = 60;
    std::vector<ACIS::Vertex*> made;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            made.push_back(vertexAt(helper, {i * 1e-5, j * 3e-6, 0}));
    ASSERT_EQ(helper.vertices().size(), made.size());
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            // The vertices were stored row by row with i running fastest, so i = 5, j = 2 is found
            // at 2 * 60 + 5 = 125. The shift in y leaves 2.1e-6 to the row before, which must not
            // match even though its vertices are older.
            ACIS::Vertex* expected = made[static_cast<std::size_t>(j * kSide + i)];
            ASSERT_EQ(vertexAt(helper, {i * 1e-5 + 9e-7, j * 3e-6, 0}), expected) << i << " " << j;
            ASSERT_EQ(vertexAt(helper, {i * 1e-5, j * 3e-6 - 9e-7, 0}), expected) << i << " " << j;
        }
    EXPECT_EQ(helper.vertices().size(), made.size());
}

TEST(BuilderVertices, ToleratesOnlyGapsBeyondTheTolerance)
{
    AcisBrepBuilderHelper helper;
    const double tol = 1e-6;
    // A tolerant vertex takes both the permission flag and a gap that clearly exceeds the
    // tolerance: an excess of 1e-10 is ignored, one of 1e-8 counts. Without the flag even a gap of
    // 1.0 gives a plain vertex.
    EXPECT_FALSE(isTolerant(vertexAt(helper, {0, 0, 0}, tol + 1e-10, true)));
    EXPECT_FALSE(isTolerant(vertexAt(helper, {1, 0, 0}, 1.0, false)));
    ACIS::Vertex* tolerant = vertexAt(helper, {2, 0, 0}, tol + 1e-8, true);
    ASSERT_TRUE(isTolerant(tolerant));
    EXPECT_EQ(static_cast<ACIS::Tvertex*>(tolerant)->tolerance(), tol + 1e-8);
    // A reused vertex keeps its kind.
    EXPECT_FALSE(isTolerant(vertexAt(helper, {0, 0, 0}, 1.0, true)));
}

// Members are initialised in the order of declaration, so the helper, the result and the two
// geometries must stand before the surface records made from them.
struct Fixture {
    AcisBrepBuilderHelper helper;
    KaResult result = eOk;
    double fit = 0.001;
    const KaGePlane planeSurface{};
    const KaGeNurbSurface patchSurface = flatPatch();
    ACIS::Surface* plane = helper.createACISSurface(&planeSurface, 0, result);
    ACIS::Surface* patch = helper.createACISSurface(&patchSurface, 0, result);

    ACIS::Curve* curve(const KaGeCurve3d* c, const KaGeCurve2d* p = nullptr, ACIS::Surface* s = nullptr)
    {
        return helper.createACISCurve(c, p, s, nullptr, nullptr, fit, result);
    }
    ACIS::Edge* edge(const KaGeCurve3d& c, const KaGeNurbCurve2d* p, ACIS::Surface* s, double tolerance,
                     bool withRecord = true)
    {
        // Without a record the edge call gets a null curve record but still the geometry, which is
        // enough for it to make the edge.
        return helper.createACISEdge(&c, p, withRecord ? curve(&c) : nullptr, s, tolerance, result);
    }
};

TEST(BuilderEdges, EndsParametersAndListsAtVertices)
{
    Fixture f;
    const KaGeCircArc3d quarter(KaGePoint3d::kOrigin, KaGeVector3d(0, 0, 1), KaGeVector3d(1, 0, 0), 1, 0,
                                std::numbers::pi / 2);
    ACIS::Edge* arc = f.edge(quarter, nullptr, f.plane, 0);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->startParameter(), 0);
    EXPECT_EQ(arc->endParameter(), std::numbers::pi / 2);
    EXPECT_FALSE(isTolerant(arc));

    const KaGeCircArc3d circle(KaGePoint3d(5, 0, 0), KaGeVector3d(0, 0, 1), 1);
    ACIS::Edge* closed = f.edge(circle, nullptr, f.plane, 0);
    ASSERT_EQ(closed->GetStart(), closed->GetEnd());
    const std::vector<ACIS::Edge*>* listed = f.helper.edgesAt(closed->GetStart());
    ASSERT_TRUE(listed);
    // Both ends of the full circle fall on one vertex, and that vertex lists the edge once per
    // end.
    EXPECT_EQ(std::count(listed->begin(), listed->end(), closed), 2);

    // An unbounded line reports no ends: both vertices at the origin.
    const KaGeLine3d line(KaGePoint3d(1, 1, 1), KaGeVector3d(1, 0, 0));
    ACIS::Edge* unbounded = f.edge(line, nullptr, f.plane, 0, false);
    EXPECT_TRUE(unbounded->GetStart()->Get3dPoint().isEqualTo(KaGePoint3d::kOrigin));
    EXPECT_EQ(unbounded->GetStart(), unbounded->GetEnd());

    // Both refused calls, one without a surface and one without a curve, must leave no partly
    // built records in the file.
    const std::size_t before = f.helper.getAcisFile()->size();
    EXPECT_EQ(f.helper.createACISEdge(&quarter, nullptr, nullptr, nullptr, 0, f.result), nullptr);
    EXPECT_EQ(f.result, eInvalidInput);
    EXPECT_EQ(f.helper.createACISEdge(nullptr, nullptr, nullptr, f.plane, 0, f.result), nullptr);
    EXPECT_EQ(f.result, eInvalidInput);
    EXPECT_EQ(f.helper.getAcisFile()->size(), before);
}

TEST(BuilderEdges, TolerantVerticesWhereThe2dCurveMissesTheEnds)
{
    struct Case {
        double tolerance;
        double miss; // of the 2D curve's end, in the patch's units
        bool tolerantEdge, tolerantEnd;
    };
    // The patch spans ten units per unit of parameter. A miss of 0.1 therefore ends the 2D curve
    // at v = 0.11, which is y = 1.1 on the patch against 1 on the 3D curve. The edge turns
    // tolerant by its tolerance alone; the end vertex needs the miss as well.
    const Case cases[] = {{0.0, 0.1, false, false}, {1e-3, 0.0, true, false}, {1e-3, 0.1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miss);
        // A fresh helper per case is needed because a reused vertex keeps its kind: with a shared
        // one, the last case would get the plain end vertex of the first.
        Fixture f;
        const KaGeNurbCurve3d curve = segment(KaGePoint3d(1, 1, 0), KaGePoint3d(5, 1, 0));
        const KaGeNurbCurve2d pcurve = segment(KaGePoint2d(0.1, 0.1), KaGePoint2d(0.5, 0.1 + c.miss / 10));
        ACIS::Edge* edge = f.edge(curve, &pcurve, f.patch, c.tolerance);
        ASSERT_TRUE(edge);
        EXPECT_EQ(isTolerant(edge), c.tolerantEdge);
        EXPECT_FALSE(isTolerant(edge->GetStart()));
        EXPECT_EQ(isTolerant(edge->GetEnd()), c.tolerantEnd);
        // Tolerant records write and read back as they are.
        f.helper.createACISCoedge(edge, &pcurve, f.patch, true, true);
        const std::string text = writeModel(*f.helper.getAcisFile(), 700);
        ACIS::File copy;
        // The coedge is requested as tolerant in all three cases, so its record appears even where
        // the edge is plain.
        EXPECT_NE(text.find("tcoedge"), std::string::npos);
        ASSERT_TRUE(readModel(copy, text));
        EXPECT_EQ(undated(writeModel(copy, 700)), undated(text));
    }
}

TEST(BuilderCoedges, ParameterCurveByKindOfSurfaceAndCoedge)
{
    Fixture f;
    const KaGeNurbCurve3d curve = segment(KaGePoint3d(1, 1, 0), KaGePoint3d(5, 1, 0));
    const KaGeNurbCurve2d pcurve = segment(KaGePoint2d(0.1, 0.1), KaGePoint2d(0.5, 0.1));
    ACIS::Edge* edge = f.edge(curve, &pcurve, f.patch, 0);
    struct Case {
        ACIS::Surface* surface;
        bool withPCurve, tolerant, expected;
    };
    // A spline surface gets the parameter curve in any case, a plane just for a tolerant coedge.
    // With no surface there is none to store, yet the coedge still becomes tolerant.
    const Case cases[] = {{f.patch, true, false, true},
                          {f.plane, true, true, true},
                          {f.plane, true, false, false},
                          {nullptr, true, true, false},
                          {f.plane, false, false, false}};
    for (const Case& c : cases) {
        ACIS::Coedge* coedge =
            f.helper.createACISCoedge(edge, c.withPCurve ? &pcurve : nullptr, c.surface, false, c.tolerant);
        EXPECT_EQ(!coedge->pcurvePointer().isNull(), c.expected);
        EXPECT_EQ(isTolerant(coedge), c.tolerant && c.withPCurve);
    }
    // Reversed, the range turns about.
    auto* reversed =
        static_cast<ACIS::Tcoedge*>(f.helper.createACISCoedge(edge, &pcurve, f.plane, true, true));
    EXPECT_FALSE(reversed->GetSense());
    // The edge runs from 0 to 1; reversal negates and swaps the ends, giving -1 to 0.
    EXPECT_EQ(reversed->firstParameter(), -1);
    EXPECT_EQ(reversed->secondParameter(), 0);
    // A spline surface needs the 2D curve; the coedge is made first.
    const std::size_t before = f.helper.getAcisFile()->size();
    // This call reports failure by an exception, not through a result argument, and the catch
    // allows its code to be checked.
    try {
        f.helper.createACISCoedge(edge, nullptr, f.patch, false, false);
        ADD_FAILURE() << "no error";
    } catch (const KaError& error) {
        EXPECT_EQ(error.code(), eInvalidInput);
    }
    EXPECT_EQ(f.helper.getAcisFile()->size(), before + 1);
}

TEST(BuilderCurves, FormOfStoredCurveFollowsItsClosure)
{
    KaArray<KaGePoint3d> square;
    for (const KaGePoint3d& p :
         {KaGePoint3d(0, 0, 0), KaGePoint3d(1, 0, 0), KaGePoint3d(1, 1, 0), KaGePoint3d(0, 0, 0)})
        square.push_back(p);
    KaArray<KaGePoint3d> open = square;
    open.pop_back();
    // The first two curves return to their starting point and differ in the last constructor
    // argument; the third lacks the closing point. The helper's code and the form stored in the
    // record are separate numberings, so 6, 2, 1 go with 2, 1, 0.
    const struct {
        KaGeNurbCurve3d curve;
        int code, form;
    } cases[] = {{KaGeNurbCurve3d(1, linearKnots(4), square, {}, true), 6, 2},
                 {KaGeNurbCurve3d(1, linearKnots(4), square), 2, 1},
                 {KaGeNurbCurve3d(1, linearKnots(3), open), 1, 0}};
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.helper.setBS3CurveProperties(&c.curve, nullptr), c.code);
        auto* record = ACIS::entity_cast<ACIS::Intcurve>(f.curve(&c.curve));
        ASSERT_TRUE(record);
        auto* subtype = dynamic_cast<ACIS::Exact_int_cur*>(record->GetDef()->GetSubType());
        ASSERT_TRUE(subtype);
        EXPECT_EQ(subtype->GetCurve()->GetBsCurveForm().value(), c.form);
    }
}

TEST(BuilderCurves, SplineOnSurfacesBecomesAParameterLine)
{
    Fixture f;
    const KaGeNurbCurve3d curve = segment(KaGePoint3d(1, 1, 0), KaGePoint3d(5, 1, 0));
    const KaGeNurbCurve2d first = segment(KaGePoint2d(0.1, 0.1), KaGePoint2d(0.5, 0.1));
    // Plane parameters are in the units of space, while the patch's are a tenth of them, so both
    // 2D curves trace the same segment from (1, 1) to (5, 1).
    const KaGeNurbCurve2d second = segment(KaGePoint2d(1, 1), KaGePoint2d(5, 1));
    auto* record = ACIS::entity_cast<ACIS::Intcurve>(
        f.helper.createACISCurve(&curve, &first, f.patch, &second, f.plane, f.fit, f.result));
    ASSERT_TRUE(record);
    EXPECT_EQ(f.result, eOk);
    auto* line = dynamic_cast<ACIS::Par_int_cur*>(record->GetDef()->GetSubType());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->fitTolerance(), 0.001);
    EXPECT_TRUE(line->surfaceSelector());
    const ACIS::BS2_Curve *pc1 = nullptr, *pc2 = nullptr;
    const ACIS::SurfaceDef *s1 = nullptr, *s2 = nullptr;
    line->GetPSpaceCurves(pc1, s1, pc2, s2);
    // These compare pointers: the line refers to the very definitions the surface records hold, in
    // the order they were passed.
    EXPECT_EQ(s1, f.patch->GetDef());
    EXPECT_EQ(s2, f.plane->GetDef());
    EXPECT_TRUE(pc1->curve().evalPoint(pc1->curve().endParam()).isEqualTo(KaGePoint2d(0.5, 0.1)));
    EXPECT_TRUE(pc2->curve().evalPoint(pc2->curve().endParam()).isEqualTo(KaGePoint2d(5, 1)));

    // Nothing for a missing curve or a 2D curve that is no NURBS curve.
    const KaGeLineSeg2d straight(KaGePoint2d(0, 0), KaGePoint2d(1, 0));
    const std::size_t before = f.helper.getAcisFile()->size();
    EXPECT_EQ(f.curve(nullptr), nullptr);
    EXPECT_EQ(f.result, eInvalidInput);
    EXPECT_EQ(f.curve(&curve, &straight, f.patch), nullptr);
    EXPECT_EQ(f.result, eInvalidInput);
    EXPECT_EQ(f.helper.getAcisFile()->size(), before);

    // Only a spline keeps its 2D curves: a line takes its straight record whatever they are.
    const KaGeLineSeg3d edge(KaGePoint3d(0, 0, 0), KaGePoint3d(1, 0, 0));
    // The same 2D curve and patch were refused with the spline just above. Success here also shows
    // that the earlier error code does not linger in the result.
    EXPECT_TRUE(ACIS::entity_cast<ACIS::Straight>(f.curve(&edge, &straight, f.patch)));
    EXPECT_EQ(f.result, eOk);
}

} // namespace
} // namespace test
