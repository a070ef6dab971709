/*
 * Checks that a creator given a host spline makes a loop of one coedge on that spline's record,
 * and that it leaves the file alone when it has no curve. The first test sets the host curve
 * before asking for the loop, then follows the loop down to its edge, curve and end vertex.
 */
#include "BodyChecks.h"

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/construction/SCBSplineCr.h"
#include "satcomposer/curves/Intcurve.h"

namespace test {
namespace {

using ACIS::File;

// A straight line of degree 1 from the origin to (gap, 0, 0).
KaGeNurbCurve3d lineTo(double gap)
{
    const double knots[] = {0, 0, 1, 1};
    KaArray<KaGePoint3d> points;
    points.push_back(KaGePoint3d::kOrigin);
    points.push_back(KaGePoint3d(gap, 0, 0));
    return KaGeNurbCurve3d(1, KaGeKnotVector(4, knots), points);
}

std::size_t vertexCount(const File& file)
{
    // Counts the vertices in the whole file, so a spare one left unattached would show as well.
    std::size_t count = 0;
    for (const ACIS::ENTITY* entity : file.entities())
        count += ACIS::entity_cast<const ACIS::Vertex>(entity) != nullptr;
    return count;
}

TEST(SCBSplineCr, MakesAnEdgeOnItsRecordWithOneVertexForEndsWithin1e7)
{
    // The limit itself is outside: ends 1e-8 apart share a vertex, while a gap of exactly 1e-7
    // already gets two.
    const std::pair<double, std::size_t> cases[] = {{1e-8, 1}, {1e-7, 2}, {2, 2}};
    for (const auto& [gap, vertices] : cases) {
        SCOPED_TRACE(gap);
        File file;
        auto* creator = new ACIS::SCBSplineCr(&file, true); // the subtype owns it
        creator->hostCurve() = lineTo(gap);
        const ACIS::Loop* loop = creator->CreateLoop();
        const ACIS::Coedge* coedge = loop->GetStart();
        ASSERT_TRUE(coedge);
        // A lone coedge is its own successor, even when its ends are apart and the loop is not
        // closed in space.
        EXPECT_EQ(coedge->GetNext(), coedge);
        EXPECT_TRUE(coedge->GetSense());
        EXPECT_TRUE(coedge->GetEdge()->GetSense());
        EXPECT_EQ(coedge->GetEdge()->GetCurve(), creator->record());
        EXPECT_EQ(vertexCount(file), vertices);
        // A shared vertex sits at the curve's start, so its x is 0 and not the tiny gap.
        EXPECT_EQ(coedge->GetEdge()->GetEnd()->Get3dPoint().x, vertices == 1 ? 0 : gap);
    }
}

TEST(SCBSplineCr, WithoutControlPointsMakesNothing)
{
    File file;
    // Lives on the stack, as with false it has no subtype that would own it; the last check
    // confirms that.
    ACIS::SCBSplineCr creator(&file, false);
    // Taken after the creator is built, so that only what CreateCoedge adds would show.
    const std::size_t before = file.size();
    try {
        creator.CreateCoedge();
        ADD_FAILURE() << "made a coedge";
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInternalError);
    }
    EXPECT_EQ(file.size(), before);
    EXPECT_EQ(creator.subtype(), nullptr);
}

} // namespace
} // namespace test
