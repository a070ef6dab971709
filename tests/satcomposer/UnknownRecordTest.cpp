#include "Models.h"

#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/UnknownPart.h"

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
        {"My_Tag-attrib $-1 -1 $-1 $-1 $-1 @1 a 5 x #", "my_tag", true,
         "my_tag-attrib $-1 -1 $-1 $-1 $-1 @1 a 5 x #"},
        {"abc-def-attrib $-1 -1 $-1 $-1 $-1 7 #", "abc-def", true, "abc-def-attrib $-1 -1 $-1 $-1 $-1 7 #"},
        {"Custom_Entity $-1 -1 1 2 #", "custom_entity", false, "custom_entity $-1 -1 1 2 #"},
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

} // namespace
} // namespace test
