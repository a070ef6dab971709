/*
 * Checks what a File keeps around its records: default header values, supported versions, record
 * numbers, event sinks and the stamped version text. The tests build their objects in memory and
 * read no model, so the expected values come from the constructors and the calls made here.
 */
#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

TEST(File, StartsWithTheDefaultsAndKnowsItsVersions)
{
    ACIS::File file;
    EXPECT_EQ(file.GetVersion(), 400);
    EXPECT_EQ(file.GetBody(), nullptr);
    double units = 0;
    file.getMMPerUnit(units);
    EXPECT_EQ(units, 1.0);
    EXPECT_EQ(file.getAuditInfo(), nullptr);
    EXPECT_EQ(file.ownerInfo().resabs, 1e-7);
    EXPECT_EQ(file.ownerInfo().resnor, 1e-10);
    EXPECT_EQ(file.header().bodyCount, 1);
    for (std::int64_t v : {105, 700, 1100, 20800, 21200, 21500, 21600, 21700, 21800, 22300})
        EXPECT_TRUE(ACIS::File::isSatVersionSupported(v)) << v;
    for (std::int64_t v : {104, 1101, 20000, 20799, 21900, 22400})
        EXPECT_FALSE(ACIS::File::isSatVersionSupported(v)) << v;
}

TEST(File, UnregisteringRenumbersTheLaterRecords)
{
    ACIS::File file;
    std::vector<ACIS::Point*> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(new ACIS::Point(&file));
    // The three points hold indexes 0 to 2, so -1 and 3 are the nearest misses on either side.
    EXPECT_EQ(file.GetEntityByIndex(-1), nullptr);
    EXPECT_EQ(file.GetEntityByIndex(3), nullptr);
    EXPECT_EQ(ACIS::File::GetIndexByEntity(nullptr), -1);
    // Unregistering comes before the delete, so the File is not left pointing at a destroyed
    // point; points[2] then moves from index 2 to 1.
    file.Unregister(points[1], false);
    delete points[1];
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(points[2]->index(), 1);
    EXPECT_EQ(file.GetEntityByIndex(1), points[2]);
}

TEST(File, UnsubscribingMovesTheLastSinkIntoTheGap)
{
    struct Sink final : ACIS::IEventSink {
        std::vector<int>* calls;
        int id;
        Sink(std::vector<int>* c, int i) : calls(c), id(i) {}
        void Modified() override { calls->push_back(id); }
    };
    std::vector<int> calls;
    Sink first(&calls, 1), second(&calls, 2), third(&calls, 3);
    ACIS::File file;
    for (Sink* sink : {&first, &second, &third})
        file.Subscribe(sink);
    // The list 1, 2, 3 becomes 3, 2 because sink 3 takes the place of sink 1, so calls need not
    // follow the order of subscription.
    file.UnSubscribe(&first);
    file.UnSubscribe(&first); // no longer there: nothing changes
    file.Fire_Modified();
    EXPECT_EQ(calls, (std::vector<int>{3, 2}));
}

TEST(OwnerInfo, StampsTheVersionText)
{
    ACIS::AUXOwnerInfo info;
    info.SetToCurrentTime(21800);
    EXPECT_EQ(info.acisVersion, "ACIS 218.00 NT");
    EXPECT_EQ(info.product, "Brenvik Sollar Group SAT Composer");
    info.SetToCurrentTime(105);
    // The number splits before its last two digits, which keep their zeros: 105 gives 1.05 and
    // 21800 gives 218.00.
    EXPECT_EQ(info.acisVersion, "ACIS 1.05 NT");
    EXPECT_EQ(info.date.size(), 24u); // as ctime prints it, without a line break
}

} // namespace
} // namespace test
