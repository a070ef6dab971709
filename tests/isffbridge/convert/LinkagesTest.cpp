#include "tests/isffbridge/convert/ConvertFixture.h"

namespace test {
namespace {

using LinkagesTest = ConvertFixture;

constexpr std::uint16_t kHasLinkages = 0x0800;

DgnBytes lineWithLinkages(std::initializer_list<std::uint16_t> linkageWords)
{
    return ConvertFixture::design(false, [&](DgnBytes& bytes) {
        bytes.begin(0x0301).displayHeader(kHasLinkages).int32(1).int32(2).int32(3).int32(4);
        bytes.linkages().words(linkageWords).end();
    });
}

KaBinaryData binaryLinkage(const KaDgElement& element, unsigned short id)
{
    KaArray<KaRxObjectPtr> found;
    if (element.getLinkages(id, found) != 1)
        return {};
    return kaCast<KaDgBinaryLinkage>(found[0])->data();
}

TEST_F(LinkagesTest, FillRawAndStrippedLinkagesInFileOrder)
{
    read(lineWithLinkages({
        0x1007, 65,    0x0001, 0x0802, 5, 0, 0, 0, // fill colour 5
        0x1007, 21038, 1,      2,      3, 4, 5, 6, // 12 bytes, of which the first 8 are a header
        0x1003, 45086, 0x0201, 0x0403,             // kept as it stands
        0x1003, 21038, 7,      8,                  // too short to hold its header: dropped
    }));
    const auto line = element<KaDgLine2d>(0);
    ASSERT_TRUE(line);
    KaArray<KaRxObjectPtr> fills;
    ASSERT_EQ(line->getLinkages(65, fills), 1u);
    EXPECT_EQ(kaCast<KaDgFillColorLinkage>(fills[0])->getColorIndex(), 5);
    EXPECT_EQ(binaryLinkage(*line, 21038), (KaBinaryData{5, 0, 6, 0}));
    EXPECT_EQ(binaryLinkage(*line, 45086), (KaBinaryData{1, 2, 3, 4}));
    EXPECT_EQ(line->linkageCount(), 3u);
}

TEST_F(LinkagesTest, ElementWithoutLinkagesGetsNone)
{
    read(design(false, [](DgnBytes& bytes) { bytes.line(1, {0, 0, 1, 1}); }));
    EXPECT_EQ(element<KaDgLine2d>(0)->linkageCount(), 0u);
}

} // namespace
} // namespace test
