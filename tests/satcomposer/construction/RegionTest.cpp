#include "BodyChecks.h"
#include "Profiles.h"

#include "satcomposer/surfaces/PlaneDef.h"

#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace test {
namespace {

struct LoopWalk {
    std::vector<const ACIS::Coedge*> coedges;
    std::vector<bool> senses;
};

LoopWalk walk(const ACIS::Loop* loop)
{
    LoopWalk seen;
    const ACIS::Coedge* start = loop->GetStart();
    const ACIS::Coedge* coedge = start;
    do {
        seen.coedges.push_back(coedge);
        seen.senses.push_back(coedge->GetSense());
        coedge = coedge->GetNext();
    } while (coedge && coedge != start && seen.coedges.size() < 16);
    return seen;
}

ACIS::Face* topFace(ACIS::File& file)
{
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* face = ACIS::entity_cast<ACIS::Face>(entity))
            return face;
    return nullptr;
}

TEST(Region, ReversingWalksTheLoopBackwardsWithOppositeSensesAndTwiceRestores)
{
    ACIS::File file;
    file.CreateBox(2, 4, 6);
    ACIS::Face* face = topFace(file);
    const auto* plane = dynamic_cast<const ACIS::Plane*>(face->GetSurface());
    ASSERT_TRUE(plane);
    const LoopWalk before = walk(face->GetLoop());
    ASSERT_EQ(before.coedges.size(), 4u);
    const std::string text = writeModel(file, 700);

    file.reverseRegion(face);
    const LoopWalk after = walk(face->GetLoop());
    ASSERT_EQ(after.coedges.size(), 4u);
    EXPECT_EQ(after.coedges[0], before.coedges[0]);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(after.coedges[i], before.coedges[4 - i]);
        EXPECT_NE(after.senses[i], before.senses[4 - i]);
    }
    KaGeVector3d normal;
    ASSERT_TRUE(face->isPlane(&normal));
    EXPECT_EQ(normal.z, -1);
    EXPECT_TRUE(face->GetSense());

    file.reverseRegion(face);
    EXPECT_EQ(undated(writeModel(file, 700)), undated(text));
}

TEST(Region, OnlyAFaceOnAPlaneIsReversed)
{
    ACIS::File file;
    file.CreateSphere(1);
    const std::string text = writeModel(file, 700);
    for (ACIS::Face* face : {topFace(file), static_cast<ACIS::Face*>(nullptr)}) {
        try {
            file.reverseRegion(face);
            ADD_FAILURE() << "reversed";
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, ACIS::eInvalidData);
        }
    }
    EXPECT_EQ(undated(writeModel(file, 700)), undated(text));
}

// A damaged chain that comes back to its first loop holds that loop once: it is turned once and copied
// once.
TEST(Region, ALoopChainThatComesBackIsWalkedOnce)
{
    std::string text = rectangle();
    const std::string chained = "loop $-1 -1 $-1 $-1 $6 $3 #";
    text.replace(text.find(chained), chained.size(), "loop $-1 -1 $-1 $4 $6 $3 #");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    ACIS::Face* face = file.GetBody()->GetLump()->GetShell()->GetFace();
    const LoopWalk before = walk(face->GetLoop());

    file.reverseRegion(face);
    const LoopWalk after = walk(face->GetLoop());
    ASSERT_EQ(after.coedges.size(), 4u);
    EXPECT_EQ(after.coedges[1], before.coedges[3]);
    EXPECT_NE(after.senses[1], before.senses[3]);

    const std::size_t records = file.size();
    const ACIS::Face* copy = file.createTransformedRegion(face, KaGeVector3d(0, 0, 1));
    EXPECT_EQ(copy->GetLoop()->GetNext(), nullptr);
    // Four points, curves, vertices, edges and coedges, a loop, a plane and the face.
    EXPECT_EQ(file.size() - records, 23u);
}

// A damaged body whose lump, or a face whose loop, is its own next holds that lump or loop once, and two
// lumps on one shell hold its face once: its profile is swept once.
TEST(Region, AChainThatComesBackIsSweptOnce)
{
    std::string lumpCycle = rectangle();
    lumpCycle.replace(lumpCycle.find("lump $-1 -1 $-1 $-1 $2"), 22, "lump $-1 -1 $-1 $1 $2");
    std::string loopCycle = disc();
    loopCycle.replace(loopCycle.find("loop $-1 -1 $-1 $-1 $6 $3"), 25, "loop $-1 -1 $-1 $4 $6 $3");
    // A second lump on the rectangle's shell, apart from the body or chained after its lump.
    std::string strayLump =
        profileBody("forward", "0 0 1", rectangleRecords() + "lump $-1 -1 $-1 $-1 $2 $0 #\n", 27);
    strayLump.replace(strayLump.find("$26 $6 $3"), 3, "$-1");
    std::string sharedShell = strayLump;
    sharedShell.replace(sharedShell.find("lump $-1 -1 $-1 $-1 $2"), 22, "lump $-1 -1 $-1 $26 $2");
    const std::pair<std::string, std::string> profiles[] = {
        {rectangle(), lumpCycle}, {disc(), loopCycle}, {strayLump, sharedShell}};
    const std::function<bool(ACIS::File&)> sweeps[] = {
        [](ACIS::File& file) { return file.Extrude(5, 0, false); },
        [](ACIS::File& file) {
            return file.Revolve({-2, 0, 0}, {0, 1, 0}, std::numbers::pi / 2, false);
        },
        [](ACIS::File& file) {
            return file.Revolve({-2, 0, 0}, {0, 1, 0}, 2 * std::numbers::pi, false);
        },
    };
    for (const auto& [sound, damaged] : profiles)
        for (const auto& sweep : sweeps) {
            ACIS::File once, chained;
            ASSERT_TRUE(readModel(once, sound));
            ASSERT_TRUE(readModel(chained, damaged));
            ASSERT_TRUE(sweep(once));
            ASSERT_TRUE(sweep(chained));
            EXPECT_EQ(countsOf(chained), countsOf(once));
            EXPECT_EQ(chained.size(), once.size());
        }
}

// A lump, a shell and a face that are each their own next, among many other records: the profile's edges are
// looked at for the axis once, not once for every step of the chains around them.
TEST(Region, NestedChainsThatComeBackAreLookedAtOnceForTheAxis)
{
    std::string fillers;
    for (int i = 0; i < 3000; ++i)
        fillers += "point $-1 -1 $-1 0 0 0 #\n";
    const std::string sound = profileBody("forward", "0 0 1", rectangleRecords() + fillers, 26 + 3000);
    std::string damaged = sound;
    damaged.replace(damaged.find("lump $-1 -1 $-1 $-1 $2"), 22, "lump $-1 -1 $-1 $1 $2");
    damaged.replace(damaged.find("shell $-1 -1 $-1 $-1 $-1 $3"), 27, "shell $-1 -1 $-1 $2 $-1 $3");
    damaged.replace(damaged.find("face $-1 -1 $-1 $-1 $4"), 22, "face $-1 -1 $-1 $3 $4");
    ACIS::File once, chained;
    ASSERT_TRUE(readModel(once, sound));
    ASSERT_TRUE(readModel(chained, damaged));
    ASSERT_TRUE(once.Revolve({-2, 0, 0}, {0, 1, 0}, std::numbers::pi / 2, false));
    ASSERT_TRUE(chained.Revolve({-2, 0, 0}, {0, 1, 0}, std::numbers::pi / 2, false));
    EXPECT_EQ(countsOf(chained), countsOf(once));
    EXPECT_EQ(chained.size(), once.size());
}

TEST(Region, ACopyOfALoopWithAnEdgeItCannotPlaceMakesNothing)
{
    std::string withoutEnd = rectangle();
    withoutEnd.replace(withoutEnd.find("$15 0 $16 3"), 3, "$-1");
    // An intcurve whose subtype is kept unread gives no host curve to move.
    std::string unreadCurve = profileBody(
        "forward", "0 0 1",
        rectangleRecords("$26") + "intcurve-curve $-1 -1 $-1 forward { unreadcur 1 2 3 } I I #\n", 27);
    unreadCurve.replace(unreadCurve.find("$26 $6 $3"), 3, "$-1");
    for (const std::string& text : {withoutEnd, unreadCurve}) {
        ACIS::File file;
        ASSERT_TRUE(readModel(file, text));
        const std::string before = writeModel(file, 700);
        try {
            file.createTransformedRegion(file.GetBody()->GetLump()->GetShell()->GetFace(),
                                         KaGeVector3d(0, 0, 1));
            ADD_FAILURE() << "copied";
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, ACIS::eInvalidData);
        }
        EXPECT_EQ(undated(writeModel(file, 700)), undated(before));
    }
}

} // namespace
} // namespace test
