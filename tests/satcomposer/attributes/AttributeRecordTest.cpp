/*
 * Checks that attribute, annotation and refinement records survive reading and writing as text and
 * as binary at several versions, and that an older version gets its own layout. The tests wrap a
 * record in a model with modelWith, send it through rewrite or through readModel and writeModel,
 * and pick it out again with recordLine. A table of cases drives the main round trip, while the
 * smaller tests look at values through the record classes, at raw binary text blocks and at names
 * in other spellings. Version and form travel in one integer, the binary flag or'ed onto the
 * version number.
 */
#include "Records.h"
#include "satcomposer/attributes/BlendAttribs.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/attributes/GenericAttribs.h"
#include "satcomposer/attributes/IdAttribs.h"
#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The reference version: the table gives its fields in this layout, and results from other
// versions and forms are brought back to it before they are compared.
constexpr int kVersion700 = 700;

// One row of the table. A record name may stand in several rows when its layout depends on its
// values: tag-sys-attrib holds a reference after origin_live but a plain number after origin_lost.
struct RecordCase {
    // Goes into the input line and is also what recordLine searches for, so it must be the
    // spelling written at 700, not just one that can be read.
    const char* name;
    // Values separated by single spaces, without the leading space and the closing #, which
    // record700 adds. It is empty for a record that ends with its head. Lines are compared as
    // whole strings, so a stray space fails the row.
    const char* fields;  // after the attribute head, at version 700
    // The layout can change more than once below 700: at 106 the convex const_round row loses 3 4,
    // the setback words, 5 6, the mode and 7 8, while const_chamfer at 107 keeps 3 4 and writes
    // the setbacks as 1 1. Another version here needs its old line worked out anew.
    int oldVersion;      // a version whose layout differs, or the same
    // Given in full because the name can change too, as from fmesh-eye-attrib to fmesh-lwd-attrib.
    // For example, "lose keep_all ignore keep @1 n 42" becomes "0 4 1 1 n 42" at 105: three words
    // turn into numbers, the fourth is dropped, and the last 1 is the length of n. A reference $4
    // at 700 is $2 at 106, yet $3 stays $3 at 599.
    const char* oldLine; // the whole record as written at that version
};

// Attributes carry the head "$-1 -1 $-1 $-1 $0" at 700 and "$-1 $-1 $-1 $0" below 700; old versions
// write strings without their "@" and logicals as numbers, and refer to the records by the numbers
// they give them.
const RecordCase kRecords[] = {
    {"color-adesk-attrib", "7", 106, "color-adesk-attrib $-1 $-1 $-1 $0 7 #"},
    {"truecolor-adesk-attrib", "16744448", 106, "truecolor-adesk-attrib $-1 $-1 $-1 $0 16744448 #"},
    {"material-adesk-attrib", "5 1", 106, "material-adesk-attrib $-1 $-1 $-1 $0 5 1 #"},
    {"materialmapper-adesk-attrib", "1 2 3 1 0 0 0 0 2 0 0 0 0 3 0 4 5 6 1", 106,
     "materialmapper-adesk-attrib $-1 $-1 $-1 $0 1 2 3 1 0 0 0 0 2 0 0 0 0 3 0 4 5 6 1 #"},
    {"Spline_Data-adesk-attrib", "2 1 2 3 4 5 6 0 0 1 1 0 0 0.5", 106,
     "Spline_Data-adesk-attrib $-1 $-1 $-1 $0 2 1 2 3 4 5 6 0 0 1 1 0 0 0.5 #"},
    {"Spline_Data-adesk-attrib", "0 0 0 1 1 0 0 0.5", 106,
     "Spline_Data-adesk-attrib $-1 $-1 $-1 $0 0 0 0 1 1 0 0 0.5 #"},
    {"rgb_color-st-attrib", "1 0.5 0", 106, "rgb_color-st-attrib $-1 $-1 $-1 $0 1 0.5 0 #"},
    {"colour-tsl-attrib", "12", 106, "colour-tsl-attrib $-1 $-1 $-1 $0 12 #"},
    {"name_attrib-gen-attrib", "keep keep_one apply copy @4 part", 599,
     "name_attrib-gen-attrib $-1 $-1 $-1 $0 keep keep_one apply 4 part #"},
    {"integer_attrib-name_attrib-gen-attrib", "lose keep_all ignore keep @1 n 42", 105,
     "integer_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 0 4 1 1 n 42 #"},
    {"entity_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 e $3", 599,
     "entity_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 e $3 #"},
    {"pointer_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 p $5", 599,
     "pointer_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 p $5 #"},
    {"position_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 q 1 2 3", 599,
     "position_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 q 1 2 3 #"},
    {"real_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 r 2.5", 599,
     "real_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 r 2.5 #"},
    {"string_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 s @5 hello", 599,
     "string_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 s 5 hello #"},
    {"vector_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 v 0 0 1", 599,
     "vector_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 v 0 0 1 #"},
    {"int64_attrib-name_attrib-gen-attrib", "lose lose lose lose @1 i 1099511627783", 599,
     "int64_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 lose lose lose 1 i 1099511627783 #"},
    {"vblend-blend-sys-attrib", "0.5 slope_continuous bl_v_auto_linear", 199,
     "vblend-blend-sys-attrib $-1 $-1 $-1 $0 0.5 2 #"},
    {"const_round-ffblend-blend-sys-attrib",
     "convex $4 $5 1 2 3 4 set free 5 6 cap plane 0 0 0 0 0 1 1 0 0 forward_v I I I I 7 8 0.25", 106,
     "const_round-ffblend-blend-sys-attrib $-1 $-1 $-1 $0 1 $2 $3 1 2 plane 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0.25 "
     "#"},
    {"const_round-ffblend-blend-sys-attrib",
     "concave_cusp $-1 $-1 1 2 3 4 free set 5 6 roll_on null_surface 7 8 0.5", 499,
     "const_round-ffblend-blend-sys-attrib $-1 $-1 $-1 $0 concave_cusp $-1 $-1 1 2 3 4 free set roll_on "
     "null_surface 0.5 #"},
    {"const_chamfer-ffblend-blend-sys-attrib",
     "smooth $-1 $-1 1 2 3 4 set set 5 6 default null_surface 7 8 0.25 0.75", 107,
     "const_chamfer-ffblend-blend-sys-attrib $-1 $-1 $-1 $0 5 $-1 $-1 1 2 3 4 1 1 null_surface 0.25 0.75 #"},
    {"const_blend-ffblend-blend-sys-attrib", "cusp $-1 $-1 1 2 3 4 set set 5 6 error null_surface 7 8", 108,
     "const_blend-ffblend-blend-sys-attrib $-1 $-1 $-1 $0 8 $-1 $-1 1 2 3 4 1 1 error null_surface #"},
    {"const_round-const_blend-ffblend-blend-sys-attrib",
     "undefined $-1 $-1 1 2 3 4 set set 5 6 default null_surface 7 8 2", 200,
     "const_round-const_blend-ffblend-blend-sys-attrib $-1 $-1 $-1 $0 undefined $-1 $-1 1 2 3 4 set set "
     "default null_surface 2 #"},
    {"tag-sys-attrib", "origin_live $4", 106, "tag-sys-attrib $-1 $-1 $-1 $0 0 $2 #"},
    {"tag-sys-attrib", "origin_lost 17", 106, "tag-sys-attrib $-1 $-1 $-1 $0 1 17 #"},
    {"vertedge-sys-attrib", "2 $5 $-1", 106, "vertedge-sys-attrib $-1 $-1 $-1 $0 2 $3 $-1 #"},
    {"id_attribute-st-attrib", "31", 106, "id_attribute-st-attrib $-1 $-1 $-1 $0 31 #"},
    {"display_attribute-st-attrib", "3", 106, "display_attribute-st-attrib $-1 $-1 $-1 $0 3 #"},
    {"named_attribute-st-attrib", "@4 flap", 106, "named_attribute-st-attrib $-1 $-1 $-1 $0 4 flap #"},
    {"ole_attribute-st-attrib", "", 106, "ole_attribute-st-attrib $-1 $-1 $-1 $0 #"},
    {"pid_name-sg-attrib", "@3 abc 9 1 2", 199, "pid_name-sg-attrib $-1 $-1 $-1 $0 3 97 98 99 9 1 2 #"},
    {"entityId-bsi-attrib", "4 5", 106, "entityId-bsi-attrib $-1 $-1 $-1 $0 4 5 #"},
    {"DXID-attrib", "@8 STEP Id# @3 #12", 106, "DXID-attrib $-1 $-1 $-1 $0 8 STEP Id# 3 #12 #"},
    {"DXID-attrib", "@10 ASM ENTITY @3 #12", 106, "DXID-attrib $-1 $-1 $-1 $0 10 ASM ENTITY 3 #12 #"},
    {"render-rbase-attrib", "$-1 $-1 3 0", 106, "render-rbase-attrib $-1 $-1 $-1 $0 $-1 $-1 3 0 #"},
    {"render-rbase-attrib", "$-1 $-1 3 2 1 0 0 0 1 0 0 0 1 5 6 7 2 no_rotate no_reflect no_shear", 106,
     "render-rbase-attrib $-1 $-1 $-1 $0 $-1 $-1 3 2 1 0 0 0 1 0 0 0 1 5 6 7 2 0 0 0 #"},
    {"f_body-eye-attrib", "", 106, "f_body-lwd-attrib $-1 $-1 $-1 $0 #"},
    {"fmesh-eye-attrib", "", 106, "fmesh-lwd-attrib $-1 $-1 $-1 $0 #"},
    {"epar-eye-attrib", "", 106, "epar-lwd-attrib $-1 $-1 $-1 $0 #"},
    {"copar-eye-attrib", "", 106, "copar-lwd-attrib $-1 $-1 $-1 $0 #"},
    {"fface-eye-attrib", "", 106, "fface-lwd-attrib $-1 $-1 $-1 $0 #"},
    {"ptlist-eye-attrib", "", 106, "ptlist-lwd-attrib $-1 $-1 $-1 $0 #"},
    {"ref_vt-eye-attrib", "$6 $7", 106, "ref_vt-lwd-attrib $-1 $-1 $-1 $0 $4 $5 #"},
    {"attrib_hh_face_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_HH-attrib", "T",
     400,
     "attrib_hh_face_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_HH-attrib $-1 $-1 "
     "$-1 $0 #"},
    {"persubent-acadsolidhistory-attrib", "3 1 2 3 4 5 6 7 8 9", 106,
     "persubent-acadsolidhistory-attrib $-1 $-1 $-1 $0 3 1 2 3 4 5 6 7 8 9 #"},
    {"persubent-acadsolidhistory-attrib", "3 1 2 3", 106,
     "persubent-acadsolidhistory-attrib $-1 $-1 $-1 $0 3 1 2 3 #"},
    {"persubent-acadsolidhistory-attrib", "0", 106, "persubent-acadsolidhistory-attrib $-1 $-1 $-1 $0 0 #"},
};

// Spells a row as the writer is expected to, so that one string serves as the input and as the
// expected output.
std::string record700(const RecordCase& c)
{
    // The separating space comes with the fields: 7 gives "$0 7 #", and no fields give "$0 #"
    // instead of two spaces before the #.
    std::string fields = *c.fields ? std::string(" ") + c.fields : std::string();
    return std::string(c.name) + " $-1 -1 $-1 $-1 $0" + fields + " #";
}

// Makes three checks on a row: 700 text comes back unchanged, a detour through another version or
// form loses nothing, and the old version yields the old line. The old text is not read back and
// compared, because values may be gone from it.
TEST(AttributeRecords, ComeBackThroughEveryVersionAndForm)
{
    for (const RecordCase& c : kRecords) {
        const std::string line = record700(c);
        SCOPED_TRACE(line);
        const std::string model = modelWith(line);
        const std::string text = rewrite(model, kVersion700);
        // Checked first, since the detours below end in the same 700 text; if that already
        // differed, their results would say nothing about the other form or version.
        ASSERT_EQ(recordLine(text, c.name), line);
        // Four detours: 700 and 21800, both as text and as binary. A form of 0 leaves the version
        // number as it is.
        for (int form : {0, kVersionWordBinary})
            for (int version : {kVersion700, 21800}) {
                const std::string other = rewrite(model, version | form);
                ASSERT_FALSE(other.empty());
                EXPECT_EQ(recordLine(rewrite(other, kVersion700), c.name), line) << version << " " << form;
            }
        const std::string old = rewrite(model, c.oldVersion);
        // The length argument cuts the old line at its first space, leaving its record name.
        // Searching for c.name would miss the rows whose name ends in lwd at the old version.
        const std::string oldName(c.oldLine, std::string_view(c.oldLine).find(' '));
        EXPECT_EQ(recordLine(old, oldName), c.oldLine);
    }
}

// The text block of a SAB record that starts with the word `word`: the bytes after the first tag 18
// behind it, for as many as its length says; empty when there is none.
std::string textBlockAfter(const std::string& sab, std::string_view word)
{
    // The search goes over raw bytes, not parsed values: the first byte 18 behind the word counts
    // as the tag. A record tested this way must therefore not hold that byte in an earlier value.
    constexpr char kTextBlockTag = 18;
    constexpr std::size_t kLengthBytes = 4;
    // When the word is missing, the inner find returns npos, and a search starting there returns
    // npos as well, so that case needs no test of its own.
    const std::size_t tag = sab.find(kTextBlockTag, sab.find(word));
    // Passing this test means that tag + 5, where substr starts below, is at most the size; a
    // start beyond the size would throw. A length larger than the rest is cut off at the end by
    // substr.
    if (tag == std::string::npos || tag + kLengthBytes >= sab.size())
        return {};
    std::uint32_t length = 0;
    // The lowest byte comes first: 3 0 0 0 gives 3, the length of "31 " with its space. Without
    // the cast to unsigned char, a byte of 128 or more could be widened as a negative number and
    // set all the higher bits.
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(sab[tag + 1 + i])) << (8 * i);
    return sab.substr(tag + 1 + kLengthBytes, length);
}

// Looks at the binary bytes themselves, because a round trip would also succeed if the values were
// written outside a block.
TEST(AttributeRecords, PutTheirValuesInASabTextBlockWhereTheyMust)
{
    // A space follows the last value of a block too. In the render record the block starts behind
    // "3 1", so these two numbers stay outside it. An expected empty string is met by a missing
    // block and by one of length 0 alike.
    const struct {
        const char* record;
        const char* block;
    } cases[] = {
        {"rgb_color-st-attrib $-1 -1 $-1 $-1 $0 1 0.5 0 #", "1 0.5 0 "},
        {"id_attribute-st-attrib $-1 -1 $-1 $-1 $0 31 #", "31 "},
        {"display_attribute-st-attrib $-1 -1 $-1 $-1 $0 3 #", "3 "},
        {"render-rbase-attrib $-1 -1 $-1 $-1 $0 $-1 $-1 3 1 1 0 0 0 1 0 0 0 1 5 6 7 2 rotate no_reflect "
         "no_shear #",
         "1 0 0 0 1 0 0 0 1 5 6 7 2 rotate no_reflect no_shear "},
        {"render-rbase-attrib $-1 -1 $-1 $-1 $0 $-1 $-1 3 0 #", ""},
        {"named_attribute-st-attrib $-1 -1 $-1 $-1 $0 @4 flap #", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // The part of the name before its first hyphen, such as rgb_color; the search is for this
        // single word and not for the hyphenated name of the text form.
        const std::string word(c.record, std::string_view(c.record).find('-'));
        const std::string sab = rewrite(modelWith(c.record), kVersion700 | kVersionWordBinary);
        ASSERT_FALSE(sab.empty());
        EXPECT_EQ(textBlockAfter(sab, word), c.block);
    }
}

TEST(AttributeRecords, KnowTheirClassesAndValues)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelWith("material-adesk-attrib $-1 -1 $-1 $-1 $0 5 1 #")));
    const auto* material = dynamic_cast<const ACIS::Adesk_material*>(file.GetBody()->GetAttrib());
    ASSERT_NE(material, nullptr);
    // The record stores the low 32 bits first and the high ones second: 5 and 1 give 4294967296 +
    // 5 = 4294967301. The shift needs an unsigned long of 64 bits.
    EXPECT_EQ(material->id(), (1ul << 32) + 5);
    EXPECT_EQ(material->owner(), file.GetBody());

    ACIS::File colour;
    ASSERT_TRUE(readModel(colour, modelWith("COLOR-adesk-attrib $-1 -1 $-1 $-1 $0 65537 #")));
    const auto* index = dynamic_cast<const ACIS::Adesk_attached_color*>(colour.GetBody()->GetAttrib());
    ASSERT_NE(index, nullptr);
    // 65537 is 0x10001, and the low 16 bits leave 1.
    EXPECT_EQ(index->index(), 1);
    // The file said COLOR and 65537. What goes out is the lower case name and the reduced index,
    // so this record is not copied through word for word.
    EXPECT_EQ(recordLine(writeModel(colour), "color-adesk-attrib"),
              "color-adesk-attrib $-1 -1 $-1 $-1 $0 1 #");
}

TEST(AttributeRecords, UnpackAPackedColour)
{
    ACIS::File file;
    // The bytes are 12, FF, 80 and 00. The top one has no part in the result; the other three,
    // divided by 255, are red, green and blue.
    const auto& rgb = *new ACIS::AttribST_attached_rgb_color(&file, 0x12FF8000ul); // the File owns it
    EXPECT_EQ(rgb.GetColor().x, 1.0);
    // An exact comparison: a component that had been held as a float on the way would not equal
    // this double.
    EXPECT_EQ(rgb.GetColor().y, 128 / 255.0);
    EXPECT_EQ(rgb.GetColor().z, 0.0);
}

TEST(AttributeRecords, GiveANewDxidTheStepLabel)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    file.GetBody()->AddAttrib(new ACIS::Attrib_DXID(&file)); // the File owns it
    // The second string is empty, which gives "@0" and then two spaces, one behind the length and
    // one behind the text of no characters.
    EXPECT_EQ(recordLine(writeModel(file), "DXID-attrib"), "DXID-attrib $-1 -1 $-1 $-1 $0 @8 STEP Id# @0  #");
}

// Unlike COLOR, this name is matched by case. A word in front does not matter: mine-DXID-attrib
// still gets the class, and its prefix is written back.
TEST(AttributeRecords, ReadLowercaseDxidAsAnUnknownAttribute)
{
    // Also under a prefix of its own: the name goes back spelt as it came.
    const struct {
        const char* name;
        bool dxid;
    } cases[] = {{"dxid-attrib", false}, {"mine-dxid-attrib", false}, {"mine-DXID-attrib", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = std::string(c.name) + " $-1 -1 $-1 $-1 $0 @3 abc @2 #1 #";
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelWith(line)));
        const ACIS::Attrib* attribute = file.GetBody()->GetAttrib();
        EXPECT_EQ(dynamic_cast<const ACIS::Attrib_DXID*>(attribute) != nullptr, c.dxid);
        EXPECT_EQ(recordLine(writeModel(file), c.name), line);
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

// The first field decides the length of the record: the three output words follow the references
// for unhooked and are absent for hooked. A reader that expected them in both would run past the
// end of the hooked one.
TEST(Annotations, CarryTheirOutputWordsOnlyWhenUnhooked)
{
    const std::string unhooked =
        "split_annotation-annotation $-1 -1 unhooked $1 $2 $3 output_ee not_output_ee not_output_ee #";
    const std::string hooked = "split_annotation-annotation $-1 -1 hooked $1 $2 $3 #";
    for (const std::string& line : {unhooked, hooked}) {
        SCOPED_TRACE(line);
        const std::string model = modelWith(line);
        EXPECT_EQ(recordLine(rewrite(model, kVersion700), "split_annotation-annotation"), line);
        const std::string binary = rewrite(model, kVersion700 | kVersionWordBinary);
        EXPECT_EQ(recordLine(rewrite(binary, kVersion700), "split_annotation-annotation"), line);
        // Neither part is written at 600. Searching for hooked also covers unhooked, and output_ee
        // covers not_output_ee, as the longer words contain the shorter.
        const std::string old = recordLine(rewrite(model, 600), "split_annotation-annotation");
        EXPECT_EQ(old.find("hooked"), std::string::npos);
        EXPECT_EQ(old.find("output_ee"), std::string::npos);
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

// Feeds the names in with attrib_hh in lower case and with no flag, and expects attrib_HH and an F
// in the output: a missing flag reads as false.
TEST(HHAttributes, ReadEveryLeafAndAFlagThatIsMissing)
{
    const char* const aggregate[] = {"aggregate_analytic_solver_attribute", "aggregate_advspl_attribute",
                                     "aggregate_isospline_attribute", "aggregate_sharped_attribute",
                                     "aggregate_secndry_attribute"};
    std::vector<std::string> names;
    for (const char* word : aggregate)
        names.push_back(std::string(word) +
                        "-aggregate_geombuild_base_attribute-aggregate_body_attribute-attrib_HH-attrib");
    for (const char* part :
         {"coedge", "curve", "edge", "face", "loop", "lump", "pcurve", "shell", "surface", "vertex"})
        names.push_back(std::string("attrib_hh_") + part +
                        "_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_HH-attrib");
    names.push_back(
        "aggregate_simgeom_attribute-aggregate_simgeom_base_attribute-aggregate_body_attribute-attrib_HH-"
        "attrib");
    names.push_back(
        "aggregate_stitch_attribute-aggregate_stitch_base_attribute-aggregate_body_attribute-attrib_HH-"
        "attrib");
    names.push_back(
        "individual_simgeom_attribute-simgeom_base_entity_attribute-individual_entity_attribute-attrib_"
        "HH-attrib");
    // Also guards the index 16 used below: 0 to 4 are the solver names, 5 to 14 the parts, 15
    // simgeom, 16 stitch and 17 the individual one. A name inserted earlier would shift the stitch
    // name.
    ASSERT_EQ(names.size(), 18u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string lower = name;
        // The search respects case, so in attrib_hh_face_geombuild it passes the lower case start
        // and finds the attrib_HH near the end. 9 is the length of that word.
        lower.replace(lower.find("attrib_HH"), 9, "attrib_hh");
        const std::string text = rewrite(modelWith(lower + " $-1 -1 $-1 $-1 $0 #"), kVersion700);
        EXPECT_EQ(recordLine(text, name), name + " $-1 -1 $-1 $-1 $0 F #");
    }
    // The short stitch name, without the body word, reads as the same class.
    const std::string text = rewrite(modelWith("aggregate_stitch_attribute-aggregate_stitch_base_attribute-"
                                               "attrib_hh-attrib $-1 -1 $-1 $-1 $0 T #"),
                                     kVersion700);
    // The long name is expected although the short one was read, and the T shows that a flag which
    // is present is kept.
    EXPECT_NE(text.find(names[16] + " $-1 -1 $-1 $-1 $0 T #"), std::string::npos);
}

} // namespace
} // namespace test

namespace test {
namespace {

// Fields are pairs of name and value up to end_fields. GRID sets grid and axx sets adj, so neither
// case nor full spelling is required. Fields not given are written with defaults, and call and
// cxyz, the extra ones, follow the known fields.
TEST(Refinements, ReadNamedFieldsInAnyOrderAndWriteBackTheExtraOnes)
{
    const std::string model = modelWith(
        "eye_refinement $-1 -1 @4 GRID 2 @6 gridar 0.5 @3 axx 7 @4 call 5 @4 cxyz 6 @10 end_fields #");
    const std::string named = recordLine(rewrite(model, kVersion700), "eye_refinement");
    // The writer uses its own order, so gridar comes after hmax. The name grid goes out with a
    // trailing space, hence the length 5 and the two spaces before its value.
    EXPECT_EQ(named, "eye_refinement $-1 -1 @5 grid  2 @3 tri 3 @4 surf 0 @3 adj 7 @4 grad 0 @9 postcheck 0 "
                     "@4 stol 0 @4 ntol 3.0555181503295898 @4 dsil 0 @8 flatness 0 @7 pixarea 0 @4 hmax 0 "
                     "@6 gridar 0.5 @5 mgrid 512 @5 ugrid 0 @5 vgrid 0 @4 call 5 @4 cxyz 6 @10 end_fields #");
    for (int form : {0, kVersionWordBinary})
        EXPECT_EQ(recordLine(rewrite(rewrite(model, kVersion700 | form), kVersion700), "eye_refinement"),
                  named);
    // At 106 the record is called refinement and holds bare numbers by position; adj 7, gridar 0.5
    // and the two extra fields do not appear in it.
    EXPECT_EQ(recordLine(rewrite(model, 106), "refinement"),
              "refinement $-1 0 0 0 0 0 3.0555181503295898 0 4 0 #");
}

// Marks the limits of the loose matching that accepts axx: two letters are too few, and zzz fits
// no field. Either one makes the reading of the whole model fail.
TEST(Refinements, RefuseShortOrUnknownFieldNames)
{
    for (const char* record : {"eye_refinement $-1 -1 @2 gr 2 @10 end_fields #",
                               "eye_refinement $-1 -1 @3 zzz 2 @10 end_fields #"}) {
        ACIS::File file;
        EXPECT_FALSE(readModel(file, modelWith(record))) << record;
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

// The numbers 7 8 0.25 come after the surface, whose length depends on its kind. With saddle the
// reader cannot tell where the surface ends, and the model is refused.
TEST(BlendAttributes, ReadTheirSurfaceByNameIgnoringCaseAndRefuseAnUnknownOne)
{
    const std::string head =
        "const_round-ffblend-blend-sys-attrib $-1 -1 $-1 $-1 $0 convex $-1 $-1 1 2 3 4 set "
        "free 5 6 cap ";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelWith(head + "PLANE 0 0 0 0 0 1 1 0 0 forward_v I I I I 7 8 0.25 #")));
    const auto* round = dynamic_cast<const ACIS::Attrib_FFblend_ConstRound*>(file.GetBody()->GetAttrib());
    ASSERT_NE(round, nullptr);
    ASSERT_NE(round->surface(), nullptr);
    EXPECT_EQ(round->surface()->GetName(kVersion700), "plane");
    EXPECT_EQ(round->convexity(), 1);
    EXPECT_EQ(round->blendMode(), 1);
    // The second setback word is free, which reads as false. The checks below go by position as
    // well: reals() joins 1 2 3 4 with the 5 6 behind the setback words, so index 5 holds 6, and
    // number(1) is the second of the 7 8 after the surface.
    EXPECT_FALSE(round->setback(1));
    EXPECT_EQ(round->reals()[5], 6.0);
    EXPECT_EQ(round->number(1), 8);
    EXPECT_EQ(round->radius(), 0.25);

    ACIS::File unknown;
    EXPECT_FALSE(readModel(unknown, modelWith(head + "saddle 0 0 0 7 8 0.25 #")));
}

} // namespace
} // namespace test
