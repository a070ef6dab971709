#include "Records.h"
#include "satcomposer/attributes/RenderRecords.h"

#include <gtest/gtest.h>

namespace test {
namespace {

const std::string kDistant =
    "rh_light-rh_entity $-1 -1 9 @7 distant @9 intensity -2 0.5 @5 color -4 1 1 0.5 "
    "@8 location -5 1 2 3 @2 to -5 0 0 0 @7 shadows -6 1 @17 shadow resolution -1 256 "
    "@14 shadow quality -1 2 @15 shadow softness -2 0.25 #";

TEST(RenderRecords, ComeBackInTextAndSab)
{
    const std::string material =
        "rh_material-rh_entity $-1 -1 0 @5 plain @5 color -4 1 0 0 @4 none "
        "@6 chrome @10 base color -4 0.5 0.5 0.5 @6 vector -5 0 0 1 @3 mix -2 0.75 "
        "@6 marble @5 scale -2 2 @6 detail -1 3 @12 ground color -4 1 1 1 @10 vein color "
        "-4 0 0 0 @13 vein contrast -2 0.5 @5 grain -2 0.125 @11 grain scale -2 4 #";
    for (const std::string& line : {kDistant, material}) {
        SCOPED_TRACE(line);
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_EQ(recordLine(rewrite(modelWith(line, false)), name), line);
        const std::string binary = rewrite(modelWith(line, false), 21800 | kVersionWordBinary);
        EXPECT_EQ(recordLine(rewrite(binary), name), line);
    }
}

TEST(RenderRecords, TellParametersByNameOrByTypeCode)
{
    // The distant shader's records in another order, one name in capitals: each finds its own field.
    const std::string shuffled = "rh_light-rh_entity $-1 -1 9 @7 distant @2 to -5 0 0 0 @8 LOCATION -5 1 2 3 "
                                 "@5 color -4 1 1 0.5 @9 intensity -2 0.5 @15 shadow softness -2 0.25 "
                                 "@7 shadows -6 1 @14 shadow quality -1 2 @17 shadow resolution -1 256 #";
    EXPECT_EQ(recordLine(rewrite(modelWith(shuffled, false)), "rh_light-rh_entity"), kDistant);
    // The chrome shader goes by type codes and ignores the names.
    const std::string chrome = "rh_background-rh_entity $-1 -1 0 @6 chrome @1 m -2 0.75 @1 v -5 0 0 1 "
                               "@1 b -4 0.5 0.5 0.5 #";
    EXPECT_EQ(recordLine(rewrite(modelWith(chrome, false)), "rh_background-rh_entity"),
              "rh_background-rh_entity $-1 -1 0 @6 chrome @10 base color -4 0.5 0.5 0.5 @6 vector -5 0 0 1 "
              "@3 mix -2 0.75 #");
}

TEST(RenderRecords, ConsumeTheValueOfAnUnknownParameter)
{
    // A plain shader whose one record is of another code: its value is read and the record ends in step.
    const std::string odd = "rh_background-rh_entity $-1 -1 0 @5 plain @5 gloss -5 1 2 3 #";
    EXPECT_EQ(recordLine(rewrite(modelWith(odd, false)), "rh_background-rh_entity"),
              "rh_background-rh_entity $-1 -1 0 @5 plain @5 color -4 0 0 0 #");
    // A code of no value kind carries no value: the next record follows it directly.
    const std::string bare = "rh_background-rh_entity $-1 -1 0 @15 wrapped checker @5 gloss -3 "
                             "@9 odd color -4 1 0 0 @10 even color -4 0 1 0 #";
    EXPECT_EQ(recordLine(rewrite(modelWith(bare, false)), "rh_background-rh_entity"),
              "rh_background-rh_entity $-1 -1 0 @15 wrapped checker @4 size -2 0 @9 odd color -4 1 0 0 "
              "@10 even color -4 0 1 0 #");
    ACIS::File file;
    EXPECT_FALSE(readModel(file, modelWith("rh_background-rh_entity $-1 -1 0 @6 Chrome #", false)));
}

TEST(RenderRecords, WithAnEmptyShaderSlotAreNotWritten)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    new ACIS::RH_Light(&file); // the File owns it
    EXPECT_EQ(writeModel(file), "");
}

} // namespace
} // namespace test
