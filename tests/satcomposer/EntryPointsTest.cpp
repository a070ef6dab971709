#include "AuditSinks.h"
#include "Models.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(Converter, ReadsOnlySupportedVersionsAndTellsTheForm)
{
    struct Case {
        const char* name;
        std::string text;
        bool answer;
        int word; // after the read; -7 stays when nothing is read
    };
    const std::string body(kWireBody700);
    const Case cases[] = {
        {"text of version 700", body, true, 700 | kVersionWordText},
        {"fifteen bytes or fewer", "700 0 1 0 \n#   ", true, -7},
        {"version 1200", "1200" + body.substr(3), false, -7},
        {"version 20000", "20000" + body.substr(3), false, -7},
        {"no leading number", "body $-1 -1 $-1 $1 $-1 $-1 #\n", false, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, kWireBody700));
        int word = -7;
        EXPECT_EQ(readModel(file, c.text, &word), c.answer);
        EXPECT_EQ(word, c.word);
        if (c.word == -7) {
            EXPECT_EQ(file.size(), 0u); // the model read before is gone
        }
    }
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    int word = 0;
    EXPECT_TRUE(readModel(file, writeModel(file, kVersionWordBinary), &word));
    EXPECT_EQ(word, 700 | kVersionWordBinary);
    EXPECT_TRUE(file.SatIn(nullptr, &word, true));
    EXPECT_EQ(word, 700);
}

TEST(Converter, BreakingAModelWithoutABodyLeavesTheCallersArray)
{
    // Only the asmheader record: read, but no body to hand out.
    const std::string noBody = "700 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                               "point $-1 -1 $-1 0 0 0 #\nEnd-of-ACIS-data\n";
    ISATConverter* kept = SCCreateConverter();
    for (std::string_view text : {std::string_view(noBody), std::string_view("1600 0 1 0 \nbroken")}) {
        SCOPED_TRACE(text);
        KaArray<ISATConverter*> converters;
        converters.push_back(kept);
        auto stream = streamOf(text);
        EXPECT_FALSE(SCBreakToSingleBody(stream.get(), nullptr, true, converters));
        ASSERT_EQ(converters.size(), 1u);
        EXPECT_EQ(converters[0], kept);
    }
    SCDeleteConverter(kept);
    SCDeleteConverter(nullptr);
}

TEST(Errors, TextsAndTheReportOfAnUnknownName)
{
    EXPECT_STREQ(ACIS::errorDescription(ACIS::eNoErrors), "No errors");
    EXPECT_STREQ(ACIS::errorDescription(ACIS::eInternalError), "Internal error");
    EXPECT_STREQ(ACIS::errorDescription(ACIS::eModelingError), "Modeling operation error.");
    EXPECT_EQ(ACIS::errorDescription(static_cast<ACIS::SCError>(12)), nullptr);
    EXPECT_EQ(ACIS::errorDescription(static_cast<ACIS::SCError>(-1)), nullptr);

    // The sink is the File's only while it reads; a strict read reports the unknown record's name, in
    // lower case, though the record goes back as it was spelt.
    const std::string unknown =
        std::string(kWireBody700)
            .replace(std::string(kWireBody700).find("End-of"), 0, "Custom_Thing $-1 -1 #\n");
    for (bool strict : {false, true}) {
        RecordingSink sink(strict, true);
        ACIS::File file;
        auto stream = streamOf(unknown);
        ASSERT_TRUE(file.In(stream.get(), nullptr, true, &sink, false));
        EXPECT_EQ(file.getAuditInfo(), nullptr);
        const bool reported = !sink.reports.empty() &&
                              sink.reports.front().first == L"Reading unknown ENTITY" &&
                              sink.reports.front().second == L"custom_thing";
        EXPECT_EQ(reported, strict);
        EXPECT_EQ(sink.found, 0); // an unknown record is kept, not counted
    }
    ACIS::printErrorUnknown(nullptr, 5L); // no File, nothing to report to
}

} // namespace
} // namespace test
