/*
 * Checks parameter curves that refer to an intcurve in the same model, that hold their own
 * definition, or that are built in memory as straight segments. The tests compare the text written
 * back, or the 2D NURBS curve that getPCurveAsNurb works out from the stored form. Version 105 is
 * the boundary for writing: below it an offset is dropped and an own definition is refused. In the
 * reference tests the intcurve record comes first, so that $0 in the pcurve record points to it.
 */
#include "CurveRecords.h"

#include "satcomposer/curves/PCurve.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// An intcurve whose second parameter curve runs from (0, 0) to (1, 1) on a plane.
const std::string kIntcurve = "intcurve-curve $-1 -1 $-1 forward { surfintcur none F 0 F 1 OPEN "
                              "null_surface plane 0 0 0 0 0 1 1 0 0 forward_v I I I I nullbs "
                              "nubs 1 open 2 0 1 1 1 0 0 1 1 I I 0 0 0 } F 0 F 1 #\n";

// Gives the first pcurve in entity order, or null if the model holds none.
const ACIS::PCurve* pcurveOf(ACIS::File& file)
{
    for (ACIS::ENTITY* e : file.entities())
        if (auto* pcurve = ACIS::entity_cast<ACIS::PCurve>(e))
            return pcurve;
    return nullptr;
}

TEST(PCurve, ReferencesComeBackTokenForToken)
{
    // The sign of the kind has to survive the round trip, so 2 and -2 are both tried.
    for (const char* record : {"pcurve $-1 -1 $-1 2 $0 0.5 0 #\n", "pcurve $-1 -1 $-1 -2 $0 0.5 0 #\n"}) {
        SCOPED_TRACE(record);
        ACIS::File file;
        const std::string records = roundTrip(file, 700, kIntcurve + record, 2);
        EXPECT_NE(records.find(record), std::string::npos) << records;
    }
    // Below 105 a reference carries no offset.
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, kIntcurve + "pcurve $-1 -1 $-1 2 $0 0.5 0 #\n", 2)));
    // The offset 0.5 0 goes, and so do two of the three header tokens before the kind.
    EXPECT_NE(writeModel(file, 104).find("pcurve $-1 2 $0 #"), std::string::npos) << writeModel(file, 104);
}

TEST(PCurve, ReferencesGiveTheIntcurvesParameterCurveMoved)
{
    for (const char* kind : {"2", "-2"}) {
        ACIS::File file;
        ASSERT_TRUE(
            readModel(file, modelOf(700, kIntcurve + "pcurve $-1 -1 $-1 " + kind + " $0 0.5 0 #\n", 2)));
        const ACIS::PCurve* pcurve = pcurveOf(file);
        ASSERT_NE(pcurve, nullptr);
        KaGeNurbCurve2d nurb;
        ASSERT_TRUE(pcurve->getPCurveAsNurb(nurb)) << kind;
        // The offset (0.5, 0) takes the ends (0, 0) and (1, 1) to (0.5, 0) and (1.5, 1). Both
        // signs of the kind must give these points in this order.
        EXPECT_EQ(nurb.controlPointAt(0).x, 0.5);
        EXPECT_EQ(nurb.controlPointAt(1).y, 1);
    }
    for (const std::string& record :
         {std::string("pcurve $-1 -1 $-1 3 $0 0 0 #\n"), std::string("pcurve $-1 -1 $-1 1 $0 0 0 #\n"),
          std::string("pcurve $-1 -1 $-1 -9223372036854775808 $0 0 0 #\n")}) {
        ACIS::File file;
        // A kind that names no curve does not fail the read; it shows only when the curve is asked
        // for.
        ASSERT_TRUE(readModel(file, modelOf(700, kIntcurve + record, 2)));
        KaGeNurbCurve2d nurb;
        // Kind 3 is none, and so is the least long, which has no positive counterpart; kind 1 names the
        // first curve, which this intcurve does not have.
        EXPECT_FALSE(pcurveOf(file)->getPCurveAsNurb(nurb)) << record;
    }
}

TEST(PCurve, OwnDefinitionsHoldAnExplicitCurve)
{
    const std::string record = "pcurve $-1 -1 $-1 0 reversed { exppc nubs 1 open 2 0 1 1 1 0 0 2 4 0 "
                               "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I } 1 0 #\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, record, 1)));
    KaGeNurbCurve2d nurb;
    ASSERT_TRUE(pcurveOf(file)->getPCurveAsNurb(nurb));
    // Reversed onto [-1, 0], then moved by (1, 0).
    EXPECT_EQ(nurb.startParam(), -1);
    // Parameter -1 is the stored curve's end at 1, which is (2, 4), and the offset makes it (3,
    // 4).
    const KaGePoint2d start = nurb.evalPoint(-1);
    EXPECT_EQ(start.x, 3);
    EXPECT_EQ(start.y, 4);
    // Below 105 an own definition cannot be written.
    EXPECT_TRUE(writeModel(file, 104).empty());
    EXPECT_FALSE(writeModel(file, 105).empty());
}

TEST(PCurve, StraightSegmentsOverARange)
{
    ACIS::File file;
    auto* pcurve = new ACIS::PCurve(&file);
    pcurve->initPCurve(false, KaGeInterval(2, 5), {0, 0}, {1, 1}, new ACIS::Null_surfaceDef(&file), false);
    KaGeNurbCurve2d nurb;
    ASSERT_TRUE(pcurve->getPCurveAsNurb(nurb));
    // A degree 1 segment has four knots, 2 2 5 5, so indices 0 and 3 are the ends of the range.
    // Its middle, 3.5, gives (0.5, 0.5).
    EXPECT_EQ(nurb.knotAt(0), 2);
    EXPECT_EQ(nurb.knotAt(3), 5);
    const KaGePoint2d middle = nurb.evalPoint(3.5);
    EXPECT_DOUBLE_EQ(middle.x, 0.5);
    EXPECT_DOUBLE_EQ(middle.y, 0.5);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST(PCurve, DefinitionNamesMakeTheirKinds)
{
    ACIS::File file;
    const char* expected[] = {"pcurve", "null_pcurve"};
    const auto rows = ACIS::PCurveDef::FactoryMap();
    // The table has one row more than the names: a last row with a null name that marks its end.
    ASSERT_EQ(rows.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(rows[i].name, expected[i]);
        EXPECT_EQ(rows[i].create(&file)->GetName(700), expected[i]);
    }
    EXPECT_EQ(rows.back().name, nullptr);
}

} // namespace
} // namespace test
