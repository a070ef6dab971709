#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgDimension.h"
#include "isffbridge/isff/Dimension.h"

#include <functional>
#include <optional>

namespace test {
namespace {

using Flags = I_dgDimension::FLAGS;
using Unit = KaDgModel::UnitDescription;

constexpr std::uint16_t kDimensionWord = 0x2101;
constexpr double kNoOffset = -2147483648.0;

// The units block that a dimension may carry among its options.
struct StoredUnits {
    std::int32_t subPerMaster, uorPerSub;
    char master[2], sub[2];
};

struct DesignUnits {
    std::int32_t subPerMaster = 10, uorPerSub = 1000;
};

Flags bit(unsigned n)
{
    return Flags{1} << n;
}

/// A dimension without points; with `units`, its one option block is that units block.
DgnBytes dimensionBytes(bool is3D, DesignUnits design, const std::optional<StoredUnits>& units)
{
    DgnBytes bytes;
    bytes.controlBlock(is3D, design.subPerMaster, design.uorPerSub);
    bytes.begin(kDimensionWord).displayHeader(0x0803, 0x0101);
    bytes.dfloat(1).word(7).bytes({4, 1, 1, 0}).word(units ? 1 : 0).word(0x0102).bytes({'A', 'B'});
    bytes.le32(300).le32(400).bytes({3, 4, 0x25, 9, 0x82, 0x81}).word(0xE1);
    for (std::int32_t value : {10, 20, 30, 40, 50, 60, 70, 80, 90})
        bytes.le32(static_cast<std::uint32_t>(value));
    bytes.biased(static_cast<std::int32_t>(0xA0200000)).biased(0x02490000).int32(0);
    if (is3D)
        bytes.le32(2147483647).le32(0).le32(0).le32(0);
    else
        bytes.le32(2147483647).le32(0).le32(0).le32(2147483647);
    if (units) {
        bytes.bytes({8, 9}).int32(units->subPerMaster).int32(units->uorPerSub).word(0);
        bytes.bytes({static_cast<std::uint8_t>(units->master[0]), static_cast<std::uint8_t>(units->master[1]),
                     static_cast<std::uint8_t>(units->sub[0]), static_cast<std::uint8_t>(units->sub[1])});
    }
    bytes.endOfDesign();
    return bytes;
}

class DimensionsTest : public ConvertFixture {
protected:
    using Setup = std::function<void(CIsffDimension&)>;

    /// The design's one dimension after `setup`, written and read back through the conversion.
    KaSmartPtr<KaDgDimension> convert(bool is3D, const Setup& setup, DesignUnits design = {},
                                      const std::optional<StoredUnits>& units = std::nullopt)
    {
        auto list = loadDesign(dimensionBytes(is3D, design, units));
        auto& stored = recordAt<CIsffDimension>(*list, 1);
        stored.SetTextSettings({});
        stored.SetFlags(0);
        setup(stored);
        db_ = KaDgDatabase::createObject();
        KaSmartPtr<KaStreamBuf> stream = KaMemoryStream::createNew(savedBytes(*list));
        bridge_->readFile(db_.get(), stream);
        return element<KaDgDimension>(0);
    }

    KaSmartPtr<KaDgDimension> convert(bool is3D, Flags flags)
    {
        return convert(is3D, [&](CIsffDimension& stored) { stored.SetFlags(flags); });
    }
};

void addPoints(CIsffDimension& stored, std::initializer_list<std::pair<double, double>> points,
               I_dgDimension::POINT_FLAGS flags = 0, double offset = kNoOffset)
{
    stored.SetPointsCount(static_cast<int>(points.size()));
    int i = 0;
    for (auto [x, y] : points) {
        HN_VERTEX_A vertex;
        vertex.x = x, vertex.y = y;
        stored.SetPointAt(i, vertex, flags);
        stored.SetOffsetToDimLineAt(i++, offset);
    }
}

class EachDimension : public DimensionsTest, public testing::WithParamInterface<bool> {};

TEST_P(EachDimension, TypesWithAClassGiveItAndOthersGiveNothing)
{
    const unsigned withClass[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 50, 51, 52, 53};
    for (unsigned type : withClass) {
        const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
            stored.SetDimensionType(static_cast<I_dgDimension::TYPE>(type));
        });
        ASSERT_TRUE(dimension) << type;
        EXPECT_EQ(dimension->getToolType(), type);
    }
    EXPECT_TRUE(convert(GetParam(), [](CIsffDimension&) {}).get());
    for (unsigned type : {0u, 10u, 20u, 49u, 54u, 255u}) {
        convert(GetParam(), [&](CIsffDimension& stored) {
            stored.SetDimensionType(static_cast<I_dgDimension::TYPE>(type));
        });
        EXPECT_EQ(activeModel()->componentCount(), 0u) << type;
    }
}

TEST_P(EachDimension, PointsTakeTheirOffsetsModesJustificationAndTexts)
{
    const auto dimension = convert(GetParam(), [](CIsffDimension& stored) {
        addPoints(stored, {{0, 0}, {10, 0}, {10, 10}}, 0x100 | 3u << 10);
        HN_VERTEX_A relative;
        relative.x = 10;
        stored.SetPointAt(1, relative, 2 | 1u << 3 | 1u << 6 | 2u << 10);
        I_dgDimension::CUSTOM_STRINGS texts;
        texts.strings[1] = KaString("top");
        texts.strings[4] = KaString("second top");
        stored.SetCustomTextStringsAt(1, texts);
    });
    ASSERT_TRUE(dimension);
    ASSERT_EQ(dimension->getPointsCount(), 3u);
    const KaDgDimPoint first = dimension->getPoint(0), second = dimension->getPoint(1),
                       third = dimension->getPoint(2);
    EXPECT_EQ(first.getOffsetToDimLine(), 1.0);
    EXPECT_EQ(second.getOffsetToDimLine(), 5.0);
    EXPECT_EQ(third.getOffsetToDimLine(), 5.0);
    EXPECT_EQ(third.getPoint(), KaGePoint3d(10, 10, 0));
    EXPECT_EQ(first.getRelative(), 0u);
    EXPECT_EQ(second.getRelative(), 1u);
    EXPECT_TRUE(first.getUseAltSymbologyFlag());
    EXPECT_FALSE(second.getUseAltSymbologyFlag());
    EXPECT_EQ(first.getJustification(), 3u);
    EXPECT_EQ(second.getJustification(), 2u);
    EXPECT_EQ(second.getPrimaryTopToleranceText(), KaString("top"));
    EXPECT_EQ(second.getSecondaryTopToleranceText(), KaString("second top"));
    EXPECT_EQ(second.getPrimaryText(), KaString());
    EXPECT_EQ(second.getSecondaryText(), KaString());
}

TEST_P(EachDimension, DimensionWideValuesComeFromTheFlagsSettingsAndGeometry)
{
    const Flags flags =
        1u << 18 | 2u << 24 | bit(57) | bit(10) | 1u << 20 | bit(15) | bit(14) | bit(11) | bit(27);
    const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
        stored.SetTextSettings({2, 4, 7, 9, 2 | 1u << 2 | 1u << 4 | 6u << 5 | 1u << 9});
        stored.SetFlags(flags);
        stored.SetExtLineSymb(0x1A2B);
        stored.SetUnitsScaleFactor(3);
        stored.SetParamGeometry({1, 2, 3, 4, 5, 6, 7, 8, 9});
    });
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->getAlignment(), 1u);
    EXPECT_EQ(dimension->getTermMode(), 2u);
    EXPECT_TRUE(dimension->getStackFractFlag());
    EXPECT_FALSE(dimension->getHorizontalFlag());
    EXPECT_TRUE(dimension->getEmbedFlag());
    EXPECT_TRUE(dimension->getJoinerFlag());
    EXPECT_EQ(dimension->getArrowHead(), 1u);
    EXPECT_TRUE(dimension->getToleranceFlag());
    EXPECT_FALSE(dimension->getTolmodeFlag());
    EXPECT_EQ(dimension->getExtensionLineStyle(), 3u);
    EXPECT_EQ(dimension->getExtensionLineWeight(), 5u);
    EXPECT_EQ(dimension->getExtensionLineColor(), 26u);
    EXPECT_EQ(dimension->getScaleFactor(), 3);
    EXPECT_FALSE(dimension->getBoxTextFlag());
    EXPECT_TRUE(dimension->getCapsuleTextFlag());
    EXPECT_TRUE(dimension->getUnderlineTextFlag());
    EXPECT_TRUE(dimension->getDualFlag());
    EXPECT_TRUE(dimension->getLeadingZerosFlag());
    EXPECT_FALSE(dimension->getTrailingZerosFlag());
    EXPECT_FALSE(dimension->getLeadingZero2Flag());
    EXPECT_TRUE(dimension->getTrailingZeros2Flag());
    const KaDgDimGeometry geometry = dimension->getGeometry();
    EXPECT_EQ(geometry.getWitnessLineOffset(), 1);
    EXPECT_EQ(geometry.getTextLift(), 3);
    EXPECT_EQ(geometry.getCenterSize(), 9);
    const KaDgDimTextInfo info = dimension->getTextInfo();
    EXPECT_EQ(info.getWidth(), 2);
    EXPECT_EQ(info.getHeight(), 4);
    EXPECT_EQ(info.getFontEntryId(), 7u);
    EXPECT_EQ(info.getColorIndex(), 9u);
    EXPECT_TRUE(info.getUseColorFlag());
    EXPECT_EQ(info.getWeight(), 6u);
    EXPECT_FALSE(info.getUseWeightFlag());
}

TEST_P(EachDimension, ArrowHeadsAndFramesFollowTheirCodes)
{
    const struct {
        unsigned arrow, expected;
    } arrows[] = {{0, 2}, {1, 1}, {2, 0}, {3, 0}};
    for (auto c : arrows)
        EXPECT_EQ(convert(GetParam(), Flags{c.arrow} << 20)->getArrowHead(), c.expected);
    const struct {
        unsigned frame;
        bool box, capsule;
    } frames[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (auto c : frames) {
        const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
            stored.SetTextSettings({0, 0, 0, 0, c.frame});
        });
        EXPECT_EQ(dimension->getBoxTextFlag(), c.box) << c.frame;
        EXPECT_EQ(dimension->getCapsuleTextFlag(), c.capsule) << c.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, EachDimension, testing::Bool(),
                         [](const auto& info) { return info.param ? "3D" : "2D"; });

} // namespace
} // namespace test
