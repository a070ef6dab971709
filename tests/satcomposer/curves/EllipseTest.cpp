/*
 * Checks ellipse curves both as text records and as geometry. The record tests read a small model
 * or a bare inline definition at a given version and compare what is written back, character for
 * character. The geometry tests either take the definition out of a model that was read or build
 * one straight from an arc and an interval. They then compare its axes, parameters, spline forms
 * and host arcs with values worked out by hand.
 */
#include "CurveRecords.h"

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/curves/Ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace test {
namespace {

constexpr double pi = std::numbers::pi;

// Gives the definition of the first ellipse in entity order, or null when the model holds none, so
// callers assert on it before use.
const ACIS::EllipseDef* firstEllipse(ACIS::File& file)
{
    for (ACIS::ENTITY* e : file.entities())
        if (auto* ellipse = ACIS::entity_cast<ACIS::Ellipse>(e))
            return ellipse->GetDef();
    return nullptr;
}

TEST(Ellipse, RecordsComeBackTokenForToken)
{
    struct Case {
        std::int64_t version;
        const char* record;
    };
    const Case cases[] = {
        {500, "ellipse-curve $-1 0 0 0 0 0 1 2 0 0 0.5 I I #\n"},
        {700, "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 0.5 I I #\n"},
        {700, "ellipse-curve $-1 -1 $-1 1 2 3 0 -1 0 0 0 3 1 F -1.5 F 0.25 #\n"},
        // A normal not quite at right angles to the major axis is kept as it stands.
        {700, "ellipse-curve $-1 -1 $-1 6.5121412018576947 -5.620000000000001 -4.2340031055078757 "
              "-0.84508062396532413 0 -0.5346388865377999 0.20850916574974176 0 -0.3295814433464761 1 F 0 F "
              "1.5707963267948966 #\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ACIS::File file;
        EXPECT_EQ(roundTrip(file, c.version, c.record, 1), c.record);
    }
}

// At 105 the text ends with the ratio, so the interval stays unbounded; at 700 "F 0 F 1" bounds it
// to [0, 1].
TEST(Ellipse, HasNoIntervalBeforeVersion106)
{
    for (std::int64_t version : {105, 700}) {
        const std::string data =
            version < 106 ? "ellipse 0 0 0 0 0 1 2 0 0 0.5 " : "ellipse 0 0 0 0 0 1 2 0 0 0.5 F 0 F 1 ";
        ACIS::File file;
        ACIS::AUXStreamBufKAIn bytes{std::string_view(data)};
        bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
        ACIS::AUXStreamInTextKA in(bytes, version);
        const auto def = ACIS::CurveDef::ReadInline(&file, in);
        EXPECT_EQ(def->GetInterval().isBounded(), version >= 106);
        ACIS::AUXStreamBufKAOut written;
        ACIS::AUXStreamOutTextKA out(version, written, 1e-7);
        ACIS::CurveDef::WriteInline(*def, out);
        EXPECT_EQ(written.text(), data);
    }
}

TEST(Ellipse, ReadsCentreNormalMajorAxisAndRatio)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 0.5 I I #\n", 1)));
    const ACIS::EllipseDef* def = firstEllipse(file);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->arc().majorRadius(), 2);
    EXPECT_EQ(def->arc().minorRadius(), 1);
    // V is normal cross major direction: (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    EXPECT_EQ(def->GetV(), KaGeVector3d(0, 1, 0));
    EXPECT_EQ(def->GetW(), KaGeVector3d(0, 0, 1));
    EXPECT_TRUE(def->IsPeriodic());
    EXPECT_EQ(def->GetPeriod(), 2 * pi);
    EXPECT_EQ(def->GetStartPoint(), KaGePoint3d(2, 0, 0));
    // From 2 cos t = 0 and sin t = -1, t is 3 pi / 2; the equivalent -pi / 2 would fail.
    EXPECT_NEAR(def->GetParameterByPoint({0, -1, 0}), 3 * pi / 2, 1e-12);
    EXPECT_EQ(def->GetName(700), "ellipse");
    EXPECT_EQ((new ACIS::Ellipse(&file))->GetName(700), "ellipse-curve"); // the File owns it
}

TEST(Ellipse, NurbsFormsFollowTheInterval)
{
    ACIS::File file;
    const KaGeEllipArc3d arc({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2, 1);
    ACIS::EllipseDef open(&file, arc, ACIS::AUXInterval());
    const KaGeNurbCurve3d* cached = open.GetNurbs();
    ASSERT_NE(cached, nullptr);
    // Four quadratic quarter arcs sharing their end points need 2 * 4 + 1 = 9 control points.
    EXPECT_EQ(cached->numControlPoints(), 9);
    EXPECT_DOUBLE_EQ(cached->startParam(), -pi);
    EXPECT_DOUBLE_EQ(cached->endParam(), pi);
    // The closed ellipse of major 2, ratio 0.5: the second point of the form over [0, 2 pi] is (2, 1).
    KaGeNurbCurve3d whole;
    ASSERT_TRUE(open.GetNurbs(whole, KaGeInterval()));
    EXPECT_DOUBLE_EQ(whole.endParam(), 2 * pi);
    EXPECT_NEAR(whole.controlPointAt(1).distanceTo({2, 1, 0}), 0, 1e-14);
    EXPECT_NEAR(whole.weightAt(1), std::sqrt(0.5), 1e-15);
    for (double t = 0; t < 2 * pi; t += 0.1) {
        const KaGePoint3d p = whole.evalPoint(t);
        EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-12);
    }
    open.SetArc(KaGeEllipArc3d());
    // Replacing the arc keeps the spline object already handed out, so the earlier pointer still
    // compares equal.
    EXPECT_EQ(open.GetNurbs(), cached);

    // The end lies below the start, so it moves up one period: pi / 2 + 2 pi = 5 pi / 2. The span
    // of 3 pi / 2 takes three quarter arcs, hence 2 * 3 + 1 = 7 points.
    const ACIS::EllipseDef wrapped(&file, arc, ACIS::AUXInterval(pi, pi / 2));
    EXPECT_DOUBLE_EQ(wrapped.GetNurbs()->startParam(), pi);
    EXPECT_DOUBLE_EQ(wrapped.GetNurbs()->endParam(), 5 * pi / 2);
    EXPECT_EQ(wrapped.GetNurbs()->numControlPoints(), 7);
}

TEST(Ellipse, HostArcsAndTheirReversal)
{
    ACIS::File file;
    const ACIS::EllipseDef def(&file, KaGeEllipArc3d(), ACIS::AUXInterval());
    std::unique_ptr<KaGeCurve3d> whole(def.GetCurve(KaGeInterval()));
    KaGeInterval range;
    whole->getInterval(range);
    EXPECT_EQ(range.upperBound(), 2 * pi);
    std::unique_ptr<KaGeCurve3d> half(def.GetCurve(KaGeInterval(0, pi)));
    half->getInterval(range);
    EXPECT_EQ(range.upperBound(), pi);

    KaGeEllipArc3d quarter({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1, 0, pi / 2);
    // Taken before the call, because the reversal changes the arc in place.
    const KaGePoint3d end = quarter.endPoint();
    ACIS::EllipseDef::reverseEllipticArc(quarter);
    // Reversal flips the normal and turns [a, b] into [-b, -a], here [0, pi / 2] into [-pi / 2,
    // 0]. With the minor axis negated, angle -pi / 2 gives (0, 1, 0), the old end.
    EXPECT_DOUBLE_EQ(quarter.startAng(), -pi / 2);
    EXPECT_DOUBLE_EQ(quarter.endAng(), 0);
    EXPECT_NEAR(quarter.startPoint().distanceTo(end), 0, 1e-15);
    EXPECT_EQ(quarter.normal(), KaGeVector3d(0, 0, -1));
    const auto copy = def.copy(&file);
    EXPECT_EQ(copy->arc().majorAxis(), def.arc().majorAxis());
}

} // namespace
} // namespace test
