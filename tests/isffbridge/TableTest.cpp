/*
 * Builds small design files byte by byte, loads them into a record list, and checks both the
 * values the records give and the bytes that saving writes. A test usually goes from DgnBytes
 * through loadDesign to recordAt, then through savedBytes and often back through loadDesign. Two
 * expectations recur: an element nobody changed comes back as it was read, and an edited one is
 * written anew from its record. Fixed offsets into the saved bytes rest on the control block
 * taking 1538 bytes, so that the element after it starts there.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/ColorMap.h"
#include "isffbridge/isff/Levels.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <utility>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes exactly width bytes whatever the length of value: a longer one is cut, a shorter one
// filled up with zeros. A value that fills the field therefore has no zero after it.
DgnBytes& text(DgnBytes& bytes, const std::string& value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes.byte(i < value.size() ? static_cast<std::uint8_t>(value[i]) : 0);
    return bytes;
}

// One entry takes 2 + 16 + 18 + 32 + 34 + 2 = 104 bytes, or 52 words. The last word is the group
// ID, so levels made here belong to group 3. The two runs of zeros hold words that the tests reach
// through no getter.
DgnBytes& levelEntry(DgnBytes& bytes, std::uint16_t number, const std::string& name)
{
    bytes.word(number);
    text(bytes, name, 16).zeros(18);
    return text(bytes, "comment " + name, 32).zeros(34).word(3);
}

// The third word after the display header is the count of level entries and must agree with the
// entries that follow, so it is taken from the list itself. The second word counts groups, as the
// group element in the first test shows.
DgnBytes& namedLevels(DgnBytes& bytes, std::initializer_list<std::pair<std::uint16_t, std::string>> entries)
{
    bytes.begin(0x4206).displayHeader().words({0, 0, static_cast<std::uint16_t>(entries.size())});
    for (const auto& [number, name] : entries)
        levelEntry(bytes, number, name);
    return bytes.end();
}

TEST(DesignLevels, NamedLevelElementsMergeIntoTheFirstRecord)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // Within one element the first entry of a number wins, so IGNORED is dropped. Across elements
    // the later one wins: DOORS takes the place of WALLS and keeps its index 0, while GLASS is
    // added behind it.
    namedLevels(bytes, {{5, "WALLS"}, {5, "IGNORED"}});
    namedLevels(bytes, {{5, "DOORS"}, {6, "GLASS"}});
    // Here the group count is 1. The entry has a level entry's 52 words only in part: a name of 16
    // bytes, 18 bytes of zeros, then the two words 7 and 2, of which the second is the parent's
    // ID.
    bytes.begin(0x4206).displayHeader().words({0, 1, 1});
    text(bytes, "GROUP", 16).zeros(18).words({7, 2}).end();
    bytes.begin(0x4206).displayHeader().words({0, 0, 30}).end(); // damaged: says 30 entries, kept raw
    bytes.endOfDesign();
    auto design = loadDesign(bytes);

    // Five elements would be too many: the control block, one record for the three sound
    // named-level elements, and the raw one.
    ASSERT_EQ(design->size(), 3u);
    EXPECT_FALSE(design->at(2).IsKnownRecordType());
    auto& levels = recordAt<CIsffNamedLevel>(*design, 1);
    ASSERT_EQ(levels.GetLevelsCount(), 2);
    EXPECT_EQ(levels.GetLevelNumberAt(0), 5);
    EXPECT_EQ(levels.GetNameOfLevelAt(0), L"DOORS");
    EXPECT_EQ(levels.GetCommentOfLevelAt(0), L"comment DOORS");
    EXPECT_EQ(levels.GetGroupIDOfLevelAt(0), 3);
    EXPECT_EQ(levels.GetNameOfLevelAt(1), L"GLASS");
    ASSERT_EQ(levels.GetGroupsCount(), 1);
    EXPECT_EQ(levels.GetNameOfGroupAt(0), L"GROUP");
    EXPECT_EQ(levels.GetParentIDOfGroupAt(0), 2);
    EXPECT_EQ(resultOf([&] { levels.GetNameOfLevelAt(2); }), eInvalidIndex);
    EXPECT_EQ(resultOf([&] { levels.SetNameOfGroupAt(-1, L"x"); }), eInvalidIndex);
}

TEST(DesignLevels, NamedLevelElementsComeBackAsReadUntilAnEntryChanges)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    // Words that the entries do not hold, and a number named twice.
    bytes.begin(0x4206).displayHeader().words({9, 0, 2}).word(5);
    // These words and the 17 below lie where levelEntry writes zeros. The entry still takes 2 + 16
    // + 18 + 32 + 32 + 4 = 104 bytes, so the second one starts where the reader looks for it.
    text(bytes, "WALLS", 16).words({1, 2, 3, 4, 5, 6, 7, 8, 9});
    text(bytes, "comment", 32).zeros(32).words({17, 3});
    levelEntry(bytes, 5, "IGNORED").end();
    namedLevels(bytes, {{5, "DOORS"}, {6, "GLASS"}}).endOfDesign();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 2u);
    auto& levels = recordAt<CIsffNamedLevel>(*design, 1);
    EXPECT_EQ(levels.GetLevelsCount(), 2);
    // Though one record holds the merged levels, both source elements must come out separately,
    // with the duplicate entry and the unmodelled words in place.
    test::expectSameElements(savedBytes(*design), bytes);

    // One changed name is enough to give up the stored elements: the levels of both are then laid
    // out afresh together.
    levels.SetNameOfLevelAt(1, L"WINDOWS");
    const Bytes saved = savedBytes(*design);
    // A plain element has room for eight entries: 18 words of header, 3 of counts and 8 * 52 = 416
    // of entries make 437. The length word leaves out the first two words, hence 435. The end mark
    // 0xFFFF must follow at once, which shows that no second element was written.
    EXPECT_EQ(saved[1538 + 2] | saved[1538 + 3] << 8, 435); // one element of the plain layout
    EXPECT_EQ(saved[1538 + 2 * 437] | saved[1538 + 2 * 437 + 1] << 8, 0xFFFF);
}

TEST(DesignLevels, ElementsTakenInAfterAnEditFindTheEditedNumbers)
{
    DgnBytes first;
    namedLevels(first.controlBlock(false), {{5, "A"}, {6, "B"}}).endOfDesign();
    DgnBytes later;
    namedLevels(later.controlBlock(false), {{7, "C"}, {5, "D"}}).endOfDesign();
    auto design = loadDesign(first);
    auto laterDesign = loadDesign(later);
    auto& levels = recordAt<CIsffNamedLevel>(*design, 1);
    // The record now holds 7 A and 6 B. In the merge 7 must find the renumbered entry and replace
    // A with C, and 5, which no entry has any more, must be added at the end. A lookup by the
    // numbers first read would get both wrong.
    levels.SetLevelNumberAt(0, 7);
    levels.merge(recordAt<CIsffNamedLevel>(*laterDesign, 1));

    const std::pair<int, std::wstring> expected[] = {{7, L"C"}, {6, L"B"}, {5, L"D"}};
    auto back = loadDesign(savedBytes(*design));
    // The same expectation is checked on the record in memory and on the one read back, so a right
    // merge that is saved wrongly also fails.
    for (CIsffNamedLevel* record : {&levels, &recordAt<CIsffNamedLevel>(*back, 1)}) {
        ASSERT_EQ(record->GetLevelsCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(record->GetLevelNumberAt(i), expected[i].first);
            EXPECT_EQ(record->GetNameOfLevelAt(i), KaString(expected[i].second));
        }
    }
}

// An edit is kept in what is saved: entries that come back to what was read do not make the elements
// read after the edit be written back on their own, and an element read into an edited record does not
// take the edit for something it read.
TEST(DesignLevels, AnEditIsNotLostToElementsReadAfterIt)
{
    DgnBytes first;
    namedLevels(first.controlBlock(false), {{5, "A"}, {6, "B"}}).endOfDesign();
    DgnBytes later;
    namedLevels(later.controlBlock(false), {{5, "A"}}).endOfDesign();
    DgnBytes last;
    namedLevels(last.controlBlock(false), {{7, "C"}}).endOfDesign();
    auto design = loadDesign(first);
    auto& levels = recordAt<CIsffNamedLevel>(*design, 1);
    levels.SetNameOfLevelAt(0, L"EDITED");
    // The first merge turns EDITED back into A, so the entries equal those first read; the second
    // adds 7 C. The loaded design is a temporary that lives until merge returns, so the reference
    // passed in stays valid for the call.
    for (const DgnBytes* bytes : {&later, &last})
        levels.merge(recordAt<CIsffNamedLevel>(*loadDesign(*bytes), 1));

    DgnBytes element;
    namedLevels(element, {{8, "D"}, {9, "E"}});
    auto edited = loadDesign(first);
    auto& direct = recordAt<CIsffNamedLevel>(*edited, 1);
    direct.SetNameOfLevelAt(0, L"EDITED");
    // With its number changed to 8, the second entry is the one that the element's 8 D has to
    // replace; 9 E is then appended. The name EDITED has no counterpart in the element and must
    // survive.
    direct.SetLevelNumberAt(1, 8);
    CIsffStream stream(element.data());
    // The record header has to be taken from the stream before read is called on the record
    // directly; in the other tests loading the design covers this step.
    stream.GetNextRecHeader();
    direct.read(stream);

    const std::pair<std::vector<int>, std::vector<std::wstring>> expected[] = {
        {{5, 6, 7}, {L"A", L"B", L"C"}}, {{5, 8, 9}, {L"EDITED", L"D", L"E"}}};
    int i = 0;
    for (CIsffRecordsList* list : {design.get(), edited.get()}) {
        // The reloaded design is held in a variable because record refers into it throughout the
        // loop.
        auto back = loadDesign(savedBytes(*list));
        const auto& record = recordAt<CIsffNamedLevel>(*back, 1);
        const auto& [numbers, names] = expected[i++];
        ASSERT_EQ(record.GetLevelsCount(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(record.GetLevelNumberAt(k), numbers[k]);
            EXPECT_EQ(record.GetNameOfLevelAt(k), KaString(names[k]));
        }
    }
}

// A design loaded into a list whose named-level record has been destroyed gets a record of its own.
TEST(DesignLevels, ElementsLoadedAfterTheRecordIsDestroyedMakeANewOne)
{
    DgnBytes first;
    // Two elements go into the one record at index 1, so the list has already merged into it
    // before it is destroyed.
    namedLevels(namedLevels(first.controlBlock(false), {{5, "A"}}), {{7, "C"}}).endOfDesign();
    DgnBytes later;
    namedLevels(later, {{6, "B"}}).endOfDesign();
    // Three ways for the record to go: with the whole list, taken out by index, or removed by a
    // condition on its type.
    const std::function<void(CIsffRecordsList&)> destroy[] = {
        [](CIsffRecordsList& list) { list.clear(); },
        [](CIsffRecordsList& list) { list.releaseAt(1); },
        [](CIsffRecordsList& list) {
            list.eraseIf(
                [](const CRecHeader& record) { return record.GetType() == KaDgElement::kTableEntry; });
        },
    };
    for (const auto& destroyRecord : destroy) {
        auto design = loadDesign(first);
        destroyRecord(*design);
        // Counted after the removal, since it differs by case: clear leaves 0 records. The new
        // record is expected at this index, because the later bytes hold no control block that
        // would come before it.
        const std::size_t kept = design->size();
        CIsffStream stream(later.data());
        I_dgLibraryObject.LoadDGNFile(stream, -1, design.get(), -1, nullptr);
        ASSERT_EQ(design->size(), kept + 1);
        const auto& levels = recordAt<CIsffNamedLevel>(*design, kept);
        // Only 6 B may be there. A count above one would mean that levels of the destroyed record
        // had come back.
        ASSERT_EQ(levels.GetLevelsCount(), 1);
        EXPECT_EQ(levels.GetNameOfLevelAt(0), L"B");
    }
}

TEST(DesignLevels, NamedLevelsAreWrittenEightAnElement)
{
    CIsffRecordsList list;
    auto* levels = static_cast<CIsffNamedLevel*>(list.Create(KaDgElement::kTableEntry, 6));
    // The count comes first, as the setters below address entries by index and an index outside
    // the count is refused.
    levels->SetLevelsCount(9);
    for (int i = 0; i < 9; ++i)
        levels->SetLevelNumberAt(i, i + 1);
    levels->SetNameOfLevelAt(8, L"A_NAME_OF_TWENTY_CHAR");
    const Bytes saved = savedBytes(list);
    // This list has no control block, so its first element starts at 0. Nine levels need two
    // elements, of eight and one, both of the full 437 words; the end mark follows at 2 * 2 * 437
    // = 1748.
    EXPECT_EQ(saved[2] | saved[3] << 8, 435);
    EXPECT_EQ(saved[2 * 437 + 2] | saved[2 * 437 + 3] << 8, 435);
    EXPECT_EQ(saved[2 * 2 * 437] | saved[2 * 2 * 437 + 1] << 8, 0xFFFF);

    auto back = loadDesign(saved);
    auto& read = recordAt<CIsffNamedLevel>(*back, 0);
    // The second element has seven unused places, and these must not be read as levels.
    ASSERT_EQ(read.GetLevelsCount(), 9);
    // The name field holds 16 characters, so the 21 given are cut there.
    EXPECT_EQ(read.GetNameOfLevelAt(8), L"A_NAME_OF_TWENTY");
}

TEST(DesignLevels, LevelSymbologyHoldsSixtyFourLevels)
{
    DgnBytes bytes;
    // Level numbers start at 1. Each level's word holds its own number, so a lookup that is off by
    // one place shows up in the value.
    bytes.controlBlock(false).begin(0x0A00).zeros(20).biased(static_cast<std::int32_t>(0x00060000));
    for (int level = 1; level <= 64; ++level)
        bytes.word(static_cast<std::uint16_t>(level));
    bytes.end().endOfDesign();
    auto design = loadDesign(bytes);
    CIsffLevelSymbology* symbology = design->GetLevelSymbology();
    ASSERT_EQ(symbology, &design->at(1));
    EXPECT_EQ(symbology->GetLevelSymbAt(64), 64);
    EXPECT_EQ(resultOf([&] { symbology->GetLevelSymbAt(0); }), eInvalidIndex);
    EXPECT_EQ(resultOf([&] { symbology->GetLevelSymbAt(65); }), eInvalidIndex);
    EXPECT_TRUE(symbology->IsWeightOverridden());
    EXPECT_TRUE(symbology->IsColorOverridden());
    EXPECT_TRUE(symbology->IsStyleOverridden());
    const Bytes saved = savedBytes(*design);
    // The 156 bytes are the element's 4 leading bytes, 20 zeros, the 4 of the biased value and 64
    // * 2 for the levels.
    EXPECT_EQ(Bytes(saved.begin() + 1538, saved.begin() + 1538 + 156),
              Bytes(bytes.data().begin() + 1538, bytes.data().begin() + 1538 + 156));

    // One too short for its fields is kept raw, reads nothing of the next, and is not the design's.
    DgnBytes shortFirst;
    shortFirst.controlBlock(false).begin(0x0A00).zeros(8).end();
    // Copies the complete element from the first design, leaving out the two bytes of the end
    // mark, which endOfDesign adds again.
    for (std::size_t at = 1538; at < bytes.size() - 2; ++at)
        shortFirst.byte(bytes.data()[at]);
    auto second = loadDesign(shortFirst.endOfDesign());
    ASSERT_EQ(second->size(), 3u);
    EXPECT_FALSE(second->at(1).IsKnownRecordType());
    EXPECT_EQ(second->GetLevelSymbology(), &second->at(2));

    CIsffRecordsList empty;
    // Asking a list without such a record makes one and adds it to the list. The second call must
    // return the same record and not make another.
    CIsffLevelSymbology* made = empty.GetLevelSymbology();
    EXPECT_EQ(empty.GetLevelSymbology(), made);
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_TRUE(made->IsStyleOverridden());
    EXPECT_FALSE(made->IsColorOverridden() || made->IsWeightOverridden() || made->IsModified());
}

// Byte i of the palette holds i modulo 256, three bytes to a colour, so an expected component
// follows from its position. The description is written without padding and with its length before
// it.
DgnBytes& colorMap(DgnBytes& bytes, std::uint16_t selector, const std::string& description)
{
    bytes.begin(0x0501).displayHeader(0x0800).word(selector);
    for (int i = 0; i < 768; ++i)
        bytes.byte(static_cast<std::uint8_t>(i));
    bytes.word(static_cast<std::uint16_t>(description.size()));
    text(bytes, description, description.size());
    return bytes.linkages().words({0x1003, 21038, 1, 2}).end();
}

TEST(DesignTables, OnlyAColourMapOfSelectorZeroIsKept)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    colorMap(bytes, 2, "other");
    colorMap(bytes, 0, "short").endOfDesign();
    auto design = loadDesign(bytes);

    // The other one is kept raw.
    ASSERT_EQ(design->size(), 3u);
    EXPECT_EQ(recordAt<CIsffUnknown>(*design, 1).GetLevel(), 1u);
    auto& palette = recordAt<CIsffColorMap>(*design, 2);
    EXPECT_EQ(design->GetColorMap(), static_cast<I_dgColorMap*>(&palette));
    // Component 2 of colour 255 is byte 3 * 255 + 2 = 767, stored as 255.
    EXPECT_EQ(palette.GetColors()[255].components[2], static_cast<std::uint8_t>(767));
    // A description is held at 64 characters: the 5 stored here are filled up with 59 blanks.
    EXPECT_EQ(palette.description(), L"short" + KaString(59, L' '));
    const I_dgColorMap::PaletteEntry entries[7] = {};
    // 250 + 7 = 257 goes past the 256 colours, so the call must change nothing at all, not even
    // the six colours that would fit. With a count of 6, further down, the range ends exactly at
    // 256 and is taken.
    palette.SetColors(250, 7, entries);
    EXPECT_EQ(palette.GetColors()[250].components[0], static_cast<std::uint8_t>(750));
    // Ranges whose end does not fit in an int change nothing either.
    for (const auto& [start, count] : {std::pair{INT_MAX, 1}, {1, INT_MAX}, {255, INT_MAX}})
        palette.SetColors(start, count, entries);
    EXPECT_EQ(palette.GetColors()[255].components[2], static_cast<std::uint8_t>(767));
    palette.SetColors(250, 6, entries);
    EXPECT_EQ(palette.GetColors()[250].components[0], 0);

    // Its linkages are written back.
    auto again = loadDesign(savedBytes(*design));
    EXPECT_EQ(recordAt<CIsffColorMap>(*again, 2).getAttribData()->size(), 1u);
}

TEST(DesignTables, BlanksAfterAColourMapsDescriptionComeBack)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x0501).displayHeader(0x0800).word(0).zeros(768).word(5);
    // The length word says 5 although 64 characters are stored. The blanks beyond that length must
    // be neither lost nor taken for linkages.
    text(bytes, "short" + std::string(59, ' '), 64).linkages().words({0x1003, 21038, 1, 2}).endOfDesign();
    auto design = loadDesign(bytes);
    EXPECT_EQ(recordAt<CIsffColorMap>(*design, 1).description(), L"short" + KaString(59, L' '));
    test::expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignTables, ViewLayoutsKeepTheRectanglesOfOpenViews)
{
    DgnBytes bytes;
    // Counted in words, the header takes 18 and the zeros 20, so the workspace rectangle starts at
    // word 38. After its four words and 12 more, the views start at word 54, each with 10 words:
    // an open flag, five others and the rectangle.
    bytes.controlBlock(false).begin(0x4207).displayHeader().zeros(2 * 20).words({1, 2, 3, 4}).zeros(2 * 12);
    bytes.word(1).zeros(10).words({10, 20, 110, 220});
    bytes.word(0).zeros(10).words({5, 5, 50, 50});
    bytes.zeros(2 * 10 * 6 + 2 * 168).end().endOfDesign();
    auto design = loadDesign(bytes);
    auto& layout = recordAt<CIsffMicroStationViews>(*design, 1);
    EXPECT_EQ(layout.GetWorkSpaceRect(), (I_dgMSViewsLayout::RECT{1, 2, 3, 4}));
    EXPECT_EQ(layout.GetViewRectAt(0), (I_dgMSViewsLayout::RECT{10, 20, 110, 220}));
    // The second view is flagged closed, so its stored 5, 5, 50, 50 is not given out and an empty
    // rectangle is returned.
    EXPECT_EQ(layout.GetViewRectAt(1), I_dgMSViewsLayout::RECT{});
    EXPECT_EQ(resultOf([&] { layout.GetViewRectAt(8); }), eInvalidIndex);

    // Left and right are both 10, so the width is zero.
    layout.SetViewRectAt(1, {10, 20, 10, 220});
    const Bytes saved = savedBytes(*design);
    // 54 words before the views, 8 * 10 for them and 168 after them make 302; without the first
    // two that is 300. The flags of views 0 and 1 are at words 54 and 64.
    ASSERT_EQ(saved[1538 + 2] | saved[1538 + 3] << 8, 300);
    EXPECT_EQ(saved[1538 + 2 * 54], 1);
    EXPECT_EQ(saved[1538 + 2 * 64], 0); // a rectangle without area is no open view
    EXPECT_EQ(recordAt<CIsffMicroStationViews>(*loadDesign(saved), 1).GetViewRectAt(0),
              layout.GetViewRectAt(0));
}

TEST(DesignTables, ViewLayoutsComeBackAsReadUntilARectangleChanges)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x4207).displayHeader().words({1024, 7}).zeros(2 * 18);
    bytes.words({1, 2, 3, 4}).words({9, 8}).zeros(2 * 10);
    bytes.words({1, 5, 6, 7, 8, 9}).words({10, 20, 110, 220});
    bytes.word(0).zeros(10).words({5, 5, 50, 50}); // a closed view keeps its rectangle in the file
    bytes.zeros(2 * 10 * 6 + 2 * 160).words({1, 0, 0, 0, 0, 0, 0, 3}).endOfDesign();
    auto design = loadDesign(bytes);
    auto& layout = recordAt<CIsffMicroStationViews>(*design, 1);
    EXPECT_EQ(layout.GetViewRectAt(0), (I_dgMSViewsLayout::RECT{10, 20, 110, 220}));
    test::expectSameElements(savedBytes(*design), bytes);

    layout.SetWorkSpaceRect({0, 0, 640, 480});
    const Bytes saved = savedBytes(*design);
    // Once a rectangle has changed, the element is written in the plain layout: word 18 still
    // holds 1024, but the 7 in word 19, which the record does not hold, becomes zero.
    EXPECT_EQ(saved[1538 + 2 * 18] | saved[1538 + 2 * 18 + 1] << 8, 1024);
    EXPECT_EQ(saved[1538 + 2 * 19], 0);
}

} // namespace

#include "isffbridge/isff/ApplicationBlock.h"

namespace {

TEST(DesignTables, TheApplicationBlockKeepsItsViewsRemainderAndLinkagesOnce)
{
    DgnBytes bytes;
    // The fields of the block end at byte 1134. The two words after them are a remainder that
    // belongs to no field, and the linkage comes behind it.
    bytes.controlBlock(false).begin(0x4209).displayHeader(0x0800).zeros(1134 - 36).words({0xABCD, 0x1234});
    bytes.linkages().words({0x1007, 65, 1, 0x0802, 6, 0, 0, 0}).endOfDesign();
    auto design = loadDesign(bytes);
    auto& block = recordAt<CIsffMicroStationTCB>(*design, 1);
    EXPECT_EQ(design->GetMicroStationTCB(), &block);
    // The colour is not in the block's fields, which are all zero here, but comes from the
    // linkage.
    EXPECT_EQ(block.GetFillColor(), 6);

    I_dgMicroStationTCB::MSTCB values;
    block.GetMSTCB(values);
    // Names have a fixed six characters. Zeros in the file read as blanks, and the shorter AB1 set
    // below comes back with three blanks before it.
    EXPECT_EQ(values.name1, L"      ");
    values.views[7].doubles[4] = 0.5;
    values.views[0].doubles[1] = -2;
    values.name4 = L"AB1";
    values.text = L"notes";
    values.valueL = 9;
    block.SetMSTCB(values);

    // Two rounds are needed to see growth: a remainder or linkage written twice would pile up with
    // each save.
    for (int save = 0; save < 2; ++save)
        design = loadDesign(savedBytes(*design));
    auto& back = recordAt<CIsffMicroStationTCB>(*design, 1);
    EXPECT_EQ(back.getAttribData()->size(), 1u);
    I_dgMicroStationTCB::MSTCB read;
    back.GetMSTCB(read);
    EXPECT_EQ(read.views[7].doubles[4], 0.5);
    EXPECT_EQ(read.views[0].doubles[1], -2);
    EXPECT_EQ(read.name4, L"   AB1");
    EXPECT_EQ(read.text, L"notes");
    EXPECT_EQ(read.valueL, 9);
    const Bytes saved = savedBytes(*design);
    // Total bytes are 1134 of fields, 4 of remainder and 16 of linkage. Less the first 4 and
    // halved this gives 575, so anything written twice changes the number. The low byte of 0xABCD
    // comes first, right at 1134.
    EXPECT_EQ(saved[1538 + 2] | saved[1538 + 3] << 8, (1134 + 4 + 16 - 4) / 2);
    EXPECT_EQ(saved[1538 + 1134], 0xCD);
}

// A new block's views carry the fixed values of the format in the places the model does not hold.
TEST(DesignTables, ANewApplicationBlockWritesTheFixedValuesOfItsViews)
{
    DgnBytes bytes;
    bytes.controlBlock(false).endOfDesign();
    auto design = loadDesign(bytes);
    auto* block = dynamic_cast<CIsffMicroStationTCB*>(design->Create(KaDgElement::kTableEntry, 9));
    ASSERT_NE(block, nullptr);
    I_dgMicroStationTCB::MSTCB values;
    block->GetMSTCB(values);
    // The model shows 0 here, although the file gets -1 in this place as long as the caller sets
    // nothing.
    EXPECT_EQ(values.views[3].doubles[1], 0.0);
    values.views[5].doubles[0] = 2.5;
    values.views[6].doubles[2] = 4; // what the caller gives is kept
    block->SetMSTCB(values);
    const Bytes saved = savedBytes(*design);
    for (std::size_t view = 0; view < 8; ++view) {
        SCOPED_TRACE(view);
        // From the view's start: value, two words, a double, then its five doubles.
        const std::size_t doubles = 1538 + 52 + 120 * view + 16;
        EXPECT_EQ(isff::dFloatToDouble(&saved[doubles]), view == 5 ? 2.5 : 0.0);
        // The four doubles after the first go together. In view 6 one of them was set, so all four
        // are written as given, with 0 first and not -1. Setting only the first double, as in view
        // 5, leaves the fixed values in place.
        const std::array<double, 4> rest =
            view == 6 ? std::array<double, 4>{0, 4, 0, 0} : std::array<double, 4>{-1, 0, 0, 0};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(isff::dFloatToDouble(&saved[doubles + 8 * (i + 1)]), rest[i]);
    }
}

} // namespace

#include "isffbridge/isff/DgnStore.h"

namespace {

TEST(DesignTables, DataStorePartsSplitTheirBytesAndAreWrittenBackAsRead)
{
    const struct {
        std::uint32_t sequence, partSize;
        std::size_t data, dataEx;
    } cases[] = {{0, 100, 100, 20}, {0, 150, 120, 0}, {2, 100, 100, 20}};
    // The part size says how many of the 120 bytes are the part's data, and the rest goes to the
    // second block: 100 leaves 20, while 150 is more than there is and leaves none.
    for (const auto& c : cases) {
        DgnBytes bytes;
        bytes.controlBlock(false).begin(0x2601).displayHeader(0, 0x1234, 7).bytes({1, 2, 3, 4});
        bytes.le32(c.partSize).le32(5).le32(6);
        bytes.le32(c.sequence);
        // Only the part with sequence 0 has these three further values, the last of them the
        // checksum. For another sequence the data starts 12 bytes earlier and the checksum reads
        // as 0.
        if (c.sequence == 0)
            bytes.le32(1000).le32(10).le32(0xABCD);
        for (int i = 0; i < 120; ++i)
            bytes.byte(static_cast<std::uint8_t>(i));
        bytes.end().endOfDesign();
        auto design = loadDesign(bytes);
        auto& part = recordAt<CIsffDgnStoreComponent>(*design, 1);
        EXPECT_EQ(part.getData().size(), c.data);
        EXPECT_EQ(part.getDataEx().size(), c.dataEx);
        EXPECT_EQ(part.getAppStoreId(), 6u);
        EXPECT_EQ(part.getXORCheckSum(), c.sequence == 0 ? 0xABCDu : 0u);
        expectSameElements(savedBytes(*design), bytes);

        // New data moves the end of the element, to which the index of its display header points.
        part.setData(KaBinaryData(10));
        const Bytes saved = savedBytes(*design);
        const auto word = [&](std::size_t at) { return saved[1538 + at] | saved[1538 + at + 1] << 8; };
        // The index at byte 30 counts words from byte 32, the 16th word, to the end. The length
        // word leaves out 2 words of the total, so the index is length + 2 - 16, or length - 14.
        EXPECT_EQ(word(30), word(2) - 14);
    }

    // A last part that the end of the file cuts short keeps what there is of it.
    DgnBytes cut;
    // A part size of 0 leaves nothing for the first block, so the four bytes that are there end up
    // in the second.
    cut.controlBlock(false).begin(0x2601).displayHeader().bytes({1, 2, 3, 4}).le32(0).le32(5).le32(6).le32(1);
    cut.bytes({7, 8, 9, 10}).end(200);
    auto design = loadDesign(cut);
    ASSERT_EQ(design->size(), 2u);
    EXPECT_EQ(recordAt<CIsffDgnStoreComponent>(*design, 1).getDataEx().size(), 4u);
}

TEST(DesignTables, LineStyleNamesFillTheirArea)
{
    DgnBytes bytes;
    // The byte count before the entries is 0 here, yet two entries are expected, so the reader
    // must find their end by the empty name in the zeros and not by that count.
    bytes.controlBlock(false).begin(0x4217).displayHeader().int32(0).int32(7).bytes({'d', 'a', 's', 'h', 0});
    // 65543 is 65536 + 7, the same low word as the first id, so an id read from one word only
    // would come out as 7.
    bytes.int32(65543).bytes({'d', 'o', 't', 0}).zeros(20).end().endOfDesign();
    auto design = loadDesign(bytes);
    auto& styles = recordAt<CIsffCustLineStyleDef>(*design, 1);
    ASSERT_EQ(styles.GetAccordancesCount(), 2);
    const auto& second = styles.GetAccordanceAt(1);
    EXPECT_EQ(second.id, 65543);
    EXPECT_EQ(second.name, L"dot");
    EXPECT_EQ(resultOf([&] { styles.GetAccordanceAt(2); }), eInvalidIndex);

    const Bytes saved = savedBytes(*design);
    // The entries are followed by zeros up to a fixed area of 1480 bytes, which starts at byte 40
    // after the header and the count.
    EXPECT_EQ(saved[1538 + 2] | saved[1538 + 3] << 8, (40 + 1480 - 4) / 2);
    EXPECT_EQ(saved[1538 + 36 + 2],
              4 + 5 + 4 + 4); // the low word of the bytes the entries take // the bytes the entries take
    auto again = loadDesign(saved);
    EXPECT_EQ(recordAt<CIsffCustLineStyleDef>(*again, 1).GetAccordanceAt(0).name, L"dash");

    // Each entry takes 4 + 11 + 1 = 16 bytes, so 200 need 3200 and do not fit into 1480. Saving
    // must fail and not cut the list.
    styles.SetAccordancesCount(200);
    for (int i = 0; i < 200; ++i)
        styles.SetAccordanceAt(i, {i, L"a-long-name"});
    EXPECT_EQ(resultOf([&] { savedBytes(*design); }), eInvalidInput);
}

TEST(DesignTables, ALineStyleNameThatWouldEndEarlyIsRefused)
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x4217).displayHeader().int32(0).int32(7).bytes({'d', 'a', 's', 'h', 0});
    bytes.int32(65543).bytes({'d', 'o', 't', 0}).zeros(20).end().endOfDesign();
    // A character stored as a zero byte, or an empty name, would end the entries there: read back, the
    // first entry and every one after it would be gone.
    const struct {
        KaString name;
        // The second name has a character whose low byte is zero. The third needs its length
        // given, since the literal alone would end at the zero inside it.
        bool kept;
    } cases[] = {{L"\u00e9t\u00e9", true}, {L"\u4e00x", false}, {KaString(L"a\0b", 3), false}, {L"", false}};
    for (const auto& c : cases) {
        auto design = loadDesign(bytes);
        // The setter takes the name as it is; the refusal comes only when the design is saved.
        recordAt<CIsffCustLineStyleDef>(*design, 1).SetAccordanceAt(0, {7, c.name});
        if (!c.kept) {
            EXPECT_EQ(resultOf([&] { savedBytes(*design); }), eInvalidInput);
            continue;
        }
        auto again = loadDesign(savedBytes(*design));
        auto& back = recordAt<CIsffCustLineStyleDef>(*again, 1);
        ASSERT_EQ(back.GetAccordancesCount(), 2);
        EXPECT_EQ(back.GetAccordanceAt(0).name, c.name);
        // The entry behind the changed one must still be found, now at another offset, since the
        // new name is one character shorter than dash.
        EXPECT_EQ(back.GetAccordanceAt(1).name, L"dot");
    }
}

} // namespace
