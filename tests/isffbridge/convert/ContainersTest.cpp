/*
 * Checks how container elements and B-splines are converted into database objects. Most tests
 * write an element stream with DgnBytes, pass it through read, and then inspect what landed in the
 * active model by position. The surface test instead fills a stored record and calls its converter
 * directly, and the last test calls the knot helpers on plain arrays. Word counts in the streams
 * must match what is written after them, so changing an element's data means changing the counts
 * of its container too.
 */
#include "tests/isffbridge/convert/ConvertFixture.h"

#include "host/design/Implementation.h"
#include "isffbridge/convert/BSplines.h"
#include "isffbridge/isff/BSplineSurface.h"
#include "isffbridge/isff/RecordsList.h"

namespace test {
namespace {

using ContainersTest = ConvertFixture;

// Combined with the level of a line to mark it as a component of the cell before it.
constexpr std::uint16_t kComplex = 0x80;
constexpr std::uint16_t kPrimaryRule = 4;

/// A 2D cell at (7, 8); `linkage` words go into its linkage area.
DgnBytes& cell2d(DgnBytes& bytes, std::uint16_t wordsAfter18,
                 std::initializer_list<std::uint16_t> linkage = {})
{
    constexpr std::uint16_t kHasLinkages = 0x0800;
    bytes.begin(0x0201)
        .displayHeader(linkage.size() ? kHasLinkages : 0)
        .word(wordsAfter18)
        .int32(1711)
        .word(1);
    bytes.le32(0xF).le32(0).int32(-1).int32(-2).int32(3).int32(4);
    bytes.int32(214748365).int32(0).int32(0).int32(214748365).int32(7).int32(8);
    if (linkage.size())
        bytes.linkages().words(linkage);
    return bytes.end();
}

// A line from (at, at, at) to (at + 1, at + 1, at + 1) that carries the rule class in its display
// header.
DgnBytes& ruleLine3d(DgnBytes& bytes, std::int32_t at)
{
    bytes.begin(0x0381).displayHeader(kPrimaryRule).int32(at).int32(at).int32(at);
    return bytes.int32(at + 1).int32(at + 1).int32(at + 1).end();
}

TEST_F(ContainersTest, CellTakesItsComponentsInOrder)
{
    read(design(false, [](DgnBytes& bytes) {
        cell2d(bytes, 27 + 2 * 26).line(kComplex | 1, {1, 1, 2, 2}).line(kComplex | 1, {3, 3, 4, 4});
    }));
    const auto cell = element<KaDgCellHeader2d>(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->getOrigin(), KaGePoint2d(7, 8));
    ASSERT_EQ(cell->componentCount(), 2u);
    EXPECT_EQ(kaQuery<KaDgLine2d>(cell->componentAt(1))->getStartPoint(), KaGePoint2d(3, 3));
    const auto* implementation = dynamic_cast<const ECell2D*>(cell->implementation());
    ASSERT_NE(implementation, nullptr);
    // The stored entries are the matrix x 214748.36475.
    EXPECT_NEAR(implementation->getTransformation()(0, 0), 1000, 1e-5);
    EXPECT_EQ(implementation->getTransformation()(0, 1), 0);
}

TEST_F(ContainersTest, CellWithAnOleLinkageBecomesAFrame)
{
    read(design(false, [](DgnBytes& bytes) {
        // The count grows by 4 for the linkage words and by 26 for the single line.
        cell2d(bytes, 27 + 4 + 26, {0x1003, 45086, 0x0201, 0x0403}).line(kComplex | 1, {1, 1, 2, 2});
    }));
    const auto frame = element<KaDgOle2Frame2d>(0);
    ASSERT_TRUE(frame);
    // The frame replaces the cell, and the cell's line does not turn up as an element of its own.
    EXPECT_EQ(activeModel()->componentCount(), 1u);
    EXPECT_EQ(frame->getOrigin(), KaGePoint2d(7, 8));
    EXPECT_FALSE(frame->elementId().isNull());
}

TEST_F(ContainersTest, RuleClassesSurviveOnlyInsideSolids)
{
    read(design(true, [](DgnBytes& bytes) {
        // The solid announces one component, so it takes the first line and leaves the second
        // loose. Both lines are stored with the same class; only the loose one is reset to 0.
        bytes.begin(0x1301).displayHeader().words({0, 1, 0x0201}).end();
        ruleLine3d(bytes, 0);
        ruleLine3d(bytes, 5);
    }));
    const auto solid = element<KaDgSolid>(0);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->getType(), 1u);
    ASSERT_EQ(solid->componentCount(), 1u);
    EXPECT_EQ(kaQuery<KaDgLine3d>(solid->componentAt(0))->getElementClass(), kPrimaryRule);
    const auto loose = element<KaDgLine3d>(1);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->getElementClass(), 0u);
    EXPECT_EQ(loose->getStartPoint(), KaGePoint3d(5, 5, 5));
}

TEST_F(ContainersTest, ComplexChainTakesItsCountOfComponents)
{
    read(design(false, [](DgnBytes& bytes) {
        // The chain announces two components and three lines follow, none marked with kComplex.
        // Membership thus rests on the count, and the third line becomes the model's second
        // element.
        bytes.begin(0x0C01).displayHeader().words({0, 2}).end();
        for (int i = 0; i < 3; ++i)
            bytes.line(1, {i, i, i + 1, i + 1});
    }));
    const auto chain = element<KaDgComplexString>(0);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->componentCount(), 2u);
    EXPECT_TRUE(element<KaDgLine2d>(1));
}

TEST_F(ContainersTest, LibraryCellBecomesTheActiveModelWithItsComponents)
{
    constexpr std::uint16_t kLibraryHeaderWords = 16, kLineWords = 26;
    read(design(false, [](DgnBytes& bytes) {
        bytes.begin(0x0101);
        for (int i = 0; i < 6; ++i)
            bytes.biased(0);
        // The count takes in the 16 header words, written here as 2 * 16 zero bytes, and the line
        // that follows.
        bytes.words({0, 0, 0, 0}).word(kLibraryHeaderWords + kLineWords).zeros(2 * 16).end();
        bytes.line(kComplex | 1, {1, 2, 3, 4});
    }));
    // The library cell adds a model next to the default one and makes it active.
    EXPECT_EQ(db_->getModelTable()->recordCount(), 2u);
    const auto model = activeModel();
    EXPECT_NE(model->getName(), L"Default");
    ASSERT_EQ(model->componentCount(), 1u);
    EXPECT_EQ(kaQuery<KaDgLine2d>(model->componentAt(0))->getEndPoint(), KaGePoint2d(3, 4));
}

TEST_F(ContainersTest, RationalCurveCarriesItsKnotsPolesAndWeights)
{
    read(design(false, [](DgnBytes& bytes) {
        // The length is the sum of the curve's last 3 words and its three followers. Each follower
        // has 18 words of header: knots 18 + 4 = 22, poles 18 + 1 + 12 = 31, weights 18 + 6 = 24.
        bytes.begin(0x1B01).displayHeader().int32(3 + 22 + 31 + 24).words({0x0151, 3, 2}).end();
        // Knots and weights are stored as fractions of 2147483647, so 1073741823 reads as 0.5 to
        // within 1e-9.
        bytes.begin(0x1A81).displayHeader().int32(1073741823).int32(2147483647).end();
        bytes.begin(0x1581).displayHeader().word(3);
        bytes.int32(0).int32(0).int32(10).int32(20).int32(30).int32(0).end();
        bytes.begin(0x1C81).displayHeader().int32(2147483647).int32(1073741823).int32(2147483647).end();
    }));
    const auto curve = element<KaDgBSplineCurve2d>(0);
    ASSERT_TRUE(curve);
    EXPECT_EQ(activeModel()->componentCount(), 1u) << "placed once";
    const auto& data = curve->getNurbsData();
    EXPECT_EQ(data.order, 3u);
    EXPECT_TRUE(data.rational);
    ASSERT_EQ(data.poles.size(), 3u);
    EXPECT_EQ(data.poles[1], KaGePoint2d(10, 20));
    ASSERT_EQ(data.weights.size(), 3u);
    EXPECT_NEAR(data.weights[1], 0.5, 1e-9);
    ASSERT_EQ(data.knots.length(), 2);
    EXPECT_NEAR(data.knots[0], 0.5, 1e-9);
}

TEST_F(ContainersTest, SurfaceCarriesItsPolesRowByRowWeightsKnotsAndBoundaries)
{
    CIsffRecordsList list;
    auto& stored =
        dynamic_cast<I_dgBSplineSurface&>(*list.Create(KaDgElement::kBSplineSurface, 1)->GetEntityItf());
    // Orders 4 and 3, rational, the control net shown.
    stored.SetFlags(0x1864);
    stored.SetPolesWeightsArrayExt_UV(3, 2);
    // Each pole spells out its own indexes as (i, j, i + j), which exposes any change of order.
    // The converted array runs through i first, so pole (i, j) sits at i + 3 * j: (0, 1) at 3, and
    // the weight of (1, 1) at 4.
    for (unsigned short j = 0; j < 2; ++j)
        for (unsigned short i = 0; i < 3; ++i)
            stored.SetPoleAt_UV(i, j, {double(i), double(j), double(i + j)});
    stored.SetWeightAt_UV(1, 1, 0.5);
    stored.SetKnotsCount_UV(1, 0);
    stored.SetUKnotAt(0, 0.25);
    // The second boundary is given no vertices; it must still arrive, as an empty list, so that
    // the count stays 2.
    stored.SetBoundariesCount(2);
    stored.SetBoundaryVerticesCount(0, 2);
    stored.SetBoundaryVertex(0, 0, 0.1, 0.2);
    stored.SetBoundaryVertex(0, 1, 0.3, 0.4);
    stored.SetRules_UV(5, 6);
    // No stream is read in this test, so the database is set up by hand before its active model is
    // requested.
    db_->initialize(false);
    const auto model = kaCast<KaDgElement>(activeModel());
    const auto surface = kaQuery<KaDgBSplineSurface>(
        Dgn7to8::ConvertBSplineSurface(&dynamic_cast<I_dgRecHeader&>(stored), model));

    ASSERT_TRUE(surface);
    EXPECT_EQ(model->componentCount(), 1u) << "placed by the converter";
    const auto& data = surface->getData();
    EXPECT_EQ(data.orderU, 4);
    EXPECT_EQ(data.orderV, 3);
    EXPECT_TRUE(data.rational);
    EXPECT_FALSE(data.closedU || data.closedV);
    ASSERT_EQ(data.poles.size(), 6u);
    EXPECT_EQ(data.poles[2], KaGePoint3d(2, 0, 2));
    EXPECT_EQ(data.poles[3], KaGePoint3d(0, 1, 1));
    ASSERT_EQ(data.weights.size(), 6u);
    EXPECT_NEAR(data.weights[4], 0.5, 1e-9); // weights and boundary vertices are stored as fractions
    ASSERT_EQ(data.knotsU.length(), 1);
    EXPECT_EQ(data.knotsV.length(), 0);
    ASSERT_EQ(surface->getBoundaries().size(), 2u);
    EXPECT_NEAR(surface->getBoundaries()[0][1].x, 0.3, 1e-9);
    EXPECT_NEAR(surface->getBoundaries()[0][1].y, 0.4, 1e-9);
    EXPECT_TRUE(surface->getBoundaries()[1].empty());
    EXPECT_FALSE(surface->getSurfaceDisplayFlag());
    EXPECT_TRUE(surface->getControlNetDisplayFlag());
    EXPECT_EQ(surface->getNumberOfSpansInU(), 5u);
    EXPECT_EQ(surface->getNumberOfSpansInV(), 6u);
}

TEST(KnotTrimming, EndKnotsOfZeroAndOneGo)
{
    // Lies 5e-11 below 1. Together with the 1e-11 case it shows that the ends are matched with a
    // tolerance and not exactly.
    const double nearOne = 0.99999999995;
    const struct {
        KaArray<double> knots, trimmed;
    } cases[] = {
        {{0, 0, 0, 0.25, 0.5, 1, 1, 1}, {0.25, 0.5}},
        {{1e-11, 0.3, nearOne}, {0.3}},
        {{0.5}, {0.5}},
        {{0, 1}, {}},
        {{std::nan(""), 0.5, 1}, {std::nan(""), 0.5}},
    };
    for (const auto& c : cases) {
        KaArray<double> knots = c.knots;
        Dgn7to8::remove0_1(knots);
        // Stops the test on a size mismatch, since the loop below indexes both arrays by the
        // length of one.
        ASSERT_EQ(knots.size(), c.trimmed.size());
        for (std::size_t i = 0; i < knots.size(); ++i)
            EXPECT_TRUE(knots[i] == c.trimmed[i] || (std::isnan(knots[i]) && std::isnan(c.trimmed[i])));
    }
    // Only the third argument differs between the passes: u is trimmed to {0.5} in both, but uFlag
    // stays true for 0 and is cleared for 2. Both flags start as true so that clearing them is
    // visible.
    for (const unsigned a : {0u, 2u}) {
        KaArray<double> u{0, 0, 0.5, 1, 1}, v;
        bool uFlag = true, vFlag = true;
        Dgn7to8::correctUVKnots(u, v, a, 0, 1, 0, uFlag, vFlag);
        EXPECT_EQ(u, (KaArray<double>{0.5}));
        EXPECT_EQ(uFlag, a == 0);
        EXPECT_FALSE(vFlag); // an empty array is left alone
    }
}

} // namespace
} // namespace test
