// Intervals and the vector helpers of the token value types.

#include "satcomposer/core/AUXCompound.h"
#include "satcomposer/core/AUXVectors.h"

#include <gtest/gtest.h>

namespace {

// The bounds go in as 1 and 2, so the default interval, which has none of its own, shows that they
// are left alone. The mirrored flag starts as the opposite of the expected answer, so the call has
// to write it in every case.
TEST(AUXInterval, CheckMinMaxTellsAMirroredRange)
{
    struct Case {
        ACIS::AUXInterval interval;
        bool mirrored;
        double min, max;
    };
    const Case cases[] = {
        {ACIS::AUXInterval(-2, -1), true, -2, -1},
        {ACIS::AUXInterval(1, 2), false, 1, 2},
        {ACIS::AUXInterval(0, 5), false, 0, 5},
        {ACIS::AUXInterval(), false, 1, 2},
    };
    for (const Case& c : cases) {
        double min = 1;
        double max = 2;
        bool mirrored = !c.mirrored;
        EXPECT_EQ(c.interval.CheckMinMax(min, max, mirrored), c.mirrored);
        EXPECT_EQ(mirrored, c.mirrored);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
    // 2 + 0.25 * (6 - 2) = 3.
    EXPECT_EQ(ACIS::AUXInterval(2, 6).interpolate(0.25), 3.0);
}

TEST(AUXVectors, DecomposeAndAddPoint)
{
    KaGeVector3d along, across;
    // The part along the axis is (1, 2, 3) . (0, 0, 1) = 3 times the axis; the rest lies across
    // it.
    ACIS::AUX::Decompose(KaGeVector3d(0, 0, 1), KaGeVector3d(1, 2, 3), along, across);
    EXPECT_EQ(along, KaGeVector3d(0, 0, 3));
    EXPECT_EQ(across, KaGeVector3d(1, 2, 0));

    KaGePoint3d points[2];
    int count = 0;
    // AddPoint answers the new count. A point already held is not stored again, and a full array
    // answers its limit of 2 and keeps its points.
    EXPECT_EQ(ACIS::AUX::AddPoint(KaGePoint3d(1, 0, 0), points, count, 2), 1);
    EXPECT_NE(ACIS::AUX::AddPoint(KaGePoint3d(1, 0, 0), points, count, 2), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ACIS::AUX::AddPoint(KaGePoint3d(0, 1, 0), points, count, 2), 2);
    EXPECT_EQ(ACIS::AUX::AddPoint(KaGePoint3d(0, 0, 1), points, count, 2), 2);
    EXPECT_EQ(points[1], KaGePoint3d(0, 1, 0));
}

} // namespace
