#include "tests/isffbridge/convert/ConvertFixture.h"

namespace test {
namespace {

using DefaultDesignTest = ConvertFixture;

TEST_F(DefaultDesignTest, ModelTakesTheUnitsOfTheControlBlock)
{
    const struct {
        std::int32_t subPerMaster, uorPerSub;
        double uorPerStorage, subNumerator;
    } cases[] = {
        {10, 1000, 10000, 10},
        {0, 0, 10000, 10}, // the defaults
        {1000, 10, 10000, 1000},
    };
    for (const auto& c : cases) {
        DgnBytes bytes;
        bytes.controlBlock(false, c.subPerMaster, c.uorPerSub).endOfDesign();
        read(bytes);
        const auto model = activeModel();
        EXPECT_EQ(model->getName(), L"Default");
        EXPECT_EQ(model->getStorageUnit().uorPerStorageUnit, c.uorPerStorage);
        // The control block names its master unit "M ": the metre.
        EXPECT_EQ(model->getMasterUnit().label, L"m");
        EXPECT_EQ(model->getMasterUnit().system, 2);
        EXPECT_EQ(model->getSubUnit().numerator, c.subNumerator);
    }
}

TEST_F(DefaultDesignTest, SixtyThreeLevelsWithEntryIdsOfTheirNumbers)
{
    DgnBytes bytes;
    bytes.controlBlock(false).endOfDesign();
    read(bytes);
    const auto table = db_->getLevelTable();
    EXPECT_EQ(table->recordCount(), 64u);
    for (unsigned level : {1u, 17u, 63u}) {
        const auto record = kaCast<KaDgLevelTableRecord>(table->getByEntryId(level).openObject());
        ASSERT_TRUE(record) << level;
        EXPECT_EQ(record->getName(), L"Level " + std::to_wstring(level));
        EXPECT_TRUE(record->getIsPlotFlag());
    }
    const auto group = kaCast<KaDgViewGroup>(db_->getActiveViewGroupId().openObject());
    EXPECT_EQ(group->getName(), L"Default view group");
    const auto view = kaCast<KaDgView>(group->componentAt(0));
    ASSERT_EQ(view->componentCount(), 1u);
    EXPECT_TRUE(kaQuery<KaDgLevelMask>(view->componentAt(0)));
}

} // namespace
} // namespace test
