/*
 * Builds small designs byte by byte, reads them through the converter and checks the texts and
 * text nodes that come out. text() appends one text record; the tests write it alone or behind a
 * node record, then fetch the result by its position in the model. The spacing test writes its own
 * control block, since line spacing depends on the unit counts held there.
 */
#include "tests/isffbridge/convert/ConvertFixture.h"

#include <numbers>
#include <string>

namespace test {
namespace {

using TextsTest = ConvertFixture;

// The length multiplier is written before the height multiplier, so 100 and 200 make the height
// twice the length. Rotation counts 1/360000 of a degree. The character count fills one byte,
// which limits a string to 255 characters.
DgnBytes& text(DgnBytes& bytes, const std::string& characters, std::uint16_t header = 0x1101)
{
    bytes.begin(header).displayHeader(0, 0x0203).bytes({7, 2}).int32(100).int32(200).int32(90 * 360000);
    bytes.int32(-5).int32(6).byte(static_cast<std::uint8_t>(characters.size())).byte(0);
    for (const char character : characters)
        bytes.byte(static_cast<std::uint8_t>(character));
    return bytes.end();
}

TEST_F(TextsTest, TextTakesItsStringOriginRotationAndSizes)
{
    read(design(false, [](DgnBytes& bytes) { text(bytes, "ab"); }));
    const auto converted = element<KaDgText2d>(0);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->getString(), L"ab");
    EXPECT_EQ(converted->getOrigin(), KaGePoint2d(-5, 6));
    EXPECT_NEAR(converted->getRotation(), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(converted->getFontEntryId(), 7u);
    EXPECT_EQ(converted->getJustification(), KaDg::TextJustification{2});
    EXPECT_GT(converted->getHeight(), 0);
    EXPECT_EQ(converted->getHeight(), converted->getHeightMultiplier());
    EXPECT_NEAR(converted->getHeight() / converted->getLengthMultiplier(), 2, 1e-12);
    EXPECT_EQ(converted->getSlant(), 0);
    EXPECT_FALSE(converted->getUnderlineFlag());
    EXPECT_EQ(converted->getColorIndex(), 2u);
}

TEST_F(TextsTest, TextNodeTakesItsTextsAsComponents)
{
    read(design(false, [](DgnBytes& bytes) {
        // The second word counts the texts that follow, the third is the node number, and the low
        // byte of the last is the font.
        bytes.begin(0x0701).displayHeader().words({0, 2, 9, 0x00FF, 0x0003});
        bytes.int32(20000).int32(1000).int32(1000).int32(0).int32(10).int32(20).end();
        // 0x1181 is the default header 0x1101 with bit 0x80 set, which marks the text as a
        // component of the node before it.
        text(bytes, "a", 0x1181);
        text(bytes, "bc", 0x1181);
    }));
    const auto node = element<KaDgTextNode2d>(0);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getTextNodeNumber(), 9u);
    EXPECT_EQ(node->getFontEntryId(), 3u);
    EXPECT_EQ(node->getOrigin(), KaGePoint2d(10, 20));
    ASSERT_EQ(node->componentCount(), 2u);
    EXPECT_EQ(kaQuery<KaDgText2d>(node->componentAt(1))->getString(), L"bc");
}

// A design without one of its unit counts takes the default for that count alone, and a node's line
// spacing is measured in the master units that follow from it.
TEST_F(TextsTest, TextNodeSpacingFollowsTheUnitsOfADesignWithoutACount)
{
    struct Case {
        std::int32_t subPerMaster, uorPerSub;
        double spacing;
    };
    // The stored 20000 is divided by both counts, where a zero becomes 10 or 1000: 20000 / (10 *
    // 500) = 4, 20000 / (4 * 1000) = 5, 20000 / (10 * 1000) = 2.
    for (const Case& c : {Case{0, 500, 4.0}, Case{4, 0, 5.0}, Case{0, 0, 2.0}}) {
        SCOPED_TRACE(testing::Message() << c.subPerMaster << " x " << c.uorPerSub);
        db_ = KaDgDatabase::createObject();
        DgnBytes bytes;
        bytes.controlBlock(false, c.subPerMaster, c.uorPerSub);
        bytes.begin(0x0701).displayHeader().words({0, 0, 9, 0x00FF, 0x0003});
        bytes.int32(20000).int32(1000).int32(1000).int32(0).int32(10).int32(20).end();
        read(bytes.endOfDesign());
        const auto node = element<KaDgTextNode2d>(0);
        ASSERT_TRUE(node);
        EXPECT_DOUBLE_EQ(node->getLineSpacing(), c.spacing);
    }
}

} // namespace
} // namespace test
