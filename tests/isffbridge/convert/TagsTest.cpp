/*
 * Checks how tag sets and tags are converted, in a whole design and in the bytes of a cell. A tag
 * names its set by association id and its definition by a number within that set, so the bridge
 * has to remember the sets of a read while it converts tags, and for cells filled afterwards. A
 * tag may also name an element that is written after it, which means the link can be made only
 * once that element exists. The helpers append records in call order, and that order decides the
 * index of each converted element.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgTables.h"
#include "host/design/KaDgTags.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Tag.h"
#include "isffbridge/isff/TagSet.h"

#include <functional>
#include <utility>

namespace test {
namespace {

// One definition of a set. The name is only pointed to, so it has to outlive the call to tagSet.
struct DefinitionRow {
    I_dgTag::TYPE type;
    std::uint16_t id;
    const wchar_t* name;
};

// Designs made as records, written out by the design-file writer and read back through the module.
class TagsTest : public ConvertFixture {
protected:
    TagsTest() { list_.Create(KaDgElement::kDesignFileHeader, 8); }

    void tagSet(AssociationId id, const wchar_t* name, std::initializer_list<DefinitionRow> rows)
    {
        auto* record = list_.Create(KaDgElement::kTableEntry, 24);
        auto* set = dynamic_cast<CIsffTagSet*>(record);
        set->SetAssocID(id);
        set->SetTagSetName(name);
        // The count makes room for the definitions, so it has to be set before any of them is
        // fetched.
        set->SetTagDefinitionsCount(static_cast<int>(rows.size()));
        int i = 0;
        for (const DefinitionRow& row : rows) {
            auto* definition = static_cast<TagDefinition*>(set->GetTagDefinitionAt(i++));
            definition->SetTagType(row.type);
            definition->SetID(row.id);
            definition->SetName(row.name);
            // Only 16-bit definitions get a default value, which the test of renamed definitions
            // reads back.
            if (row.type == I_dgTag::kInt16)
                definition->SetInt16(7);
        }
    }

    // Appends a visible tag and returns it so that the caller can set its value, which also
    // decides its type. A target of 0 leaves the tag unattached; any other number is stored as an
    // association to the element with that id. The point (1, 2, 0) is stored either way.
    CIsffTag& tag(AssociationId set, std::uint16_t definition, AssociationId target = 0)
    {
        auto& record = *dynamic_cast<CIsffTag*>(list_.Create(KaDgElement::kTag, 1));
        record.SetTagSetID(set);
        record.SetTagSetElementID(definition);
        record.SetVisible(true);
        HN_VERTEX_A origin;
        if (target != 0) {
            origin.assoc.assocType = 7;
            origin.assoc.assocId = target;
        }
        record.SetOrigin(origin, HN_VERTEX{1, 2, 0});
        return record;
    }

    void line(AssociationId id, HN_VERTEX from)
    {
        auto* record = list_.Create(KaDgElement::kLine, 1);
        auto* shape = dynamic_cast<CIsffLine*>(record);
        shape->SetPointAt(0, from);
        shape->SetPointAt(1, {from.x + 1, from.y, 0});
        shape->SetAssocID(id);
    }

    void readList()
    {
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(list_));
        bridge_->readFile(db_.get(), stream);
    }

    /// Starts a list of cell bytes with the header the writer needs, then a tag of set 5's entry 1.
    static CIsffTag& cellTag(CIsffRecordsList& cellList)
    {
        cellList.Create(KaDgElement::kDesignFileHeader, 8);
        auto& record = *dynamic_cast<CIsffTag*>(cellList.Create(KaDgElement::kTag, 1));
        record.SetTagSetID(5);
        record.SetTagSetElementID(1);
        record.SetString(L"front");
        return record;
    }

    /// A cell of the active model filled with the bytes of the list that follow its control block.
    KaSmartPtr<KaDgCellHeader3d> filledCell(CIsffRecordsList& cellList)
    {
        const std::vector<std::uint8_t> saved = savedBytes(cellList);
        constexpr std::ptrdiff_t kControlBlock = 1538;
        // The bytes keep the end mark of the saved design, which does not become a component.
        KaBinaryData bytes(saved.begin() + kControlBlock, saved.end());

        auto cell = KaDgCellHeader3d::createObject();
        // The cell has to be in a model before it is filled, so a design must have been read into
        // the database first.
        activeModel()->addElement(cell.get());
        bridge_->fillCellHeader(cell, bytes);
        return cell;
    }

    // Null if the table has no set of that name.
    KaSmartPtr<KaDgTagDefinitionSet> set(const wchar_t* name) const
    {
        const KaDgElementId id = db_->getTagDefinitionSetTable()->getByName(name);
        return id.isNull() ? nullptr : kaCast<KaDgTagDefinitionSet>(id.openObject());
    }

    CIsffRecordsList list_;
};

TEST_F(TagsTest, DefinitionsOfClashingOrEmptyNamesAreRenamedWithAWarning)
{
    // The second "Title" becomes #1 and the third #2. The empty name would be "Unnamed #1", but
    // the third row already has that name, so it becomes "Unnamed #2".
    tagSet(5, L"door",
           {{I_dgTag::kString, 1, L"Title"},
            {I_dgTag::kInt32, 2, L"Title"},
            {I_dgTag::kDouble, 3, L"Unnamed #1"},
            {I_dgTag::kInt16, 4, L""},
            {I_dgTag::kBinary, 5, L"Title"}});
    // A second set of the same name joins the first. Its definition has number 1 there, which is
    // taken, so it becomes entry 6 and, as the fourth "Title", gets #3.
    tagSet(6, L"door", {{I_dgTag::kString, 1, L"Title"}});
    readList();

    const auto door = set(L"door");
    ASSERT_TRUE(door);
    ASSERT_EQ(door->definitionCount(), 6u);
    const wchar_t* names[] = {L"Title",      L"Title #1 (duplicate name)", L"Unnamed #1",
                              L"Unnamed #2", L"Title #2 (duplicate name)", L"Title #3 (duplicate name)"};
    for (unsigned short entry = 1; entry <= 6; ++entry)
        EXPECT_EQ(door->getByEntryId(entry)->getName(), names[entry - 1]);
    const auto small = door->getByEntryId(4);
    EXPECT_EQ(small->getType(), KaDgTagDefinition::kInt16);
    EXPECT_EQ(small->getInt16(), 7);
    // One warning for each renamed definition: entries 2, 4, 5 and 6.
    EXPECT_EQ(db_->appServices()->warnings().size(), 4u);
}

TEST_F(TagsTest, TagsKeepTheirValuesAndTheElementTheyAreAttachedTo)
{
    tagSet(5, L"door",
           {{I_dgTag::kInt16, 1, L"count"}, {I_dgTag::kBinary, 2, L"data"}, {I_dgTag::kString, 3, L"name"}});
    // Seven tags are written and four arrive. Those dropped are the tag with number 9, which set 5
    // does not define, the tag of set 6, which does not exist, and the string given for the 16-bit
    // definition 1. The line comes last and so has index 4, which makes five elements.
    tag(5, 1).SetInt16(-3);
    tag(5, 2).SetBinary(KaArray<signed char>(std::vector<signed char>{1, -2, 3}));
    tag(5, 3, 40).SetString(L"front");
    tag(5, 9).SetString(L"no definition");
    tag(6, 3).SetString(L"no set");
    tag(5, 1).SetString(L"another type");
    tag(5, 3, 41).SetString(L"missing target");
    line(40, {10, 20, 0});
    readList();

    const auto count = element<KaDgTagElement>(0);
    const auto data = element<KaDgTagElement>(1);
    const auto name = element<KaDgTagElement>(2);
    const auto hidden = element<KaDgTagElement>(3);
    ASSERT_TRUE(count && data && name && hidden);
    EXPECT_EQ(count->getInt16(), -3);
    // Binary data changes from signed to unsigned bytes: -2 is 0xFE.
    EXPECT_EQ(data->getBinaryData(), (KaBinaryData{1, 0xFE, 3}));
    EXPECT_EQ(name->getString(), L"front");
    // The start of the line, not the (1, 2, 0) stored in the tag.
    EXPECT_EQ(name->getOrigin(), KaGePoint3d(10, 20, 0));
    EXPECT_EQ(name->getAssociationId(), element<KaDgElement>(4)->elementId());
    EXPECT_FALSE(name->getHiddenFlag());
    // No element has id 41. The tag is kept with its value, but hidden and at the zero point,
    // although it was stored as visible at (1, 2, 0).
    EXPECT_EQ(hidden->getString(), L"missing target");
    EXPECT_EQ(hidden->getOrigin(), KaGePoint3d());
    EXPECT_TRUE(hidden->getHiddenFlag());
    EXPECT_EQ(activeModel()->componentCount(), 5u);
    // The tag whose element came after it is watched by the element all the same.
    EXPECT_EQ(KaDgTagAssociationReactor::tagsOf(element<KaDgElement>(4)->elementId()),
              KaArray<KaDgElementId>{name->elementId()});
}

TEST_F(TagsTest, CellBytesAfterAReadFindTheTagSetsOfThatRead)
{
    tagSet(5, L"door", {{I_dgTag::kString, 1, L"name"}});
    readList();

    // The cell bytes hold no tag set. The tag can find set 5 only because the bridge still knows
    // the sets of the read above.
    CIsffRecordsList cellList;
    cellTag(cellList);
    const auto cell = filledCell(cellList);
    ASSERT_EQ(cell->componentCount(), 1u);
    const auto converted = kaQuery<KaDgTagElement>(cell->componentAt(0));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->getString(), L"front");
}

TEST_F(TagsTest, ATagInCellBytesFindsTheElementThatComesAfterIt)
{
    tagSet(5, L"door", {{I_dgTag::kString, 1, L"name"}});
    readList();

    CIsffRecordsList cellList;
    HN_VERTEX_A origin;
    origin.assoc.assocType = 7;
    origin.assoc.assocId = 40;
    // The tag asks for element 40 before the line with that id has been converted, so the link has
    // to wait until the rest of the cell's bytes are done.
    cellTag(cellList).SetOrigin(origin, HN_VERTEX{});
    auto* line = dynamic_cast<CIsffLine*>(cellList.Create(KaDgElement::kLine, 1));
    line->SetPointAt(1, {1, 0, 0});
    line->SetAssocID(40);
    const auto cell = filledCell(cellList);
    ASSERT_EQ(cell->componentCount(), 2u);
    const auto converted = kaQuery<KaDgTagElement>(cell->componentAt(0));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->getAssociationId(), kaQuery<KaDgElement>(cell->componentAt(1))->elementId());
}

// Warnings that read another design while the tag sets of this one are being made.
class ReadingServices : public KaDgAppServices {
public:
    std::function<void()> onWarning;
    void warning(const KaString& message) override
    {
        KaDgAppServices::warning(message);
        // The callback is cleared before it runs, so it runs once, and a warning raised inside it
        // cannot start it again.
        if (auto run = std::exchange(onWarning, nullptr))
            run();
    }
};

TEST_F(TagsTest, AReadInsideAReadLeavesTheTagSetsOfTheOuterOne)
{
    // Set 5 is made first. The empty name in set 6 then raises the warning that reads the inner
    // design, with its own set 9, into another database. The tag of set 5 is converted after that,
    // and would be lost if the inner read had replaced or cleared the sets of the outer one.
    tagSet(5, L"door", {{I_dgTag::kString, 1, L"name"}});
    tagSet(6, L"window", {{I_dgTag::kString, 1, L""}});
    tag(5, 1).SetString(L"front");

    CIsffRecordsList inner;
    inner.Create(KaDgElement::kDesignFileHeader, 8);
    auto* innerSet = dynamic_cast<CIsffTagSet*>(inner.Create(KaDgElement::kTableEntry, 24));
    innerSet->SetAssocID(9);
    innerSet->SetTagSetName(L"inner");
    innerSet->SetTagDefinitionsCount(1);
    auto* definition = static_cast<TagDefinition*>(innerSet->GetTagDefinitionAt(0));
    definition->SetTagType(I_dgTag::kString);
    definition->SetID(1);
    definition->SetName(L"x");
    const std::vector<std::uint8_t> innerBytes = savedBytes(inner);

    const auto services = kaCreate<ReadingServices>();
    const auto other = KaDgDatabase::createObject();
    services->onWarning = [&] {
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(innerBytes);
        bridge_->readFile(other.get(), stream);
    };
    db_->setAppServices(services);
    readList();
    // An empty callback shows that the inner read did take place; without it the checks below
    // would prove nothing.
    ASSERT_FALSE(services->onWarning);

    const auto front = element<KaDgTagElement>(0);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->getString(), L"front");
    EXPECT_EQ(front->getTagDefinitionSetId(), db_->getTagDefinitionSetTable()->getByName(L"door"));
}

} // namespace
} // namespace test
