#include "Box.h"
#include "Models.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeSurface.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

constexpr double kClose = 1e-9;

KaGePoint3d positionOf(const ACIS::Vertex* vertex)
{
    return vertex->getPoint();
}

/// Calls `visit(loop, coedge)` for every coedge of every loop of the model's faces.
template <class Visit>
int forEachCoedge(const ACIS::File& file, Visit visit)
{
    int visited = 0;
    for (const ACIS::ENTITY* entity : file.entities()) {
        const auto* loop = ACIS::entity_cast<const ACIS::Loop>(entity);
        const ACIS::Coedge* start = loop ? loop->GetStart() : nullptr;
        for (const ACIS::Coedge* coedge = start; coedge; coedge = coedge->GetNext()) {
            visit(*loop, *coedge);
            ++visited;
            if (coedge->GetNext() == start)
                break;
        }
    }
    return visited;
}

// The box's coedges run both ways along their edges: each oriented curve, and its NURBS form, goes from
// the coedge's start vertex to its end vertex.
TEST(LoopGeometry, OrientedCurvesRunAlongTheirCoedges)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    int reversed = 0;
    const int visited = forEachCoedge(file, [&](const ACIS::Loop& loop, const ACIS::Coedge& coedge) {
        reversed += !coedge.GetSense();
        const KaGePoint3d from = positionOf(coedge.GetStartVertex()), to = positionOf(coedge.GetEndVertex());
        const std::unique_ptr<KaGeCurve3d> curve(loop.getOrientedCurve(&coedge));
        ASSERT_NE(curve, nullptr);
        KaGePoint3d start, end;
        ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
        EXPECT_LT(start.distanceTo(from), kClose);
        EXPECT_LT(end.distanceTo(to), kClose);
        KaGeNurbCurve3d nurb;
        ASSERT_TRUE(loop.getOrientedCurveAsNurb(&coedge, nurb));
        EXPECT_LT(nurb.evalPoint(nurb.interval().lowerBound()).distanceTo(from), kClose);
        EXPECT_LT(nurb.evalPoint(nurb.interval().upperBound()).distanceTo(to), kClose);
    });
    EXPECT_EQ(visited, 24);
    EXPECT_EQ(reversed, 12);
}

// A vertex's parameters on a loop's face give back the vertex on the face's surface.
TEST(LoopGeometry, ParamPointsLieUnderTheirVertices)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    forEachCoedge(file, [&](const ACIS::Loop& loop, const ACIS::Coedge& coedge) {
        const ACIS::Vertex* vertex = coedge.GetStartVertex();
        KaGePoint2d uv;
        ASSERT_TRUE(vertex->getParamPoint(uv, &loop));
        const std::unique_ptr<KaGeSurface> surface(loop.GetFace()->getGeSurface());
        EXPECT_LT(surface->evalPoint(uv).distanceTo(positionOf(vertex)), kClose);
        EXPECT_FALSE(vertex->getParamPoint(uv, nullptr));
    });
}

// The box's coedges carry no parameter curves; a coedge that is not this library's is refused.
TEST(LoopGeometry, ParamCurvesNeedAPcurveAndACoedgeOfThisLibrary)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    forEachCoedge(file, [&](const ACIS::Loop& loop, const ACIS::Coedge& coedge) {
        EXPECT_EQ(std::unique_ptr<KaGeNurbCurve2d>(loop.getParamCurve(&coedge)), nullptr);
        KaGeNurbCurve2d nurb;
        EXPECT_FALSE(loop.getParamCurveAsNurb(&coedge, nurb));
    });
    const ACIS::Loop* loop = nullptr;
    for (const ACIS::ENTITY* entity : file.entities())
        loop = loop ? loop : ACIS::entity_cast<const ACIS::Loop>(entity);
    ASSERT_NE(loop, nullptr);
    KaGeNurbCurve3d nurb;
    EXPECT_THROW(loop->getOrientedCurveAsNurb(nullptr, nurb), ACIS::SCException);
    EXPECT_THROW(static_cast<void>(loop->getOrientedCurve(nullptr)), ACIS::SCException);
}

} // namespace
} // namespace test
