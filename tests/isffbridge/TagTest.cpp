#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/TagSet.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

/// A 2D tag of the type, with the value bytes given, the two length fields and the bytes between the
/// value and the linkages.
DgnBytes tag(std::uint16_t type, std::initializer_list<std::uint8_t> value, std::uint8_t shortLength = 0,
             std::uint16_t longLength = 0, std::size_t repeat = 1,
             std::initializer_list<std::uint8_t> tail = {})
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x2501).displayHeader(0x0800).le32(77).word(3).bytes({0x0B, 0});
    bytes.le32(0).zeros(8).le32(10).le32(20).le32(0).le32(5).word(2).word(type).zeros(6);
    bytes.word(0).zeros(24).le32(0).le32(0).le32(9000000).zeros(12).zeros(12).bytes({1, 2}).zeros(4);
    bytes.byte(shortLength).byte(0).word(longLength);
    for (std::size_t i = 0; i < repeat; ++i)
        bytes.bytes(value);
    bytes.bytes(tail);
    return bytes.linkages().words({0x1007, 65, 1, 0x0802, 3, 0, 0, 0}).endOfDesign();
}

TEST(DesignTags, ReadsEachTypeOfValue)
{
    auto number = loadDesign(tag(3, {0x78, 0x56, 0x34, 0x12}, 4));
    auto& value = recordAt<CIsffTag>(*number, 1);
    EXPECT_EQ(value.GetInt32(), 0x12345678);
    EXPECT_EQ(value.GetAssocID(), 77u);
    EXPECT_EQ(value.GetTagSetID(), 5u);
    EXPECT_EQ(value.GetTagSetElementID(), 2);
    EXPECT_EQ(value.GetFontID(), 1);
    EXPECT_TRUE(value.IsVisible());
    HN_VERTEX_A assocOrigin;
    HN_VERTEX origin;
    value.GetOrigin(assocOrigin, origin);
    EXPECT_EQ(origin, (HN_VERTEX{10, 20, 0}));
    EXPECT_NEAR(std::atan2(value.GetRotationMatrix()->m[1][0], value.GetRotationMatrix()->m[0][0]),
                25 * std::numbers::pi / 180, 1e-12);
    EXPECT_EQ(resultOf([&] { value.GetString(); }), eWrongValueType);
    value.SetVisible(false);
    EXPECT_FALSE(value.IsVisible());

    auto text = loadDesign(tag(1, {'n', 'o', 't', 'e', 0}, 4));
    EXPECT_EQ(recordAt<CIsffTag>(*text, 1).GetString(), L"note");

    // A long value: told by the long length alone, or with the short length full.
    for (const std::uint8_t shortLength : {0, 255}) {
        auto binary = loadDesign(tag(5, {7}, shortLength, 300, 300));
        KaArray<signed char> bytes;
        recordAt<CIsffTag>(*binary, 1).GetBinary(bytes);
        EXPECT_EQ(bytes.size(), 300u) << int(shortLength);
    }
}

/// Where the element of the index starts, by the frames of those before it.
std::size_t elementOffset(const std::vector<std::uint8_t>& bytes, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < index; ++i)
        at += 4 + 2 * std::size_t(bytes.at(at + 2) | bytes.at(at + 3) << 8);
    return at;
}

TEST(DesignTags, LongValuesFillTheShortLengthAndTellTheLongOne)
{
    static constexpr std::size_t kLengthsAt = 150;
    auto design = loadDesign(tag(1, {'n', 'o', 't', 'e', 0}, 4));
    auto& value = recordAt<CIsffTag>(*design, 1);
    const std::vector<std::uint8_t> shortText = savedBytes(*design);
    value.SetString(KaString(300, L'x'));
    const std::vector<std::uint8_t> longText = savedBytes(*design);
    for (const auto& [bytes, shortLength, longLength] :
         {std::tuple{&shortText, 4, 0}, std::tuple{&longText, 255, 300}}) {
        const std::size_t at = elementOffset(*bytes, 1) + kLengthsAt;
        EXPECT_EQ((*bytes)[at], shortLength);
        EXPECT_EQ((*bytes)[at + 2] | (*bytes)[at + 3] << 8, longLength);
    }
}

TEST(DesignTags, TagsComeBackWithLongValuesAndTheirLinkages)
{
    auto design = loadDesign(tag(3, {1, 0, 0, 0}, 4));
    auto& value = recordAt<CIsffTag>(*design, 1);
    value.SetBinary(KaArray<signed char>(std::vector<signed char>(300, 9)));
    value.SetCharHeight(0.6);
    for (int save = 0; save < 2; ++save)
        design = loadDesign(savedBytes(*design));
    auto& back = recordAt<CIsffTag>(*design, 1);
    KaArray<signed char> bytes;
    back.GetBinary(bytes);
    EXPECT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes[299], 9);
    EXPECT_NEAR(back.GetCharHeight(), 0.6, 1e-12);
    EXPECT_EQ(back.GetFillColor(), 3);
    EXPECT_EQ(back.GetAssocID(), 77u);
}

/// A 2D tag of a 32-bit value with the stored angle given. Filled, the 12 bytes after the angle, the
/// options' three D-floats (though their flags are clear) and the other bytes that the model does not
/// hold (after the type, the rotation and the justification) hold no zeros.
DgnBytes tagAtAngle(std::int32_t angle, bool skippedFilled, bool optionsFilled, bool unstoredFilled)
{
    const auto field = [](DgnBytes& bytes, std::size_t count, std::uint8_t first, bool filled) {
        for (std::size_t i = 0; i < count; ++i)
            bytes.byte(filled ? static_cast<std::uint8_t>(first + i) : 0);
    };
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x2501).displayHeader(0x0800).le32(77).word(3).bytes({0x0B, 0});
    bytes.le32(0).zeros(8).le32(10).le32(20).le32(0).le32(5).word(2).word(I_dgTag::kInt32);
    field(bytes, 6, 0x10, unstoredFilled);
    bytes.word(0);
    field(bytes, 24, 0x50, optionsFilled);
    bytes.le32(600).le32(1200).le32(static_cast<std::uint32_t>(angle));
    field(bytes, 12, 0x20, skippedFilled);
    field(bytes, 12, 0x30, unstoredFilled);
    bytes.bytes({1, 2});
    field(bytes, 4, 0x40, unstoredFilled);
    bytes.byte(4).byte(0).word(0).le32(0x12345678);
    return bytes.linkages().words({0x1007, 65, 1, 0x0802, 3, 0, 0, 0}).endOfDesign();
}

TEST(DesignTags, TagsComeBackAsStoredUntilTheirRotationChanges)
{
    // Outside the half turn either way, where the rotation's own angle would be another, and within it.
    for (const std::int32_t angle : {270 * 360000, -350 * 360000, 12345679}) {
        SCOPED_TRACE(angle);
        const DgnBytes bytes = tagAtAngle(angle, true, true, true);
        auto design = loadDesign(bytes);
        const DG_TRANSFORM& rotation = *recordAt<CIsffTag>(*design, 1).GetRotationMatrix();
        const double radians = angle / 360000.0 * std::numbers::pi / 180;
        EXPECT_NEAR(rotation.m[1][0], std::sin(radians), 1e-12);
        EXPECT_NEAR(rotation.m[1][1], std::cos(radians), 1e-12);
        test::expectSameElements(savedBytes(*design), bytes);
    }
    // A turned tag takes the angle of its rotation and zeros after it, and new options take zeros for
    // the values their flags leave out; the bytes that no field holds stay.
    auto design = loadDesign(tagAtAngle(270 * 360000, true, true, true));
    auto& value = recordAt<CIsffTag>(*design, 1);
    DG_TRANSFORM turned;
    turned.m[0][0] = turned.m[1][1] = std::cos(std::numbers::pi / 6);
    turned.m[1][0] = std::sin(std::numbers::pi / 6);
    turned.m[0][1] = -turned.m[1][0];
    value.SetRotationMatrix(&turned);
    test::expectSameElements(savedBytes(*design), tagAtAngle(30 * 360000, false, true, true));
    value.SetTextOptions(DG_TEXT_OPTIONS());
    test::expectSameElements(savedBytes(*design), tagAtAngle(30 * 360000, false, false, true));
}

TEST(DesignTags, ValuesComeBackAsStoredWithWhatFollowsThem)
{
    // A zero stored with fraction bits set, a text with a pad byte that is not zero, and a word before
    // the linkages.
    const DgnBytes dirtyZero = tag(I_dgTag::kDouble, {0x12, 0x00, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, 8);
    const DgnBytes padded = tag(I_dgTag::kString, {'n', 'o', 't', 'e', 0}, 4, 0, 1, {0xEE});
    const DgnBytes wordAfter = tag(I_dgTag::kInt32, {1, 0, 0, 0}, 4, 0, 1, {0xAB, 0xCD});
    for (const DgnBytes* bytes : {&dirtyZero, &padded, &wordAfter}) {
        auto design = loadDesign(*bytes);
        test::expectSameElements(savedBytes(*design), *bytes);
    }
    auto zero = loadDesign(dirtyZero);
    EXPECT_EQ(recordAt<CIsffTag>(*zero, 1).GetDouble(), 0.0);
    recordAt<CIsffTag>(*zero, 1).SetDouble(0.5);
    test::expectSameElements(savedBytes(*zero), tag(I_dgTag::kDouble, {0x00, 0x40, 0, 0, 0, 0, 0, 0}, 8));
    // A value of another length leaves out what followed it.
    auto text = loadDesign(padded);
    recordAt<CIsffTag>(*text, 1).SetString(L"notes");
    test::expectSameElements(savedBytes(*text), tag(I_dgTag::kString, {'n', 'o', 't', 'e', 's', 0}, 5));
}

/// A tag set of a double definition, with the default's bytes given (0.5 by default), and one of the
/// type given with the default 7; then the bytes given before the end.
DgnBytes tagSet(std::uint16_t secondType,
                std::initializer_list<std::uint8_t> firstDefault = {0x00, 0x40, 0, 0, 0, 0, 0, 0},
                std::initializer_list<std::uint8_t> tail = {})
{
    DgnBytes bytes;
    bytes.controlBlock(false).begin(0x4218).displayHeader().words({1, 0x0F81, 0, 0, 2, 3});
    bytes.bytes({'d', 'o', 'o', 'r', 0, 0});
    bytes.bytes({'w', 0})
        .word(1)
        .bytes({'W', 'i', 'd', 't', 'h', '?', 0})
        .word(4)
        .zeros(5)
        .bytes(firstDefault);
    bytes.bytes({'n', 0}).word(2).bytes({0}).word(secondType).zeros(5).word(7);
    return bytes.bytes(tail).end().endOfDesign();
}

TEST(DesignTags, TagSetsHoldTheirDefinitions)
{
    auto design = loadDesign(tagSet(2));
    auto& set = recordAt<CIsffTagSet>(*design, 1);
    EXPECT_EQ(set.GetTagSetName(), L"door");
    ASSERT_EQ(set.GetTagDefinitionsCount(), 2);
    EXPECT_EQ(set.GetTagDefinitionAt(0)->GetPrompt(), L"Width?");
    EXPECT_EQ(set.GetTagDefinitionAt(0)->GetDouble(), 0.5);
    EXPECT_EQ(set.GetTagDefinitionAt(1)->GetInt16(), 7);
    EXPECT_EQ(resultOf([&] { set.GetTagDefinitionAt(2); }), eInvalidIndex);
    EXPECT_EQ(design->tagSets(), (std::vector<CIsffTagSet*>{&set}));

    auto again = loadDesign(savedBytes(*design));
    EXPECT_EQ(recordAt<CIsffTagSet>(*again, 1).GetTagDefinitionAt(1)->GetInt16(), 7);

    auto unknown = loadDesign(tagSet(9));
    EXPECT_EQ(recordAt<CIsffTagSet>(*unknown, 1).GetTagDefinitionsCount(), 0);
}

TEST(DesignTags, TagSetsComeBackAsStoredWhileTheirDefinitionsAreUnchanged)
{
    // A zero default stored with fraction bits set and bytes before the end; definitions that one of
    // an unknown type ends.
    const DgnBytes dirty = tagSet(2, {0x12, 0x00, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, {0xAA, 0xBB});
    const DgnBytes unknown = tagSet(9);
    for (const DgnBytes* bytes : {&dirty, &unknown}) {
        auto design = loadDesign(*bytes);
        test::expectSameElements(savedBytes(*design), *bytes);
    }
    EXPECT_EQ(recordAt<CIsffTagSet>(*loadDesign(dirty), 1).GetTagDefinitionAt(0)->GetDouble(), 0.0);
    // Definitions made anew take the layout alone: a new one holds nothing but zeros, padded to a word.
    for (const DgnBytes* bytes : {&dirty, &unknown}) {
        auto design = loadDesign(*bytes);
        recordAt<CIsffTagSet>(*design, 1).SetTagDefinitionsCount(0);
        recordAt<CIsffTagSet>(*design, 1).SetTagDefinitionsCount(1);
        DgnBytes expected;
        expected.controlBlock(false).begin(0x4218).displayHeader().words({1, 0x0F81, 0, 0, 1, 3});
        expected.bytes({'d', 'o', 'o', 'r', 0, 0}).zeros(12);
        test::expectSameElements(savedBytes(*design), expected.end().endOfDesign());
    }
}

// A binary definition without name or prompt takes eleven bytes, and one of an unknown type ends the
// definitions, however many the count announces.
TEST(DesignTags, TagSetsOfShortOrUnknownDefinitionsAreKept)
{
    const auto design = [](std::uint16_t count, std::uint16_t type, int written) {
        DgnBytes bytes;
        bytes.controlBlock(false).begin(0x4218).displayHeader().words({1, 0x0F81, 0, 0, count, 3});
        bytes.bytes({'d', 'o', 'o', 'r', 0, 0});
        for (int i = 0; i < written; ++i)
            bytes.byte(0).word(static_cast<std::uint16_t>(i + 1)).byte(0).word(type).zeros(5);
        return bytes.end().endOfDesign();
    };
    const struct {
        std::uint16_t count, type;
        int written, read;
    } cases[] = {{3, I_dgTag::kBinary, 3, 3}, {40, 9, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto loaded = loadDesign(design(c.count, c.type, c.written));
        ASSERT_EQ(loaded->size(), 2u);
        auto& set = recordAt<CIsffTagSet>(*loaded, 1);
        EXPECT_EQ(set.GetTagSetName(), L"door");
        ASSERT_EQ(set.GetTagDefinitionsCount(), c.read);
        if (c.read > 0) {
            EXPECT_EQ(set.GetTagDefinitionAt(c.read - 1)->GetID(), c.read);
        }
    }
}

} // namespace
