/*
 * Checks the small conversions that the element converters build on, and the bookkeeping of
 * DG7Context. The value tests turn rotation matrices into angles, quaternions and host matrices,
 * and unit names into codes. The context tests fill its tables directly, without reading a design,
 * to pin down which tables refuse, ignore or keep a repeated entry and what a lookup answers when
 * nothing was stored.
 */
#include "isffbridge/convert/Values.h"
#include "isffbridge/convert/DG7Context.h"
#include "isffbridge/convert/Units.h"

#include "host/root/KaError.h"
#include "tests/isffbridge/convert/ConvertFixture.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

#include <numbers>

namespace test {
namespace {

using namespace Dgn7to8;

// Fills the matrix row by row. The list must hold a value for every entry of m, nine for the calls
// here, because the loop does not check for its end.
DG_TRANSFORM matrix(std::initializer_list<double> rows)
{
    DG_TRANSFORM m;
    auto value = rows.begin();
    for (auto& row : m.m)
        for (double& entry : row)
            entry = *value++;
    return m;
}

TEST(ConvertValues, RotationsAsAnglesAndQuaternions)
{
    const DG_TRANSFORM identity;
    const DG_TRANSFORM quarter = matrix({0, -1, 0, 1, 0, 0, 0, 0, 1});
    // A half turn has trace -1, so w = sqrt(1 + trace) / 2 is 0 and the axis cannot be found by
    // dividing by w; the expected result is z = 1.
    const DG_TRANSFORM halfTurn = matrix({-1, 0, 0, 0, -1, 0, 0, 0, 1});
    EXPECT_EQ(RotationAngle(&identity), 0);
    EXPECT_NEAR(RotationAngle(&quarter), std::numbers::pi / 2, 1e-15);
    const KaGeQuaternion one = QuaternionFromMatrix(identity), half = QuaternionFromMatrix(halfTurn);
    EXPECT_EQ((std::array{one.w, one.x, one.y, one.z}), (std::array{1.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ((std::array{half.w, half.x, half.y, half.z}), (std::array{0.0, 0.0, 0.0, 1.0}));

    // Nine distinct entries show where each one lands. The 2D matrix keeps the upper left 2 x 2
    // block, and its third column is translation, so (0, 2) is 0 and not 3.
    const DG_TRANSFORM full = matrix({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const KaGeMatrix2d flat = ConvertMatrix2D(full);
    EXPECT_EQ(flat(0, 1), 2);
    EXPECT_EQ(flat(1, 1), 5);
    EXPECT_EQ(flat(0, 2), 0);
    EXPECT_EQ(ConvertMatrix3D(full)(1, 2), 6);
    EXPECT_EQ(ConvertMatrix3D(full)(0, 3), 0);
}

TEST(ConvertValues, UnitsByNameAndCount)
{
    // A known name decides alone: FT gives 12 even with 10 sub units. An unknown name falls back
    // on the count, where 12 per master gives the same code as FT and 10 gives 0.
    const struct {
        const wchar_t* name;
        long subPerMaster;
        int code;
    } cases[] = {{L"FT", 10, 12}, {L"xx", 12, 12}, {L"xx", 10, 0}, {L"mm", 10, 6}, {L"", 10, 0}};
    for (const auto& c : cases) {
        I_dgSettings::UNITS units;
        units.masterName = c.name;
        units.subPerMaster = c.subPerMaster;
        EXPECT_EQ(detectUnitMeasure(units), c.code) << c.subPerMaster;
    }
}

TEST(ConvertContext, FirstEntryWinsAndListsKeepNoDuplicates)
{
    DG7Context context(nullptr);
    EXPECT_EQ(context.getUORPreStorageUnitsFactor(), 1.0);
    EXPECT_EQ(context.settings(), nullptr);
    EXPECT_TRUE(context.GetUID8ByAssocID(7).isNull());

    const KaDgElementId first(nullptr, 1), second(nullptr, 2);
    context.AddAssociation(7, first);
    // A repeated association id is an error, and the entry stored first survives it.
    EXPECT_EQ(resultOf([&] { context.AddAssociation(7, second); }), eDuplicateKey);
    EXPECT_EQ(context.GetUID8ByAssocID(7), first);

    context.addLineStyleAssociation(5, 8);
    // A repeated line style is dropped without an error, so 5 still maps to 8; an unknown style
    // answers 0.
    context.addLineStyleAssociation(5, 9);
    EXPECT_EQ(context.getLineStyleV8(5), 8u);
    EXPECT_EQ(context.getLineStyleV8(6), 0u);

    context.addSolidId(first);
    context.addSolidId(first);
    context.addSolidId(second);
    EXPECT_EQ(context.getSolidIdArray().size(), 2u);

    // Unlike the solid ids, symbol patterns are kept as often as they are added, even with the
    // same name and id.
    context.addSymbolPatternAssociation(L"DOOR", first);
    context.addSymbolPatternAssociation(L"DOOR", first);
    EXPECT_EQ(context.getSymbolPatternItemCount(), 2u);
    EXPECT_THROW(context.getReferenceOrderItem(0), KaError_InvalidIndex);

    HN_VERTEX_A vertex;
    vertex.x = 3;
    EXPECT_EQ(context.GetAbsoluteVertex(vertex, 1), KaGePoint3d(3, 0, 0));
    EXPECT_EQ(context.GetAbsoluteVertex(vertex, 5), KaGePoint3d());
    // Without a control block the scale is that of the default units.
    EXPECT_EQ(context.GetScaleFactor(), 10000);
}

using ConvertContextIds = ConvertFixture;

// Ids are the database's to give; a handle far beyond those of the read takes no more memory than any.
TEST_F(ConvertContextIds, SolidListsTakeIdsOfAnyHandleOnce)
{
    DG7Context context(nullptr);
    // Five handles, three of them distinct: 5, 2^62 and the largest 64-bit value.
    for (const std::uint64_t handle : {std::uint64_t{5}, std::uint64_t{1} << 62, std::uint64_t{5},
                                       ~std::uint64_t{0}, std::uint64_t{1} << 62}) {
        context.addSolidId(KaDgElementId(db_->anchor(), handle));
        context.addSmartSolidId(KaDgElementId(db_->anchor(), handle));
    }
    EXPECT_EQ(context.getSolidIdArray().size(), 3u);
    EXPECT_EQ(context.getSmartSolidIdArray().size(), 3u);
    // Clearing must also forget which ids were seen; otherwise 5 would be skipped as a duplicate
    // and the list would stay empty.
    context.claerSolidIdArray();
    context.addSolidId(KaDgElementId(db_->anchor(), 5));
    EXPECT_EQ(context.getSolidIdArray().size(), 1u);
}

} // namespace
} // namespace test
