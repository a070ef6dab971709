/*
 * Checks how a design database hands out ids, keeps its tables and tracks its active model. The
 * tests start from the fixture's freshly initialised database, work on it through ids and smart
 * pointers, and compare many refusals by the error code that resultOf returns. An id is expected
 * to lead nowhere once its design is made again or its database is gone, and after an erase it
 * opens its element only on request.
 */
#include "tests/host/design/DesignFixture.h"
#include "tests/support/Errors.h"

using test::resultOf;

namespace {

using Database = test::DesignFixture;

TEST_F(Database, InitializeMakesTheEmptyDesign)
{
    const auto model = activeModel();
    EXPECT_EQ(model->getName(), L"Default");
    EXPECT_EQ(model->getElementType(), KaDgElement::kModel);
    EXPECT_EQ(model->componentCount(), 0u);
    EXPECT_EQ(db_->getModelTable()->getByName(L"Default"), model->elementId());

    const auto group = kaCast<KaDgViewGroup>(db_->getActiveViewGroupId().safeOpenObject());
    int views = 0;
    // kaQuery gives null for what is not a view, so the count covers views alone.
    for (auto it = group->createIterator(); !it->done(); it->step())
        views += kaQuery<KaDgView>(it->objectId().openObject()) ? 1 : 0;
    EXPECT_EQ(views, 8);

    const auto levels = db_->getLevelTable();
    ASSERT_EQ(levels->recordCount(), 1u);
    const auto level = kaCast<KaDgLevelTableRecord>(levels->getAtNumber(0).safeOpenObject());
    EXPECT_EQ(level->getEntryId(), KaDgLevelTable::kDefaultLevelEntryId);
    EXPECT_EQ(level->getNumber(), 0u);

    EXPECT_EQ(db_->getColorTable()->getPalette().size(), 256u);
    EXPECT_EQ(KaDgColorTable::lookupRGB(db_.get(), 255), 0xFFFFFFu);
    EXPECT_EQ(db_->getLineStyleTable()->recordCount(), 0u);
    EXPECT_EQ(db_->getSharedCellDefinitionTable()->recordCount(), 0u);
    EXPECT_EQ(db_->getTagDefinitionSetTable()->recordCount(), 0u);
}

TEST_F(Database, IdsAreGivenAtPlacementAndNeverAgain)
{
    const auto model = activeModel();
    const auto cell = KaDgCellHeader3d::createObject();
    const auto line = KaDgLine3d::createObject();
    cell->addElement(line);
    EXPECT_FALSE(cell->isDBRO());
    EXPECT_TRUE(line->elementId().isNull());

    // Placing the cell brings its component in too: the line gets an id although it was not added
    // to the model itself.
    model->addElement(cell.get());
    ASSERT_TRUE(line->isDBRO());
    EXPECT_EQ(line->ownerId(), cell->elementId());
    EXPECT_EQ(cell->ownerId(), model->elementId());
    EXPECT_EQ(line->elementId().openObject(), line);
    // The line already belongs to the cell, so a second owner is refused.
    EXPECT_EQ(resultOf([&] { model->addElement(line.get()); }), eInvalidInput);

    const KaDgElementId lineId = line->elementId();
    line->erase(true);
    EXPECT_EQ(cell->componentCount(), 0u);
    EXPECT_FALSE(lineId.openObject());
    // The second argument lets erased elements be opened; without it the same id gives null.
    EXPECT_EQ(lineId.openObject(KaDg::kForRead, true), line);
    EXPECT_EQ(resultOf([&] { lineId.safeOpenObject(); }), eInvalidInput);

    const auto next = KaDgArc2d::createObject();
    model->addElement(next.get());
    // The erased line's id is not used again: a later element gets a higher handle.
    EXPECT_GT(next->elementId().getHandle(), lineId.getHandle());

    // A design made again leaves the ids of the old one leading nowhere.
    const std::uint64_t handles = db_->handleCount();
    db_->initialize(false);
    EXPECT_FALSE(cell->elementId().openObject(KaDg::kForRead, true));
    EXPECT_FALSE(cell->isDBRO());
    // Numbering goes on past the handles of the old design, so an old id cannot match the new
    // model.
    EXPECT_GT(db_->getActiveModelId().getHandle(), handles);
}

TEST_F(Database, AnIdOutlivingItsDatabaseOpensNothing)
{
    const auto line = KaDgLine2d::createObject();
    activeModel()->addElement(line.get());
    const KaDgElementId id = line->elementId();
    // The line is still held here, so the check is that it has lost its database, not that it was
    // destroyed.
    db_.reset();
    EXPECT_FALSE(id.openObject());
    EXPECT_FALSE(line->isDBRO());
}

TEST_F(Database, LevelsAndLineStylesGetEntryIdsInOrder)
{
    const auto levels = db_->getLevelTable(KaDg::kForWrite);
    // "Walls" appears twice: lookup by name must give the first, and once the first is renamed,
    // the third entry.
    const wchar_t* const names[] = {L"Walls", L"Doors", L"Walls"};
    std::vector<KaDgElementId> ids;
    for (const wchar_t* name : names) {
        auto level = KaDgLevelTableRecord::createObject();
        level->setName(name);
        ids.push_back(levels->add(level.get()));
    }
    for (unsigned i = 0; i < ids.size(); ++i) {
        const auto level = kaCast<KaDgLevelTableRecord>(ids[i].safeOpenObject());
        // Number 0 is the default level made by initialize, so the new ones start at 1.
        EXPECT_EQ(level->getEntryId(), i + 1);
        EXPECT_EQ(levels->getAtNumber(i + 1), ids[i]);
        EXPECT_EQ(levels->getByEntryId(i + 1), ids[i]);
    }
    EXPECT_EQ(levels->getByName(L"Walls"), ids[0]);
    kaCast<KaDgLevelTableRecord>(ids[0].safeOpenObject())->setName(L"Roads");
    EXPECT_EQ(levels->getByName(L"Walls"), ids[2]);
    EXPECT_EQ(levels->getByName(L"Roads"), ids[0]);
    EXPECT_TRUE(levels->getByName(L"Stairs").isNull());

    const auto styles = db_->getLineStyleTable(KaDg::kForWrite);
    auto style = KaDgLineStyleTableRecord::createObject();
    styles->add(style.get());
    EXPECT_EQ(style->getEntryId(), KaDgLineStyleTable::kFirstEntryId);

    // A record refused leaves the next entry id free.
    EXPECT_THROW(levels->add(KaDgLineStyleTableRecord::createObject().get()), KaError_NotThatKindOfClass);
    EXPECT_EQ(resultOf([&] { levels->add(nullptr); }), eInvalidInput);
    auto next = KaDgLevelTableRecord::createObject();
    levels->add(next.get());
    // Ids 1 to 3 went to the three named levels.
    EXPECT_EQ(next->getEntryId(), 4u);
}

TEST_F(Database, ModelsBecomeActiveOnlyWhenPlaced)
{
    auto model = KaDgModel::createObject();
    model->setName(L"Cells");
    model->setDescription(L"Library");
    model->setType(KaDgModel::Type(2));
    // No table holds the model yet, so its id cannot be made active.
    EXPECT_EQ(resultOf([&] { db_->setActiveModelId(model->elementId()); }), eInvalidInput);
    const KaDgElementId id = db_->getModelTable(KaDg::kForWrite)->add(model.get(), true);
    db_->setActiveModelId(id);
    EXPECT_EQ(activeModel(), model);
    EXPECT_EQ(activeModel()->getDescription(), L"Library");
    EXPECT_EQ(activeModel()->getType(), 2u);
    // The id is valid but leads to a level, not to a model.
    EXPECT_EQ(resultOf([&] { db_->setActiveModelId(db_->getLevelTable()->getAtNumber(0)); }), eInvalidInput);
}

TEST_F(Database, WorkingUnitsFollowTheStorageUnit)
{
    const auto model = activeModel();
    model->setStorageUnit({1, 2, 1, 1, 10000});
    model->setMasterUnit({1, 2, 1, 1, L"m"});
    model->setSubUnit({1, 2, 1000, 1, L"mm"});
    model->setWorkingUnit(KaDgModel::kWuMasterUnit);
    // With 10000 storage units to the metre, 20000 becomes 2 and -5000 becomes -0.5. In the
    // sub-unit, 1000 to the metre, 20000 becomes 2000 and 10 becomes 1.
    EXPECT_EQ(model->convertUORsToWorkingUnits({20000, -5000, 0}), KaGePoint3d(2, -0.5, 0));
    model->setWorkingUnit(KaDgModel::kWuSubUnit);
    EXPECT_EQ(model->convertUORsToWorkingUnits({20000, 0, 10}), KaGePoint3d(2000, 0, 1));
    model->setWorkingUnit(3);
    EXPECT_EQ(resultOf([&] { model->convertUORsToWorkingUnits({}); }), eNotImplemented);
    model->setStorageUnit({});
    model->setStorageUnit({1, 2, 1, 1, 0});
    // The working unit is still 3 here, so the zero in the storage unit is reported ahead of the
    // unsupported working unit.
    EXPECT_EQ(resultOf([&] { model->convertUORsToWorkingUnits({}); }), eInvalidInput);
}

} // namespace
