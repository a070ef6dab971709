/*
 * Checks how dimensions convert, by changing a stored dimension and following it through a full
 * round trip. A design with one dimension is built as bytes and loaded, a callback alters the
 * record through its setters, and the list is saved and read into a new database. The tests then
 * compare the resulting KaDgDimension, so what they set must survive writing as well as
 * conversion. One group runs for both 2D and 3D, another over a table of unit cases, and the rest
 * use single designs.
 */
#include "tests/isffbridge/Design.h"
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/KaDgDimension.h"
#include "isffbridge/isff/Dimension.h"
#include "isffbridge/isff/Shape.h"

#include <cmath>
#include <functional>
#include <optional>

namespace test {
namespace {

using Flags = I_dgDimension::FLAGS;
using Unit = KaDgModel::UnitDescription;

constexpr std::uint16_t kDimensionWord = 0x2101;
// The lowest 32-bit integer. It lies beyond the bounds at which a stored offset counts as absent,
// so points added with it have no offset of their own.
constexpr double kNoOffset = -2147483648.0;

// The units block that a dimension may carry among its options.
struct StoredUnits {
    // The labels are two characters without a terminating zero.
    std::int32_t subPerMaster, uorPerSub;
    char master[2], sub[2];
};

// The defaults give 10 * 1000 = 10000 units of resolution per master unit, the figure the scales
// in the unit cases are derived from.
struct DesignUnits {
    std::int32_t subPerMaster = 10, uorPerSub = 1000;
};

// The one is shifted in the width of Flags because the tests use bits up to 57, which an int could
// not hold.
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
    // The word that depends on `units` announces the option block written at the end; the two
    // conditions must stay the same. The letters A and B come back as the label of the secondary
    // unit.
    bytes.dfloat(1).word(7).bytes({4, 1, 1, 0}).word(units ? 1 : 0).word(0x0102).bytes({'A', 'B'});
    bytes.le32(300).le32(400).bytes({3, 4, 0x25, 9, 0x82, 0x81}).word(0xE1);
    for (std::int32_t value : {10, 20, 30, 40, 50, 60, 70, 80, 90})
        bytes.le32(static_cast<std::uint32_t>(value));
    bytes.biased(static_cast<std::int32_t>(0xA0200000)).biased(0x02490000).int32(0);
    // The two forms differ in layout. The planar one puts the large value first and last, as in a
    // 2x2 identity matrix; the spatial one has it first, followed by three zeros.
    if (is3D)
        bytes.le32(2147483647).le32(0).le32(0).le32(0);
    else
        bytes.le32(2147483647).le32(0).le32(0).le32(2147483647);
    if (units) {
        // Must match the count written above, and comes after the fixed part of the dimension.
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
    using DesignSetup = std::function<void(CIsffRecordsList&, CIsffDimension&)>;

    /// The design's first element as a dimension, after `setup`, written and read back through the
    /// conversion.
    KaSmartPtr<KaDgDimension> convert(bool is3D, const Setup& setup, DesignUnits design = {},
                                      const std::optional<StoredUnits>& units = std::nullopt)
    {
        // Wraps the simple callback, so both forms run through the same round trip.
        return convertDesign(
            is3D, [&](CIsffRecordsList&, CIsffDimension& stored) { setup(stored); }, design, units);
    }

    // Loads the built design, lets `setup` change its dimension and possibly add records to the
    // list, then saves and converts it. Returns null when the model's first component is missing
    // or is no dimension.
    KaSmartPtr<KaDgDimension> convertDesign(bool is3D, const DesignSetup& setup, DesignUnits design = {},
                                            const std::optional<StoredUnits>& units = std::nullopt)
    {
        auto list = loadDesign(dimensionBytes(is3D, design, units));
        // Record 0 is the control block, so the dimension is record 1.
        auto& stored = recordAt<CIsffDimension>(*list, 1);
        // Text settings and flags are cleared before `setup` runs, so a test sees only the bits it
        // sets itself. Clearing them afterwards would wipe out its changes.
        stored.SetTextSettings({});
        stored.SetFlags(0);
        setup(*list, stored);
        // A test may convert many times. A new database each time keeps component 0 and the
        // component count from including earlier results.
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

// Replaces the point list, giving all points the same flags and offset. The low bits of `flags`
// are the point's mode (1 associative, 2 relative) and the bits from 10 up its justification.
void addPoints(CIsffDimension& stored, std::initializer_list<std::pair<double, double>> points,
               I_dgDimension::POINT_FLAGS flags = 0, double offset = kNoOffset)
{
    // The count is set first, so that the indexed setters below have a place to write to.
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
    // The numbers missing from this list, such as 10, 20 to 49 and 54, are sampled in the second
    // loop.
    const unsigned withClass[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 50, 51, 52, 53};
    for (unsigned type : withClass) {
        const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
            stored.SetDimensionType(static_cast<I_dgDimension::TYPE>(type));
        });
        ASSERT_TRUE(dimension) << type;
        EXPECT_EQ(dimension->getToolType(), type);
    }
    // A dimension whose type is left as built converts too.
    EXPECT_TRUE(convert(GetParam(), [](CIsffDimension&) {}).get());
    for (unsigned type : {0u, 10u, 20u, 49u, 54u, 255u}) {
        // The result is ignored because null could also mean an element of another class. The
        // empty model below proves that nothing was added.
        convert(GetParam(), [&](CIsffDimension& stored) {
            stored.SetDimensionType(static_cast<I_dgDimension::TYPE>(type));
        });
        EXPECT_EQ(activeModel()->componentCount(), 0u) << type;
    }
}

TEST_P(EachDimension, PointsTakeTheirOffsetsModesJustificationAndTexts)
{
    const auto dimension = convert(GetParam(), [](CIsffDimension& stored) {
        // 0x100 switches on the alternate symbology, and 3 << 10 gives justification 3.
        addPoints(stored, {{0, 0}, {10, 0}, {10, 10}}, 0x100 | 3u << 10);
        HN_VERTEX_A relative;
        relative.x = 10;
        // Point 1 is written again with mode 2, which makes it relative, and with justification 2.
        // Without 0x100 it also loses the alternate symbology, unlike its neighbours.
        stored.SetPointAt(1, relative, 2 | 1u << 3 | 1u << 6 | 2u << 10);
        I_dgDimension::CUSTOM_STRINGS texts;
        // Index 1 becomes the top tolerance text of the primary value and index 4 that of the
        // secondary; strings left unset must come out empty.
        texts.strings[1] = KaString("top");
        texts.strings[4] = KaString("second top");
        stored.SetCustomTextStringsAt(1, texts);
    });
    ASSERT_TRUE(dimension);
    ASSERT_EQ(dimension->getPointsCount(), 3u);
    const KaDgDimPoint first = dimension->getPoint(0), second = dimension->getPoint(1),
                       third = dimension->getPoint(2);
    // None of the points has an offset of its own, so they get default ones: 1 for the first point
    // and 5 for the later ones.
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
    // Mixes number fields with single bits: 1 << 18 gives alignment 1, 2 << 24 terminator mode 2,
    // 1 << 20 arrow head 1, and bit 14 turns on the dual values.
    const Flags flags =
        1u << 18 | 2u << 24 | bit(57) | bit(10) | 1u << 20 | bit(15) | bit(14) | bit(11) | bit(27);
    const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
        // The last value is packed: its low two bits are the frame code, here 2 for a capsule, and
        // 6 << 5 is the text weight.
        stored.SetTextSettings({2, 4, 7, 9, 2 | 1u << 2 | 1u << 4 | 6u << 5 | 1u << 9});
        stored.SetFlags(flags);
        // Packs style, weight and colour: the low three bits of 0x1A2B give 3, the next five give
        // 5, and the high byte 0x1A is 26.
        stored.SetExtLineSymb(0x1A2B);
        stored.SetUnitsScaleFactor(3);
        // Nine different values, so that a swapped position shows: the first is the witness line
        // offset, the third the text lift and the ninth the centre size.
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
    // The stored code runs against the converted one: 0, 1 and 2 become 2, 1 and 0, and the spare
    // code 3 gives 0 as well.
    const struct {
        unsigned arrow, expected;
    } arrows[] = {{0, 2}, {1, 1}, {2, 0}, {3, 0}};
    for (auto c : arrows)
        EXPECT_EQ(convert(GetParam(), Flags{c.arrow} << 20)->getArrowHead(), c.expected);
    // Box and capsule are two separate flags after conversion. Code 3 sets neither of them.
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

TEST_P(EachDimension, OffsetsAtTheBoundsHaveNoneOfTheirOwnAndAFourthModeFailsTheRead)
{
    // The bounds are 2^31 - 16 = 2147483632 on either side. An offset at a bound counts as absent,
    // and the first point then gets 1; an offset one closer to zero is kept as it is.
    const struct {
        double stored, expected;
    } cases[] = {{2147483632.0, 1.0}, {-2147483632.0, 1.0}, {2147483631.0, 2147483631.0}, {-7, -7}};
    for (auto c : cases) {
        const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
            addPoints(stored, {{0, 0}}, 0, c.stored);
        });
        EXPECT_EQ(dimension->getPoint(0).getOffsetToDimLine(), c.expected) << c.stored;
    }
    EXPECT_EQ(convert(GetParam(), [](CIsffDimension&) {})->getPointsCount(), 0u);
    // Mode 3 must make the read throw, with invalid input as the code. Reaching the line after
    // convert() is itself a failure.
    try {
        convert(GetParam(), [](CIsffDimension& stored) { addPoints(stored, {{0, 0}}, 3); });
        ADD_FAILURE() << "a point of mode 3 converted";
    } catch (const KaError& error) {
        EXPECT_EQ(error.code(), eInvalidInput);
    }
}

// Each dimension class lists its properties in an order of its own, and the expected vectors pin
// that order.
TEST_P(EachDimension, ClassPropertiesComeFromTheirFlagFields)
{
    // Three-bit fields start at bits 29, 32, 35, 38, 41 and 44. They hold 5, 3, 6, 2, 7 and 4, all
    // different, so a property read from the wrong field shows. Type 5, for example, leaves out
    // the 5 and the 2.
    const Flags linear = bit(47) | bit(50) | bit(48) | Flags{5} << 29 | Flags{3} << 32 | Flags{6} << 35 |
                         Flags{2} << 38 | Flags{7} << 41 | Flags{4} << 44;
    const Flags radial = bit(51) | bit(55) | Flags{3} << 29 | Flags{6} << 35;
    const struct {
        unsigned type;
        Flags flags;
        // Stored from bit 12 of the text settings. It appears as the ninth property of types 1 and
        // 15.
        unsigned textJustification;
        std::vector<double> properties;
        unsigned justification;
    } cases[] = {
        {1, linear, 1, {1, 0, 1, 1, 5, 3, 6, 2, 1, 7, 4}, 4},
        {15, linear, 2, {1, 0, 1, 1, 5, 3, 6, 2, 2, 7, 4}, 1},
        {5, linear, 1, {1, 0, 1, 1, 3, 6, 7, 4}, 1},
        {6, linear | bit(56), 0, {1, 0, 1, 1, 1, 3, 6, 7, 4}, 1},
        {7, linear, 0, {1, 0, 1, 1, 5, 3, 6, 7, 4}, 1},
        {11, radial, 0, {0, 1, 0, 0, 1, 1, 0, 6, 0, 0, 3}, 1},
        {16, bit(48), 0, {0, 1}, 1},
        {19, bit(53) | bit(55), 0, {1, 0, 1, 1}, 1},
        {53, linear, 1, {}, 1},
    };
    for (const auto& c : cases) {
        const auto dimension = convert(GetParam(), [&](CIsffDimension& stored) {
            stored.SetDimensionType(static_cast<I_dgDimension::TYPE>(c.type));
            stored.SetTextSettings({0, 0, 0, 0, c.textJustification << 12});
            stored.SetFlags(c.flags);
            // Both points ask for justification 1. Only the type 1 case comes out with another
            // value, 4, which applies to both of its points.
            addPoints(stored, {{0, 0}, {5, 0}}, 1u << 10);
        });
        // The size has to be right before the loop asks for properties by index.
        ASSERT_EQ(dimension->propertyCount(), c.properties.size()) << c.type;
        for (std::size_t i = 0; i < c.properties.size(); ++i)
            EXPECT_EQ(dimension->getProperty(i), c.properties[i]) << c.type << " property " << i;
        EXPECT_EQ(dimension->getPoint(0).getJustification(), c.justification) << c.type;
        EXPECT_EQ(dimension->getPoint(1).getJustification(), c.justification) << c.type;
    }
}

// The second point refers to an element by association id. The line has id 9, so target 9 can be
// found and target 10 cannot.
TEST_P(EachDimension, AssociativePointsMoveToTheirTarget)
{
    const struct {
        std::uint32_t target;
        AssociationId id;
        bool kept;
    } cases[] = {{9, 0, true}, {9, 20, true}, {10, 0, true}, {10, 20, false}};
    for (auto c : cases) {
        const auto dimension = convertDesign(GetParam(), [&](CIsffRecordsList& list, CIsffDimension& stored) {
            // The line is added to a list that already holds the dimension, and the dimension
            // remains component 0. The point can therefore be resolved only once the line is known
            // too.
            auto& line = dynamic_cast<CIsffLine&>(*list.Create(KaDgElement::kLine, 1));
            line.SetPointAt(0, {0, 0, 0});
            line.SetPointAt(1, {10, 0, 0});
            line.SetAssocID(9);
            stored.SetAssocID(c.id);
            addPoints(stored, {{1, 2}, {3, 4}}, 0, 7);
            HN_VERTEX_A associative;
            associative.assoc.assocType = 1;
            associative.assoc.assocId = c.target;
            // On the line from (0, 0) to (10, 0) this yields the middle, (5, 0, 0).
            associative.assoc.type1 = {0, 1, 2};
            // Mode 1 marks the point as associative, so its place comes from the reference and not
            // from x and y.
            stored.SetPointAt(1, associative, 1);
        });
        // Without an id, a dimension whose target is missing stays; with one, the pass erases it.
        ASSERT_EQ(static_cast<bool>(dimension), c.kept) << c.target << " " << c.id;
        if (!dimension)
            continue;
        EXPECT_EQ(dimension->getPoint(0).getPoint(), KaGePoint3d(1, 2, 0));
        // With the target missing, the point of a dimension that stays falls back to a default
        // point. The first point and the stored offset of 7 are the same in either case.
        EXPECT_EQ(dimension->getPoint(1).getPoint(), c.target == 9 ? KaGePoint3d(5, 0, 0) : KaGePoint3d());
        EXPECT_EQ(dimension->getPoint(1).getOffsetToDimLine(), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, EachDimension, testing::Bool(),
                         [](const auto& info) { return info.param ? "3D" : "2D"; });

// A 2x2 matrix with determinant zero is rebuilt: its first row is scaled to length 1, or replaced
// by (1, 0) if it is zero, and the second row is set at a right angle to it. From a first row (0,
// 1) the second becomes (-1, 0). The last case has determinant 0.25 and is kept, although its rows
// are not of unit length.
TEST_F(DimensionsTest, APlanarRotationWithoutAnInverseIsRepairedFromAUnitRow)
{
    const struct {
        double stored[4], expected[4];
    } cases[] = {
        {{0, 0, 0, 0}, {1, 0, 0, 1}},  {{0.5, 0, 0.25, 0}, {1, 0, 0, 1}},    {{0, 0, 0, 1}, {1, 0, 0, 1}},
        {{0, 1, 0, 0}, {0, 1, -1, 0}}, {{0.5, 0, 0, 0.5}, {0.5, 0, 0, 0.5}},
    };
    for (const auto& c : cases) {
        const auto dimension = convert(false, [&](CIsffDimension& stored) {
            // A reference into the stored record, so the assignments change the design that gets
            // saved.
            DG_TRANSFORM& m = stored.GetRotationMatrix();
            m.m[0][0] = c.stored[0], m.m[0][1] = c.stored[1], m.m[1][0] = c.stored[2],
            m.m[1][1] = c.stored[3];
        });
        const KaGeMatrix2d rotation = dimension->getRotation2d();
        const double got[] = {rotation(0, 0), rotation(0, 1), rotation(1, 0), rotation(1, 1)};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << c.stored[0] << " " << c.stored[1] << " entry " << i;
        // The planar rotation is held in a 3x3 matrix whose last diagonal entry must remain 1.
        EXPECT_EQ(rotation(2, 2), 1);
    }
}

// The matrix is a quarter turn about z, so w and z are both cos 45° = sqrt(0.5) in size. The sign
// of z depends on the direction convention, hence the abs.
TEST_F(DimensionsTest, ASpatialRotationBecomesAQuaternion)
{
    const auto dimension = convert(true, [](CIsffDimension& stored) {
        stored.GetRotationMatrix() = DG_TRANSFORM{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    });
    const KaGeQuaternion rotation = dimension->getRotation3d();
    EXPECT_NEAR(rotation.w, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(std::abs(rotation.z), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(rotation.x, 0, 1e-9);
    // A spatial dimension leaves its planar rotation at the default.
    EXPECT_EQ(dimension->getRotation2d(), KaGeMatrix2d());
}

TEST_F(DimensionsTest, AccuraciesAreCrossedButForStraightLinearOnes)
{
    // Without bit 13 the accuracies are crossed. With it type 1 and type 52 keep them straight
    // even when bit 0, the angle measure, is set, while type 5 does so only without bit 0. Type 51
    // with both bits is crossed.
    const struct {
        unsigned type;
        Flags flags;
        bool straight;
    } cases[] = {
        {1, 0, false},
        {1, bit(13), true},
        {1, bit(0) | bit(13), true},
        {5, bit(0) | bit(13), false},
        {5, bit(13), true},
        {51, bit(0) | bit(13), false},
        {52, bit(0) | bit(13), true},
    };
    for (auto c : cases) {
        const auto dimension = convert(false, [&](CIsffDimension& stored) {
            stored.SetDimensionType(static_cast<I_dgDimension::TYPE>(c.type));
            // Bits 1, 5 and 9 are set in all cases. They switch on the three format flags checked
            // last and must not affect the crossing.
            stored.SetFlags(c.flags | bit(1) | bit(5) | bit(9));
            stored.SetPrimaryAccuracy(0x81);
            stored.SetSecondaryAccuracy(0x84);
        });
        const KaDgDimTextFormat format = dimension->getTextFormat();
        // 0x81 is stored as primary and 0x84 as secondary, so a crossed result reads 0x84 and then
        // 0x81.
        EXPECT_EQ(format.getPrimaryAccuracy(), c.straight ? 0x81u : 0x84u) << c.type << " " << c.flags;
        EXPECT_EQ(format.getSecondaryAccuracy(), c.straight ? 0x84u : 0x81u) << c.type << " " << c.flags;
        EXPECT_EQ(format.getAngleMeasureFlag(), (c.flags & bit(0)) != 0);
        EXPECT_TRUE(format.getAngleFormatFlag() && format.getDecimalCommaFlag() &&
                    format.getThousandSepFlag());
    }
}

struct UnitCase {
    const char* name;
    Flags flags;
    DesignUnits design;
    std::optional<StoredUnits> stored;
    // Units of resolution per master unit of the design, divided by those of the dimension's own
    // units. Feet gives 10000 / (12 * 100) = 8.33, and without stored units the scale is 1.
    double scale;
    // The sub unit's numerator is the master's multiplied by the sub units per master: 10000 * 12
    // = 120000 for feet and inches.
    Unit master, sub;
    // These follow the three-bit code at bit 2 of the flags: 2 stands for labels, 1 for sub units
    // and 4 for the delimiter. Code 5 thus gives sub units and delimiter without labels.
    bool labels, subUnits, delimiter;
};

class DimensionUnits : public DimensionsTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(DimensionUnits, PrimaryUnitsTakeTheirCodeLabelsAndScale)
{
    const UnitCase& c = GetParam();
    const auto dimension = convert(
        false, [&](CIsffDimension& stored) { stored.SetFlags(c.flags); }, c.design, c.stored);
    // The primary units come first among the options, before any others. The size is asserted
    // because the next line indexes the list.
    ASSERT_GE(dimension->getOptions().size(), 1u);
    const auto units = kaQuery<KaDgDimOptionPrimaryUnits>(dimension->getOptions()[0].get());
    ASSERT_TRUE(units);
    EXPECT_DOUBLE_EQ(dimension->getScaleFactor(), c.scale);
    EXPECT_EQ(units->getMasterUnit(), c.master);
    EXPECT_EQ(units->getSubUnit(), c.sub);
    const KaDgDimTextFormat format = dimension->getTextFormat();
    EXPECT_EQ(format.getPrimaryLabelsFlag(), c.labels);
    EXPECT_EQ(format.getPrimarySubUnitsFlag(), c.subUnits);
    EXPECT_EQ(format.getPrimaryDelimiterFlag(), c.delimiter);
}

// Gives the label code its effect: without this bit, code 7 still leaves all three label flags
// off.
const Flags kLabels = bit(17);

// The zero cases pin the defaults. A stored count of 0 is taken as 10, so 10 * 100 = 1000 and the
// scale is 10000 / 1000 = 10; two zeros in the design are taken as 10 and 1000, which gives a
// scale of 1. OptionUnits differs from ZeroCountInTheOptions in its unit system, having bit 13
// set.
INSTANTIATE_TEST_SUITE_P(Dimensions, DimensionUnits,
                         testing::Values(UnitCase{"Feet",
                                                  kLabels | 3u << 2,
                                                  {},
                                                  StoredUnits{12, 100, {'F', 'T'}, {'I', 'N'}},
                                                  10000.0 / 1200,
                                                  {1, 1, 10000, 3048, KaString("FT")},
                                                  {1, 1, 120000, 3048, KaString("IN")},
                                                  true,
                                                  true,
                                                  false},
                                         UnitCase{"OptionUnits",
                                                  7u << 2 | bit(13),
                                                  {},
                                                  StoredUnits{10, 100, {'m', 'm'}, {'u', 'm'}},
                                                  10,
                                                  {1, 2, 1000, 1, KaString("mm")},
                                                  {1, 2, 10000, 1, KaString("um")},
                                                  false,
                                                  false,
                                                  false},
                                         UnitCase{"Delimited",
                                                  kLabels | 5u << 2,
                                                  {},
                                                  StoredUnits{10, 1000, {'x', 'y'}, {'s', 'u'}},
                                                  1,
                                                  {1, 1, 1, 1, KaString("xy")},
                                                  {1, 1, 10, 1, KaString("su")},
                                                  false,
                                                  true,
                                                  true},
                                         UnitCase{"AllLabels",
                                                  kLabels | 7u << 2,
                                                  {},
                                                  std::nullopt,
                                                  1,
                                                  {1, 1, 1, 1, KaString("m")},
                                                  {1, 1, 10, 1, KaString("SU")},
                                                  true,
                                                  true,
                                                  true},
                                         UnitCase{"ZeroCountInTheOptions",
                                                  2u << 2,
                                                  {},
                                                  StoredUnits{0, 100, {'m', 'm'}, {'u', 'm'}},
                                                  10,
                                                  {1, 1, 1000, 1, KaString("mm")},
                                                  {1, 1, 10000, 1, KaString("um")},
                                                  false,
                                                  false,
                                                  false},
                                         UnitCase{"ZeroCountsInTheDesign",
                                                  kLabels | 2u << 2,
                                                  {0, 0},
                                                  std::nullopt,
                                                  1,
                                                  {1, 1, 1, 1, KaString("m")},
                                                  {1, 1, 10, 1, KaString("SU")},
                                                  true,
                                                  false,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DimensionsTest, WithoutLabelModeOrDualNoUnitsComeAcross)
{
    const auto dimension = convert(false, [](CIsffDimension& stored) {
        // Only the secondary code at bit 6 is set here, and neither the primary code nor the dual
        // bit. No units are added then, and the stored scale of 3 passes through unchanged.
        stored.SetFlags(bit(17) | 7u << 6);
        stored.SetUnitsScaleFactor(3);
    });
    EXPECT_TRUE(dimension->getOptions().empty());
    EXPECT_EQ(dimension->getScaleFactor(), 3);
    EXPECT_FALSE(dimension->getTextFormat().getPrimaryLabelsFlag());
}

TEST_F(DimensionsTest, DualUnitsAddTheSecondaryUnitFromTheModeTable)
{
    // Bit 13 chooses the system: with it the unit is of system 1 and 1000 is divided by the
    // factor, without it the system is 2 and 1000 is multiplied. Bit 17 and the code at bit 6
    // choose the factor: code 3 gives 1000 * 30.48 with bit 17 and 1000 * 2.54 without it.
    const struct {
        Flags flags;
        double numerator;
        std::int32_t system;
    } cases[] = {
        {0, 25400, 2},
        {bit(17) | 7u << 6, 1000 * 0.3048, 2},
        {bit(17) | 3u << 6, 1000 * 30.48, 2},
        {bit(17) | bit(13) | 7u << 6, 1000 / 0.0254, 1},
        {bit(17) | bit(13) | 3u << 6, 1000 / 0.3048, 1},
        {bit(13) | 3u << 6, 1000 / 304.8, 1},
        {3u << 6, 1000 * 2.54, 2},
    };
    for (auto c : cases) {
        // Bit 14 asks for the dual values, which add the second option. Code 2 at bit 2 asks for
        // labels, which still depend on bit 17.
        const auto dimension = convert(
            false, [&](CIsffDimension& stored) { stored.SetFlags(c.flags | bit(14) | 2u << 2); }, {},
            StoredUnits{10, 1000, {'m', 'm'}, {'u', 'm'}});
        ASSERT_EQ(dimension->getOptions().size(), 2u);
        const auto secondary = kaQuery<KaDgDimOptionSecondaryUnits>(dimension->getOptions()[1].get());
        ASSERT_TRUE(secondary);
        const Unit unit = secondary->getUnit();
        EXPECT_DOUBLE_EQ(unit.numerator, c.numerator) << c.flags;
        EXPECT_EQ(unit.denominator, 1);
        EXPECT_EQ(unit.system, c.system);
        EXPECT_EQ(unit.label, KaString("AB"));
        const KaDgDimTextFormat format = dimension->getTextFormat();
        EXPECT_EQ(format.getSecondaryLabelsFlag(), format.getPrimaryLabelsFlag());
        EXPECT_EQ(format.getSecondaryLabelsFlag(), (c.flags & bit(17)) != 0);
    }
    // The dual bit alone brings both unit options, even with no label code and no stored units.
    const auto bare = convert(false, bit(14));
    ASSERT_EQ(bare->getOptions().size(), 2u);
    EXPECT_FALSE(bare->getTextFormat().getPrimaryLabelsFlag());
}

// Flattens an option into a list, so that one comparison checks both the number of its properties
// and their order.
std::vector<double> propertiesOf(const KaDgDimOption& option)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < option.propertyCount(); ++i)
        values.push_back(option.getProperty(i));
    return values;
}

TEST_F(DimensionsTest, OptionBlocksBecomeOptionsInOrder)
{
    for (bool dual : {false, true}) {
        const auto dimension = convert(false, [&](CIsffDimension& stored) {
            I_dgDimension::OPTIONS options;
            // Five blocks are marked as present but four options are expected, because the
            // first-symbol block adds none of its own.
            options.present = I_dgDimension::kTolerance | I_dgDimension::kPrefixSuffix |
                              I_dgDimension::kTerminators | I_dgDimension::kTermSymbology |
                              I_dgDimension::kFirstSymbol;
            // The array behind the braced list lasts until the end of the statement, long enough
            // for the copy. The count must equal the number of values listed.
            std::copy_n(std::begin({1.0, 2.0, 3.0, 4.0, 5.0, -6.0}), 6, options.tolerance);
            std::copy_n(std::begin({7, 8, 9}), 3, options.toleranceBytes);
            // Without dual values the first two letters are the primary pair and the rest is
            // dropped. With them a and b move to the third and fourth place, and c and d follow.
            std::copy_n(std::begin({'a', 'b', 'c', 'd'}), 4, options.prefixSuffix);
            // Each terminator takes three properties: a flag and two data values. The symbols in
            // places 0 and 2 give {1, 5, 6} and {1, 7, 8}, while the cell in place 1 leaves zeros.
            options.terms[0].type = I_dgDimension::kTermSymbol;
            options.terms[0].data[0] = 5, options.terms[0].data[1] = 6;
            options.terms[1].type = I_dgDimension::kTermCell;
            options.terms[2].type = I_dgDimension::kTermSymbol;
            options.terms[2].data[0] = 7, options.terms[2].data[1] = 8;
            // Bits 16 to 18 say which parts apply, here the first and third. The low 16 bits are
            // packed like the extension line symbology: style 3, weight 5, colour 26.
            options.termSymb = 0x1A2B | 1u << 16 | 1u << 18;
            stored.SetOptions(options);
            stored.SetFlags(dual ? bit(14) : 0);
        });
        const auto& options = dimension->getOptions();
        const std::size_t first = dual ? 2 : 0; // after the unit options
        ASSERT_EQ(options.size(), first + 4);
        ASSERT_TRUE(kaQuery<KaDgDimOptionTolerance>(options[first].get()));
        EXPECT_EQ(propertiesOf(*options[first]), (std::vector<double>{1, 2, 3, 4, 5, -6, 7, 8, 9}));
        ASSERT_TRUE(kaQuery<KaDgDimOptionPrefixSuffix>(options[first + 1].get()));
        EXPECT_EQ(propertiesOf(*options[first + 1]), dual ? (std::vector<double>{0, 0, 'a', 'b', 'c', 'd'})
                                                          : (std::vector<double>{'a', 'b', 0, 0, 0, 0}));
        ASSERT_TRUE(kaQuery<KaDgDimOptionTerminators>(options[first + 2].get()));
        EXPECT_EQ(propertiesOf(*options[first + 2]),
                  (std::vector<double>{1, 5, 6, 0, 0, 0, 1, 7, 8, 0, 0, 0}));
        ASSERT_TRUE(kaQuery<KaDgDimOptionTerminatorSymbology>(options[first + 3].get()));
        EXPECT_EQ(propertiesOf(*options[first + 3]), (std::vector<double>{1, 0, 1, 3, 5, 26}));
    }
}

TEST_F(DimensionsTest, TerminatorsWithoutASymbolAddNoOption)
{
    const auto dimension = convert(false, [](CIsffDimension& stored) {
        I_dgDimension::OPTIONS options;
        // The block is marked as present, yet only cells are named in it. An option appears only
        // when at least one terminator is a symbol.
        options.present = I_dgDimension::kTerminators;
        options.terms[1].type = I_dgDimension::kTermCell;
        options.terms[2].type = I_dgDimension::kTermScaledCell;
        stored.SetOptions(options);
    });
    EXPECT_TRUE(dimension->getOptions().empty());
}

} // namespace
} // namespace test
