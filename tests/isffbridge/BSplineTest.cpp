#include "tests/isffbridge/Design.h"

#include "isffbridge/isff/BSplineCurve.h"
#include "isffbridge/isff/Shape.h"

#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::DgnBytes;
using test::loadDesign;
using test::recordAt;
using test::resultOf;
using test::savedBytes;

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A rational curve of order 3 with two knots and three poles; `poleType` is the type of its pole element.
DgnBytes curve(unsigned poleType = 21)
{
    DgnBytes bytes;
    bytes.controlBlock(false);
    bytes.begin(0x1B01).displayHeader().int32(3 + 22 + 31 + 24).words({0x0151, 3, 2}).end();
    bytes.begin(0x1A81).displayHeader().int32(1073741823).int32(2147483647).end();
    bytes.begin(static_cast<std::uint16_t>(poleType << 8 | 0x81)).displayHeader().word(3);
    bytes.int32(0).int32(0).int32(10).int32(20).int32(30).int32(0).end();
    bytes.begin(0x1C81).displayHeader().int32(2147483647).int32(1073741823).int32(2147483647).end();
    return bytes.line(2, {1, 1, 2, 2}).endOfDesign();
}

TEST(DesignBSplines, ACurveTakesItsKnotPoleAndWeightElements)
{
    const DgnBytes bytes = curve();
    auto design = loadDesign(bytes);
    ASSERT_EQ(design->size(), 3u);
    auto& spline = recordAt<CIsffBSplineCurve>(*design, 1);
    EXPECT_EQ(spline.GetOrder(), 3);
    EXPECT_TRUE(spline.IsRational());
    EXPECT_TRUE(spline.IsCurveDisplay());
    EXPECT_EQ(spline.GetCurveType(), 1);
    ASSERT_EQ(spline.GetKnotsCount(), 2);
    EXPECT_NEAR(spline.GetKnotAt(0), 0.5, 1e-9);
    ASSERT_EQ(spline.GetPolesCount(), 3);
    EXPECT_EQ(spline.GetPoleAt(1), (HN_VERTEX{10, 20, 0}));
    ASSERT_EQ(spline.GetWeightsCount(), 3);
    EXPECT_NEAR(spline.GetWeightAt(1), 0.5, 1e-9);
    EXPECT_EQ(resultOf([&] { spline.GetWeightAt(3); }), eInvalidIndex);
    EXPECT_EQ(design->at(2).GetLevel(), 2u);

    const Bytes saved = savedBytes(*design);
    EXPECT_EQ(Bytes(saved.begin() + 1538, saved.begin() + static_cast<std::ptrdiff_t>(bytes.size()) - 2),
              Bytes(bytes.data().begin() + 1538, bytes.data().end() - 2));
}

TEST(DesignBSplines, AComponentOfAnotherTypeDropsTheCurveAndIsReadOnItsOwn)
{
    auto design = loadDesign(curve(4)); // a line string where the poles belong
    ASSERT_EQ(design->size(), 4u);
    EXPECT_EQ(recordAt<CIsffShape>(*design, 1).GetPointsCount(), 3);
    EXPECT_EQ(design->at(2).GetType(), 28u); // the weights, raw
    EXPECT_EQ(design->at(3).GetType(), 3u);
}

TEST(DesignBSplines, PoleIndexesFollowTheCurveForm)
{
    CIsffBSplineCurve spline;
    spline.SetPolesCount(5);
    spline.SetPoleAt(7, {1, 0, 0});
    EXPECT_EQ(spline.GetPoleAt(4).x, 1);
    spline.SetClosed(true);
    spline.SetPoleAt(7, {2, 0, 0});
    EXPECT_EQ(spline.GetPoleAt(2).x, 2);
    EXPECT_EQ(resultOf([&] { spline.SetPoleAt(-1, {}); }), eInvalidIndex);
    spline.SetPolesCount(0);
    EXPECT_EQ(resultOf([&] { spline.SetPoleAt(0, {}); }), eInvalidIndex);
    spline.SetOrder(1);
    EXPECT_EQ(spline.GetOrder(), 17);
    spline.SetKnotsCount(1);
    spline.SetKnotAt(0, 0.5);
    EXPECT_EQ(spline.GetKnotAt(0), 1073741823 / 2147483647.0);
    EXPECT_EQ(resultOf([&] { spline.SetKnotAt(0, 2.0); }), eInvalidInput);
}

} // namespace
