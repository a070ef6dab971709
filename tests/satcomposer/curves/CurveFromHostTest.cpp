/*
 * Turns host geometry into curve records and checks the definitions that result. Arcs and segments
 * go through one conversion call that adds the record to the File, whereas a degenerate curve has
 * to be constructed directly. The tolerance test is separate and needs no File.
 */
#include "CurveRecords.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/curves/CurveKinds.h"
#include "satcomposer/curves/Ellipse.h"

#include <gtest/gtest.h>

#include <numbers>

namespace test {
namespace {

TEST(CurveFromHost, ArcsAndSegmentsBecomeTheirRecords)
{
    ACIS::File file;
    const KaGeCircArc3d circle({1, 2, 3}, {0, 0, 1}, 2);
    const ACIS::Curve* ellipse = ACIS::Curve::CreateCurveFromGeCurve(&file, &circle);
    ASSERT_NE(ACIS::entity_cast<const ACIS::Ellipse>(ellipse), nullptr);
    EXPECT_EQ(ellipse->GetName(700), "ellipse-curve");
    // A quarter turn from the reference direction x leads to +y, so the centre (1, 2, 3) with
    // radius 2 gives (1, 4, 3).
    EXPECT_NEAR(ellipse->GetDef()->GetPointByParameter(std::numbers::pi / 2).distanceTo({1, 4, 3}), 0, 1e-15);

    const KaGeLineSeg3d segment(KaGePoint3d(1, 0, 0), KaGePoint3d(1, 4, 0));
    const auto* straight =
        ACIS::entity_cast<const ACIS::Straight>(ACIS::Curve::CreateCurveFromGeCurve(&file, &segment));
    ASSERT_NE(straight, nullptr);
    // The record describes an unbounded line: the direction (0, 4, 0) is brought to unit length
    // and the ends of the segment are not kept.
    EXPECT_EQ(straight->GetDef()->direction(), KaGeVector3d(0, 1, 0));
    EXPECT_FALSE(straight->GetDef()->GetInterval().isBounded());

    EXPECT_THROW(ACIS::Curve::CreateCurveFromGeCurve(&file, nullptr), ACIS::SCException);
    // The File owns the records made.
    EXPECT_EQ(file.size(), 2u);
}

TEST(CurveFromHost, DegenerateCurvesAreMadeOnlyOnRequest)
{
    ACIS::File file;
    const auto* made = new ACIS::Degenerate_curve(&file, {1, 2, 3});
    EXPECT_EQ(made->GetName(700), "degenerate_curve-curve");
    EXPECT_EQ(made->GetType(), 3);
    // A single point has no parametrisation, so evaluation throws, while asking for a host curve
    // just answers null.
    EXPECT_THROW(made->GetDef()->GetPointByParameter(0), ACIS::SCException);
    EXPECT_EQ(made->GetDef()->GetCurve(KaGeInterval()), nullptr);
    // Read from a stream, the record is kept as an unknown one and written back as it came.
    const std::string record = "degenerate_curve-curve $-1 -1 $-1 1 2 3 I I #\n";
    ACIS::File read;
    EXPECT_EQ(roundTrip(read, 700, record, 1), record);
    EXPECT_EQ(ACIS::entity_cast<ACIS::Degenerate_curve>(read.entities()[0]), nullptr);
}

TEST(CurveFromHost, NurbsToleranceFollowsTheControlBox)
{
    const KaGeTol tol(1e-10, 1e-8);
    const KaGeNurbCurve3d empty;
    EXPECT_EQ(ACIS::getNurbCurveTolerance(empty, tol).equalPoint(), 1e-10);
    const double knots[] = {0, 0, 1, 1};
    const KaGeNurbCurve3d line(1, KaGeKnotVector(4, knots), KaArray<KaGePoint3d>{{0, 0, 0}, {3, 4, 0}});
    const KaGeTol scaled = ACIS::getNurbCurveTolerance(line, tol);
    // The box from (0, 0, 0) to (3, 4, 0) has diagonal 5, so the point tolerance becomes 5 * 1e-10
    // * 100 = 5e-8. The vector tolerance is passed through, and a curve without control points
    // keeps the point tolerance it was given.
    EXPECT_DOUBLE_EQ(scaled.equalPoint(), 5 * 1e-10 * 100);
    EXPECT_EQ(scaled.equalVector(), 1e-8);
}

} // namespace
} // namespace test
