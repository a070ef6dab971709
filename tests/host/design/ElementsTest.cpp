/*
 * Checks design elements through their public classes and the implementation objects behind them:
 * kinds, fields, vertex lists, components, tags, references and class registration. An element
 * starts free-standing from createObject, and placing it in the active model gives it an id and an
 * owner, so several tests compare the state before and after that step. The last two tests unload
 * the module themselves and load it again, which leaves the fixture's TearDown with a module to
 * unload.
 */
#include "tests/host/design/DesignFixture.h"
#include "tests/support/Errors.h"

#include "host/design/Implementation.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxClass.h"

#include <vector>

using test::resultOf;

namespace {

using Elements = test::DesignFixture;

// Holds the desc function rather than its result, since the descriptors are null while the module
// is not loaded, and the table below is set up before the fixture loads it.
struct Kind {
    KaRxClass* (*desc)();
    KaDgElement::ElementTypes type;
    bool graphics;
};

// The classes that the issue names as graphics elements or not, with the type numbers they report.
const Kind kKinds[] = {
    {&KaDgModel::desc, KaDgElement::kModel, false},
    {&KaDgReferenceOrder::desc, KaDgElement::kReferenceOrder, false},
    {&KaDgDgnStoreComponent::desc, KaDgElement::kDgnStoreComponent, false},
    {&KaDgLevelTableRecord::desc, KaDgElement::kTableRecord, false},
    {&KaDgSharedCellDefinition::desc, KaDgElement::kSharedCellDefinition, true},
    {&KaDgTagElement::desc, KaDgElement::kTag, true},
    {&KaDgRasterHeader2d::desc, KaDgElement::kRasterHeader, true},
    {&KaDgRasterHeader3d::desc, KaDgElement::kRasterHeader, true},
    {&KaDgRasterComponent::desc, KaDgElement::kRasterData, true},
    {&KaDgRasterAttachmentHeader::desc, KaDgElement::kRasterReference, true},
    {&KaDgReferenceAttachmentHeader::desc, KaDgElement::kReferenceAttachment, true},
    {&KaDgOle2Frame2d::desc, KaDgElement::kCellHeader, true},
    {&KaDgOle2Frame3d::desc, KaDgElement::kCellHeader, true},
    {&KaDgSolid::desc, KaDgElement::kSolid, true},
    {&KaDgSurface::desc, KaDgElement::kSurface, true},
    {&KaDgDimNote::desc, KaDgElement::kDimension, true},
    {&KaDgMultiline::desc, KaDgElement::kMultiLine, true},
    {&KaDgLine2d::desc, KaDgElement::kLine, true},
};

TEST_F(Elements, ClassesReportTheirKind)
{
    for (const Kind& kind : kKinds) {
        const auto element = kaCast<KaDgElement>(kind.desc()->create());
        SCOPED_TRACE(testing::Message() << kind.desc()->name().toUtf8());
        EXPECT_EQ(element->getElementType(), kind.type);
        EXPECT_EQ(element->isKindOf(KaDgGraphicsElement::desc()), kind.graphics);
        EXPECT_FALSE(element->isDBRO());
    }
    EXPECT_TRUE(KaDgOle2Frame3d::createObject()->isKindOf(KaDgCellHeader3d::desc()));
    EXPECT_EQ(KaDgLine2d::createObject()->getLevelEntryId(), KaDgLevelTable::kDefaultLevelEntryId);
}

TEST_F(Elements, FieldsAndIndexedPropertiesKeepWhatIsSet)
{
    const auto line = KaDgLine3d::createObject();
    line->setStartPoint({1, 2, 3});
    line->setColorIndex(26);
    line->setHoleFlag(true);
    EXPECT_EQ(line->getStartPoint(), KaGePoint3d(1, 2, 3));
    EXPECT_EQ(line->getColorIndex(), 26u);
    EXPECT_TRUE(line->getHoleFlag());
    EXPECT_FALSE(line->getNonPlanarFlag());

    const auto modification = KaDgLineStyleModificationLinkage::createObject();
    modification->setMultilineFlag(true);
    // The linkage is filed under its own primary id, and the search by that id must give it back
    // with the flag still set.
    line->addLinkage(modification->getPrimaryId(), modification);
    KaArray<KaRxObjectPtr> found;
    ASSERT_EQ(line->getLinkages(KaDgLineStyleModificationLinkage::kPrimaryId, found), 1u);
    EXPECT_TRUE(kaCast<KaDgLineStyleModificationLinkage>(found[0])->getMultilineFlag());

    const auto dimension = KaDgDimRadius::createObject();
    EXPECT_EQ(dimension->getToolType(), 11u);
    ASSERT_EQ(dimension->propertyCount(), 11u);
    // Eleven properties make 10 the last index; 11 is refused with an exception.
    dimension->setProperty(10, 5);
    EXPECT_EQ(dimension->getProperty(10), 5);
    EXPECT_THROW(dimension->setProperty(11, 1), KaError_InvalidIndex);
    EXPECT_EQ(KaDgDimNote::createObject()->propertyCount(), 0u);

    const auto tolerance = KaDgDimOption::createObject(KaDgDimOption::kTolerance);
    ASSERT_TRUE(kaQuery<KaDgDimOptionTolerance>(tolerance));
    tolerance->setProperty(0, 0.25);
    dimension->addOption(tolerance);
    // The option was set before it was added, and its value is read back through the dimension.
    EXPECT_EQ(dimension->getOptions()[0]->getProperty(0), 0.25);
    // A type number without an option class gives null here, not an exception.
    EXPECT_FALSE(KaDgDimOption::createObject(KaDgDimOption::Type(3)));
}

TEST_F(Elements, VerticesAddedOneAtATimeKeepTheirOrderAsTheListGrowsAndIsPlaced)
{
    // Within the first room, filling it, and past it; placing gives back the room left over.
    for (const int count : {3, 64, 70}) {
        const auto line = KaDgLineString2d::createObject();
        std::vector<KaGePoint2d> expected;
        for (int i = 0; i < count; ++i) {
            expected.emplace_back(double(i), -3.0 * double(i));
            line->addVertex(expected.back());
        }
        const auto held = [&] {
            return std::vector<KaGePoint2d>(line->vertices().begin(), line->vertices().end());
        };
        EXPECT_EQ(held(), expected) << count;
        activeModel()->addElement(line.get());
        EXPECT_EQ(held(), expected) << count;
        // The list must be able to grow again after placing gave back its spare room.
        line->addVertex({1, 1});
        expected.emplace_back(1, 1);
        EXPECT_EQ(held(), expected) << count;
    }
}

TEST_F(Elements, VerticesAddedByCountStayWherePlacedAndSurviveAFailedAppend)
{
    // A run of 40, sized once, is not moved when placed; one more singly, then a run that fails
    // halfway, which leaves the list as it was.
    const auto line = KaDgLineString3d::createObject();
    std::vector<KaGePoint3d> expected;
    for (int i = 0; i < 40; ++i)
        expected.emplace_back(double(i), 2.0 * double(i), -double(i));
    line->addVertices(40, [&](std::size_t i) { return expected[i]; });
    const auto held = [&] {
        return std::vector<KaGePoint3d>(line->vertices().begin(), line->vertices().end());
    };
    EXPECT_EQ(held(), expected);
    // The address before placing, compared afterwards: equal points alone would not show whether
    // the storage had moved.
    const KaGePoint3d* const where = line->vertices().data();
    activeModel()->addElement(line.get());
    EXPECT_EQ(line->vertices().data(), where);
    EXPECT_EQ(held(), expected);

    expected.emplace_back(-1, -2, -3);
    line->addVertex(expected.back());
    EXPECT_THROW(line->addVertices(5,
                                   [](std::size_t i) {
                                       // Two of the five points are already made when this throws,
                                       // so the list must drop them and keep its 41.
                                       if (i == 2)
                                           throw KaError(eInvalidInput);
                                       return KaGePoint3d(9, 9, 9);
                                   }),
                 KaError);
    EXPECT_EQ(held(), expected);
    EXPECT_THROW(line->getVertexAt(41), KaError);
}

TEST_F(Elements, ComponentsGoThroughTheComplexImplementation)
{
    const auto solid = KaDgSolid::createObject();
    activeModel()->addElement(solid.get());
    auto* complex = dynamic_cast<CDGComplexGeneral*>(solid->implementation());
    ASSERT_TRUE(complex);
    const auto first = KaDgShape3d::createObject();
    const auto second = KaDgShape3d::createObject();
    complex->addItem(first.get());
    complex->addItem(second.get());
    EXPECT_EQ(first->ownerId(), solid->elementId());
    complex->setBoundaryElementsCount(3);
    EXPECT_EQ(complex->getBoundaryElementsCount(), 3u);

    const KaDgElementId firstId = first->elementId();
    EXPECT_TRUE(complex->removeItem(firstId, true));
    // The solid no longer holds that item, so a second removal under the same id answers false.
    EXPECT_FALSE(complex->removeItem(firstId, true));
    ASSERT_EQ(solid->componentCount(), 1u);
    EXPECT_EQ(solid->componentAt(0), second);

    // A component taken out goes to another owner under its id, as the solid pass moves it.
    EXPECT_FALSE(first->isErased());
    EXPECT_TRUE(first->ownerId().isNull());
    // The model holds the solid at index 0, so the shape becomes component 1; it keeps the id it
    // had in the solid.
    activeModel()->addElement(first.get());
    EXPECT_EQ(first->elementId(), firstId);
    EXPECT_EQ(first->ownerId(), db_->getActiveModelId());
    EXPECT_EQ(activeModel()->componentAt(1), first);
    // Now owned by the model, the shape cannot be added a second time.
    EXPECT_THROW(activeModel()->addElement(first.get()), KaError);

    // An element taken out cannot go into one of its own components.
    const auto outer = KaDgCellHeader3d::createObject();
    const auto inner = KaDgCellHeader3d::createObject();
    outer->addElement(inner);
    complex->addItem(outer.get());
    ASSERT_TRUE(complex->removeItem(outer->elementId(), true));
    // inner is still a component of outer, so accepting this would make a ring of owners. The
    // refusal must also leave inner empty.
    EXPECT_THROW(inner->addElement(outer), KaError);
    EXPECT_EQ(inner->componentCount(), 0u);

    auto it = complex->createIterator();
    ASSERT_FALSE(it->done());
    EXPECT_EQ(it->objectId(), second->elementId());

    EXPECT_TRUE(dynamic_cast<ECell3D*>(KaDgCellHeader3d::createObject()->implementation()));
    EXPECT_TRUE(dynamic_cast<ECell2D*>(KaDgCellHeader2d::createObject()->implementation()));
    EXPECT_TRUE(
        dynamic_cast<ERasterReference*>(KaDgRasterAttachmentHeader::createObject()->implementation()));
}

TEST_F(Elements, ErasedComponentsLeaveTheOthersInOrder)
{
    const auto model = activeModel();
    std::vector<KaSmartPtr<KaDgLine2d>> lines;
    for (int i = 0; i < 9; ++i) {
        lines.push_back(KaDgLine2d::createObject());
        model->addElement(lines.back().get());
    }
    for (int i : {0, 2, 4, 6}) {
        lines[i]->erase(true);
        // Nine lines less the i / 2 + 1 erased so far: after i = 4 three are gone and 6 remain.
        EXPECT_EQ(model->componentCount(), lines.size() - (i / 2 + 1));
    }
    const int kept[] = {1, 3, 5, 7, 8};
    ASSERT_EQ(model->componentCount(), std::size(kept));
    auto it = model->createIterator();
    // Index access and the iterator must agree on the order, so both walk together.
    for (std::size_t i = 0; i < std::size(kept); ++i, it->step()) {
        EXPECT_EQ(model->componentAt(i), lines[kept[i]]);
        EXPECT_EQ(it->objectId(), lines[kept[i]]->elementId());
    }
    EXPECT_TRUE(it->done());

    // The slot of a kept line is still found after the others were closed up.
    lines[8]->erase(true);
    lines[3]->erase(true);
    ASSERT_EQ(model->componentCount(), 3u);
    EXPECT_EQ(model->componentAt(1), lines[5]);
}

TEST_F(Elements, AFrameTakesTheFieldsAndTheIdOfItsCell)
{
    const auto model = activeModel();
    const auto cell = KaDgCellHeader3d::createObject();
    cell->setName(L"Pump");
    cell->setOrigin({5, 6, 7});
    cell->setColorIndex(3);
    cell->addLinkage(45086, KaBinaryData{1, 2, 3});
    dynamic_cast<ECell3D&>(*cell->implementation()).setTransformation(KaGeMatrix3d::scaling(2), false);
    model->addElement(cell.get());
    const KaDgElementId id = cell->elementId();

    const auto frame = KaDgOle2Frame3d::createObject();
    EXPECT_FALSE(frame->implementation()->database());
    // The frame is not placed yet, so it is given the cell's database by hand before it reads the
    // fields.
    frame->implementation()->setDatabase(cell->implementation()->database());
    EXPECT_EQ(frame->implementation()->database(), db_.get());
    const auto filer = kaCreate<KaDgCopyFiler>(KaMemoryStream::createNew(1024));
    cell->dwgOutFields(filer.get());
    // Writing left the filer after the last field; reading has to start from the beginning.
    filer->seek(0, KaDgFileFiler::kSeekFromStart);
    frame->dwgInFields(filer.get());
    // A second read finds nothing left, which shows that the first took in all that the cell
    // wrote.
    EXPECT_EQ(resultOf([&] { frame->dwgInFields(filer.get()); }), eEndOfFile);
    // As the conversion hands it: the cell's own id, which the exchange takes from the cell.
    db_->exchangeElement(cell->elementId(), frame.get());

    // The exchange puts the frame in the cell's place: same id, same owner, same index, while the
    // cell leaves the database.
    EXPECT_EQ(id.openObject(), frame);
    EXPECT_EQ(frame->implementation()->database(), db_.get());
    EXPECT_EQ(frame->ownerId(), model->elementId());
    EXPECT_EQ(model->componentAt(0), frame);
    EXPECT_FALSE(cell->isDBRO());
    EXPECT_EQ(frame->getName(), L"Pump");
    EXPECT_EQ(frame->getOrigin(), KaGePoint3d(5, 6, 7));
    EXPECT_EQ(frame->getColorIndex(), 3u);
    KaArray<KaRxObjectPtr> linkages;
    EXPECT_EQ(frame->getLinkages(45086, linkages), 1u);
    EXPECT_EQ(kaCast<KaDgBinaryLinkage>(linkages[0])->data(), (KaBinaryData{1, 2, 3}));
    EXPECT_EQ(dynamic_cast<ECell3D&>(*frame->implementation()).getTransformation(), KaGeMatrix3d::scaling(2));
}

// Answers by the cell's name, so the test can tell this extension from the one already attached to
// the class.
class SmartSolids : public KaDgBRepEntityPE {
public:
    BRepType brepType(const KaDgElement* cell) const override
    {
        return kaCast<KaDgCellHeader3d>(cell)->getName() == L"Solid" ? BRepType(1) : kNotBRep;
    }
};

TEST_F(Elements, EveryThreeDimensionalCellAnswersForItsSolid)
{
    const auto cell = KaDgCellHeader3d::createObject();
    cell->setName(L"Solid");
    EXPECT_EQ(kaCast<KaDgBRepEntityPE>(cell)->brepType(cell.get()), KaDgBRepEntityPE::kNotBRep);
    EXPECT_THROW(kaCast<KaDgBRepEntityPE>(KaDgCellHeader2d::createObject()), KaError_NotThatKindOfClass);

    KaStaticRxObject<SmartSolids> mine;
    // What addX hands back is kept and put in again at the end. The new extension is a local
    // object and the class descriptor outlives it, so leaving it attached could let later code
    // reach a dead object.
    const KaRxObjectPtr standIn = KaDgCellHeader3d::desc()->addX(KaDgBRepEntityPE::desc(), &mine);
    EXPECT_EQ(kaCast<KaDgBRepEntityPE>(cell)->brepType(cell.get()), 1);
    KaDgCellHeader3d::desc()->addX(KaDgBRepEntityPE::desc(), standIn.get());
}

TEST_F(Elements, TagsFindTheirDefinitionsAndElements)
{
    auto set = KaDgTagDefinitionSet::createObject();
    set->setName(L"Pipes");
    db_->getTagDefinitionSetTable(KaDg::kForWrite)->add(set.get());
    // Entry ids start at 1 and follow the order of adding. The same name may occur twice: lookup
    // by name gives the first, and lookup by id tells them apart.
    EXPECT_EQ(set->addDefinition(KaDgTagDefinition::kInt16, L"Size"), 1);
    EXPECT_EQ(set->addDefinition(KaDgTagDefinition::kString, L"Size"), 2);
    EXPECT_EQ(set->getByName(L"Size")->getType(), KaDgTagDefinition::kInt16);
    EXPECT_EQ(set->getByEntryId(2)->getType(), KaDgTagDefinition::kString);
    EXPECT_FALSE(set->getByEntryId(3));
    EXPECT_FALSE(set->getByEntryId(0));

    const auto line = KaDgLine2d::createObject();
    const auto tag = KaDgTagElement::createObject();
    activeModel()->addElement(line.get());
    activeModel()->addElement(tag.get());
    KaDgTagAssociationReactor::attach(line->elementId(), tag->elementId());
    // The association is asked from the element's side: the line's id leads to its tags.
    EXPECT_EQ(KaDgTagAssociationReactor::tagsOf(line->elementId()),
              (KaArray<KaDgElementId>{tag->elementId()}));
    EXPECT_EQ(resultOf([&] { KaDgTagAssociationReactor::attach({}, tag->elementId()); }), eInvalidInput);
}

TEST_F(Elements, AReferenceHasLevelsOfItsOwn)
{
    const auto reference = KaDgReferenceAttachmentHeader::createObject();
    // Before placing, the reference has no level table; once in the model it has one, and asking
    // again gives the same table.
    EXPECT_FALSE(reference->getLevelTable());
    activeModel()->addElement(reference.get());
    const auto levels = reference->getLevelTable(KaDg::kForWrite);
    ASSERT_TRUE(levels);
    EXPECT_EQ(reference->getLevelTable(), levels);
    EXPECT_NE(levels, db_->getLevelTable());
    levels->add(KaDgLevelTableRecord::createObject().get(), true);
    EXPECT_FALSE(levels->getAtNumber(1).isNull());
    // The level table is kept apart from the components and does not count as one.
    EXPECT_EQ(reference->componentCount(), 0u);

    reference->setClipPointsCount(2);
    // A count of 2 allows indices 0 and 1.
    reference->setClipPoint(1, {3, 4});
    EXPECT_EQ(reference->getClipPoint(1), KaGePoint2d(3, 4));
    EXPECT_THROW(reference->setClipPoint(2, {}), KaError_InvalidIndex);
    EXPECT_EQ(
        resultOf([&] { reference->setClipPointsCount(KaDgReferenceAttachmentHeader::kMaxClipPoints + 1); }),
        eOutOfMemory);
}

TEST_F(Elements, UnloadingTheModuleUnregistersItsClasses)
{
    // The references are let go before the unload, as in TearDown; the checks below need the
    // classes to be gone.
    db_.reset();
    module_.reset();
    ASSERT_TRUE(karxDynamicLinker()->unloadModule(L"HN_Db"));
    EXPECT_FALSE(KaDgLine2d::desc());
    EXPECT_EQ(resultOf([] { KaDgLine2d::createObject(); }), eNotRegistered);
    // Loaded again so that TearDown has a module to unload; it also shows that registration can be
    // repeated.
    module_ = karxDynamicLinker()->loadModule(L"HN_Db");
    EXPECT_TRUE(KaDgLine2d::desc());
}

TEST_F(Elements, AModuleThatCannotRegisterLeavesNothingRegistered)
{
    db_.reset();
    module_.reset();
    ASSERT_TRUE(karxDynamicLinker()->unloadModule(L"HN_Db"));
    // Registers one of the module's classes ahead of the load, so that the load runs into a class
    // already there. The null descriptors below show that the failed load leaves its other classes
    // unregistered.
    KaDgTagDefinition::rxInit();
    EXPECT_EQ(resultOf([] { karxDynamicLinker()->loadModule(L"HN_Db"); }), eAlreadyRegistered);
    EXPECT_FALSE(KaDgElement::desc());
    EXPECT_FALSE(KaDgDatabase::desc());
    // The class registered by hand is removed by hand; otherwise the next load would fail the same
    // way.
    KaDgTagDefinition::rxUninit();
    module_ = karxDynamicLinker()->loadModule(L"HN_Db");
    EXPECT_TRUE(KaDgTagDefinition::desc());
}

} // namespace
