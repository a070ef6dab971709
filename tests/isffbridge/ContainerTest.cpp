/*
 * Checks how container elements gather the elements that follow them, and that saving gives back
 * what was read. Complex chains take a stated count of components, while cells take the elements
 * within a stated length in words. Input is either a stream put together by hand or a list filled
 * through Create, and most tests then save it, reload it or compare bytes. The hand-made streams
 * start with a control block, so their first container is record 1 and its bytes start at 1538;
 * the lists built in memory have none, so records and offsets start at 0.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/Cell.h"
#include "isffbridge/isff/Complex.h"
#include "isffbridge/isff/Shape.h"
#include "isffbridge/isff/Text.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::expectSameElements;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

/// The bit of the header word that members of a container carry, beside the level.
constexpr unsigned kComplex = 0x80;

// Reads a 16-bit word with its low byte first. There is no bounds check: offset + 1 must lie
// inside the bytes.
std::uint16_t wordAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The length word is 0 here, so only the count of 3 can tell where the chain ends. Of the four
// lines three go into the chain and the fourth, starting at x = 3, stays in the design: control
// block, chain and line make three records.
TEST(DesignContainers, AComplexChainTakesItsCountOfComponents)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x0C01).displayHeader().words({0, 3}).end();
    for (int i = 0; i < 4; ++i)
        bytes.line(1, {i, i, i + 1, i + 1});
    bytes.endOfDesign();
    auto design = loadDesign(bytes);

    ASSERT_EQ(design->size(), 3u);
    auto& chain = recordAt<CIsffComplexShape>(*design, 1);
    EXPECT_EQ(chain.GetCount(), 3u);
    // The chain is itself the list of its components, so the pointer must be to the same object
    // and not to a copy.
    EXPECT_EQ(chain.GetSubRecordsList(), static_cast<I_dgRecordsList*>(&chain));
    EXPECT_EQ(recordAt<CIsffLine>(*design, 2).GetPointAt(0).x, 3);
    // The linkages are those of the file: none.
    EXPECT_TRUE(chain.getAttribData()->empty());
    // A shape made by Create gets a database linkage, but one that was read without any must not
    // gain it by being saved.
    auto again = loadDesign(savedBytes(*design));
    EXPECT_TRUE(recordAt<CIsffComplexShape>(*again, 1).getAttribData()->empty());
}

TEST(DesignContainers, AComponentLookedAtAndHandedBackCountsOnce)
{
    // A chain of four elements: a B-spline curve without knots, whose reader looks at the element
    // after its header for them, its poles, and two lines; a third line follows the chain.
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x0C01).displayHeader().words({0, 4}).end();
    // This header announces three poles and no knots, so the element after it, looked at as
    // possible knots, is really the pole element and has to be handed back.
    bytes.begin(0x1B81).displayHeader().int32(25).words({0x0011, 3, 0}).end();
    bytes.begin(0x1581).displayHeader().word(3);
    for (const std::int32_t value : {0, 0, 10, 20, 30, 0})
        bytes.int32(value);
    bytes.end();
    for (int i = 0; i < 3; ++i)
        bytes.line(1, {i, i, i + 1, i + 1});
    auto design = loadDesign(bytes.endOfDesign());
    // The count of 4 covers the curve header, its poles and two lines, yet the chain holds three
    // records because the curve absorbs its poles. Were the pole element counted twice, the chain
    // would stop after one line and the design would hold four records.
    ASSERT_EQ(design->size(), 3u);
    EXPECT_EQ(recordAt<CIsffComplexShape>(*design, 1).size(), 3u);
    EXPECT_EQ(recordAt<CIsffLine>(*design, 2).GetPointAt(0).x, 2);
}

// The length and count stand in the header, ahead of the components they describe, so they can be
// settled only once the components are known. The test sets neither and reads both from the saved
// bytes.
TEST(DesignContainers, ANewComplexShapeBackFillsItsLengthAndCount)
{
    CIsffRecordsList list;
    auto* shape = static_cast<CIsffComplexShape*>(list.Create(KaDgElement::kComplexShape, 0));
    EXPECT_EQ(shape->getAttribData()->size(), 1u); // a database linkage of zeros
    shape->Create(KaDgElement::kLine, 0);
    shape->Create(KaDgElement::kLine, 0);
    const Bytes saved = savedBytes(list);
    // The header: 36 bytes of display header, the two words, a database linkage of four words.
    EXPECT_EQ(wordAt(saved, 38), 2);
    // The length counts the words after itself up to the end of the last component: 48 + 2 * 52 =
    // 152 bytes, less the first 38, gives 114 bytes or 57 words.
    EXPECT_EQ(wordAt(saved, 36), (48 + 2 * 52 - 38) / 2);
    // Type 3 in the high byte, and the complex bit 0x80 with level 1 in the low one: the lines
    // were created without that bit and get it as components.
    EXPECT_EQ(wordAt(saved, 48), 0x0381);
    EXPECT_EQ(wordAt(saved, 48 + 52), 0x0381);
    EXPECT_EQ(wordAt(saved, 48 + 104), 0xFFFF);
}

// Appends a 2D cell header of 92 bytes. The length word ends at byte 38, which leaves 54 bytes or
// 27 words of the header itself; a caller adds the words of the children to that. The name 1711 is
// 1 * 1600 + 2 * 40 + 31, radix-50 for AB1, and its zero upper half gives the three leading
// spaces.
DgnBytes& cell(DgnBytes& bytes, std::uint16_t wordsAfter18)
{
    bytes.begin(0x0201).displayHeader().word(wordsAfter18).int32(1711).word(1);
    bytes.le32(0xF).le32(0).int32(-1).int32(-2).int32(3).int32(4);
    bytes.int32(214748365).int32(0).int32(0).int32(214748365).int32(7).int32(8);
    return bytes.end();
}

/// A cell of two lines, then a line of level 2 after it.
DgnBytes cellOfTwoLines()
{
    DgnBytes bytes;
    // 27 words for the rest of the header and 26 for each 52-byte line, so the cell ends exactly
    // before the line of level 2.
    cell(bytes.controlBlock(false), 27 + 2 * 26)
        .line(kComplex | 1, {1, 1, 2, 2})
        .line(kComplex | 1, {3, 3, 4, 4});
    bytes.line(2, {5, 5, 6, 6}).endOfDesign();
    return bytes;
}

TEST(DesignContainers, ACellHoldsTheElementsUpToItsEnd)
{
    const DgnBytes bytes = cellOfTwoLines();
    auto design = loadDesign(bytes);

    ASSERT_EQ(design->size(), 3u);
    auto& placed = recordAt<CIsffCellInst>(*design, 1);
    EXPECT_EQ(placed.GetName(), L"   AB1");
    EXPECT_EQ(placed.GetLevelsUsed(), 0xF);
    EXPECT_EQ(placed.GetOrigin(), (HN_VERTEX{7, 8, 0}));
    HN_VERTEX low, high;
    placed.GetCellRange(low, high);
    EXPECT_EQ(high, (HN_VERTEX{3, 4, 0}));
    // 214748365 is a rounded value: times 10000 / 2^31 it gives 1000 and about a millionth, hence
    // the tolerance.
    EXPECT_NEAR(placed.GetTransformMatrix()->m[1][1], 1000, 1e-5);
    ASSERT_EQ(placed.GetCount(), 2u);
    EXPECT_EQ(design->at(2).GetLevel(), 2u);

    const Bytes saved = savedBytes(*design);
    // Compares only the elements, leaving out the control block before 1538 and the two-byte end
    // marker. The end is taken from the source's size, so anything the save puts after the design
    // is not compared.
    EXPECT_EQ(Bytes(saved.begin() + 1538, saved.begin() + static_cast<std::ptrdiff_t>(bytes.size()) - 2),
              Bytes(bytes.data().begin() + 1538, bytes.data().end() - 2));

    DgnBytes empty;
    // A length of 0 does not even cover the header's own words; the cell is still read, takes no
    // children, and the line after it becomes a record of the design.
    cell(empty.controlBlock(false), 0).line(1, {1, 1, 2, 2}).endOfDesign();
    auto withoutChildren = loadDesign(empty);
    EXPECT_EQ(recordAt<CIsffCellInst>(*withoutChildren, 1).GetCount(), 0u);
    EXPECT_EQ(withoutChildren->size(), 3u);
}

// The same id is given to a child of the cell and to a later line, so the result shows the order
// of the search and not just that something was found.
TEST(DesignContainers, AnAssociationIdIsFoundAmongTheChildrenOfACell)
{
    const DgnBytes bytes = cellOfTwoLines();
    auto design = loadDesign(bytes);
    auto& placed = recordAt<CIsffCellInst>(*design, 1);
    recordAt<CIsffLine>(placed, 1).SetAssocID(7);
    recordAt<CIsffLine>(*design, 2).SetAssocID(7);

    EXPECT_EQ(design->GetElementByAssocID(7), &placed.at(1)); // depth first, before the later line
    EXPECT_EQ(design->GetElementByAssocID(0), &placed);       // the first display record without one
    EXPECT_EQ(design->GetElementByAssocID(8), nullptr);
}

// A description is cut to 27 characters as soon as it is set, not only when saved. The name
// behaves differently on the way through a file: it comes back padded with spaces to six
// characters, so DOOR returns with two.
TEST(DesignContainers, CellLibraryDescriptionsHoldTwentySevenCharacters)
{
    CIsffCellHeader header(CRecHeader(KaDgElement::kCellLibraryHeader, 1));
    header.SetDescription(L"AB");
    EXPECT_EQ(header.GetDescription(), L"AB");
    header.SetDescription(L"THE.QUICK.BROWN.FOX.JUMPS.OVER.IT");
    EXPECT_EQ(header.GetDescription(), L"THE.QUICK.BROWN.FOX.JUMPS.O");
    header.SetName(L"DOOR");
    header.Create(KaDgElement::kLine, 0);

    CIsffRecordsList list;
    // The list owns what it is given, so it gets a heap copy while the header stays on the stack.
    // The count of 1 after reloading shows that the copy brought its child line along.
    list.append(std::unique_ptr<CRecHeader>(header.clone()));
    auto design = loadDesign(savedBytes(list));
    auto& back = recordAt<CIsffCellHeader>(*design, 0);
    EXPECT_EQ(back.GetName(), L"DOOR  ");
    EXPECT_EQ(back.GetDescription(), L"THE.QUICK.BROWN.FOX.JUMPS.O");
    EXPECT_EQ(back.GetCount(), 1u);
}

TEST(DesignContainers, ACellLibraryHeaderKeepsTheWordsAfterItsDescription)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x0101);
    for (int i = 0; i < 6; ++i)
        bytes.biased(0);
    // The name is radix-50, three letters to a word: CEL is 3 * 1600 + 5 * 40 + 12 = 5012 and L
    // with two spaces is 12 * 1600 = 19200. The length adds 16 words, made of the seven below and
    // the 18 description bytes, then the two extra words and the 26 of the line.
    bytes.words({1, 2}).int32(5012 << 16 | 19200).word(16 + 2 + 26); // "CELL"; to the end of the line
    bytes.words({3, 4, 5, 6, 7, 8, 9}).zeros(18).words({0xAAAA, 0xBBBB}).end();
    bytes.line(0x81, {1, 1, 2, 2}).endOfDesign(); // a component
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 2u);
    EXPECT_EQ(recordAt<CIsffCellHeader>(*design, 1).GetCount(), 1u);
    expectSameElements(savedBytes(*design), bytes);
}

// Sends a definition and an instance through a save and a reload. Fields that could be mistaken
// for defaults get distinctive values, such as negative coordinates.
TEST(DesignContainers, SharedCellsComeBackFieldForField)
{
    CIsffRecordsList list;
    auto* definition = static_cast<CIsffSharedCellDef*>(list.Create(KaDgElement::kSharedCellDefinition, 0));
    definition->SetName(L"BOLT");
    definition->SetOrigin({1, -2, 3});
    definition->SetCellRange({-1, -1, -1}, {5, 5, 5});
    definition->Create(KaDgElement::kLine, 0);
    auto* instance = static_cast<CIsffSharedCellInst*>(list.Create(KaDgElement::kSharedCell, 0));
    // Starts at 9 so that the 0 read next must have been written by the call: a new instance
    // carries an association id, whose value is 0.
    AssociationId id = 9;
    EXPECT_TRUE(instance->GetAssocID(id));
    EXPECT_EQ(id, 0u);
    instance->SetName(L"BOLT");
    instance->SetAssocID(77);
    HN_VERTEX_A origin;
    origin.x = -40;
    origin.y = 50;
    instance->SetOrigin(origin, 0);
    instance->SetColorOverridden(true);

    auto design = loadDesign(savedBytes(list));
    auto& readDefinition = recordAt<CIsffSharedCellDef>(*design, 0);
    EXPECT_EQ(readDefinition.GetName(), L"BOLT");
    EXPECT_EQ(readDefinition.GetOrigin(), (HN_VERTEX{1, -2, 3}));
    EXPECT_EQ(readDefinition.GetCount(), 1u);
    auto& readInstance = recordAt<CIsffSharedCellInst>(*design, 1);
    EXPECT_EQ(readInstance.GetName(), L"BOLT");
    EXPECT_TRUE(readInstance.IsColorOverridden());
    // Only the colour was overridden; this guards against one override flag being saved or read as
    // another.
    EXPECT_FALSE(readInstance.IsLevelOverridden());
    readInstance.GetAssocID(id);
    EXPECT_EQ(id, 77u);
    // Another start value that the call has to replace, here with the mode 0 given to SetOrigin
    // above.
    HN_COORD_MODE mode = 5;
    EXPECT_EQ(static_cast<HN_VERTEX>(readInstance.GetOrigin(mode)), (HN_VERTEX{-40, 50, 0}));
    EXPECT_EQ(mode, 0);
    readInstance.SetOrigin(origin, 1);
    EXPECT_TRUE(readInstance.IsAssocPointOverriden());
}

// Each element here carries words that no getter used here reports, and saving the untouched
// design must still reproduce them. The last part changes one rotation, since the kept bytes
// belong to the rotation they were read with.
TEST(DesignContainers, WordsTheModelDoesNotHoldComeBack)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // Four words after the complex shape's count, before its database linkage.
    bytes.begin(0x0E01).displayHeader(0x0800).words({9, 0}).words({0, 0, 0, 0});
    // The length 9 above covers the count word, the four extra words and these four linkage words;
    // with a count of 0 the shape takes no components.
    bytes.linkages().words({0x0001, 0, 0x1234, 0x5678}).end();
    // A 2D rotation: the 2 x 2 first, then 40 skipped bytes that are not zeros, as placed shared cells
    // of real 2D designs hold them; and bytes after each unique id.
    const auto rotation = [&] {
        // Four 8-byte values make the 2 x 2 matrix; the five on the next line are the 40 skipped
        // bytes, with ones among them so that a save writing zeros would show.
        bytes.dfloat(1).dfloat(0).dfloat(0).dfloat(1);
        bytes.dfloat(1).dfloat(0).dfloat(0).dfloat(0).dfloat(1);
    };
    // The 70 words are 140 bytes after the length word: 38 up to the rotation, 72 for it, 16 for
    // the four values after it, 6 for the name and 8 for the unique id with its trailing bytes.
    bytes.begin(0x2201).displayHeader().word(70).int32(0).word(1).le32(1).le32(0);
    bytes.le32(0).le32(0).le32(0).le32(9).le32(9).le32(0);
    rotation();
    bytes.le32(0).le32(0).le32(0).le32(0).bytes({'B', 'O', 'L', 'T', 0, 0}).bytes({'U', 0}).zeros(6).end();
    bytes.begin(0x2301).displayHeader().word(0).int32(0).word(1).le32(1).le32(0);
    bytes.int32(0).int32(0).int32(0).int32(9).int32(9).int32(0);
    rotation();
    bytes.le32(0).le32(0).le32(0).le32(0).bytes({'B', 'O', 'L', 'T', 0, 0}).bytes({'U', 0}).words({0, 7});
    // Words after a cell's origin and after a surface's boundary count.
    bytes.begin(0x0201).displayHeader().word(30).int32(1711).word(1).le32(1).le32(0);
    bytes.int32(0).int32(0).int32(9).int32(9).int32(214748365).int32(0).int32(0).int32(214748365);
    // The three words at the end raise the cell's length from 27 to 30. They belong to the header,
    // so they must not be taken for a child element.
    bytes.int32(1).int32(2).words({0, 0, 5}).end();
    bytes.begin(0x1201).displayHeader().words({4, 0}).bytes({1, 0}).words({0, 6});
    bytes.endOfDesign();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 6u);
    EXPECT_EQ(recordAt<CIsffSharedCellInst>(*design, 3).GetUniqueID(), L"U");
    // Both matrices equal a default one, so the skipped values were not read as part of the
    // rotation.
    EXPECT_EQ(*recordAt<CIsffSharedCellDef>(*design, 2).GetRotationMatrix(), DG_TRANSFORM());
    EXPECT_EQ(*recordAt<CIsffSharedCellInst>(*design, 3).GetRotationMatrix(), DG_TRANSFORM());
    expectSameElements(savedBytes(*design), bytes);

    // Once the rotation is another, the skipped bytes are zeros.
    DG_TRANSFORM turned;
    turned.m[0][1] = 1;
    recordAt<CIsffSharedCellInst>(*design, 3).SetRotationMatrix(&turned);
    const Bytes saved = savedBytes(*design);
    const std::size_t skipped = bytes.size() - 2 - (36 + 60) - (36 + 8) - (40 + 12 + 4 + 6 + 2 + 4);
    EXPECT_EQ(Bytes(saved.begin() + skipped, saved.begin() + skipped + 40), Bytes(40, 0));
}

// Nests 100000 chains of one component each. Reading and saving must survive this with a bounded
// depth, and the elements beyond the limit may not cost the outer ones.
TEST(DesignContainers, DeepNestingIsCappedAndCostsOnlyTheDeepElements)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    constexpr int kDepth = 100000;
    for (int i = 0; i < kDepth; ++i)
        bytes.begin(0x0C01).displayHeader().words({0, 1}).end();
    bytes.line(1, {1, 1, 2, 2}).endOfDesign();
    auto design = loadDesign(bytes);
    ASSERT_GE(design->size(), 2u);
    const CRecHeader* record = &design->at(1);
    int depth = 0;
    // Goes down through the first child of each level in a loop, so the test itself needs no deep
    // stack. It stops at a record without a list or with an empty one.
    while (auto* children = dynamic_cast<CIsffRecordsList*>(record->GetSubRecordsList())) {
        if (children->empty())
            break;
        record = &children->at(0);
        ++depth;
    }
    // The range leaves one level of play on either side of 256, so the test pins the cap without
    // fixing which level is counted first.
    EXPECT_LE(depth, 257);
    EXPECT_GE(depth, 255);
    // Saving what was read needs no deeper nesting than reading did.
    EXPECT_EQ(resultOf([&] { savedBytes(*design); }), eOk);
}

} // namespace
