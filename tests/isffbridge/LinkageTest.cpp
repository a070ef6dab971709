#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/CIsffOutStream.h"
#include "isffbridge/isff/CIsffStream.h"
#include "isffbridge/isff/Linkages.h"
#include "isffbridge/isff/Shape.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;

namespace {

constexpr std::uint16_t kHasLinkages = 0x0800;

/// A line at level 1 whose linkage area holds the words given.
DgnBytes lineWithLinkages(std::initializer_list<std::uint16_t> linkageWords,
                          std::uint16_t properties = kHasLinkages)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x0301).displayHeader(properties).int32(1).int32(2).int32(3).int32(4);
    bytes.linkages().words(linkageWords);
    bytes.endOfDesign();
    return bytes;
}

const std::initializer_list<std::uint16_t> kFillThenUnknown = {
    0x1007, 65,    0x0001, 0x0802, 5, 0, 0, 0, // fill colour 5
    0x1003, 21038, 0xAAAA, 0xBBBB,             // a linkage of another application
};

TEST(DesignLinkages, ReadsKnownAndUnknownLinkagesAndKeepsTheRawArea)
{
    auto design = loadDesign(lineWithLinkages(kFillThenUnknown));
    auto& line = recordAt<CIsffLine>(*design, 1);
    const CAttribData& area = *line.getAttribData();

    ASSERT_EQ(area.size(), 2u);
    EXPECT_NE(dynamic_cast<CFillAttrib*>(area.at(0)), nullptr);
    auto* unknown = dynamic_cast<CUnknownAttrib*>(area.at(1));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->userId, 21038);
    EXPECT_EQ(unknown->body, (KaBinaryData{0xAA, 0xAA, 0xBB, 0xBB}));
    EXPECT_EQ(area.rawArea().size(), 24u);
    EXPECT_EQ(line.GetFillColor(), 5);
    EXPECT_EQ(line.GetPointAt(1), (HN_VERTEX{3, 4, 0}));
}

std::vector<std::uint8_t> written(const CIsffOutStream& stream)
{
    return {stream.bytes().begin(), stream.bytes().end()};
}

template <class T>
concept Writable = requires(CIsffOutStream& out, const T& value)
{
    out << value;
};
static_assert(Writable<CIsffLine> && Writable<CIsffShape> && Writable<CFillAttrib> && Writable<CBaseAttrib>);
// A point string is written by the save's own choice of element, never through the stream.
static_assert(!Writable<CIsffPointString2d> && !Writable<CIsffPointString3d>);

TEST(DesignLinkages, StreamOperatorsReadAndWriteAsTheMembersDo)
{
    auto design = loadDesign(lineWithLinkages(kFillThenUnknown));
    const auto& line = recordAt<CIsffLine>(*design, 1);
    CIsffOutStream byMember, byOperator;
    line.write(byMember);
    byMember.UpdateRecHeader();
    byOperator << line;
    byOperator.UpdateRecHeader();
    const std::vector<std::uint8_t> element = written(byMember);
    ASSERT_EQ(written(byOperator), element);

    // The element read back either way writes the same bytes.
    const auto readBack = [&](bool throughOperator) {
        CIsffStream in(element);
        CIsffLine copy(CDispHeader(*in.GetNextRecHeader()));
        if (throughOperator)
            in >> copy;
        else
            copy.read(in);
        CIsffOutStream out;
        out << copy;
        out.UpdateRecHeader();
        return written(out);
    };
    EXPECT_EQ(readBack(true), element);
    EXPECT_EQ(readBack(false), element);

    // The linkage area, and one linkage as a frame then a body.
    const CAttribData& area = *line.getAttribData();
    CIsffOutStream areaByMember, areaByOperator;
    area.write(areaByMember);
    areaByOperator << area;
    EXPECT_EQ(written(areaByOperator), written(areaByMember));

    const auto& fill = dynamic_cast<const CFillAttrib&>(*area.at(0));
    CIsffOutStream linkage;
    linkage << static_cast<const CBaseAttrib&>(fill) << fill;
    const std::vector<std::uint8_t> fillWords = {0x07, 0x10, 65, 0, 0x01, 0, 0x02, 0x08, 5, 0};
    EXPECT_EQ(written(linkage), fillWords);
    CIsffStream in(fillWords);
    CFillAttrib back;
    in >> static_cast<CBaseAttrib&>(back) >> back;
    EXPECT_EQ(std::tuple(back.wordsToFollow, back.flags, back.userId, back.fillColor),
              std::tuple(std::uint8_t{7}, std::uint8_t{0x10}, std::uint16_t{65}, std::uint8_t{5}));
}

TEST(DesignLinkages, AVertexFractionHasAZOnlyIn3D)
{
    for (const bool is3D : {false, true}) {
        CIsffOutStream out;
        out.setIs3D(is3D);
        out << HN_VERTEX_ATTR{1, -2, 3};
        const std::vector<std::uint8_t> expected = is3D ? std::vector<std::uint8_t>{1, 0, 0xFE, 0xFF, 3, 0}
                                                        : std::vector<std::uint8_t>{1, 0, 0xFE, 0xFF};
        EXPECT_EQ(written(out), expected);
        CIsffStream in(std::vector<std::uint8_t>{1, 0, 0xFE, 0xFF, 3, 0});
        in.setIs3D(is3D);
        HN_VERTEX_ATTR entry;
        in >> entry;
        EXPECT_EQ(entry, (HN_VERTEX_ATTR{1, -2, static_cast<std::int16_t>(is3D ? 3 : 0)}));
    }
}

TEST(DesignLinkages, ReadsNoneWithoutThePropertyBitOrWithAnIndexAtTheEnd)
{
    EXPECT_TRUE(
        recordAt<CIsffLine>(*loadDesign(lineWithLinkages(kFillThenUnknown, 0)), 1).getAttribData()->empty());
    EXPECT_TRUE(recordAt<CIsffLine>(*loadDesign(lineWithLinkages({})), 1).getAttribData()->empty());
}

TEST(DesignLinkages, ALinkageLongerThanTheElementEndsTheArea)
{
    auto design = loadDesign(lineWithLinkages({0x1003, 32047, 7, 0, 0x1009, 21038, 1, 2}));
    auto& line = recordAt<CIsffLine>(*design, 1);
    ASSERT_EQ(line.getAttribData()->size(), 1u);
    AssociationId id = 99;
    EXPECT_TRUE(line.GetAssocID(id));
    EXPECT_EQ(id, 7u);
}

TEST(DesignLinkages, WhatFollowsTheLastLinkageThatFitsComesBackWhileTheLinkagesDo)
{
    const struct {
        std::initializer_list<std::uint16_t> words;
        std::size_t linkages;
    } cases[] = {
        {{0x1003, 32047, 7, 0, 0x1009, 21038, 1, 2}, 1}, // a user linkage longer than the element
        {{0x1003, 32047, 7, 0, 0x0201, 65, 0x1234}, 1},  // a database linkage cut short
        {{0x1003, 32047, 7, 0, 0xBEEF}, 1},              // one word, too short for a frame
        {{0x1009, 21038, 1, 2}, 0},                      // nothing that fits
        // Frames that fit, of kinds whose bodies run past the element's end.
        {{0x1003, 32047, 7, 0, 0x1001, 65}, 1},
        {{0x1001, 32047}, 0},
        {{0x1003, 32047, 7, 0, 0x1001, 20905}, 1},
    };
    for (const auto& c : cases) {
        const DgnBytes bytes = lineWithLinkages(c.words);
        auto design = loadDesign(bytes);
        ASSERT_EQ(recordAt<CIsffLine>(*design, 1).getAttribData()->size(), c.linkages);
        test::expectSameElements(test::savedBytes(*design), bytes);
    }
    // Once a linkage changes, or one is added, the linkages are written as the model has them alone.
    auto changed = loadDesign(lineWithLinkages(std::begin(cases)->words));
    recordAt<CIsffLine>(*changed, 1).SetAssocID(8);
    test::expectSameElements(test::savedBytes(*changed), lineWithLinkages({0x1003, 32047, 8, 0}));
    auto added = loadDesign(lineWithLinkages(std::begin(cases)->words));
    recordAt<CIsffLine>(*added, 1).SetFillColor(9);
    test::expectSameElements(test::savedBytes(*added),
                             lineWithLinkages({0x1003, 32047, 7, 0, 0x1007, 65, 0x0001, 0x0802, 9, 0, 0, 0}));
}

TEST(DesignLinkages, ALinkageStatingNoWordsComesBackAsItWasStored)
{
    // Such a linkage still reads three words of body, but the next linkage is looked for one word on,
    // inside it: an unchanged element keeps its bytes, whatever that finds.
    const std::initializer_list<std::uint16_t> cases[] = {
        {0x1000, 21038, 1, 2, 3},                      // nothing found inside it
        {0x1000, 21038, 1, 2, 3, 0x1003, 32047, 7, 0}, // and a linkage after it that is never reached
        {0x1000, 0x0201, 0x1234, 0x5678, 0x9ABC},      // a database linkage found inside it
    };
    for (const auto& words : cases) {
        const DgnBytes bytes = lineWithLinkages(words);
        auto design = loadDesign(bytes);
        const auto* unknown =
            dynamic_cast<const CUnknownAttrib*>(recordAt<CIsffLine>(*design, 1).getAttribData()->at(0));
        ASSERT_NE(unknown, nullptr);
        ASSERT_EQ(unknown->body.size(), 6u);
        test::expectSameElements(test::savedBytes(*design), bytes);
    }
    // Once the area changes, the frame counts the words the linkage holds, so that what follows it is
    // reached.
    auto changed = loadDesign(lineWithLinkages(*std::begin(cases)));
    recordAt<CIsffLine>(*changed, 1).SetAssocID(8);
    test::expectSameElements(test::savedBytes(*changed),
                             lineWithLinkages({0x1004, 21038, 1, 2, 3, 0x1003, 32047, 8, 0}));
}

TEST(DesignLinkages, DatabaseLinkagesAreFourWordsAndMatchTheirSecondWord)
{
    auto design =
        loadDesign(lineWithLinkages({0x0201, 65, 0x1234, 0x5678, 0x1007, 65, 1, 0x0802, 9, 0, 0, 0}));
    auto& line = recordAt<CIsffLine>(*design, 1);
    CAttribData& area = *line.getAttribData();
    ASSERT_EQ(area.size(), 2u);
    EXPECT_TRUE(area.at(0)->IsDMRSLinkage());
    EXPECT_EQ(area.FindAttribute(65, false), area.at(0));
    EXPECT_EQ(line.GetFillColor(), -1); // the first match is no fill linkage
    EXPECT_EQ(area.FindAttribute(0, true), area.at(0));

    // Written back, the database linkage keeps its bytes in place.
    const auto saved = test::savedBytes(*design);
    const std::size_t area0 = 1538 + 36 + 16;
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + area0, saved.begin() + area0 + 8),
              (std::vector<std::uint8_t>{0x01, 0x02, 65, 0, 0x34, 0x12, 0x78, 0x56}));
}

TEST(DesignLinkages, SettersAddOneLinkageAndUpdateItAfterwards)
{
    CIsffLine line;
    EXPECT_EQ(line.GetFillColor(), -1);
    AssociationId id = 42;
    EXPECT_FALSE(line.GetAssocID(id));
    EXPECT_EQ(id, 42u);
    line.SetFillColor(5);
    line.SetAssocID(1);
    line.SetAssocID(2);
    EXPECT_EQ(line.GetProperties() & kHasLinkages, kHasLinkages);
    ASSERT_EQ(line.getAttribData()->size(), 2u);
    EXPECT_TRUE(line.GetAssocID(id));
    EXPECT_EQ(id, 2u);

    CIsffRecordsList list;
    list.append(std::make_unique<CIsffLine>(line));
    const auto saved = test::savedBytes(list);
    // The fill linkage as eight words, then the association number low word first.
    const std::vector<std::uint8_t> expected =
        DgnBytes().words({0x1007, 65, 0x0001, 0x0802, 5, 0, 0, 0}).words({0x1003, 32047, 2, 0}).data();
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 52, saved.begin() + 52 + 24), expected);
    EXPECT_EQ(saved[30], 10); // the index to attributes, counted from word 16
}

TEST(DesignLinkages, LinkagesRoundTripWordForWord)
{
    const DgnBytes bytes = lineWithLinkages(
        {0x1003, 32047, 0x0102, 0x0304, 0x0000, 20000, 0x1111, 0x2222, 0x1005, 21038, 1, 2, 3, 4});
    auto design = loadDesign(bytes);
    ASSERT_EQ(recordAt<CIsffLine>(*design, 1).getAttribData()->size(), 3u);
    const auto saved = test::savedBytes(*design);
    // The line follows the control block of 1538 bytes.
    ASSERT_GE(saved.size(), bytes.size() - 2);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 1538, saved.begin() + bytes.size() - 2),
              std::vector<std::uint8_t>(bytes.data().begin() + 1538, bytes.data().end() - 2));
}

TEST(DesignLinkages, WhatTheModelWouldWriteOtherwiseComesBackAsRead)
{
    const std::initializer_list<std::uint16_t> cases[] = {
        {0x1007, 65, 0x0802, 0x0001, 5, 0, 0, 0},        // the fill's constant in the other word order
        {0x1007, 65, 0x0001, 0x0802, 5, 0xABCD, 0, 0},   // padding that is not zero
        {0x1007, 31225, 0x8000, 7, 0x0002, 0, 0, 0},     // style flag bits that the model does not know
        {0x1009, 20905, 5, 0, 100, 200, 300, 400, 9, 0}, // an odd number of 2D data words
    };
    for (const auto& words : cases) {
        const DgnBytes bytes = lineWithLinkages(words);
        auto design = loadDesign(bytes);
        ASSERT_EQ(recordAt<CIsffLine>(*design, 1).getAttribData()->size(), 1u);
        test::expectSameElements(test::savedBytes(*design), bytes);
    }
    // A linkage that changes takes the model's form.
    auto design = loadDesign(lineWithLinkages(*std::begin(cases)));
    recordAt<CIsffLine>(*design, 1).SetFillColor(9);
    test::expectSameElements(test::savedBytes(*design),
                             lineWithLinkages({0x1007, 65, 0x0001, 0x0802, 9, 0, 0, 0}));
}

} // namespace

#include "isffbridge/isff/Linkages.h"

namespace {

/// The one linkage of a line whose linkage area holds the words given, in a 2D or 3D design.
template <class Linkage>
const Linkage& onlyLinkage(test::Design& design)
{
    const CAttribData& area = *recordAt<CIsffLine>(*design, 1).getAttribData();
    if (area.size() != 1)
        throw std::runtime_error("not one linkage");
    return dynamic_cast<const Linkage&>(*area.at(0));
}

DgnBytes line3dWithLinkages(std::initializer_list<std::uint16_t> linkageWords)
{
    DgnBytes bytes;
    bytes.controlBlock(true);
    bytes.begin(0x0301).displayHeader(kHasLinkages).int32(1).int32(2).int32(3).int32(4).int32(5).int32(6);
    bytes.linkages().words(linkageWords);
    return bytes.endOfDesign();
}

TEST(DesignLinkages, PatternLinkagesHoldTheFieldsTheirFlagsName)
{
    // Space 1, the cell name and the offset: 16 words without padding.
    auto design = loadDesign(
        lineWithLinkages({0x100F, 32040, 0x1021, 0, 0x4080, 0, 0, 0, 0, 1711, 5, 0, 0xFFFF, 0xFFFF, 7, 0}));
    const auto& pattern = onlyLinkage<CPatternAttrib>(design);
    EXPECT_EQ(pattern.GetActualLengthInWords(), 16u);
    EXPECT_EQ(pattern.GetSpace1(), 1.0);
    EXPECT_EQ(pattern.GetCellName(), L"   AB1");
    EXPECT_EQ(pattern.GetOffset(), (HN_VERTEX{5, -1, 7}));

    // A 2D rotation keeps the four entries, with no z.
    auto rotated = loadDesign(lineWithLinkages({0x1013, 32040,  0x0800, 0x0006, 0xFFFF, 0x7FFF, 0, 0, 0, 0,
                                                0xFFFF, 0x7FFF, 0x4080, 0,      0,      0,      9, 0, 0, 0}));
    const auto& turned = onlyLinkage<CPatternAttrib>(rotated);
    EXPECT_EQ(turned.GetRotation().m[0][0], 1.0);
    EXPECT_EQ(turned.GetRotation().m[1][1], 1.0);
    EXPECT_EQ(turned.GetRotation().m[2][2], 0.0);
    EXPECT_EQ(turned.secondDouble, 1.0);
    EXPECT_EQ(turned.secondWord, 9);
    EXPECT_EQ(turned.GetActualLengthInWords(), 4u + 8 + 4 + 1);
    EXPECT_EQ(turned.GetBoundLines(), 0x287D); // 32040 with its bytes swapped
}

TEST(DesignLinkages, CustomStyleLinkagesHoldTheValuesTheirFlagsName)
{
    auto plain = loadDesign(lineWithLinkages({0x1003, 31225, 0x8000, 12}));
    const auto& shortStyle = onlyLinkage<CCustStyleAttrib>(plain);
    EXPECT_EQ(shortStyle.GetCustLineStyleID(), 12u);
    EXPECT_EQ(shortStyle.GetFlags(), 0u);
    EXPECT_EQ(shortStyle.GetScaleFactor(), 1.0);

    // A = 0x0009: the scale factor, then the origin width; B = 0x0001: a second scale factor.
    auto styled = loadDesign(lineWithLinkages(
        {0x100F, 31225, 0x8000, 3, 0x8009, 0x0001, 0x4080, 0, 0, 0, 0x43C8, 0, 0, 0, 0, 2, 0, 0}));
    const auto& style = onlyLinkage<CCustStyleAttrib>(styled);
    EXPECT_EQ(style.GetFlags(), 0x9u | 0x10000u);
    EXPECT_EQ(style.GetScaleFactor(), 1.0);
    EXPECT_EQ(style.GetOriginWidth(), 100.0);
    EXPECT_EQ(style.values[CCustStyleAttrib::kGroupSize + CCustStyleAttrib::kFactor], 2.0);
    EXPECT_EQ(style.GetActualLengthInWords(), 6u + 4 + 4 + 2);

    // The second group's origin width, end width and shift have flags of their own; both shift bits
    // stand for one value.
    const struct {
        std::uint16_t fileBits;
        CCustStyleAttrib::FLAGS flags;
        std::size_t index;
    } secondValues[] = {
        {0x0008, CCustStyleAttrib::kSecondOriginWidth, CCustStyleAttrib::kOrigin},
        {0x0010, CCustStyleAttrib::kSecondEndWidth, CCustStyleAttrib::kEnd},
        {0x0060, CCustStyleAttrib::kSecondShift, CCustStyleAttrib::kShiftValue},
    };
    for (const auto& c : secondValues) {
        auto second = loadDesign(
            lineWithLinkages({0x100B, 31225, 0x8000, 3, 0x8001, c.fileBits, 0x4080, 0, 0, 0, 0, 7, 0, 0}));
        const auto& read = onlyLinkage<CCustStyleAttrib>(second);
        EXPECT_EQ(read.GetFlags(), 0x1u | c.flags);
        EXPECT_EQ(read.values[CCustStyleAttrib::kGroupSize + c.index], 7.0) << c.fileBits;
        EXPECT_EQ(read.GetActualLengthInWords(), 6u + 4 + 2) << c.fileBits;
    }
}

TEST(DesignLinkages, ANewCustomStyleLinkageWritesEachSecondValueByItsOwnFlag)
{
    using Style = CCustStyleAttrib;
    const struct {
        Style::FLAGS flags;
        std::vector<std::uint16_t> words;
    } cases[] = {
        {Style::kScaleFactor | Style::kSecondOriginWidth,
         {0x100B, 31225, 0x8000, 3, 0x8001, 0x0008, 0x4080, 0, 0, 0, 0, 7}},
        {Style::kScaleFactor | Style::kSecondEndWidth,
         {0x100B, 31225, 0x8000, 3, 0x8001, 0x0010, 0x4080, 0, 0, 0, 0, 8}},
        {Style::kScaleFactor | Style::kSecondShift, // both shift bits, one value
         {0x100B, 31225, 0x8000, 3, 0x8001, 0x0060, 0x4080, 0, 0, 0, 0, 9}},
        {Style::kOriginWidth | Style::kSecondScaleFactor | 0x100000, // the values in order, then padding
         {0x100F, 31225, 0x8000, 3, 0x8008, 0x0041, 0x43C8, 0, 0, 0, 0, 2, 0, 9, 0, 0}},
    };
    for (const auto& c : cases) {
        CIsffLine line;
        line.SetProperties(kHasLinkages);
        auto style =
            std::make_unique<Style>(CBaseAttrib::kUserLinkage, std::uint8_t{3}, std::uint16_t{31225});
        style->SetCustLineStyleID(3);
        style->SetFlags(c.flags);
        style->SetScaleFactor(1.0);
        style->SetOriginWidth(100.0);
        style->values[Style::kGroupSize + Style::kFactor] = 2;
        style->values[Style::kGroupSize + Style::kOrigin] = 7;
        style->values[Style::kGroupSize + Style::kEnd] = 8;
        style->values[Style::kGroupSize + Style::kShiftValue] = 9;
        line.getAttribData()->append(std::move(style));
        CIsffRecordsList list;
        list.append(std::make_unique<CIsffLine>(line));

        const auto saved = test::savedBytes(list);
        const std::size_t area = 36 + 16; // the line's linkages follow its display header
        ASSERT_GE(saved.size(), area + 2 * c.words.size());
        std::vector<std::uint16_t> written;
        for (std::size_t i = 0; i < c.words.size(); ++i)
            written.push_back(static_cast<std::uint16_t>(saved[area + 2 * i] | saved[area + 2 * i + 1] << 8));
        EXPECT_EQ(written, c.words) << std::hex << c.flags;
    }
}

TEST(DesignLinkages, TextLinkagesHoldDistancesAndASlant)
{
    const struct {
        std::initializer_list<std::uint16_t> words;
        DG_TEXT_OPTIONS options;
    } cases[] = {
        {{0x1003, 32980, 0x3, 1000, 0}, {0x3, 0, 6, 0, 0}},
        {{0x1003, 32980, 0x8, 0x5100, 0x0225}, {0x8, 0, 0, 0, -260}}, // 100 degrees
        {{0x1005, 32980, 0x4, 1000, 0, 0}, {0x0, 0, 0, 0, 0}},        // too short for distance C
        {{0x1007, 32980, 0x5, 1000, 0, 2000, 0, 0}, {0x5, 6, 0, 12, 0}},
    };
    for (const auto& c : cases) {
        auto design = loadDesign(lineWithLinkages(c.words));
        const auto& text = onlyLinkage<CTextAttrib>(design);
        EXPECT_EQ(text.textFlags(), c.options.flags);
        EXPECT_NEAR(text.distanceA, c.options.distanceA, 1e-12);
        EXPECT_NEAR(text.distanceB, c.options.distanceB, 1e-12);
        EXPECT_NEAR(text.distanceC, c.options.distanceC, 1e-12);
        EXPECT_NEAR(text.slant, c.options.slant, 1e-9);
        DG_TEXT_OPTIONS options;
        recordAt<CIsffLine>(*design, 1).getAttribData()->GetTextOptions(options);
        EXPECT_EQ(options.flags, c.options.flags);
        // What is written reads back the same.
        auto again = loadDesign(test::savedBytes(*design));
        const auto& back = onlyLinkage<CTextAttrib>(again);
        EXPECT_EQ(back.textFlags(), text.textFlags());
        EXPECT_EQ(back.distanceA, text.distanceA);
        EXPECT_EQ(back.distanceC, text.distanceC);
        EXPECT_EQ(back.slant, text.slant);
    }
}

TEST(DesignLinkages, VertexFractionsAddToThePointsOnceAndComeBackExactly)
{
    // A 3D line with the entries (16383, 0, 0) and (0, -32767, 0).
    auto design = loadDesign(line3dWithLinkages({0x1007, 20905, 6, 0, 16383, 0, 0, 0, 0x8001, 0}));
    const HN_VERTEX start = recordAt<CIsffLine>(*design, 1).GetPointAt(0);
    const HN_VERTEX end = recordAt<CIsffLine>(*design, 1).GetPointAt(1);
    EXPECT_NEAR(start.x, 1.5, 1e-4);
    EXPECT_EQ(end.y, 4.0);
    EXPECT_EQ(end.x, 4.0);
    for (int save = 0; save < 2; ++save)
        design = loadDesign(test::savedBytes(*design));
    EXPECT_EQ(recordAt<CIsffLine>(*design, 1).GetPointAt(0).x, start.x);
    EXPECT_EQ(recordAt<CIsffLine>(*design, 1).GetPointAt(1).y, 4.0);

    // Entries for another number of points, or a database linkage with the vertex user ID, change nothing.
    auto other = loadDesign(line3dWithLinkages({0x1007, 20905, 3, 0, 16383, 0, 0, 0, 0, 0}));
    EXPECT_EQ(recordAt<CIsffLine>(*other, 1).GetPointAt(0).x, 1);
    auto database = loadDesign(line3dWithLinkages({0x0001, 20905, 6, 0}));
    EXPECT_EQ(recordAt<CIsffLine>(*database, 1).GetPointAt(0).x, 1);
}

TEST(DesignLinkages, VertexEntriesRegroupFrom2DTo3D)
{
    CVertexAttrib vertex;
    vertex.entries = {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {7, 8, 0}};
    vertex.convert2dTo3d();
    EXPECT_EQ(vertex.entries, (KaArray<HN_VERTEX_ATTR>{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}));
}

} // namespace
