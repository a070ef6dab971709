/*
 * Checks how an edge finds its parameters and end points on its curve, and how the senses of edge
 * and coedge turn that curve round. Most tests build a wire body with a single edge as text, read
 * it, and compare the host curves and NURBS obtained from it with the known vertices. Edge
 * parameters run along the edge and curve parameters along the curve, so on a reversed edge one
 * pair is the other negated and swapped. The last tests use a stub curve that can fail and host
 * curves reversed in place.
 */
#include "CurveRecords.h"

#include "host/geometry/KaGeCompositeCurve3d.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/CurveRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <numbers>

namespace test {
namespace {

constexpr double pi = std::numbers::pi;
// Both curves end in I I, which sets no limits, so any range an edge gets on them has to come from
// its vertices.
const char* const kUnitCircle = "ellipse-curve $-1 0 0 0 0 0 1 1 0 0 1 I I #\n";
const char* const kXLine = "straight-curve $-1 0 0 0 1 0 0 I I #\n";

std::string point(const KaGePoint3d& p)
{
    return "point $-1 " + ACIS::realText(p.x) + " " + ACIS::realText(p.y) + " " + ACIS::realText(p.z) +
           " #\n";
}

// A wire body of one edge at version 400, which stores no edge parameters.
std::string wireOf(const std::string& curve, bool reversed, const KaGePoint3d& start, const KaGePoint3d& end)
{
    // References count records from 0: coedge 4, edge 5, vertices 6 and 7, curve 8, points 9 and
    // 10. The curve text must be exactly one record with its line end, or the vertices would point
    // at the wrong records.
    const std::string records = std::string("body $-1 $1 $-1 $-1 #\nlump $-1 $-1 $2 $0 #\n") +
                                "shell $-1 $-1 $-1 $-1 $3 $1 #\nwire $-1 $-1 $4 $2 $-1 in #\n" +
                                "coedge $-1 $4 $4 $-1 $5 forward $3 $-1 #\n" + "edge $-1 $6 $7 $4 $8 " +
                                (reversed ? "reversed" : "forward") +
                                " #\nvertex $-1 $5 $9 #\nvertex $-1 $5 $10 #\n" + curve + point(start) +
                                point(end);
    return modelOf(400, records, 0);
}

// Answers null if the model cannot be read or holds no edge. The edge belongs to the File passed
// in, which must outlive it.
const ACIS::Edge* edgeOf(ACIS::File& file, const std::string& model)
{
    if (!readModel(file, model))
        return nullptr;
    for (ACIS::ENTITY* e : file.entities())
        if (auto* edge = ACIS::entity_cast<ACIS::Edge>(e))
            return edge;
    return nullptr;
}

TEST(EdgeGeometry, ParametersComeFromTheVertices)
{
    struct Case {
        const char* curve;
        bool reversed;
        KaGePoint3d start, end;
        double edgeStart, edgeEnd, curveStart, curveEnd;
    };
    const char* circleOnTurn = "ellipse-curve $-1 0 0 0 0 0 1 1 0 0 1 F 0 F 6.2831853071795862 #\n";
    // The reversed line from (1, 0, 0) to (0, 0, 0) covers 0 to 1 on the curve, hence -1 to 0
    // along the edge. Equal vertices on the circle mean a whole turn, not an empty range. An arc
    // from (0, -1, 0) to (0, 1, 0) passes angle 0, so its start is taken as -pi/2 rather than 3
    // pi/2, which keeps the start below the end even though the stored range begins at 0.
    const Case cases[] = {
        {kXLine, false, {0, 0, 0}, {2, 0, 0}, 0, 2, 0, 2},
        {kXLine, true, {1, 0, 0}, {0, 0, 0}, -1, 0, 0, 1},
        {kUnitCircle, false, {1, 0, 0}, {1, 0, 0}, 0, 2 * pi, 0, 2 * pi},
        {circleOnTurn, false, {1, 0, 0}, {0, 1, 0}, 0, pi / 2, 0, pi / 2},
        {circleOnTurn, false, {0, -1, 0}, {0, 1, 0}, -pi / 2, pi / 2, -pi / 2, pi / 2},
        {kUnitCircle, true, {0, 1, 0}, {1, 0, 0}, -pi / 2, 0, 0, pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.curve) + (c.reversed ? " reversed" : ""));
        ACIS::File file;
        const ACIS::Edge* edge = edgeOf(file, wireOf(c.curve, c.reversed, c.start, c.end));
        ASSERT_NE(edge, nullptr);
        EXPECT_NEAR(edge->GetGeStartParam(), c.curveStart, 1e-12);
        EXPECT_NEAR(edge->GetGeEndParam(), c.curveEnd, 1e-12);
        EXPECT_NEAR(edge->startParameter(), c.edgeStart, 1e-12);
        EXPECT_NEAR(edge->endParameter(), c.edgeEnd, 1e-12);
        // Along the edge the host curve runs from the start vertex to the end vertex.
        const std::unique_ptr<KaGeCurve3d> along(edge->GetCurve(ACIS::kAlongEdge));
        ASSERT_NE(along, nullptr);
        KaGeInterval range;
        along->getInterval(range);
        EXPECT_NEAR(along->evalPoint(range.lowerBound()).distanceTo(c.start), 0, 1e-12);
        EXPECT_NEAR(along->evalPoint(range.upperBound()).distanceTo(c.end), 0, 1e-12);
        // The NURBS form is made by a separate call, so its direction is checked again on its own.
        KaGeNurbCurve3d nurb;
        ASSERT_TRUE(edge->GetCurveAsNurb(nurb, ACIS::kAlongEdge));
        EXPECT_NEAR(nurb.evalPoint(nurb.startParam()).distanceTo(c.start), 0, 1e-12);
        EXPECT_NEAR(nurb.evalPoint(nurb.endParam()).distanceTo(c.end), 0, 1e-12);
    }
}

TEST(EdgeGeometry, ClosedReversedEdgeRunsAgainstItsCurve)
{
    ACIS::File file;
    const ACIS::Edge* edge = edgeOf(file, wireOf(kUnitCircle, true, {1, 0, 0}, {1, 0, 0}));
    ASSERT_NE(edge, nullptr);
    const std::unique_ptr<KaGeCurve3d> stored(edge->GetCurve(ACIS::kAsStored));
    const std::unique_ptr<KaGeCurve3d> along(edge->GetCurve(ACIS::kAlongEdge));
    KaGeInterval storedRange, alongRange;
    stored->getInterval(storedRange);
    along->getInterval(alongRange);
    KaArray<KaGeVector3d> storedTangent, alongTangent;
    stored->evalPoint(storedRange.lowerBound(), 1, storedTangent);
    along->evalPoint(alongRange.lowerBound(), 1, alongTangent);
    // With one vertex at both ends, the end points cannot show the direction. The tangents can: at
    // (1, 0, 0) the stored circle heads along +y and the reversed edge along -y, so their sum is
    // zero.
    EXPECT_NEAR((storedTangent[0] + alongTangent[0]).length(), 0, 1e-12);
    EXPECT_EQ(edge->GetCurveType(), KaGe::kEllipArc3d);
}

TEST(EdgeGeometry, ClosedEllipseEdgeStartsAtItsVertex)
{
    const char* ellipse = "ellipse-curve $-1 0 0 0 0 0 1 2 0 0 0.5 I I #\n";
    ACIS::File file;
    const ACIS::Edge* edge = edgeOf(file, wireOf(ellipse, false, {2, 0, 0}, {2, 0, 0}));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetCurveType(), KaGe::kEllipArc3d);
    KaGeNurbCurve3d nurb;
    ASSERT_TRUE(edge->GetCurveAsNurb(nurb, ACIS::kAlongEdge));
    // A full turn is four quarter arcs of degree 2 that share their ends, which makes 9 control
    // points. The second is the corner of the first quarter, (2, 1, 0) for half axes 2 and 1, with
    // weight cos(45 degrees) = sqrt(0.5).
    ASSERT_EQ(nurb.numControlPoints(), 9);
    EXPECT_NEAR(nurb.controlPointAt(1).distanceTo({2, 1, 0}), 0, 1e-14);
    EXPECT_NEAR(nurb.weightAt(1), std::sqrt(0.5), 1e-15);
    // A vertex half way round: the whole turn starts there, not at the curve's angle 0.
    ACIS::File half;
    const ACIS::Edge* opposite = edgeOf(half, wireOf(ellipse, false, {-2, 0, 0}, {-2, 0, 0}));
    ASSERT_NE(opposite, nullptr);
    const std::unique_ptr<KaGeCurve3d> curve(opposite->GetCurve(ACIS::kAlongEdge));
    KaGeInterval range;
    curve->getInterval(range);
    EXPECT_NEAR(curve->evalPoint(range.lowerBound()).distanceTo({-2, 0, 0}), 0, 1e-12);
    EXPECT_NEAR(range.length(), 2 * pi, 1e-12);
}

TEST(EdgeGeometry, ReversedCoedgeRunsAgainstItsEdge)
{
    std::string model = wireOf(kXLine, false, {0, 0, 0}, {2, 0, 0});
    // The text with references 5 and 3 around the sense occurs only in the coedge record, so the
    // edge itself stays forward. Both strings are 13 characters long.
    model.replace(model.find("$5 forward $3"), 13, "$5 reversed $3");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, model));
    const ACIS::Coedge* coedge = nullptr;
    for (ACIS::ENTITY* e : file.entities())
        if ((coedge = ACIS::entity_cast<ACIS::Coedge>(e)))
            break;
    ASSERT_NE(coedge, nullptr);
    EXPECT_EQ(coedge->GetStartGePoint(), KaGePoint3d(2, 0, 0));
    EXPECT_FALSE(coedge->isClosed(1e-6));
    const std::unique_ptr<KaGeCurve3d> along(coedge->GetCurve(ACIS::kAlongCoedge));
    // The range comes from the coedge and is applied to the curve built along it, so the two must
    // agree on direction: the lower bound has to land on (2, 0, 0), the end of the edge.
    KaGeInterval range = coedge->GetGeParams(8);
    EXPECT_NEAR(along->evalPoint(range.lowerBound()).distanceTo({2, 0, 0}), 0, 1e-12);
    EXPECT_NEAR(along->evalPoint(range.upperBound()).distanceTo({0, 0, 0}), 0, 1e-12);
    KaGeNurbCurve3d nurb;
    ASSERT_TRUE(coedge->GetCurveAsNurb(nurb, ACIS::kAlongCoedge));
    EXPECT_NEAR(nurb.evalPoint(nurb.startParam()).distanceTo({2, 0, 0}), 0, 1e-12);
    KaGeEllipArc3d arc;
    // A straight edge cannot fill an elliptical arc, and the call reports that by its result.
    EXPECT_FALSE(coedge->GetCurve(ACIS::kAlongCoedge, arc, nullptr));

    KaGeNurbCurve2d pcurve;
    EXPECT_FALSE(coedge->GetParamCurveAsNurb(pcurve));
    const double knots[] = {0, 0, 1, 1};
    const KaGeNurbCurve2d line(1, KaGeKnotVector(4, knots), KaArray<KaGePoint2d>{{0, 0}, {1, 2}});
    // The entity was reached through a non-const File, so casting const away to attach the pcurve
    // is well defined. Before this the coedge had none and the query answered false.
    const_cast<ACIS::Coedge*>(coedge)->initPCurve(false, nullptr, &line);
    ASSERT_TRUE(coedge->GetParamCurveAsNurb(pcurve));
    EXPECT_EQ(pcurve.controlPointAt(1).y, 2);
}

TEST(EdgeGeometry, VerticesByCode)
{
    ACIS::File file;
    const ACIS::Edge* edge = edgeOf(file, wireOf(kXLine, true, {1, 0, 0}, {0, 0, 0}));
    ASSERT_NE(edge, nullptr);
    KaGePoint3d points[2] = {{9, 9, 9}, {9, 9, 9}};
    // An unknown code or a null array gives false, and the points already in the array stay as
    // they were.
    EXPECT_FALSE(edge->getGeVertex(points, static_cast<ACIS::getVertex>(4)));
    EXPECT_FALSE(edge->getGeVertex(nullptr, ACIS::kStartVertex));
    EXPECT_EQ(points[0], KaGePoint3d(9, 9, 9));
    // The edge runs from (1, 0, 0) to (0, 0, 0) against its curve, so the order along the curve is
    // the opposite one. The curve leaves the edge at (1, 0, 0), which is the edge's start vertex.
    // A code for one point fills only the first element.
    ASSERT_TRUE(edge->getGeVertex(points, ACIS::kBothAlongCurve));
    EXPECT_EQ(points[0], KaGePoint3d(0, 0, 0));
    EXPECT_EQ(points[1], KaGePoint3d(1, 0, 0));
    ASSERT_TRUE(edge->getGeVertex(points, ACIS::kCurveExit));
    EXPECT_EQ(points[0], KaGePoint3d(1, 0, 0));
    EXPECT_EQ(edge->GetCurveType(), KaGe::kLineSeg3d);
    const KaGeInterval along = edge->GetGeParams(ACIS::kBothVertices);
    // For both vertices the interval is measured along the edge, -1 to 0 here. A code for a single
    // vertex has no range to give and yields an unbounded interval.
    EXPECT_EQ(along.lowerBound(), -1);
    EXPECT_FALSE(edge->GetGeParams(ACIS::kStartVertex).isBounded());
}

TEST(EdgeGeometry, FarIntervalsEndWithoutLooping)
{
    // Whole periods are found by division: adding one at a time never reaches these bounds.
    ACIS::File file;
    const ACIS::Edge* edge =
        edgeOf(file, wireOf("ellipse-curve $-1 0 0 0 0 0 1 1 0 0 1 F 1e300 F 1.0000000000000001e300 #\n",
                            false, {1, 0, 0}, {0, 1, 0}));
    ASSERT_NE(edge, nullptr);
    // Near 1e300 neighbouring doubles lie far more than a turn apart, so a quarter turn could not
    // be told from zero there. The difference can be exact only if the parameters found are small.
    EXPECT_NEAR(edge->GetGeEndParam() - edge->GetGeStartParam(), pi / 2, 1e-12);
}

// A line along x whose search for a point's parameter runs out of memory while `failures` lasts.
int failures = 0;

class FailingLineDef final : public ACIS::CurveDef {
public:
    explicit FailingLineDef(ACIS::File* file) : CurveDef(file) {}
    KaAnsiString GetName(long) const override { return "straight"; }
    KaGePoint3d GetPointByParameter(double t) const override { return {t, 0, 0}; }
    double GetParameterByPoint(const KaGePoint3d& point) const override
    {
        // The counter drops before the throw, so with failures = 1 the first search fails and the
        // next one succeeds.
        if (failures > 0) {
            --failures;
            throw std::bad_alloc();
        }
        return point.x;
    }
    // Offers neither NURBS nor a host curve, which leaves the point search as the only way to a
    // parameter.
    const KaGeNurbCurve3d* GetNurbs() const override { return nullptr; }
    bool GetNurbs(KaGeNurbCurve3d&, const KaGeInterval&) const override { return false; }
    KaGeCurve3d* GetCurve(const KaGeInterval&) const override { return nullptr; }
};

using FailingLine = ACIS::CurveRecord<FailingLineDef, ACIS::RecordKind::kDegenerateCurve, 3>;

TEST(EdgeGeometry, ParametersFoundAgainAfterAFailureThatPassesOn)
{
    ACIS::File file;
    ACIS::Vertex* start = ACIS::Vertex::CreateFromGePoint(&file, {0, 0, 0});
    ACIS::Vertex* end = ACIS::Vertex::CreateFromGePoint(&file, {2, 0, 0});
    auto* edge = new ACIS::Edge(new FailingLine(&file), start, end, ACIS::kForward);
    edge->SetEnd(end);
    // Set after the edge is built, so the failure strikes the search made by the first parameter
    // query. That query must not record the parameters as found, or the next one would answer
    // values that were not computed. The retry gives the x of each vertex, 0 and 2.
    failures = 1;
    EXPECT_THROW(edge->GetGeStartParam(), std::bad_alloc);
    EXPECT_EQ(edge->GetGeStartParam(), 0);
    EXPECT_EQ(edge->GetGeEndParam(), 2);
}

TEST(EdgeGeometry, HostCurvesReverseByKind)
{
    double a = 0, b = pi / 2;
    // For kind 1 each value is taken from pi and the two change places: 0 and pi/2 become pi -
    // pi/2 = pi/2 and pi - 0 = pi. Kind 2 negates and swaps, so 1 and 2 give -2 as the new lower
    // value, and kind 3 leaves it alone.
    ACIS::Edge::SwapCurveGeParams(1, a, b);
    EXPECT_DOUBLE_EQ(a, pi / 2);
    EXPECT_DOUBLE_EQ(b, pi);
    a = 1, b = 2;
    ACIS::Edge::SwapCurveGeParams(2, a, b);
    EXPECT_EQ(a, -2);
    ACIS::Edge::ReverseCurveSCParams(3, a, b);
    EXPECT_EQ(a, -2);

    const KaGeLineSeg3d segment(KaGePoint3d(0, 0, 0), KaGePoint3d(1, 0, 0));
    // The arc starts at (1, 0, 0), where the segment ends, and runs to (2, 1, 0), so the two
    // pieces form one connected path.
    const KaGeEllipArc3d arc({1, 1, 0}, {0, -1, 0}, {1, 0, 0}, 1, 1, 0, pi / 2);
    KaGeCompositeCurve3d composite(KaArray<const KaGeCurve3d*>{&segment, &arc});
    KaGeInterval before;
    composite.getInterval(before);
    const KaGePoint3d end = composite.evalPoint(before.upperBound());
    // Reversal has to swap the order of the pieces and also turn each one. Doing only one of these
    // would break the path, which must now start at (2, 1, 0) with the arc and finish at (0, 0,
    // 0).
    ACIS::Edge::SCReverseCurve(&composite);
    ASSERT_EQ(composite.numCurves(), 2);
    EXPECT_EQ(composite.curveAt(0).type(), KaGe::kEllipArc3d);
    KaGeInterval after;
    composite.getInterval(after);
    EXPECT_NEAR(composite.evalPoint(after.lowerBound()).distanceTo(end), 0, 1e-12);
    EXPECT_NEAR(composite.evalPoint(after.upperBound()).distanceTo({0, 0, 0}), 0, 1e-12);
    ACIS::Edge::SCReverseCurve(nullptr);
}

} // namespace
} // namespace test
