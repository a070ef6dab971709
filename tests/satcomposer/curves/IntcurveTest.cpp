#include "CurveRecords.h"

#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace test {
namespace {

const ACIS::IntcurveDef* firstIntcurve(ACIS::File& file)
{
    for (ACIS::ENTITY* e : file.entities())
        if (auto* curve = ACIS::entity_cast<ACIS::Intcurve>(e))
            return curve->GetDef();
    return nullptr;
}

TEST(Intcurve, RecordsComeBackTokenForToken)
{
    struct Case {
        std::int64_t version;
        const char* record;
    };
    const Case cases[] = {
        {700, "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 \n\t0 1 1 1 \n\t0 0 0 \n\t3 0 "
              "0 \n\t"
              "0.001 \n\tnull_surface \n\tnull_surface \n\tnullbs \n\tnullbs \n\tI I \n\t0 \n\t0 \n\t0 \n\tF "
              "0 F 1 } I I #\n"},
        {400, "intcurve-curve $-1 reversed { exactcur nubs 1 open 2 \n\t0 1 1 1 \n\t0 0 0 \n\t3 0 0 \n\t"
              "0.001 \n\tnull_surface \n\tnull_surface \n\tnullbs \n\tnullbs \n\tI I \n\t0 \n\t0 \n\t0 \n\tF "
              "0 F 1 } I I #\n"},
        {700, "intcurve-curve $-1 -1 $-1 forward { surfintcur none F 0 F 2 OPEN \n\tnull_surface "
              "\n\tnull_surface \n\t"
              "nullbs \n\tnullbs \n\tI I \n\t0 \n\t0 \n\t0 \n\t} F 0 F 2 #\n"},
        {700, "intcurve-curve $-1 -1 $-1 forward { parcur summary 3 \n\t0 0.5 1 \n\t0.01 OPEN "
              "\n\tnull_surface \n\t"
              "null_surface \n\tnullbs \n\tnullbs \n\tI I \n\t0 \n\t0 \n\t0 \n\tsurf1 } I I #\n"},
        // An empty approximation in capitals has no range to give and is kept as it came.
        {400, "intcurve-curve $-1 forward { surfintcur NULLBS 0 \n\tnull_surface \n\tnull_surface "
              "\n\tnullbs \n\tnullbs \n\tI I \n\t0 \n\t0 \n\t0 \n\t} I I #\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ACIS::File file;
        EXPECT_EQ(roundTrip(file, c.version, c.record, 1), c.record);
    }
}

TEST(Intcurve, ExactCurvesGiveTheirSplineEitherWay)
{
    const std::string forward =
        "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 \n0 1 1 1 \n"
        "0 0 0 \n3 0 0 \n0.001 \nnull_surface \nnull_surface \nnullbs \nnullbs \nI I \n"
        "0 \n0 \n0 \nF 0 F 1 } I I #\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, forward, 1)));
    const ACIS::IntcurveDef* def = firstIntcurve(file);
    ASSERT_NE(def, nullptr);
    ASSERT_NE(def->GetNurbs(), nullptr);
    EXPECT_EQ(def->GetNurbs()->evalPoint(0.5), KaGePoint3d(1.5, 0, 0));
    EXPECT_EQ(def->GetParameterStartRange(), 0);
    EXPECT_NEAR(def->GetParameterByPoint({2.4, 1, 0}), 0.8, 1e-9);
    EXPECT_THROW(def->GetPointByParameter(0.5), ACIS::SCException);
    EXPECT_FALSE(def->IsPeriodic());

    std::string text = forward;
    text.replace(text.find("forward"), 7, "reversed");
    ACIS::File reversedFile;
    ASSERT_TRUE(readModel(reversedFile, modelOf(700, text, 1)));
    const ACIS::IntcurveDef* reversed = firstIntcurve(reversedFile);
    const KaGeNurbCurve3d* copy = reversed->GetNurbs();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reversed->GetNurbs(), copy);
    EXPECT_EQ(reversed->GetParameterStartRange(), -1);
    EXPECT_EQ(copy->evalPoint(-0.25), KaGePoint3d(0.75, 0, 0));
    EXPECT_NEAR(reversed->GetParameterByPoint({0.75, 0, 0}), -0.25, 1e-9);
    KaGeNurbCurve2d pcurve;
    EXPECT_FALSE(reversed->getPCurveAsNurb(pcurve, true));
}

TEST(Intcurve, OldOrDamagedDataFailTheRead)
{
    const std::string exact = "intcurve-curve $-1 forward { exactcur nubs 1 open 2 0 1 1 1 0 0 0 3 0 0 0.001 "
                              "null_surface null_surface nullbs nullbs } #\n";
    ACIS::File file;
    EXPECT_FALSE(readModel(file, modelOf(102, exact, 1)));
    // A surface name that no definition has.
    std::string unknown = exact;
    unknown.replace(unknown.find("null_surface"), 12, "spiral_surface");
    ACIS::File other;
    EXPECT_FALSE(readModel(other, modelOf(106, unknown, 1)));
}

TEST(Intcurve, SubtypesThatAreNotBuiltKeepTheRecord)
{
    const std::string record = "intcurve-curve $-1 -1 $-1 forward { helixcur 1 2 3 } I I #\n";
    ACIS::File file;
    EXPECT_EQ(roundTrip(file, 700, record, 1), record);
    const ACIS::IntcurveDef* def = firstIntcurve(file);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetCurve(KaGeInterval()), nullptr);
}

TEST(Intcurve, HostNurbsCurvesBecomeExactIntcurves)
{
    ACIS::File file;
    const double knots[] = {0, 0, 2, 2};
    const KaGeNurbCurve3d nurb(1, KaGeKnotVector(4, knots), KaArray<KaGePoint3d>{{0, 0, 0}, {0, 4, 0}});
    const auto* record = ACIS::entity_cast<ACIS::Intcurve>(ACIS::Curve::CreateCurveFromGeCurve(&file, &nurb));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetName(700), "intcurve-curve");
    EXPECT_NE(dynamic_cast<ACIS::Exact_int_cur*>(record->GetDef()->GetSubType()), nullptr);
    EXPECT_EQ(record->GetDef()->GetNurbs()->evalPoint(1), KaGePoint3d(0, 2, 0));
}

} // namespace
} // namespace test

#include "../AuditSinks.h"

namespace test {
namespace {

TEST(IntcurveAudit, ReportsCurvesWithoutData)
{
    struct Case {
        std::int64_t version;
        const char* record;
        const char* message;
    };
    const Case cases[] = {
        {700,
         "intcurve-curve $-1 -1 $-1 forward { surfintcur none F 0 F 1 OPEN null_surface null_surface nullbs "
         "nullbs I I 0 0 0 } F 0 F 1 #\n",
         "The curve has no 2d or 3d data"},
        {400,
         "intcurve-curve $-1 forward { surfintcur nullbs 0 null_surface plane 0 0 0 0 0 1 1 0 0 forward_v I "
         "I I I "
         "nullbs nubs 1 open 2 0 1 1 1 0 0 1 1 I I 0 0 0 } I I #\n",
         "The curve has no 3d nurbs approximation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(c.version, c.record, 1)));
        RecordingSink sink(false, true);
        file.audit(&sink);
        ASSERT_FALSE(sink.reports.empty());
        EXPECT_EQ(sink.reports.back().first, KaString("Int_cur"));
        EXPECT_EQ(sink.reports.back().second, KaString(c.message));
    }
    // Auditing without a sink reports nothing and fails nothing.
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, cases[0].record, 1)));
    for (ACIS::ENTITY* e : file.entities())
        if (auto* curve = ACIS::entity_cast<ACIS::Intcurve>(e))
            curve->GetDef()->GetSubType()->audit(nullptr);
}

// A square tube about z, periodic in u over [0, 4], and a curve at height 5 across its seam from u = 3.5
// to u = 4.5: along the side x = 0 down to the corner at the origin, then along y = 0. The pcurve runs
// beyond the knots, so only a surface that reduces u by its period puts it on the curve. Its first knot
// span is 1e-9 long. From another `start` the curve runs from there to one further in u.
std::string curveAcrossTheSeam(double height, bool summary = false, double rise = 0, double start = 3.5)
{
    const auto u = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g ", value);
        return std::string(text);
    };
    const std::string z = std::to_string(height) + " ";
    const std::string approximation =
        summary ? "summary 3 0 0.5 1 0.001 OPEN "
                : "full nubs 1 open 3 0 1 0.5 1 1 1 0 5 " + z + "0 0 " + z + "5 0 " + z + "0.001 ";
    const std::string tube = "spline forward { exactsur full nubs 1 1 periodic open none none 5 2 "
                             "0 1 1 1 2 1 3 1 4 1 0 1 1 1 "
                             "0 0 0 10 0 0 10 10 0 0 10 0 0 0 0 0 0 10 10 0 10 10 10 10 0 10 10 0 0 10 "
                             "0 0 0 0 0 0 0 F 0 F 4 F 0 F 1 } I I I I ";
    const std::string from = std::to_string(0.5 - rise) + " ", to = std::to_string(0.5 + rise) + " ";
    const std::string pcurve =
        "nubs 1 open 3 0 1 1e-09 1 1 1 " + u(start) + from + u(start + 1e-9) + from + u(start + 1) + to;
    return "intcurve-curve $-1 -1 $-1 forward { surfintcur " + approximation + tube + "null_surface " +
           pcurve + "nullbs F 0 F 1 0 0 0 } F 0 F 1 #\n";
}

TEST(IntcurveAudit, ChecksTheApproximationAgainstAPCurveAcrossASeam)
{
    using Reports = std::vector<std::pair<KaString, KaString>>;
    struct Case {
        double height;
        Reports reports;
    };
    // Displaced by 0.01 with a fit tolerance of 0.001, all five samples miss, and one report says so.
    const Case cases[] = {{5, {}}, {5.01, {{L"Int_cur", L"3d curve failed tolerance check"}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(700, curveAcrossTheSeam(c.height), 1)));
        RecordingSink sink(false, false, true);
        file.audit(&sink);
        EXPECT_EQ(sink.reports, c.reports);
        EXPECT_EQ(sink.found, static_cast<int>(c.reports.size()));
        EXPECT_EQ(sink.fixed, 0);
        // The audit tightens the pcurve's knot tolerance to a third of its shortest span.
        const auto* def = firstIntcurve(file);
        ASSERT_NE(def, nullptr);
        const auto* subtype = dynamic_cast<const ACIS::Int_cur*>(def->GetSubType());
        ASSERT_NE(subtype, nullptr);
        EXPECT_DOUBLE_EQ(subtype->firstPCurve().knots().tolerance(), 1e-9 / 3);
    }
    // An empty approximation spelled in capitals holds no curve to measure against.
    std::string empty = curveAcrossTheSeam(5);
    const std::size_t from = empty.find("full "), to = empty.find("spline ");
    empty.replace(from, to - from, "full NULLBS 0.001 ");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, empty, 1)));
    RecordingSink sink(false, false, true);
    EXPECT_NO_THROW(file.audit(&sink));
    EXPECT_TRUE(sink.reports.empty());
}

// A summary is rebuilt from the first pcurve, an iso-line across the seam, on the range of its knots; the
// rebuild too tightens the pcurve's knot tolerance.
TEST(IntcurveRestore, RebuildsASummaryAcrossASeam)
{
    // The pcurve at a constant v gives the iso-line; one that rises in v, a fit to the pcurve's image.
    for (const double rise : {0.0, 0.2}) {
        SCOPED_TRACE(rise);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(700, curveAcrossTheSeam(5, true, rise), 1)));
        const auto* subtype = dynamic_cast<const ACIS::Int_cur*>(firstIntcurve(file)->GetSubType());
        ASSERT_NE(subtype, nullptr);
        const ACIS::BS3_Curve* rebuilt = subtype->GetCurve();
        ASSERT_NE(rebuilt, nullptr);
        const KaGeNurbCurve3d& curve = rebuilt->curve();
        EXPECT_NEAR(curve.startParam(), 0, 1e-12);
        EXPECT_NEAR(curve.endParam(), 1, 1e-12);
        const double z = 10 * rise;
        const KaGePoint3d expected[] = {{0, 5, 5 - z}, {0, 0, 5}, {5, 0, 5 + z}};
        for (int k = 0; k < 3; ++k)
            EXPECT_LT(curve.evalPoint(0.5 * k).distanceTo(expected[k]), 1e-3) << k;
        EXPECT_DOUBLE_EQ(subtype->firstPCurve().knots().tolerance(), 1e-9 / 3);
    }
}

// An iso-line rebuilt from a pcurve, here one from u = 1.5 to 2.5 cut out of the line round the tube,
// takes the pcurve's knot tolerance.
TEST(IntcurveRestore, GivesAnIsoLineThePCurvesKnotTolerance)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, curveAcrossTheSeam(5, true, 0, 1.5), 1)));
    const auto* subtype = dynamic_cast<const ACIS::Int_cur*>(firstIntcurve(file)->GetSubType());
    ASSERT_NE(subtype, nullptr);
    const ACIS::BS3_Curve* rebuilt = subtype->GetCurve();
    ASSERT_NE(rebuilt, nullptr);
    const KaGePoint3d expected[] = {{10, 5, 5}, {10, 10, 5}, {5, 10, 5}};
    for (int k = 0; k < 3; ++k)
        EXPECT_LT(rebuilt->curve().evalPoint(0.5 * k).distanceTo(expected[k]), 1e-9) << k;
    EXPECT_DOUBLE_EQ(rebuilt->curve().knots().tolerance(), 1e-9 / 3);
}

} // namespace
} // namespace test

namespace test {
namespace {

// A summary rebuilt from its second pcurve, an iso-line whose box has no width: a line at constant v on a
// plane, a circle at constant u on a cylinder. Neither surface gives a patch over such a box, which is no
// failure: the plane then gives no curve, and the cylinder its host surface's curve, which the cache holds.
TEST(IntcurveRestore, AnIsoLineWithoutWidthIsNoFailureOfTheSurface)
{
    const struct {
        const char* surface;
        const char* points;
        bool cached;
    } cases[] = {
        {"plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ", "1 2 3 2 ", false},
        {"cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I ", "0.5 0 0.5 1 ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surface);
        const std::string record = "intcurve-curve $-1 -1 $-1 forward { surfintcur summary 3 0 0.5 1 0.001 "
                                   "OPEN null_surface " +
                                   std::string(c.surface) + "nullbs nubs 1 open 2 0 1 1 1 " + c.points +
                                   "I I 0 0 0 } F 0 F 1 #\n";
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(700, record, 1)));
        const auto* subtype = dynamic_cast<const ACIS::Int_cur*>(firstIntcurve(file)->GetSubType());
        ASSERT_NE(subtype, nullptr);
        EXPECT_EQ(subtype->GetCurve(), nullptr);
        ASSERT_EQ(subtype->cachedCurve() != nullptr, c.cached);
        if (c.cached) {
            const KaGePoint3d start = subtype->cachedCurve()->evalPoint(0);
            EXPECT_NEAR(std::hypot(start.x, start.y), 1, 1e-12);
            EXPECT_NEAR(start.z, 0.5, 1e-12);
        }
    }
}

TEST(Intcurve, FieldsFollowTheVersionWritten)
{
    const std::string record =
        "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 0 0 0 3 0 0 "
        "0.001 null_surface null_surface nullbs nullbs F 2 F 3 0 0 0 F 0 F 1 } I I #\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, record, 1)));
    struct Case {
        int version;
        const char* has;
        const char* lacks;
    };
    const Case cases[] = {
        {200, "nullbs \n\tnullbs \n\tF 2 F 3 \n\t}", "F 0 F 1"},  // no discontinuities, no range
        {201, "F 2 F 3 \n\tF 0 F 1 }", "full"},                   // the range from 201; no level
        {700, "{ exactcur full nubs", "UNEXTENDED"},              // the level from 500
        {21200, "0 \n\t0 \n\t0 \n\t0 F 0 F 1 }", "UNEXTENDED"},   // the trailing number
        {21500, "{ exact_int_cur 21500 full", "exactcur"},        // the own version number
        {21500, "F 0 F 1 UNEXTENDED UNEXTENDED }", "surfintcur"}, // and the extensions
    };
    for (const Case& c : cases) {
        std::string text = writeModel(file, c.version);
        std::erase(text, '\r');
        EXPECT_NE(text.find(c.has), std::string::npos) << c.version << "\n" << text;
        EXPECT_EQ(text.find(c.lacks), std::string::npos) << c.version << "\n" << text;
        ACIS::File again;
        EXPECT_TRUE(readModel(again, text)) << c.version;
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(Intcurve, SubtypeFieldsOfOlderVersions)
{
    const std::string base = "none F 0 F 1 OPEN null_surface null_surface nullbs nullbs I I 0 0 0 0 ";
    struct Case {
        const char* subtype;
        const char* fields;
        int version;
        const char* written;
    };
    const Case cases[] = {
        // "middle" has no word of the logical of old versions.
        {"spring_int_cur", "middle", 20800, "0 \n\tleft }"},
        {"spring_int_cur", "right", 20800, "0 \n\tright }"},
        // Old projections carry the projected curve's range before the surface choice.
        {"proj_int_cur", "straight 0 0 0 1 0 0 F 0 F 4 surf2", 20800, "F 0 F 4 F 0 F 4 surf2 }"},
        // Old offsets end with two reals in place of the laws.
        {"offset_int_cur", "straight 0 0 0 1 0 0 I I 1 2 0 0 1 @8 null_law @8 null_law", 201,
         "1 2 0 0 1 0 0 }"},
        // A law curve's sub-law count below 1 reads no sub-laws and comes back as it was.
        {"law_int_cur", "@1 X -2 -1", 21200, "@1 X \n\t-2 \n\t-1 }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        const std::string record = std::string("intcurve-curve $-1 -1 $-1 forward { ") + c.subtype + " " +
                                   base + c.fields + " } I I #\n";
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelOf(21200, record, 1)));
        std::string text = writeModel(file, c.version);
        std::erase(text, '\r');
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        ACIS::File again;
        EXPECT_TRUE(readModel(again, text));
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

std::string deformedCurve(const char* kind)
{
    return std::string("intcurve-curve $-1 -1 $-1 forward { defm_int_cur none F 0 F 1 OPEN null_surface "
                       "null_surface nullbs nullbs I I 0 0 0 0 straight 0 0 0 1 0 0 I I ") +
           kind +
           " 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear 0 0 0 0 0 1 2 0 0 1 I I -0.6 0.8 2 "
           "forward I I I I 0.5 2 } I I #\n";
}

TEST(Intcurve, DeformedCurvesKeepTheirDeformation)
{
    ACIS::File file;
    const std::string records = roundTrip(file, 21200, deformedCurve("3"), 1);
    std::string flat = records;
    std::ranges::replace(flat, '\n', ' ');
    std::erase(flat, '\t');
    EXPECT_NE(flat.find("{ defm_int_cur"), std::string::npos) << records;
    EXPECT_NE(flat.find("I I 3 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear 0 0 0 0 0 1 2 0 0 1 "),
              std::string::npos)
        << records;
    EXPECT_NE(flat.find("forward I I I I 0.5 2 }"), std::string::npos) << records;
    // Older versions know it only as an exact curve.
    const std::string old = writeModel(file, 21100);
    EXPECT_NE(old.find("{ exactcur"), std::string::npos) << old;
    EXPECT_EQ(old.find("no_shear"), std::string::npos) << old;
    for (const char* unknown : {"0", "4"}) {
        ACIS::File damaged;
        EXPECT_FALSE(readModel(damaged, modelOf(21200, deformedCurve(unknown), 1))) << unknown;
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(Intcurve, ResolvingASurfaceSurfaceCurveChangesNothing)
{
    const std::string record =
        "intcurve-curve $-1 -1 $-1 forward { int_int_cur none F 0 F 1 OPEN null_surface "
        "null_surface nullbs nullbs I I 0 0 0 0 } I I #\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(21200, record, 1)));
    auto* subtype = dynamic_cast<ACIS::Int_int_cur*>(firstIntcurve(file)->GetSubType());
    ASSERT_NE(subtype, nullptr);
    const std::string before = writeModel(file, 21200);
    subtype->ResolvePointers();
    EXPECT_EQ(writeModel(file, 21200), before);
}

} // namespace
} // namespace test
