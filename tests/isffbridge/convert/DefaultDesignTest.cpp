/*
 * Converts small hand-built designs and checks what the database holds besides elements: the
 * model's units, the level table with its names, the default view group and the line-style table.
 * Most tests write the design as bytes and pass it through the fixture's read(). The line-style
 * test instead fills a record list in memory and calls the conversion step directly, so it must
 * initialize the database itself.
 */
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgTables.h"
#include "isffbridge/convert/LineStyles.h"
#include "isffbridge/isff/DgnStore.h"
#include "isffbridge/isff/RecordsList.h"

#include <string>

namespace test {
namespace {

using DefaultDesignTest = ConvertFixture;

// The units per storage unit are the product of the two counts: 10 * 1000 and 1000 * 10 both give
// 10000. The sub unit's numerator is the first count alone. Zero counts are read as 10 and 1000.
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
        // The cases share one database, so the third passes only if its numerator of 1000 replaces
        // the 10 of the case before.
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
    // The table holds one record more than the sixty-three numbered levels.
    EXPECT_EQ(table->recordCount(), 64u);
    for (unsigned level : {1u, 17u, 63u}) {
        const auto record = kaCast<KaDgLevelTableRecord>(table->getByEntryId(level).openObject());
        ASSERT_TRUE(record) << level;
        EXPECT_EQ(record->getName(), L"Level " + std::to_wstring(level));
        EXPECT_TRUE(record->getIsPlotFlag());
    }
    // The default view group is walked down to its first view, whose single component must be a
    // level mask.
    const auto group = kaCast<KaDgViewGroup>(db_->getActiveViewGroupId().openObject());
    EXPECT_EQ(group->getName(), L"Default view group");
    const auto view = kaCast<KaDgView>(group->componentAt(0));
    ASSERT_EQ(view->componentCount(), 1u);
    EXPECT_TRUE(kaQuery<KaDgLevelMask>(view->componentAt(0)));
}

// Writes one entry of a named-level element. The name fills exactly 16 bytes: a shorter one is
// padded with zeros and a longer one is cut.
DgnBytes& levelEntry(DgnBytes& bytes, std::uint16_t number, const std::string& name)
{
    bytes.word(number);
    for (std::size_t i = 0; i < 16; ++i)
        bytes.byte(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    return bytes.zeros(18).zeros(32).zeros(34).word(3);
}

TEST_F(DefaultDesignTest, RepeatedLevelNamesGetSuffixes)
{
    read(design(false, [](DgnBytes& bytes) {
        // The last of the three words is the number of entries that follow, and has to agree with
        // the levelEntry() calls.
        bytes.begin(0x4206).displayHeader().words({0, 0, 3});
        levelEntry(bytes, 5, "Walls");
        levelEntry(bytes, 6, "Walls");
        // Number 64 lies beyond the sixty-three levels; the entry must not disturb the names of
        // the others.
        levelEntry(bytes, 64, "Beyond");
        bytes.end();
    }));
    const auto table = db_->getLevelTable();
    const auto nameOf = [&](unsigned entryId) {
        return kaCast<KaDgLevelTableRecord>(table->getByEntryId(entryId).openObject())->getName();
    };
    EXPECT_EQ(nameOf(5), L"Walls");
    // The first "Walls" keeps its name and the second gets "-0". Level 7 has no entry and keeps
    // its default name.
    EXPECT_EQ(nameOf(6), L"Walls-0");
    EXPECT_EQ(nameOf(7), L"Level 7");
}

// A named-level element that cannot be read, here one short of its entries, is kept raw: the names come
// from the one read after it.
TEST_F(DefaultDesignTest, LevelNamesPassOverADamagedNamedLevelElement)
{
    read(design(false, [](DgnBytes& bytes) {
        // Two entries are announced but one follows, which makes this element unreadable. Its
        // "Doors" must not reach level 5.
        bytes.begin(0x4206).displayHeader().words({0, 0, 2});
        levelEntry(bytes, 5, "Doors");
        bytes.end();
        bytes.begin(0x4206).displayHeader().words({0, 0, 1});
        levelEntry(bytes, 5, "Walls");
        bytes.end();
    }));
    const auto record = kaCast<KaDgLevelTableRecord>(db_->getLevelTable()->getByEntryId(5).openObject());
    EXPECT_EQ(record->getName(), L"Walls");
}

// Every name the design gives a style gets one record of the line-style table; each id leads to the
// record of its name, by its low 24 bits.
TEST_F(DefaultDesignTest, LineStyleNamesGetOneRecordEachAndTheirIdsLeadToIt)
{
    CIsffRecordsList list;
    // DASH appears under three ids, twice in one table and once in another, so records have to be
    // merged across tables. 0x01000007 has bits above the low 24, which leave 7.
    const std::initializer_list<I_dgCustLineStyles::ACCORDANCE> tables[] = {
        {{5, L"DASH"}, {9, L"DASH"}, {0x01000007, L"DOT"}, {11, L""}},
        {{12, L"DASH"}},
    };
    for (const auto& entries : tables) {
        auto& styles =
            dynamic_cast<I_dgCustLineStyles&>(*list.Create(KaDgElement::kTableEntry, 23)->GetEntityItf());
        styles.SetAccordancesCount(static_cast<int>(entries.size()));
        int i = 0;
        for (const auto& entry : entries)
            styles.SetAccordanceAt(i++, entry);
    }
    db_->initialize(false);
    // Counted after initialize(), so records the database creates for itself do not disturb the
    // sum.
    const std::size_t before = db_->getLineStyleTable()->recordCount();
    // The context carries the id mapping: ConvertLineStyles() fills it, and getLineStyleV8() is
    // asked afterwards.
    Dgn7to8::DG7Context context(&list);
    Dgn7to8::ConvertLineStyles(&context, &list, db_);

    const auto table = db_->getLineStyleTable();
    // Six ids in all add only two records, DASH and DOT.
    EXPECT_EQ(table->recordCount(), before + 2);
    const auto entryOf = [&](const wchar_t* name) {
        return kaCast<KaDgLineStyleTableRecord>(table->getByName(name).openObject())->getEntryId();
    };
    for (const unsigned id : {5u, 9u, 12u})
        EXPECT_EQ(context.getLineStyleV8(id), entryOf(L"DASH")) << id;
    EXPECT_EQ(context.getLineStyleV8(7), entryOf(L"DOT"));
    EXPECT_EQ(context.getLineStyleV8(11), 0u);
}

} // namespace
} // namespace test
