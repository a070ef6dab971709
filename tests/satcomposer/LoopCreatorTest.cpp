/*
 * Closes polygons given as point lists and checks the ring of coedges that results, along with its
 * edges, curves and vertices. Points are added first, and closing then turns them into topology,
 * which needs at least one point and works once per loop. One helper follows the next links and
 * the other counts entities in the file, so both the linkage and the number of objects made are
 * tested. Each finished loop also goes through the topology check with a sink that must stay
 * empty.
 */
#include "AuditSinks.h"
#include "Models.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/SCLoopCr.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/TopologyCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// Stops on a null link, on coming back to the start, or after 64 coedges, so a ring that never
// returns to its start cannot hang the test. The start is listed once, and a loop without a start
// gives an empty ring.
std::vector<const ACIS::Coedge*> ringOf(const ACIS::Loop& loop)
{
    std::vector<const ACIS::Coedge*> ring;
    const ACIS::Coedge* start = loop.GetStart();
    for (const ACIS::Coedge* c = start; c && ring.size() < 64; c = c->GetNext()) {
        ring.push_back(c);
        if (c->GetNext() == start)
            break;
    }
    return ring;
}

// Counts over the whole file and not along the ring, so an entity that was made but never linked
// in still shows up as a surplus.
template <class T>
int countOf(const ACIS::File& file)
{
    int n = 0;
    for (const ACIS::ENTITY* entity : file.entities())
        n += ACIS::entity_cast<const T>(entity) != nullptr;
    return n;
}

// Each side of the polygon, the closing one and degenerate ones included, is a forward straight edge
// from its point to the next, and the coedges ring in point order.
TEST(LoopCreator, EachSideBecomesAnEdgeInPointOrder)
{
    struct Case {
        const char* name;
        std::vector<KaGePoint3d> points;
    };
    // The closing side is added even when the points already meet: "closed already" has three
    // sides, the last from (0, 0, 0) to itself, and "one point" has a single side of no length.
    const Case cases[] = {
        {"triangle", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}},
        {"one point", {{1, 2, 3}}},
        {"repeated point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"closed already", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACIS::File file;
        auto* loop = new ACIS::SCLoopCr(&file);
        for (const KaGePoint3d& p : c.points)
            loop->AddVertex(p);
        loop->Close();
        const auto ring = ringOf(*loop);
        ASSERT_EQ(ring.size(), c.points.size());
        EXPECT_EQ(countOf<ACIS::Edge>(file), static_cast<int>(c.points.size()));
        EXPECT_EQ(countOf<ACIS::Straight>(file), static_cast<int>(c.points.size()));
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const KaGePoint3d& from = c.points[i];
            // The modulo leads the last side back to the first point: with three points, i = 2
            // gives (2 + 1) % 3 = 0.
            const KaGePoint3d& to = c.points[(i + 1) % c.points.size()];
            EXPECT_EQ(ring[i]->GetLoop(), loop);
            EXPECT_TRUE(ring[i]->GetSense() && ring[i]->GetEdge()->GetSense());
            EXPECT_TRUE(ring[i]->GetStartGePoint().isEqualTo(from));
            EXPECT_TRUE(ring[i]->GetEndGePoint().isEqualTo(to));
            // The caller owns the returned curve, hence the unique_ptr.
            const std::unique_ptr<KaGeCurve3d> curve(loop->getOrientedCurve(ring[i]));
            ASSERT_NE(curve, nullptr);
            EXPECT_LT(curve->evalPoint(curve->interval().upperBound()).distanceTo(to), 1e-12);
        }
        EXPECT_TRUE(loop->validLoop());
        // The closing side ends on the first vertex, so the topology check takes the ring.
        EXPECT_EQ(countOf<ACIS::Vertex>(file), static_cast<int>(c.points.size()));
        // The pointers are compared, not positions, so a second vertex at the same place would
        // fail. Equal points are not merged either: "repeated point" has three vertices for its
        // three points.
        EXPECT_EQ(ring.back()->GetEndVertex(), ring.front()->GetStartVertex());
        RecordingSink sink;
        ACIS::AcisTopologyCheck check(&file, &sink);
        EXPECT_NO_THROW(check.CheckLoop(loop));
        for (const ACIS::Coedge* coedge : ring) {
            EXPECT_NO_THROW(check.CheckEdge(coedge->GetEdge()));
            EXPECT_NO_THROW(check.CheckVertex(coedge->GetStartVertex()));
        }
        EXPECT_TRUE(sink.reports.empty());
    }
}

TEST(LoopCreator, FailsWithoutPointsAndOnASecondClose)
{
    ACIS::File file;
    auto* loop = new ACIS::SCLoopCr(&file);
    // Taken after the loop is made, so the comparison below covers just what the failed close
    // might have added. The loop stays usable after that failure: two points added later close
    // into a ring of two, which the refused second close leaves alone.
    const std::size_t before = file.size();
    EXPECT_THROW(loop->Close(), ACIS::SCException);
    EXPECT_EQ(file.size(), before);
    loop->AddVertex({0, 0, 0});
    loop->AddVertex({1, 0, 0});
    loop->Close();
    EXPECT_THROW(loop->Close(), ACIS::SCException);
    EXPECT_EQ(ringOf(*loop).size(), 2u);
}

} // namespace
} // namespace test
