#include "../Box.h"
#include "../Models.h"
#include "../construction/Profiles.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

// Frees the curves handed out.
struct Curves {
    KaArray<KaGeCurve3d*> list;
    ~Curves()
    {
        for (KaGeCurve3d* curve : list)
            delete curve;
    }
};

TEST(ExplodeCurves, WiresGiveTheirCurvesOrStartPoints)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    Curves curves;
    KaArray<KaGePoint3d> points;
    file.ExplodeWires(curves.list, points);
    ASSERT_EQ(curves.list.size(), 1u);
    EXPECT_TRUE(points.empty());
    KaGeInterval range;
    curves.list[0]->getInterval(range);
    EXPECT_EQ(curves.list[0]->evalPoint(range.lowerBound()), KaGePoint3d(0, 0, 0));
    EXPECT_EQ(curves.list[0]->evalPoint(range.upperBound()), KaGePoint3d(2, 0, 0));

    std::string bare(kWireBody700);
    bare.replace(bare.find("$4 $8 forward"), 13, "$4 $-1 forward");
    ACIS::File noCurve;
    ASSERT_TRUE(readModel(noCurve, bare));
    Curves none;
    noCurve.ExplodeWires(none.list, points);
    EXPECT_TRUE(none.list.empty());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], KaGePoint3d(0, 0, 0));
}

TEST(ExplodeCurves, AFaceGivesTheEdgesOfItsLoops)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    ACIS::Face* face = nullptr;
    for (ACIS::ENTITY* e : file.entities())
        if ((face = ACIS::entity_cast<ACIS::Face>(e)))
            break;
    ASSERT_NE(face, nullptr);
    Curves curves;
    KaArray<KaGePoint3d> points;
    EXPECT_TRUE(file.ExplodeFaceToCurves(face, curves.list, points));
    ASSERT_EQ(curves.list.size(), 4u);
    // The top face of the box lies at z = 3; each edge runs along one of its sides.
    for (KaGeCurve3d* curve : curves.list) {
        KaGeInterval range;
        curve->getInterval(range);
        EXPECT_NEAR(curve->evalPoint(range.lowerBound()).z, 3, 1e-12);
        EXPECT_NEAR(curve->evalPoint(range.upperBound()).z, 3, 1e-12);
    }
    EXPECT_TRUE(file.ExplodeFaceToCurves(nullptr, curves.list, points));
}

// A face whose second loop is its own next, as a damaged file may hold it: the rectangle's four edges
// and the hole's circle, each once.
TEST(ExplodeCurves, ALoopChainThatComesBackGivesEachLoopOnce)
{
    std::string text = rectangleWithHole();
    text.replace(text.find("loop $-1 -1 $-1 $-1 $27"), 23, "loop $-1 -1 $-1 $26 $27");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    Curves curves;
    KaArray<KaGePoint3d> points;
    EXPECT_TRUE(
        file.ExplodeFaceToCurves(file.GetBody()->GetLump()->GetShell()->GetFace(), curves.list, points));
    EXPECT_EQ(curves.list.size(), 5u);
    EXPECT_TRUE(points.empty());
}

} // namespace
} // namespace test
