// The curve definition that a tolerant coedge carries inline from version 21800.

#include "../surfaces/SurfaceStreams.h"
#include "CurveRecords.h"
#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Intcurve.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

// A model written from version 21800 on begins with this record and ends with the marker.
const std::string kAsmHeader = "asmheader $-1 -1 @12 208.0.4.7009 #\n";
const std::string kAsmEnd = "End-of-ASM-data\n";

const std::string kHead = "tcoedge-coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 0 $-1 0.25 0.75 $-1 ";

const ACIS::Tcoedge* firstTcoedge(const ACIS::File& file)
{
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* coedge = ACIS::entity_cast<const ACIS::Tcoedge>(entity))
            return coedge;
    return nullptr;
}

// Each definition comes back as the factory's kind and is written back token for token, in text and
// through SAB; anything a writer put after the definition is carried with it.
TEST(TolerantCoedge, ReadsItsCurveDefinitionThroughTheFactory)
{
    struct Case {
        std::string tail;
        std::string name;
        std::string writtenTail; // where it differs from what was read
    };
    const Case cases[] = {
        {"1 straight 1 2 3 0 0 1 F 0 F 2 ", "straight", ""},
        {"1 STRAIGHT 1 2 3 0 0 1 I I ", "straight", "1 straight 1 2 3 0 0 1 I I "},
        {"1 ellipse 0 0 0 0 0 1 2 0 0 0.5 I I ", "ellipse", ""},
        {"1 null_curve null_curve ", "null_curve", ""},
        {"0 ", "null_curve", ""}, // no definition in text: a null one is held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        const std::string records = kHead + c.tail + "#\n";
        const std::string back = kHead + (c.writtenTail.empty() ? c.tail : c.writtenTail) + "#\n";
        ACIS::File file;
        const std::string written = roundTrip(file, 21800, records, 1);
        EXPECT_EQ(tokens(written), tokens(std::string(kAsmHeader).append(back).append(kAsmEnd)));
        const ACIS::Tcoedge* coedge = firstTcoedge(file);
        ASSERT_NE(coedge, nullptr);
        ASSERT_NE(coedge->GetCurveDef(), nullptr);
        EXPECT_EQ(coedge->GetCurveDef()->GetName(21800), c.name);
        EXPECT_DOUBLE_EQ(coedge->secondParameter(), 0.75);
    }
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(21800, kHead + "1 straight 1 2 3 0 0 1 F 0 F 2 #\n", 1)));
    const KaGePoint3d end = firstTcoedge(file)->GetCurveDef()->GetEndPoint();
    EXPECT_TRUE(end.isEqualTo(KaGePoint3d(1, 2, 5))) << end.x << " " << end.y << " " << end.z;
}

// Before 21200 the range ends the record; the further reference follows it from 21200, and the
// definition flag only from 21800.
TEST(TolerantCoedge, FieldsFollowTheirVersions)
{
    struct Case {
        std::int64_t version;
        std::string record;
    };
    const Case cases[] = {
        {20800, "tcoedge-coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 $-1 0.25 0.75 #\n"},
        {21500, "tcoedge-coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 $-1 0.25 0.75 $-1 #\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ACIS::File file;
        const std::string written = roundTrip(file, c.version, c.record, 1);
        EXPECT_NE(written.find(c.record), std::string::npos) << written;
        ASSERT_NE(firstTcoedge(file), nullptr);
        EXPECT_EQ(firstTcoedge(file)->GetCurveDef(), nullptr);
        EXPECT_DOUBLE_EQ(firstTcoedge(file)->secondParameter(), 0.75);
    }
}

// A tolerant coedge without a definition (built in memory, or read with flag 0 in text) writes a null
// one where the binary form needs one, and that reads back.
TEST(TolerantCoedge, WritesANullCurveWhereTheBinaryFormNeedsOne)
{
    ACIS::File built;
    ACIS::Vertex* start = ACIS::Vertex::CreateFromGePoint(&built, {0, 0, 0});
    ACIS::Vertex* end = ACIS::Vertex::CreateFromGePoint(&built, {1, 0, 0});
    auto* edge = new ACIS::Edge(nullptr, start, end, ACIS::kForward);
    new ACIS::Tcoedge(edge, ACIS::kReversed, -1, 0);
    ASSERT_EQ(firstTcoedge(built)->GetCurveDef(), nullptr);
    const std::string text = writeModel(built, 21800);
    EXPECT_NE(text.find("-1 0 $-1 0 #"), std::string::npos) << text;
    ACIS::File again;
    ASSERT_TRUE(readModel(again, writeModel(built, 21800 | kVersionWordBinary)));
    const ACIS::Tcoedge* coedge = firstTcoedge(again);
    ASSERT_NE(coedge, nullptr);
    ASSERT_NE(coedge->GetCurveDef(), nullptr);
    EXPECT_EQ(coedge->GetCurveDef()->GetName(21800), "null_curve");
    EXPECT_FALSE(coedge->GetSense());
    EXPECT_DOUBLE_EQ(coedge->firstParameter(), -1);
}

// A later record that refers to a subtype inside the coedge's curve gets that very subtype, and writes the
// reference back.
TEST(TolerantCoedge, ReferencesIntoItsCurveFindTheSubtype)
{
    const std::string records =
        kHead +
        "1 intcurve forward { exact_int_cur 21800 full nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0.001 null_surface "
        "null_surface nullbs nullbs I I 0 0 0 0 F 0 F 1 UNEXTENDED UNEXTENDED } I I #\n"
        "intcurve-curve $-1 -1 $-1 reversed { ref 0 } I I #\n";
    ACIS::File file;
    EXPECT_EQ(tokens(roundTrip(file, 21800, records, 2)), tokens(kAsmHeader + records + kAsmEnd));
    const auto* inCoedge = dynamic_cast<const ACIS::IntcurveDef*>(firstTcoedge(file)->GetCurveDef());
    ASSERT_NE(inCoedge, nullptr);
    ASSERT_NE(inCoedge->GetSubTypeOrNull(), nullptr);
    const ACIS::Intcurve* later = nullptr;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* curve = dynamic_cast<const ACIS::Intcurve*>(entity))
            later = curve;
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetDef()->GetSubTypeOrNull(), inCoedge->GetSubTypeOrNull());
    EXPECT_NE(later->GetDef()->GetNurbs(), nullptr);
}

// Merged into another model, a coedge hands its curve definition to that model, which may outlive the
// one it came from.
TEST(TolerantCoedge, HandsItsCurveDefinitionToTheModelThatTakesIt)
{
    const std::string records =
        kHead +
        "1 intcurve forward { exact_int_cur 21800 full nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0.001 null_surface "
        "null_surface nullbs nullbs I I 0 0 0 0 F 0 F 1 UNEXTENDED UNEXTENDED } I I #\n";
    ACIS::File merged;
    ASSERT_TRUE(readModel(merged, modelOf(21800, records, 1)));
    auto source = std::make_unique<ACIS::File>();
    ASSERT_TRUE(readModel(*source, modelOf(21800, records, 1)));
    KaArray<ACIS::File*> others;
    others.push_back(source.get());
    ASSERT_TRUE(merged.appendFiles(others, false));
    source.reset();
    for (const ACIS::ENTITY* entity : merged.entities())
        if (const auto* coedge = ACIS::entity_cast<const ACIS::Tcoedge>(entity)) {
            EXPECT_EQ(coedge->GetCurveDef()->GetFile(), &merged);
        }
    EXPECT_EQ(tokens(recordsOf(writeModel(merged, 21800))), tokens(kAsmHeader + records + records + kAsmEnd));
}

// An unknown definition name fails the read; subtypes that are not built keep the definition as read.
TEST(TolerantCoedge, UnknownNamesFailAndUnbuiltSubtypesAreKept)
{
    ACIS::File unknown;
    EXPECT_FALSE(readModel(unknown, modelOf(21800, kHead + "1 wiggle 1 2 3 #\n", 1)));
    const std::string kept = kHead + "1 intcurve forward { mystery_int_cur 1 2 } I I #\n";
    ACIS::File file;
    EXPECT_EQ(tokens(roundTrip(file, 21800, kept, 1)), tokens(kAsmHeader + kept + kAsmEnd));
    EXPECT_EQ(firstTcoedge(file)->GetCurveDef(), nullptr);
}

// A kept definition is written as it was read. From a binary file it may hold a literal with a "#",
// which no text holds: a text write that carries the definition is refused, and the others are not.
TEST(TolerantCoedge, AKeptDefinitionThatTextCannotHoldIsNotWrittenAsText)
{
    ACIS::File file;
    ASSERT_TRUE(
        readModel(file, modelOf(21800, kHead + "1 intcurve forward { mystery_int_cur @4 (#6) } I I #\n", 1)));
    ACIS::File literal;
    ASSERT_TRUE(readModel(literal, withHashLiteral(writeModel(file, 21800 | kVersionWordBinary))));
    EXPECT_EQ(writeModel(literal, 21800), "");
    ACIS::File again;
    ASSERT_TRUE(readModel(again, writeModel(literal, 21800 | kVersionWordBinary)));
    EXPECT_EQ(writeModel(again, 21800), "");
    // Before the definition was written, the coedge writes none.
    ACIS::File older;
    ASSERT_TRUE(readModel(older, writeModel(literal, 21500)));
    EXPECT_NE(firstTcoedge(older), nullptr);
}

} // namespace
} // namespace test
