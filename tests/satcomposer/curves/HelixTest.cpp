#include "CurveRecords.h"

#include "satcomposer/curves/HelixLaw.h"
#include "satcomposer/curves/Intcurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace test {
namespace {

constexpr double pi = std::numbers::pi;

// A helix of radius 2 about the z axis, rising 1 per turn, over one turn.
std::string helixRecord(const char* range = "F 0 F 6.2831853071795862", const char* x = "2 0 0")
{
    return std::string("intcurve-curve $-1 -1 $-1 forward { helixintcur ") + range + " 0 0 0 " + x +
           " 0 2 0 0 0 1 0 } I I #\n";
}

const ACIS::IntcurveDef* firstIntcurve(ACIS::File& file)
{
    for (ACIS::ENTITY* e : file.entities())
        if (auto* curve = ACIS::entity_cast<ACIS::Intcurve>(e))
            return curve->GetDef();
    return nullptr;
}

TEST(Helix, SamplesTheHelixIntoASpline)
{
    struct Case {
        const char* range;
        int points;
    };
    for (const Case& c : {Case{"F 0 F 6.2831853071795862", 20}, Case{"F 0 F 3.1415926535897931", 10},
                          Case{"F 0 F 0.5", 10}, Case{"F 0 F 1e12", ACIS::Helix_int_cur::kMaxSamples}}) {
        SCOPED_TRACE(c.range);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(20800, helixRecord(c.range), 1)));
        const KaGeNurbCurve3d* spline = firstIntcurve(file)->GetNurbs();
        ASSERT_NE(spline, nullptr);
        EXPECT_EQ(spline->numControlPoints(), c.points);
        // The samples lie on the helix: radius 2, rising 1 per turn.
        const KaGePoint3d p = spline->controlPointAt(1);
        EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-6);
        if (c.points < ACIS::Helix_int_cur::kMaxSamples) {
            EXPECT_NEAR(p.z, std::atan2(p.y, p.x) / (2 * pi), 1e-9);
        }
    }
    // The end knots are the range's own bounds, not the start plus the length, which can miss the end.
    ACIS::File shifted;
    ASSERT_TRUE(readModel(shifted, modelOf(20800, helixRecord("F -6.2831853071795862 F 0.3"), 1)));
    const KaGeNurbCurve3d* ends = firstIntcurve(shifted)->GetNurbs();
    ASSERT_NE(ends, nullptr);
    EXPECT_EQ(ends->knotAt(0), -2 * pi);
    EXPECT_EQ(ends->knotAt(ends->numKnots() - 1), 0.3);
    // A range that runs backwards, however far, gives descending knots: the read fails, and cleanly.
    ACIS::File backwards;
    EXPECT_FALSE(readModel(backwards, modelOf(20800, helixRecord("F 0 F -1e300"), 1)));
    // Without a radius there are no samples and so no curve.
    ACIS::File flat;
    ASSERT_TRUE(readModel(flat, modelOf(20800, helixRecord("F 0 F 1", "0 0 0"), 1)));
    EXPECT_EQ(firstIntcurve(flat)->GetNurbs(), nullptr);
    // Versions that know no helix need its spline, as an exact or a law curve: without it the write fails.
    for (int version : {300, 700, 20800})
        EXPECT_EQ(writeModel(flat, version).empty(), version < 20800) << version;
}

TEST(Helix, SamplesTurnTowardsYRiseAlongZAndMoveOutwardWithTheDiameter)
{
    // Origin (1, 2, 3), radius 2, rising 3 per turn, over [0.25, 7]: 21 samples. Whichever way Y points,
    // the samples turn from X towards it; the diameter value 0.5 moves them out by half the radius a turn.
    for (const char* y : {"0 2 0", "0 -2 0"}) {
        SCOPED_TRACE(y);
        ACIS::File file;
        const std::string record =
            std::string("intcurve-curve $-1 -1 $-1 forward { helixintcur F 0.25 F 7 1 2 3 2 0 0 ") + y +
            " 0 0 3 0.5 } I I #\n";
        ASSERT_TRUE(readModel(file, modelOf(20800, record, 1)));
        const KaGeNurbCurve3d* spline = firstIntcurve(file)->GetNurbs();
        ASSERT_NE(spline, nullptr);
        const int n = 21;
        ASSERT_EQ(spline->numControlPoints(), n);
        // Clamped at both bounds, evenly spaced between.
        ASSERT_EQ(spline->numKnots(), n + 4);
        for (int k = 0; k < n + 4; ++k) {
            const int j = std::clamp(k - 3, 0, n - 3);
            EXPECT_EQ(spline->knotAt(k), j == n - 3 ? 7.0 : 0.25 + j * 6.75 / (n - 3)) << k;
        }
        const double side = y[2] == '-' ? -1 : 1;
        for (int i = 0; i < n; ++i) {
            const double a = 0.25 + 6.75 * i / (n - 1), out = 2 * (1 + a * 0.5 / (2 * pi));
            const KaGePoint3d p = spline->controlPointAt(i);
            EXPECT_NEAR(p.x, 1 + out * std::cos(a), 1e-12) << i;
            EXPECT_NEAR(p.y, 2 + side * out * std::sin(a), 1e-12) << i;
            EXPECT_NEAR(p.z, 3 + 3 * a / (2 * pi), 1e-12) << i;
        }
    }
}

TEST(Helix, OlderVersionsGetAnExactOrLawCurveThatReadsBackAsNurbs)
{
    struct Case {
        std::int64_t version;
        const char* name;
    };
    for (const Case& c : {Case{300, "exactcur"}, Case{700, "lawintcur"}, Case{1100, "lawintcur"},
                          Case{20800, "helixintcur"}, Case{21200, "helix_int_cur"}}) {
        SCOPED_TRACE(c.version);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(20800, helixRecord(), 1)));
        const std::string written = writeModel(file, static_cast<int>(c.version));
        EXPECT_NE(written.find(std::string("{ ") + c.name + " "), std::string::npos) << written;
        ACIS::File again;
        ASSERT_TRUE(readModel(again, written));
        const KaGeNurbCurve3d* spline = firstIntcurve(again)->GetNurbs();
        ASSERT_NE(spline, nullptr);
        EXPECT_EQ(spline->numControlPoints(), 20);
    }
}

TEST(Helix, LawTextListsTheFrameInOrder)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(20800, helixRecord(), 1)));
    const auto* helix = dynamic_cast<const ACIS::Helix_int_cur*>(firstIntcurve(file)->GetSubType());
    ASSERT_NE(helix, nullptr);
    const std::unique_ptr<ACIS::Law_int_cur> law(ACIS::Law_int_cur::createFromHelix(nullptr, *helix));
    EXPECT_EQ(law->GetFile(), nullptr);
    EXPECT_EQ(std::string(law->law().expression()),
              "(VEC(2.000000,0.000000,0.000000)*COS(X)+VEC(0.000000,2.000000,0.000000)*SIN(X))*(1+X*0.000000)"
              "+X*VEC(0.000000,0.000000,0.159155)+VEC(0.000000,0.000000,0.000000)");
    EXPECT_EQ(law->level().value(), 0);
    EXPECT_EQ(law->end(), 2 * pi);
    // Made on a File, the law curve is the File's: clearing the File frees it, and the caller does not.
    ACIS::Law_int_cur* owned = ACIS::Law_int_cur::createFromHelix(&file, *helix);
    EXPECT_EQ(owned->GetFile(), &file);
    EXPECT_EQ(file.GetSubByIndex(file.numberSubtype(owned)), owned);
    file.Clear();
    // A helix without its spline gives none, and leaves nothing of it behind on the File.
    const ACIS::Helix_int_cur bare(nullptr);
    try {
        ACIS::Law_int_cur::createFromHelix(&file, bare);
        ADD_FAILURE() << "no failure";
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eNotImplemented);
    }
    file.Clear();
}

} // namespace
} // namespace test
