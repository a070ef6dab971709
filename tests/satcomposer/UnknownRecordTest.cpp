#include "Models.h"

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/UnknownPart.h"
#include "satcomposer/surfaces/SplineDef.h"

#include "satcomposer/core/AUXStreamText.h"

#include <gtest/gtest.h>

namespace test {
namespace {

std::string withRecord(std::string_view record)
{
    std::string text(kWireBody700);
    return text.insert(text.find("End-of"), std::string(record) + "\n");
}

// The record after the wire body's eleven.
const ACIS::ENTITY& lastRecord(const ACIS::File& file)
{
    return *file.entities().back();
}

TEST(UnknownRecords, SplitTheirNameAtTheLongestKnownTail)
{
    struct Case {
        const char* record;
        const char* prefix;  // empty: a known record without an unknown part
        bool attribute;      // read as an attribute
        const char* written; // the record as written back
    };
    const Case cases[] = {
        {"attrib $-1 -1 $-1 $-1 $-1 #", "", true, "attrib $-1 -1 $-1 $-1 $-1 #"},
        {"My_Tag-attrib $-1 -1 $-1 $-1 $-1 @1 a 5 x #", "My_Tag", true,
         "My_Tag-attrib $-1 -1 $-1 $-1 $-1 @1 a 5 x #"},
        {"abc-def-attrib $-1 -1 $-1 $-1 $-1 7 #", "abc-def", true, "abc-def-attrib $-1 -1 $-1 $-1 $-1 7 #"},
        {"Custom_Entity $-1 -1 1 2 #", "Custom_Entity", false, "Custom_Entity $-1 -1 1 2 #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, withRecord(c.record)));
        const ACIS::ENTITY& record = lastRecord(file);
        const ACIS::UnknownPart* part = record.unknownPart();
        EXPECT_EQ(part ? std::string(part->GetName()) : std::string(), c.prefix);
        EXPECT_EQ(ACIS::entity_cast<const ACIS::Attrib>(&record) != nullptr, c.attribute);
        EXPECT_NE(writeModel(file).find(std::string("\n") + c.written + "\r\n"), std::string::npos);
    }
}

TEST(UnknownRecords, KeptReferencesFollowTheRecordsTheyReach)
{
    // From 21800 the "asmheader" record is written first, so every record moves up by one.
    ACIS::File file;
    ASSERT_TRUE(readModel(file, withRecord("foo-bar $-1 -1 $3 $-1 $99 #")));
    const std::string later = writeModel(file, 21800);
    EXPECT_NE(later.find("foo-bar $-1 -1 $4 $-1 $-1 #"), std::string::npos);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, later));
    EXPECT_NE(writeModel(again, 700).find("foo-bar $-1 -1 $3 $-1 $-1 #"), std::string::npos);
    const auto& tokens = lastRecord(again).unknownPart()->tokens().tokens;
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].pointer.GetEntity(), again.GetBody()->GetLump()->GetShell()->GetWire());
}

// A record number too long for 64 bits reaches no record: the reference is written back as null, and
// the references after it keep theirs.
TEST(UnknownRecords, AReferenceBeyondEveryRecordIsWrittenAsNull)
{
    ACIS::File file;
    ASSERT_TRUE(
        readModel(file, withRecord("foo-bar $-1 -1 $99999999999999999999 $-99999999999999999999 $+3 #")));
    const std::string written = writeModel(file, 21800);
    EXPECT_NE(written.find("foo-bar $-1 -1 $-1 $-1 $4 #"), std::string::npos) << written;
}

TEST(UnknownRecords, KeepEachTextWordWithItsKind)
{
    ACIS::AUXStreamBufKAIn bytes{std::string_view("$3 $-1 forward 1.5 @2 pq { ref 2 } $x7 $+3 $007 $ #\r\n")};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 700);
    ACIS::AUXUnknownDataString kept;
    in >> kept;
    EXPECT_EQ(bytes.peek(), '#');
    using Kind = ACIS::AUXUnknownDataString::Kind;
    const std::pair<const char*, int> expected[] = {
        {"3", Kind::kPointer},   {"-1", Kind::kPointer},     {"forward", Kind::kLiteral},
        {"1.5", Kind::kLiteral}, {"pq", Kind::kShortString}, {"{", Kind::kOpenBrace},
        {"ref", Kind::kLiteral}, {"2", Kind::kLiteral},      {"}", Kind::kCloseBrace},
        {"$x7", Kind::kLiteral}, // a "$" without a record number is a word, not a reference to record 0
        {"3", Kind::kPointer},   {"7", Kind::kPointer},      {"$", Kind::kLiteral},
    };
    ASSERT_EQ(kept.tokens.size(), std::size(expected));
    for (std::size_t i = 0; i < kept.tokens.size(); ++i) {
        EXPECT_EQ(kept.tokens[i].text, expected[i].first) << i;
        EXPECT_EQ(kept.tokens[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ(kept.subtypeCount(), 0u); // a back-reference is no new subtype
}

TEST(UnknownRecords, FromSabWriteTheirLogicalsAsDigitsAndBelow700NoDollar)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, withRecord("foo-bar $-1 -1 @2 pq #")));
    // In SAB the record carries a real and a logical: a newer writer's fields.
    std::string sab = writeModel(file, 700 | kVersionWordBinary);
    const std::string string = {7, 2, 'p', 'q'};
    const std::size_t at = sab.find(string);
    ASSERT_NE(at, std::string::npos);
    sab.insert(at + string.size(), std::string{6, 0, 0, 0, 0, 0, 0, static_cast<char>(0xf8), 0x3f, 10});
    ACIS::File fromSab;
    ASSERT_TRUE(readModel(fromSab, sab));
    EXPECT_NE(writeModel(fromSab, 700).find("foo-bar $-1 -1 @2 pq 1.5 1 #"), std::string::npos);

    // Below 700 a word keeps no "$": the word of a string without its "@" neither. A word that begins
    // with "@" is no string there and comes back as it was.
    ACIS::File plain;
    ASSERT_TRUE(readModel(plain, kWireBody700));
    std::string text = writeModel(plain, 600).replace(0, 6, "600 0");
    text.insert(text.find("End-of"), "foo-bar $-1 x$y 3 a$b @2 pq #\n");
    ACIS::File old;
    ASSERT_TRUE(readModel(old, text));
    EXPECT_NE(writeModel(old, 600).find("foo-bar $-1 x_y 3 a_b @2 pq #"), std::string::npos);
}

// A subtype inside kept tokens takes a number, so that a later reference names the subtype it meant.
TEST(UnknownRecords, SubtypesInsideThemAreCountedReadingAndWriting)
{
    const std::string surface =
        "{ exact_spl_sur 20900 full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 "
        "1 0 0 0 1 0 1 1 0 0.001 0 0 0 0 0 0 F F 0 F 1 F 0 F 1 UNEXTENDED }";
    const std::string text = "21800 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                             "foo-bar $-1 -1 { mystery 1 } #\n"
                             "spline-surface $-1 -1 $-1 forward " +
                             surface +
                             " I I I I #\n"
                             "spline-surface $-1 -1 $-1 reversed { ref 1 } I I I I #\n"
                             "End-of-ASM-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    const auto kept = [](const ACIS::File& f, std::size_t i) {
        return ACIS::entity_cast<const ACIS::Spline>(f.entities()[i])->GetDef()->subtype();
    };
    ASSERT_NE(kept(file, 2), nullptr);
    EXPECT_EQ(kept(file, 3), kept(file, 2));
    const std::string written = writeModel(file);
    EXPECT_NE(written.find("{ mystery 1 }"), std::string::npos);
    EXPECT_NE(written.find("reversed { ref 1 }"), std::string::npos);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, written));
    EXPECT_EQ(kept(again, 3), kept(again, 2));
}

} // namespace
} // namespace test
