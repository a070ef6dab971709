/*
 * Checks matrices, quaternions, intervals and knot vectors on small values that can be worked out
 * by hand.
 */
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeQuaternion.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Matrix, ComposesAndInverts)
{
    const auto matrix =
        KaGeMatrix3d::rotation(kPi / 2, KaGeVector3d::kZAxis, {1, 0, 0}) * KaGeMatrix3d::scaling(2);
    // Scaling comes first: (1, 0, 3) goes to (2, 0, 6), and the quarter turn about x = 1 takes
    // that to (1, 1, 6).
    EXPECT_TRUE((matrix * KaGePoint3d(1, 0, 3)).isEqualTo({1, 1, 6}));
    EXPECT_NEAR(matrix.det(), 8, 1e-12);
    EXPECT_NEAR(matrix.scale(), 2, 1e-12);
    EXPECT_TRUE((matrix.inverse() * matrix).isEqualTo({}));
    EXPECT_TRUE(KaGeMatrix3d::scaling(0).isSingular());
    EXPECT_FALSE(KaGeMatrix3d::scaling(1e-6).isSingular());
}

TEST(Quaternion, RotatesAsItsMatrix)
{
    const KaGeVector3d v(1, -2, 3);
    // Each axis has a different largest component, and at pi the quaternion's scalar part is 0, so
    // a conversion cannot count on dividing by it.
    for (const KaGeVector3d axis : {KaGeVector3d(3, 1, 1), KaGeVector3d(1, 3, 1), KaGeVector3d(0, 0, 1)}) {
        for (const double angle : {0.0, 1.0, 2.5, kPi}) {
            const auto matrix = KaGeMatrix3d::rotation(angle, axis);
            EXPECT_TRUE(KaGeQuaternion().set(matrix).rotate(v).isEqualTo(matrix * v)) << angle;
        }
    }
}

TEST(Interval, KeepsItsBoundsAsGiven)
{
    EXPECT_EQ(KaGeInterval().lowerBound(), -1e100);
    EXPECT_LT(KaGeInterval().setLower(0).length(), 0);
    EXPECT_EQ(KaGeInterval(2, 1).lowerBound(), 2);
    EXPECT_NE(KaGeInterval(-1e100, 1e100), KaGeInterval());
}

TEST(KnotVector, KeepsMultiplicitiesThroughEdits)
{
    KaGeKnotVector knots;
    for (const double knot : {4, 0, 1, 0, 4})
        knots.insert(knot);
    // Sorted, the knots are 0 0 1 4 4; reversed, 0 0 3 4 4; stretched from [0, 4] to [10, 18], 10
    // 10 16 18 18.
    knots.reverse();
    knots.setRange(10, 18);

    KaArray<double> distinct;
    KaArray<int> multiplicities;
    knots.getDistinctKnots(distinct, &multiplicities);
    EXPECT_EQ(distinct, (KaArray<double>{10, 16, 18}));
    EXPECT_EQ(multiplicities, (KaArray<int>{2, 1, 2}));
}

} // namespace
