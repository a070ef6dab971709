#include "tests/isffbridge/Design.h"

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

} // namespace
