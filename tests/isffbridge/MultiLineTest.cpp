/*
 * Builds multiline elements word by word, loads them as a design and compares what the record
 * reports with the values put in. The helpers append to one byte buffer, so they have to be called
 * in element order: fixed part, lines, points, breaks, sub-records, linkages. The counts in the
 * fixed part are stated up front and not derived from what follows, which lets a test state counts
 * that do not fit. Several tests also save the loaded design and expect the same elements back,
 * while others start from an empty record and check its setters, copies and index checks.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/MultiLine.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::expectSameElements;
using test::loadDesign;
using test::recordAt;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;
// The high byte is the element type, 0x24, and the low byte is the level, 1.
constexpr std::uint16_t kMultiLineWord = 0x2401;
constexpr std::uint32_t kStyled = 0x00810000; // use style and custom style

// Gives the two's complement pattern that le32 stores, so -100 becomes 0xFFFFFF9C.
std::uint32_t bits(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// Appends one point of 8 words. The z is zero in 2D as well, so a point has the same size in both
// kinds of design. breakIndex places the point's breaks within the element's single break array.
DgnBytes& plainPoint(DgnBytes& bytes, std::int32_t x, std::int32_t y, std::uint16_t flags,
                     std::uint8_t breaks, std::uint8_t breakIndex)
{
    bytes.le32(bits(x)).le32(bits(y)).le32(0);
    return bytes.word(flags).byte(breaks).byte(breakIndex);
}

// Appends one break of 6 words; the arguments follow the member order of ML_BREAK.
DgnBytes& gap(DgnBytes& bytes, std::uint16_t mask, std::uint16_t flags, std::int32_t offset,
              std::int32_t length)
{
    return bytes.word(mask).word(flags).le32(bits(offset)).le32(bits(length));
}

/// Words 18-53 of a multiline with the given counts; the start cap and line 0 call for custom styles.
DgnBytes& fixedPart(DgnBytes& bytes, std::uint8_t lines, std::uint8_t points, std::uint8_t subRecords,
                    std::uint8_t breaks)
{
    // The caller must append as many lines, points, breaks and sub-records as it states here,
    // unless the test is about a mismatch.
    bytes.dfloat(0.5).dfloat(1).bytes({7, 8, 2, lines, points, subRecords, breaks, 5});
    bytes.word(0x0003).words({1, 2, 3, 4, 5});
    // The first value is the start cap's symbology and the third is the joints', read back later
    // as 0x01000000.
    bytes.le32(kStyled | 0x0300).le32(0x00040000).le32(0x01000000);
    bytes.words({11, 12, 13, 32768, 15, 16, 17, 18}).int32(0x12345678).le32(0xCAFE);
    return bytes;
}

/// A 2D multiline up to its sub-records: one styled line at distance 0, one point, three sub-records.
DgnBytes& upToSubRecords(DgnBytes& bytes)
{
    // The fixed part promises three sub-records, so the caller appends exactly three and then
    // closes the element and the design.
    bytes.controlBlock(false);
    bytes.begin(kMultiLineWord).displayHeader();
    fixedPart(bytes, 1, 1, 3, 0);
    bytes.le32(0).le32(kStyled);
    return plainPoint(bytes, 0, 0, 0, 0, 0);
}

/// A multiline laid out as the writer lays it: two lines, three points with 1, 0 and 2 breaks, a
/// pattern, the start cap's style and modifiers, line 0's style and modifiers, and a user linkage.
/// In 3D it carries a vertex linkage too, and its last point is relative.
DgnBytes multiline(bool is3D)
{
    DgnBytes bytes;
    bytes.controlBlock(is3D);
    bytes.begin(kMultiLineWord).displayHeader(0x0800, 0x0101);
    fixedPart(bytes, 2, 3, 5, 3);
    bytes.le32(bits(-100)).le32(kStyled | 0x0200).le32(250).le32(5);
    // The last two arguments are the break count and first index: point 0 owns break 0, point 1
    // none, and point 2 breaks 1 and 2.
    plainPoint(bytes, 0, 0, 0x0010, 1, 0);
    plainPoint(bytes, 1000, 0, 0, 0, 1);
    plainPoint(bytes, 1000, 500, is3D ? 2 : 0, 2, 1);
    gap(bytes, 1, 0, 10, 20);
    gap(bytes, 2, 0, 5, 6);
    gap(bytes, 3, 1, -7, 8);
    bytes.bytes({8, 1}).word(3).word(0x0001).word(0).dfloat(100); // pattern, space 1
    bytes.bytes({4, 4}).word(2).biased(7);                        // start cap style 7
    bytes.bytes({8, 5}).word(2).biased(0x10000).dfloat(0.5);      // its scale factor
    bytes.bytes({4, 2}).word(1).biased(9);                        // line 0 style 9
    bytes.bytes({8, 3}).word(1).biased(0x600000).dfloat(-2);      // its shift
    bytes.linkages().words({0x1003, 1234, 0xAAAA, 0xBBBB});
    // The count 9 is three values for each of three points, giving x fractions of 100, 0 and 300
    // units of 1/32767.
    if (is3D)
        bytes.words({0x100F, 20905, 9, 0, 100, 0, 0, 0, 0, 0, 300, 0, 0, 0, 0, 0});
    bytes.endOfDesign();
    return bytes;
}

// The parameter is true for a 3D design and false for a 2D one.
class DesignMultiLines : public testing::TestWithParam<bool> {};

TEST_P(DesignMultiLines, ReadsEveryPartAndWritesTheSameBytes)
{
    const bool is3D = GetParam();
    const DgnBytes bytes = multiline(is3D);
    auto design = loadDesign(bytes);
    auto& record = recordAt<CIsffMultiLine>(*design, 1);
    // From here on the name hides the function multiline(), so the bytes have to be built above.
    I_dgMultiLine& multiline = record;

    EXPECT_EQ(multiline.GetStartCapAngle(), 0.5);
    EXPECT_EQ(multiline.GetEndCapAngle(), 1);
    EXPECT_TRUE(multiline.IsClosed());
    EXPECT_EQ(record.GetFillColor(), 5);
    I_dgMultiLine::ML_LINE_SYMBOLOGY symbology = 0;
    multiline.GetJointsSymb(symbology);
    EXPECT_EQ(symbology, 0x01000000u);
    AssociationId id = 0;
    EXPECT_TRUE(record.GetAssocID(id));
    EXPECT_EQ(id, 0xCAFEu);
    double distance = 0;
    multiline.GetLineAt(0, symbology, distance);
    EXPECT_EQ(distance, -100);
    EXPECT_EQ(symbology, kStyled | 0x0200);

    ASSERT_EQ(multiline.GetPointsCount(), 3);
    HN_COORD_MODE mode = 0;
    const double fraction = is3D ? 100 / 32767.0 : 0;
    EXPECT_EQ(multiline.GetPointAt(0, mode).x, fraction);
    // In 3D the point is relative, so point 0's fraction is taken off its own: 300 - 100 leaves
    // 200.
    EXPECT_EQ(multiline.GetPointAt(2, mode).x, 1000 + (is3D ? 200 / 32767.0 : 0)); // relative to point 0
    EXPECT_EQ(mode, is3D ? 2 : 0);
    EXPECT_EQ(multiline.GetBreaksNumber(1), 0);
    // A point index past the end counts as no breaks here, whereas GetBreakAt throws for a break
    // that does not exist.
    EXPECT_EQ(multiline.GetBreaksNumber(7), 0);
    // Point 2 starts at break 1, so its second break is the third in the array.
    EXPECT_EQ(*multiline.GetBreakAt(2, 1), (I_dgMultiLine::ML_BREAK{3, 1, -7, 8}));

    ASSERT_EQ(multiline.GetPatternsCount(), 1);
    EXPECT_EQ(multiline.GetPatternAttribAt(0)->GetSpace1(), 100);
    const I_dgCustStyleAttrib* cap = multiline.GetCustomStyle(CIsffMultiLine::kStartCapStyle);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->GetCustLineStyleID(), 7u);
    EXPECT_EQ(cap->GetScaleFactor(), 0.5);
    EXPECT_EQ(cap->GetFlags(), I_dgCustStyleAttrib::kScaleFactor); // the modifier names its value
    const I_dgCustStyleAttrib* line = multiline.GetCustomStyle(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetShift(), -2);
    EXPECT_EQ(line->GetFlags(), I_dgCustStyleAttrib::kShift);
    EXPECT_EQ(multiline.GetCustomStyle(1), nullptr);
    EXPECT_EQ(record.getAttribData()->size(), is3D ? 2u : 1u);

    const Bytes saved = savedBytes(*design);
    expectSameElements(saved, bytes);
    // A save that added or removed the vertex fractions in the record itself would show up as a
    // difference in the second save.
    EXPECT_EQ(savedBytes(*design), saved); // writing left the record as it was
}

INSTANTIATE_TEST_SUITE_P(Dimensions, DesignMultiLines, testing::Bool(),
                         [](const auto& info) { return info.param ? "3D" : "2D"; });

// The indexes only rank the points; the breaks are then dealt out in sequence. Point 1 (index 0)
// takes 10 and 11, point 2 (index 1) takes 20, and point 0 (index 3) takes 0. Using index 1 as a
// direct position would give point 2 the break at 11.
TEST(DesignMultiLineParts, BreaksLieInTheOrderOfTheirIndexes)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(kMultiLineWord).displayHeader();
    fixedPart(bytes, 0, 3, 0, 4);
    plainPoint(bytes, 0, 0, 0, 1, 3);
    plainPoint(bytes, 1, 0, 0, 2, 0);
    plainPoint(bytes, 2, 0, 0, 1, 1);
    for (std::int32_t offset : {10, 11, 20, 0})
        gap(bytes, 1, 0, offset, 1);
    bytes.endOfDesign();
    auto design = loadDesign(bytes);
    auto& multiline = recordAt<CIsffMultiLine>(*design, 1);
    EXPECT_EQ(multiline.GetBreakAt(1, 0)->offset, 10);
    EXPECT_EQ(multiline.GetBreakAt(1, 1)->offset, 11);
    EXPECT_EQ(multiline.GetBreakAt(2, 0)->offset, 20);
    EXPECT_EQ(multiline.GetBreakAt(0, 0)->offset, 0);
}

TEST(DesignMultiLineParts, DamagedMultilinesAreKeptRawAndNeighboursKept)
{
    // The order here is points then lines, the reverse of fixedPart's parameters.
    struct Case {
        const char* name;
        std::uint8_t points;
        std::uint8_t lines;
    } cases[] = {{"no points", 0, 0}, {"counts past the element", 2, 200}};
    for (const Case& c : cases) {
        DgnBytes bytes;
        bytes.controlBlock(false);
        bytes.begin(kMultiLineWord).displayHeader();
        fixedPart(bytes, c.lines, c.points, 0, 0);
        plainPoint(bytes, 0, 0, 0, 0, 0);
        bytes.line(1, {0, 0, 10, 10}).endOfDesign();
        auto design = loadDesign(bytes);
        // The control block, the raw multiline and the line after it: 200 lines would need 1600
        // bytes, yet the damage must not swallow the neighbour.
        ASSERT_EQ(design->size(), 3u) << c.name;
        EXPECT_FALSE(design->at(1).IsKnownRecordType()) << c.name;
        EXPECT_EQ(design->at(2).GetType(), KaDgElement::kLine) << c.name;
    }
}

TEST(DesignMultiLineParts, ASubRecordThatDoesNotFitEndsThemAndThoseBeforeStay)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(kMultiLineWord).displayHeader();
    fixedPart(bytes, 0, 1, 3, 0);
    plainPoint(bytes, 0, 0, 0, 0, 0);
    bytes.bytes({8, 1}).word(0).word(0x0001).word(0).dfloat(100);
    bytes.bytes({8, 1}).word(0).word(0x0001).word(0).dfloat(1);
    // States 40 words but holds only two, so reading stops after the two patterns before it.
    bytes.bytes({40, 1}).word(0).end().endOfDesign();
    auto design = loadDesign(bytes);
    auto& multiline = recordAt<CIsffMultiLine>(*design, 1);
    ASSERT_EQ(multiline.GetPatternsCount(), 2);
    EXPECT_EQ(multiline.GetPatternAttribAt(1)->GetSpace1(), 1);
}

TEST(DesignMultiLineParts, PatternsWhoseLengthCountsTheWordsAfterTheFirstAreReadAndKept)
{
    // Each pattern takes 8 words, and its length byte says 7; a custom style of 4 words follows.
    DgnBytes bytes;
    upToSubRecords(bytes);
    // Stepping by the stated 7 words would start the next sub-record on the last word of this
    // pattern's double.
    bytes.bytes({7, 1}).word(0).word(0x0001).word(0).dfloat(100);
    bytes.bytes({7, 1}).word(0).word(0x0001).word(0).dfloat(1);
    bytes.bytes({4, 2}).word(1).biased(9);
    bytes.end().endOfDesign();
    auto design = loadDesign(bytes);
    auto& multiline = recordAt<CIsffMultiLine>(*design, 1);
    ASSERT_EQ(multiline.GetPatternsCount(), 2);
    EXPECT_EQ(multiline.GetPatternAttribAt(0)->GetSpace1(), 100);
    EXPECT_EQ(multiline.GetPatternAttribAt(1)->GetSpace1(), 1);
    ASSERT_NE(multiline.GetCustomStyle(0), nullptr);
    EXPECT_EQ(multiline.GetCustomStyle(0)->GetCustLineStyleID(), 9u);
    expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignMultiLineParts, SubRecordsPaddedBeyondTheirLengthAreFollowedByTheNext)
{
    // A pattern of 9 words stated as 11 words to follow and padded to 12, then the start cap and joints
    // styles stated as 6 words and padded to 8, then line 0's style.
    DgnBytes bytes;
    upToSubRecords(bytes);
    // The flag 0x2000 adds the word 5 to the usual 8 words. zeros counts bytes, so 6 of them are
    // the 3 words of padding.
    bytes.bytes({11, 1}).word(0).word(0x2001).word(0).dfloat(100).word(5).zeros(6);
    // The mask 2 | 8 names the start cap and the joints, and one style number follows for each set
    // bit, in bit order.
    bytes.bytes({6, 4}).word(2 | 8).biased(7).biased(8).zeros(4);
    bytes.bytes({4, 2}).word(1).biased(9);
    bytes.end().endOfDesign();
    auto design = loadDesign(bytes);
    auto& multiline = recordAt<CIsffMultiLine>(*design, 1);
    ASSERT_EQ(multiline.GetPatternsCount(), 1);
    EXPECT_EQ(multiline.GetPatternAttribAt(0)->GetSpace1(), 100);
    // Caps and joints share the index range with the lines: 16 is the start cap and 18 the joints.
    const std::pair<int, unsigned> styles[] = {{16, 7u}, {18, 8u}, {0, 9u}};
    for (const auto& [index, id] : styles) {
        ASSERT_NE(multiline.GetCustomStyle(index), nullptr) << index;
        EXPECT_EQ(multiline.GetCustomStyle(index)->GetCustLineStyleID(), id) << index;
    }
}

TEST(DesignMultiLineParts, ANewMultilineKeepsOnlyTheStylesItHas)
{
    CIsffRecordsList list;
    auto& multiline = dynamic_cast<CIsffMultiLine&>(*list.Create(KaDgElement::kMultiLine, 1));
    multiline.SetLinesCount(3);
    multiline.SetPointsCount(2);
    for (int i : {0, 1, 2})
        multiline.SetLineAt(i, kStyled, 10.0 * i);
    multiline.SetStartCapSymb(kStyled); // calls for a style it does not have
    multiline.CreateCustomStyle(0)->SetCustLineStyleID(40);
    multiline.CreateCustomStyle(2)->SetCustLineStyleID(42);
    // The colour is kept in one byte: 300 - 256 = 44.
    multiline.SetFillColor(300);
    EXPECT_EQ(multiline.GetFillColor(), 44);
    multiline.SetFillColor(-1);
    EXPECT_FALSE(multiline.IsFillOn());
    EXPECT_EQ(multiline.GetFillColor(), -1);

    const Bytes saved = savedBytes(list);
    auto design = loadDesign(saved);
    auto& read = recordAt<CIsffMultiLine>(*design, list.size() - 1);
    EXPECT_EQ(read.GetCustomStyle(0)->GetCustLineStyleID(), 40u);
    EXPECT_EQ(read.GetCustomStyle(1), nullptr);
    EXPECT_EQ(read.GetCustomStyle(2)->GetCustLineStyleID(), 42u);
    EXPECT_EQ(read.GetCustomStyle(CIsffMultiLine::kStartCapStyle), nullptr);
    EXPECT_EQ(read.GetStartCapAngle(), 0);
    std::unique_ptr<CRecHeader> copy(read.clone());
    auto& copied = dynamic_cast<CIsffMultiLine&>(*copy);
    // A copy owns its styles; with shared ones, an edit to the copy would change the original too.
    EXPECT_NE(copied.GetCustomStyle(0), read.GetCustomStyle(0));
    EXPECT_EQ(copied.GetCustomStyle(0)->GetCustLineStyleID(), 40u);
}

TEST(DesignMultiLineParts, IndexesOutsideTheArraysThrow)
{
    CIsffMultiLine multiline;
    multiline.SetPointsCount(1);
    HN_COORD_MODE mode = 0;
    I_dgMultiLine::ML_LINE_SYMBOLOGY symbology = 0;
    double distance = 0;
    // With one point the only valid index is 0, so 1 is the first that must fail.
    EXPECT_THROW(multiline.GetPointAt(1, mode), KaError);
    EXPECT_THROW(multiline.GetLineAt(0, symbology, distance), KaError);
    EXPECT_THROW(multiline.GetBreakAt(0, 0), KaError);
    EXPECT_THROW(multiline.SetBreaksArraySizeAt(-1, 1), KaError);
    EXPECT_THROW(multiline.GetPatternAttribAt(0), KaError);
}

} // namespace
