/*
 * Builds dimension elements field by field, loads them and checks the values read, the bytes
 * written back and what becomes of damaged input. fixedPart() lays out the fields that the built
 * elements share, and dimension() adds points, option blocks, text pool and linkages for a full
 * one. The tests tell two ways of writing apart: an unchanged dimension gives back the bytes it
 * was read from, while a changed one is laid out anew from the model. Each built design starts
 * with a control block, so the dimension is the record at index 1.
 */
#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/Dimension.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::expectSameElements;
using test::loadDesign;
using test::recordAt;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;
// The element's first word: type 33 (0x21) in the high byte, level 1 in the low one.
constexpr std::uint16_t kDimensionWord = 0x2101;
// Radix-50 packs three characters into a word, with A as 1: ARR is 1 * 1600 + 18 * 40 + 18 = 2338,
// and OW with a blank is 15 * 1600 + 23 * 40 = 24920.
constexpr std::int32_t kArrowName = 2338 << 16 | 24920; // "ARROW"
constexpr std::int32_t kCellName = 5012 << 16 | 19200;  // "CELL"

// Keeps the two's complement pattern of a negative value: -90 becomes 0xFFFFFFA6.
std::uint32_t bits(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

/// Words 18-67 of a dimension of `points` points and `blocks` option blocks.
DgnBytes& fixedPart(DgnBytes& bytes, bool is3D, std::uint8_t points, std::uint16_t blocks)
{
    // In the group 4, 1, 1, points the third byte is the view index and the last the point count.
    // `points` and `blocks` are just what the element claims; the caller adds the real ones, or
    // fewer to feign damage.
    bytes.dfloat(1).word(7).bytes({4, 1, 1, points}).word(blocks).word(0x0102).bytes({'A', 'B'});
    bytes.le32(300).le32(400).bytes({3, 4, 0x25, 9, 0x82, 0x81}).word(0xE1);
    for (std::int32_t value : {10, 20, 30, 40, 50, 60, 70, 80, -90})
        bytes.le32(bits(value));
    bytes.biased(static_cast<std::int32_t>(0xA0200000)).biased(0x02490000).int32(0x00010002);
    // The rotation is a quaternion in 3D and four matrix entries in 2D, scaled by 2147483647. The
    // 3D one is the identity; in 2D 1073741823 reads as 0.49999999976716936.
    if (is3D)
        return bytes.le32(2147483647).le32(0).le32(0).le32(0);
    return bytes.le32(1073741823).le32(0).le32(0).le32(1073741823);
}

/// A dimension laid out as the writer lays it: two points, the first with texts 0 and 3, eight option
/// blocks (both symbols' names, kinds 7 and 8, terminator symbology, terminators, tolerance, kind 9),
/// the text pool and a user linkage; in 3D a vertex linkage too.
DgnBytes dimension(bool is3D)
{
    DgnBytes bytes;
    bytes.controlBlock(is3D);
    bytes.begin(kDimensionWord).displayHeader(0x0803, 0x0101);
    fixedPart(bytes, is3D, 2, 8);
    // In the last word bits 8 and 11 announce texts 0 and 3, and bits 7 and 14 together code
    // justification 3. The word before it is the offset of the first text in the pool.
    bytes.le32(100).le32(200).le32(0).le32(bits(-50)).word(0).word(0x4980); // texts 0, 3; justified 3
    // The offset 0xFFFF stands for a point without texts.
    bytes.le32(300).le32(200).le32(0).le32(0).word(0xFFFF).word(is3D ? 0x0012 : 0x0010);
    // A block starts with its length in words, these two bytes included, and its kind: 2 + 2 + 4
    // bytes make 4 words.
    bytes.bytes({4, 5}).word(0).int32(kArrowName);
    bytes.bytes({4, 6}).word(0).int32(kCellName);
    bytes.bytes({2, 7, 1, 2});
    bytes.bytes({4, 8}).word(0).bytes({'p', 'q', 'r', 's'});
    bytes.bytes({4, 11}).word(0x1234).biased(0x5678);
    // The word holds type 2 for the first terminator in its low bits and type 1 for the second
    // from bit 3 up. The cell name is the first one's data, and 1, 2, 3, 4 begin the second's.
    bytes.bytes({10, 2}).word(2 | 1 << 3).int32(kCellName).bytes({1, 2, 3, 4}).zeros(8);
    bytes.bytes({16, 1}).word(0);
    for (std::int32_t value : {1, 2, 3, 4, 5, -6})
        bytes.le32(bits(value));
    bytes.bytes({7, 0, 8, 9});
    bytes.bytes({8, 9}).int32(11).int32(-12).word(0).bytes({'P', '1', 'S', '1'});
    // The texts follow each other, each closed by a zero: "12.5" for text 0, "X" for text 3. The
    // last zero fills up the word.
    bytes.bytes({'1', '2', '.', '5', 0, 'X', 0, 0});
    // The low byte of a linkage's first word counts the words after it: 3 here, 11 (0x0B) for the
    // vertex linkage.
    bytes.linkages().words({0x1003, 1234, 0xAAAA, 0xBBBB});
    if (is3D)
        bytes.words({0x100B, 20905, 6, 0, 100, 0, 0, 300, 0, 0, 0, 0});
    bytes.endOfDesign();
    return bytes;
}

class DesignDimensions : public testing::TestWithParam<bool> {};

// Runs once for 2D and once for 3D. The expected values are those that dimension() and fixedPart()
// lay down.
TEST_P(DesignDimensions, ReadsEveryPartAndWritesTheSameBytes)
{
    const bool is3D = GetParam();
    const DgnBytes bytes = dimension(is3D);
    auto design = loadDesign(bytes);
    auto& record = recordAt<CIsffDimension>(*design, 1);
    I_dgDimension& dimension = record;

    EXPECT_EQ(dimension.GetDimensionType(), I_dgDimension::kSizeArrows);
    EXPECT_EQ(dimension.GetSecondaryLabel(), KaString("AB"));
    EXPECT_EQ(dimension.is3dDimension(), is3D);
    EXPECT_EQ(dimension.GetPrimaryAccuracy(), 0x81);
    I_dgDimension::TEXT_SETTINGS text;
    dimension.GetTextSettings(text);
    EXPECT_EQ(text.width, 300);
    EXPECT_EQ(text.height, 400);
    EXPECT_EQ(text.flags, 5u << 5 | 1u << 9); // weight 5 and use colour, from the text flags byte
    EXPECT_EQ(dimension.GetParamGeometry().textLift, 30);
    EXPECT_EQ(dimension.GetParamGeometry().centerSize, -90);
    EXPECT_EQ(dimension.GetFlags(), 0x80492028201Du);
    AssociationId id = 0;
    EXPECT_TRUE(record.GetAssocID(id));
    EXPECT_EQ(id, 0x00010002u);
    const DG_TRANSFORM& rotation = dimension.GetRotationMatrix();
    EXPECT_EQ(rotation.m[0][0], is3D ? 1 : 0.49999999976716936);
    EXPECT_EQ(rotation.m[2][2], 1);

    ASSERT_EQ(dimension.GetPointsCount(), 2);
    // The upper half starts out set to show that GetPointAt() replaces the low 16 bits alone.
    I_dgDimension::POINT_FLAGS flags = 0xFFFF0000;
    // The vertex linkage of the 3D design adds a fraction in units of 1/32767, here 100 of them.
    EXPECT_EQ(dimension.GetPointAt(0, flags).x, 100 + (is3D ? 100 / 32767.0 : 0));
    // Texts sit at bits 2-5 here, not at 8-11 as in the file: 0x09 << 2 is texts 0 and 3.
    EXPECT_EQ(flags, 0xFFFF0000 | 3u << 10 | 0x09u << 2);
    EXPECT_EQ(dimension.GetOffsetToDimLineAt(0), -50);
    I_dgDimension::CUSTOM_STRINGS texts;
    dimension.GetCustomTextStringsAt(0, texts);
    EXPECT_EQ(texts.strings[0], KaString("12.5"));
    EXPECT_EQ(texts.strings[3], KaString("X"));
    EXPECT_EQ(texts.strings[1], KaString());
    // The linkage holds 300 for this point; less the 100 of the first point that leaves 200.
    EXPECT_EQ(dimension.GetPointAt(1, flags).x, 300 + (is3D ? 200 / 32767.0 : 0)); // relative in 3D

    I_dgDimension::OPTIONS options;
    dimension.GetOptions(options);
    // Eight bits, one for each of the eight blocks laid out.
    EXPECT_EQ(options.present, 0x3F9);
    EXPECT_EQ(options.first.name.substr(0, 5), KaString("ARROW"));
    EXPECT_EQ(options.second.name.substr(0, 4), KaString("CELL"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(options.prefixSuffix), 4), "pqrs");
    EXPECT_EQ(options.termSymbWord, 0x1234);
    EXPECT_EQ(options.termSymb, 0x5678u);
    EXPECT_EQ(options.terms[0].type, I_dgDimension::kTermCell);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(options.terms[0].data), 4), "CELL");
    EXPECT_EQ(options.terms[1].data[3], 4);
    EXPECT_EQ(options.tolerance[5], -6);
    EXPECT_EQ(options.toleranceBytes[2], 9);
    EXPECT_EQ(options.kind9Values[1], -12);
    EXPECT_EQ(options.kind9Texts[1], KaString("S1"));
    EXPECT_EQ(record.getAttribData()->size(), is3D ? 2u : 1u);

    const Bytes saved = savedBytes(*design);
    expectSameElements(saved, bytes);
    // A second save must match the first, so saving may not alter the list.
    EXPECT_EQ(savedBytes(*design), saved);

    // Changed, it is written from the model alone, which lays out the same bytes.
    constexpr std::size_t kViewIndex = 1538 + 48;
    // The view index is byte 48 of the element: 36 bytes of header, an 8-byte float, a word, then
    // the third byte of the next group.
    dimension.SetViewIndex(2);
    Bytes changed = savedBytes(*design);
    EXPECT_EQ(changed[kViewIndex], 2);
    // With the one changed byte put back, any other difference comes from the new layout.
    changed[kViewIndex] = saved[kViewIndex];
    EXPECT_EQ(changed, saved);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, DesignDimensions, testing::Bool(),
                         [](const auto& info) { return info.param ? "3D" : "2D"; });

TEST(DesignDimensionParts, AQuaternionOfAnotherLengthIsWrittenAsRead)
{
    // The rotation starts at byte 120: 36 bytes of header and 84 of the fields before it.
    constexpr std::size_t kRotation = 1538 + 120;
    std::vector<std::uint8_t> bytes = dimension(true).data();
    // Sets the first and third of the four values, low byte first, to about 0.466 each. The length
    // is then about 0.66 instead of 1, which a rotation matrix cannot hold, so the bytes must come
    // from what was read.
    for (const std::size_t at : {kRotation, kRotation + 8})
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(1000000000u >> (8 * i));
    auto design = loadDesign(bytes);
    const std::vector<std::uint8_t> saved = savedBytes(*design);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + kRotation, saved.begin() + kRotation + 16),
              std::vector<std::uint8_t>(bytes.begin() + kRotation, bytes.begin() + kRotation + 16));
    // Written through the returned reference, with no setter called; the save still has to notice
    // it.
    recordAt<CIsffDimension>(*design, 1).GetRotationMatrix().m[0][1] = 0.5; // changed: written anew
    const std::vector<std::uint8_t> changed = savedBytes(*design);
    EXPECT_NE(std::vector<std::uint8_t>(changed.begin() + kRotation, changed.begin() + kRotation + 16),
              std::vector<std::uint8_t>(bytes.begin() + kRotation, bytes.begin() + kRotation + 16));
}

TEST(DesignDimensionParts, FlagsKeepOnlyTheBitsTheyStore)
{
    // Bit 24 and bits 58-63 read back as 0 whatever is set.
    constexpr std::uint64_t kUnstored = 1ull << 24 | 0xFC00000000000000ull;
    CIsffDimension dimension;
    // A new dimension starts with the same flags that the words of fixedPart() give.
    EXPECT_EQ(dimension.GetFlags(), 0x80492028201Du);
    for (const std::uint64_t flags : {0ull, ~0ull, 0x0123456789ABCDEFull, 1ull << 55, 1ull << 47}) {
        dimension.SetFlags(flags);
        EXPECT_EQ(dimension.GetFlags(), flags & ~kUnstored) << std::hex << flags;
    }
}

TEST(DesignDimensionParts, PointsKeepJustificationAndTexts)
{
    CIsffDimension dimension;
    dimension.SetPointsCount(1);
    HN_VERTEX_A vertex;
    vertex.x = 5;
    // Sets justification 3 and announces no text.
    dimension.SetPointAt(0, vertex, 3u << 10);
    I_dgDimension::CUSTOM_STRINGS texts;
    texts.strings[2] = KaString("T");
    dimension.SetCustomTextStringsAt(0, texts);
    I_dgDimension::CUSTOM_STRINGS read;
    dimension.GetCustomTextStringsAt(0, read);
    // SetCustomTextStringsAt() kept the text, but reading it needs the point's flag for text 2.
    EXPECT_EQ(read.strings[2], KaString()); // not present yet
    // Bit 4 announces text 2, as the texts start at bit 2. Justification 7 is above the highest
    // code, 4, so the 3 set before stays.
    dimension.SetPointAt(0, vertex, 7u << 10 | 1u << 4);
    I_dgDimension::POINT_FLAGS flags = 0;
    dimension.GetPointAt(0, flags);
    EXPECT_EQ(flags >> 10 & 7, 3u); // 7 is no justification
    dimension.GetCustomTextStringsAt(0, read);
    EXPECT_EQ(read.strings[2], KaString("T"));
    // With one point, index 0 is the only valid one.
    EXPECT_THROW(dimension.GetOffsetToDimLineAt(1), KaError);
    EXPECT_THROW(dimension.SetPointAt(-1, vertex, 0), KaError);
}

TEST(DesignDimensionParts, PointFlagsCodeTheJustificationInThreeBits)
{
    // Bits 6-7 and 14 of a point's flags as read, and the justification they hold.
    static constexpr struct {
        std::uint16_t word;
        unsigned code;
    } kRead[] = {{0x0000, 0}, {0x0040, 1}, {0x0080, 2}, {0x4080, 3},
                 {0x00C0, 4}, {0x4000, 2}, {0x4040, 2}, {0x40C0, 2}};
    // The first five words are the forms of codes 0 to 4. The other three, with bit 14 set but not
    // with bit 7 alone, read as 2.
    for (const auto& row : kRead)
        EXPECT_EQ(CIsffDimension::DimPoint::Flags(row.word).textJustification(), row.code) << row.word;

    for (unsigned code = 0; code <= 4; ++code) {
        CIsffDimension::DimPoint::Flags flags(0xBF3F); // every other bit set, and kept
        flags.setTextJustification(code);
        EXPECT_EQ(flags & 0xBF3F, 0xBF3F);
        EXPECT_EQ(flags.textJustification(), code);
    }
    CIsffDimension::DimPoint::Flags flags(0x4080);
    // A code above 4 leaves the word untouched, here still justification 3.
    flags.setTextJustification(5);
    EXPECT_EQ(flags, 0x4080);
}

TEST(DesignDimensionParts, SetOptionsLeavesTheValuesOfKindNine)
{
    const DgnBytes bytes = dimension(false);
    auto design = loadDesign(bytes);
    auto& dimension = recordAt<CIsffDimension>(*design, 1);
    I_dgDimension::OPTIONS options;
    // 0x200 stands for the kind 9 block and 0x002 for the first symbol's bytes.
    options.present = 0x200 | 0x002;
    options.kind9Texts[0] = KaString("Q");
    options.first.bytes[0] = 42;
    dimension.SetOptions(options);
    I_dgDimension::OPTIONS read;
    dimension.GetOptions(read);
    // The new mask replaces the old 0x3F9, so the other blocks are gone.
    EXPECT_EQ(read.present, 0x202);
    // Kind 9 stays present with the text it was read with; the "Q" is not taken over.
    EXPECT_EQ(read.kind9Texts[0], KaString("P1"));
    EXPECT_EQ(read.first.bytes[0], 42);

    options.present = 0x008 | 0x002; // a symbol's name and its bytes: only the name is written
    options.first.name = KaString("DOT");
    dimension.SetOptions(options);
    // The difference shows only after a save and a load, since the choice between name and bytes
    // is made on writing.
    auto again = loadDesign(savedBytes(*design));
    recordAt<CIsffDimension>(*again, 1).GetOptions(read);
    EXPECT_EQ(read.present, 0x008);
    EXPECT_EQ(read.first.name, KaString("   DOT")); // a short name lies in the second word
}

TEST(DesignDimensionParts, A2DVertexLinkageRegroupedInThreesComesBackAsRead)
{
    // Two points and a 2D vertex linkage of three entries, which the points take three values at a
    // time: (100, 0, 0) and (300, 0, 0).
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(kDimensionWord).displayHeader(0x0800);
    fixedPart(bytes, false, 2, 0);
    bytes.le32(100).le32(200).le32(0).le32(0).word(0xFFFF).word(0);
    bytes.le32(300).le32(200).le32(0).le32(0).word(0xFFFF).word(0);
    // As 2D pairs the six values are (100, 0), (0, 300) and (0, 0). Reading them in threes must
    // not regroup or shorten what is saved.
    bytes.linkages().words({0x100B, 20905, 6, 0, 100, 0, 0, 300, 0, 0, 0, 0}).endOfDesign();
    auto design = loadDesign(bytes);
    auto& dimension = recordAt<CIsffDimension>(*design, 1);
    I_dgDimension::POINT_FLAGS flags = 0;
    EXPECT_EQ(dimension.GetPointAt(0, flags).x, 100 + 100 / 32767.0);
    // The fraction is the full 300 here, not the difference from the first point.
    EXPECT_EQ(dimension.GetPointAt(1, flags).x, 300 + 300 / 32767.0);
    expectSameElements(savedBytes(*design), bytes);
}

TEST(DesignDimensionParts, DamageEndsTheBlocksOrDropsTheDimension)
{
    struct Case {
        const char* name;
        std::uint16_t blocks;
        std::vector<std::uint8_t> tail;
        // Whether the element still loads as a dimension; otherwise it becomes a record of unknown
        // type.
        bool kept;
    } cases[] = {
        {"more blocks than held", 9, {2, 7, 1, 2}, false},         // the point's texts find no pool
        {"a block of length 0", 2, {0, 7, '1', 0, 'X', 0}, true},  // the pool follows it
        {"a block past the end", 1, {'1', '2', 0, 'X', 0}, false}, // leaves no pool for the texts
        {"a tolerance of the wrong size",
         1,
         {12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '1', 0, 'X', 0},
         true},
        {"a text past the pool", 0, {'1', 0}, false},
    };
    for (const Case& c : cases) {
        DgnBytes bytes;
        bytes.controlBlock(false);
        bytes.begin(kDimensionWord).displayHeader();
        fixedPart(bytes, false, 1, c.blocks);
        // Announces texts 0 and 3 from pool offset 0, so the tail must leave two closed texts
        // after the blocks. With '1', 0 alone, text 0 is found but text 3 is not, and the
        // dimension is dropped.
        bytes.le32(0).le32(0).le32(0).le32(0).word(0).word(0x0900);
        for (const std::uint8_t byte : c.tail)
            bytes.byte(byte);
        bytes.line(1, {0, 0, 10, 10}).endOfDesign();
        auto design = loadDesign(bytes);
        // A damaged dimension is kept as its bytes, and the line after it stays.
        ASSERT_EQ(design->size(), 3u) << c.name;
        EXPECT_EQ(design->at(2).GetType(), KaDgElement::kLine) << c.name;
        if (!c.kept) {
            EXPECT_FALSE(design->at(1).IsKnownRecordType()) << c.name;
            continue;
        }
        auto& dimension = recordAt<CIsffDimension>(*design, 1);
        I_dgDimension::OPTIONS options;
        dimension.GetOptions(options);
        // The kept cases hold no usable block: one has length 0, the other a tolerance of 12 words
        // where 16 are needed. It is stepped over by its length, and the pool is found behind it.
        EXPECT_EQ(options.present, 0) << c.name;
        I_dgDimension::CUSTOM_STRINGS texts;
        dimension.GetCustomTextStringsAt(0, texts);
        // Text 3 lies behind text 0, so finding "X" shows that the pool began at the right byte.
        EXPECT_EQ(texts.strings[3], KaString("X")) << c.name;
    }
}

} // namespace

TEST(DesignDimensionParts, WhatTheModelDoesNotWriteComesBackUntilTheDimensionChanges)
{
    struct Case {
        const char* name;
        // The count that the fixed part claims; the tail may hold fewer blocks.
        std::uint16_t blocks;
        std::uint16_t pointFlags; // 0x0100: a text at offset 0
        std::vector<std::uint8_t> tail;
    } cases[] = {
        {"an option kind the model does not hold", 1, 0, {2, 10, 1, 2}},
        {"a block past the end", 1, 0, {16, 1, 0, 0, 1, 2}},
        {"blocks in another order than written", 2, 0, {2, 7, 1, 2, 4, 5, 0, 0, 0x22, 0x09, 0x58, 0x61}},
        {"pool bytes that no text takes", 0, 0x0100, {'A', 0, 'Z', 'Z'}},
        {"a block of length 0", 2, 0x0100, {0, 7, 'A', 0}},
    };
    for (const Case& c : cases) {
        DgnBytes bytes;
        bytes.controlBlock(false);
        bytes.begin(kDimensionWord).displayHeader();
        fixedPart(bytes, false, 1, c.blocks);
        bytes.le32(0).le32(0).le32(0).le32(0).word(c.pointFlags ? 0 : 0xFFFF).word(c.pointFlags);
        for (const std::uint8_t byte : c.tail)
            bytes.byte(byte);
        bytes.line(1, {0, 0, 10, 10}).endOfDesign();
        auto design = loadDesign(bytes);
        SCOPED_TRACE(c.name);
        // The unchanged dimension must give back even bytes that the model has no place for, such
        // as kind 10 or the two Z after the last text.
        expectSameElements(savedBytes(*design), bytes);

        // Changed, it takes the model's layout; the words as read would undo the change.
        recordAt<CIsffDimension>(*design, 1).SetViewIndex(2);
        auto again = loadDesign(savedBytes(*design));
        EXPECT_EQ(recordAt<CIsffDimension>(*again, 1).GetViewIndex(), 2);
    }

    // Linkages said to begin among the fields leave no words of the dimension's own to keep.
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(kDimensionWord).displayHeader(0x0800);
    fixedPart(bytes, false, 1, 0);
    bytes.le32(0).le32(0).le32(0).le32(0).word(0xFFFF).word(0);
    bytes.linkages().words({0x1003, 1234, 0xAAAA, 0xBBBB}).endOfDesign();
    std::vector<std::uint8_t> inside = bytes.data();
    // So small an index points before word 18, where the dimension's own fields begin.
    inside[1538 + 30] = 1; // the index to the linkages, one word on
    auto design = loadDesign(inside);
    // The fields are still read: 1 is the view index that fixedPart() lays down.
    EXPECT_EQ(recordAt<CIsffDimension>(*design, 1).GetViewIndex(), 1);
}
