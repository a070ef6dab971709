/*
 * Reads hand-written attribute records and checks what their classes keep, also when written at
 * other versions. `modelWith` supplies a model around a record, and `bodyAttribute` or a table
 * index then reaches the object. Where an old layout is needed, a test first writes the model at
 * that version and edits the resulting text, so that the rest of the file fits the version. Other
 * tests cover damaged counts, empty slots and casts between classes of the same kind.
 */
#include "Records.h"
#include "satcomposer/attributes/ColourAttribs.h"
#include "satcomposer/attributes/IdAttribs.h"
#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/PlaneDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Looks at the first attribute of the body alone and gives null if that one is of another class,
// so the record under test must head the chain.
template <class T>
const T* bodyAttribute(const ACIS::File& file)
{
    return dynamic_cast<const T*>(file.GetBody()->GetAttrib());
}

TEST(PidName, KeepsALongCharacterNameWhole)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelWith("pid_name-sg-attrib $-1 -1 $-1 $-1 $0 @9 abcdefghi 5 0 0 #")));
    // Written at 199 the name goes as one long per character, and it comes back with all nine.
    const std::string old = writeModel(file, 199);
    // The leading 9 is the length, followed by the character codes from 97 for "a" to 105 for "i";
    // the 5 after them is already the next field.
    EXPECT_NE(old.find("9 97 98 99 100 101 102 103 104 105 5 0 0 #"), std::string::npos);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, old));
    const auto* pid = bodyAttribute<ACIS::AttribSG_pid_name>(again);
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid->name(), "abcdefghi");
}

TEST(PidName, ReadsAnOldNameStoredAsAString)
{
    ACIS::File file;
    // This record has no fields of its own, so its line in the old text is a simple place to swap
    // in a complete pid_name record.
    ASSERT_TRUE(readModel(file, modelWith("ole_attribute-st-attrib $-1 -1 $-1 $-1 $0 #")));
    const std::string old = writeModel(file, 199);
    const std::string ole = "ole_attribute-st-attrib $-1 $-1 $-1 $0 #";
    // The same three characters, once as codes and once as a string after its length. The 9 that
    // follows must arrive as the id, which shows that the name took up exactly its own fields.
    for (const char* fields : {"3 97 98 99", "3 abc"}) {
        SCOPED_TRACE(fields);
        std::string text = old;
        text.replace(text.find(ole), ole.size(),
                     std::string("pid_name-sg-attrib $-1 $-1 $-1 $0 ") + fields + " 9 1 2 #");
        ACIS::File again;
        ASSERT_TRUE(readModel(again, text));
        const auto* pid = bodyAttribute<ACIS::AttribSG_pid_name>(again);
        ASSERT_NE(pid, nullptr);
        EXPECT_EQ(pid->name(), "abc");
        EXPECT_EQ(pid->id(), 9u);
    }
}

TEST(PidName, WritesItsIdAsAnUnsignedLongFromItsVersion)
{
    ACIS::File file;
    // 1099511627776 is 2 to the power of 40; cut to 32 bits it would be 0.
    ASSERT_TRUE(readModel(file, modelWith("pid_name-sg-attrib $-1 -1 $-1 $-1 $0 @1 a 1099511627776 0 0 #")));
    // 0 asks for text and the other value for SAB, both at version 21500.
    for (int form : {0, kVersionWordBinary}) {
        ACIS::File again;
        ASSERT_TRUE(readModel(again, writeModel(file, 21500 | form)));
        const auto* pid = bodyAttribute<ACIS::AttribSG_pid_name>(again);
        ASSERT_NE(pid, nullptr);
        EXPECT_EQ(pid->id(), 1ull << 40);
    }
}

TEST(Vertedge, SqueezesOutNullSlotsAndKeepsTheirNumbers)
{
    // Written at 21200, the numbers of a record read without them are 2.
    ACIS::File first;
    ASSERT_TRUE(readModel(first, modelWith("vertedge-sys-attrib $-1 -1 $-1 $-1 $0 2 $5 $-1 #")));
    std::string text = writeModel(first, 21200);
    const std::string written = "2 $6 2 $-1 2 #";
    ASSERT_NE(text.find(written), std::string::npos);
    // Four slots, each a reference and its number: edge 7, null 3, edge 9, null 5.
    text.replace(text.find(written), written.size(), "4 $6 7 $-1 3 $6 9 $-1 5 #");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    const auto* vertedge = bodyAttribute<ACIS::Attrib_Vertedge>(file);
    ASSERT_NE(vertedge, nullptr);
    EXPECT_EQ(vertedge->GetEdgeCount(), 4);
    EXPECT_NE(vertedge->GetEdge(1), nullptr);
    EXPECT_EQ(vertedge->GetEdge(2), nullptr);
    // The null between the edges goes together with its 3, so 9 and 5 move up, and the slot freed
    // at the end gets the default 2. The count stays 4.
    EXPECT_EQ(vertedge->slotNumbers(), (std::vector<std::uint32_t>{7, 9, 5, 2}));
}

TEST(Vertedge, GrowsPastFourEdges)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    auto* vertedge = new ACIS::Attrib_Vertedge(&file); // the File owns it
    ACIS::Edge* edge = file.GetBody()->GetLump()->GetShell()->GetWire()->GetCoedge()->GetEdge();
    // Adding the same edge again is not merged: each call fills another slot.
    for (int i = 0; i < 5; ++i)
        vertedge->AddEdge(edge);
    // The count is of slots, not of edges: five edges leave eight slots, and those from 5 on are
    // empty.
    EXPECT_EQ(vertedge->GetEdgeCount(), 8);
    EXPECT_EQ(vertedge->GetEdge(4), edge);
    EXPECT_EQ(vertedge->GetEdge(5), nullptr);
}

TEST(Vertedge, IsFoundBehindOtherAttributesOfTheVertex)
{
    // The first vertex names no edge; its chain holds a colour and then the vertex-edge attribute.
    std::string text(kWireBody700);
    // 25 is the length of the record text searched for and must change with it.
    text.replace(text.find("vertex $-1 -1 $-1 $5 $9 #"), 25, "vertex $11 -1 $-1 $-1 $9 #");
    // These become records 11 and 12 in this order; the colour names $12 as next and the other
    // names $11 as previous, so swapping the lines would break the chain.
    text.insert(text.find("End-of-ACIS-data"), "color-adesk-attrib $-1 -1 $12 $-1 $6 7 #\n"
                                               "vertedge-sys-attrib $-1 -1 $-1 $11 $6 2 $5 $-1 #\n");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    const auto* vertex =
        ACIS::entity_cast<const ACIS::Vertex>(file.GetEntityByIndex(7)); // after the "asmheader"
    ASSERT_NE(vertex, nullptr);
    // A precondition: with an edge of its own the vertex would not turn to the attribute, and the
    // counts below would prove nothing.
    ASSERT_EQ(vertex->GetEdge(), nullptr);
    EXPECT_EQ(vertex->CountEdges(), 1);
    EXPECT_EQ(vertex->get_half_edge(0), file.GetEntityByIndex(6));
    EXPECT_EQ(vertex->get_half_edge(1), nullptr);
}

// Below version 200 a continuity is a bare number, kept without a check; one that no word names has
// no text form from 106 on, so such a write fails instead of giving a file that does not read back.
TEST(Vblend, KeepsAContinuityWithoutANameOnlyWhereItReadsBack)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelWith("vblend-blend-sys-attrib $-1 -1 $-1 $-1 $0 0.5 slope_continuous "
                                          "bl_v_auto_linear #")));
    // At 199 slope_continuous is written as 2; the 9 put in its place is a number without a word.
    const std::string old = replaced(writeModel(file, 199), "$0 0.5 2 #", "$0 0.5 9 #");
    ACIS::File odd;
    ASSERT_TRUE(readModel(odd, old));
    // `writeModel` gives an empty string when the write fails.
    EXPECT_EQ(writeModel(odd, 700), "");
    EXPECT_EQ(writeModel(odd, 21800), "");
    ACIS::File again;
    // The binary form stores the number itself, so the 9 passes through version 700 and shows up
    // again in the text at 199.
    ASSERT_TRUE(readModel(again, writeModel(odd, 700 | kVersionWordBinary)));
    EXPECT_EQ(recordLine(writeModel(again, 199), "vblend-blend-sys-attrib"),
              "vblend-blend-sys-attrib $-1 $-1 $-1 $0 0.5 9 #");
}

TEST(AttributeCounts, BeyondTheBytesLeftAreDamage)
{
    for (const char* record : {"vertedge-sys-attrib $-1 -1 $-1 $-1 $0 4000000000 #",
                               "Spline_Data-adesk-attrib $-1 -1 $-1 $-1 $0 -2 0 0 1 1 0 0 0.5 #",
                               "persubent-acadsolidhistory-attrib $-1 -1 $-1 $-1 $0 4000000000000 1 2 3 4 #",
                               "pid_name-sg-attrib $-1 -1 $-1 $-1 $0 @1 a 1 0 0 #"}) {
        SCOPED_TRACE(record);
        ACIS::File file;
        // The last record is sound and has to be read. It shows that the others are refused for
        // their counts, -2 or far more than the record holds, and not for the model around them.
        const bool pidAtNewVersion = std::string_view(record).starts_with("pid");
        EXPECT_EQ(readModel(file, modelWith(record)), pidAtNewVersion);
    }
}

TEST(EntityCast, TellsClassesThatShareTheirBasesKindApart)
{
    // Every attribute record has the kind of `Attrib`, every surface record that of `Surface`.
    std::string text(kWireBody700);
    text.insert(text.find("End-of-ACIS-data"),
                "color-adesk-attrib $-1 -1 $-1 $-1 $6 7 #\n"
                "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    // Counted from the end of the table, so a record put in front at reading does not shift these
    // two.
    ACIS::ENTITY* colour = file.GetEntityByIndex(static_cast<std::int64_t>(file.size()) - 2);
    ACIS::ENTITY* plane = file.GetEntityByIndex(static_cast<std::int64_t>(file.size()) - 1);
    EXPECT_NE(ACIS::entity_cast<ACIS::Attrib>(colour), nullptr);
    EXPECT_NE(ACIS::entity_cast<ACIS::Adesk_attached_color>(colour), nullptr);
    // A cast that compared the kind alone would succeed here and hand out a colour as a
    // vertex-edge attribute.
    EXPECT_EQ(ACIS::entity_cast<ACIS::Attrib_Vertedge>(colour), nullptr);
    EXPECT_NE(ACIS::entity_cast<ACIS::Surface>(plane), nullptr);
    EXPECT_NE(ACIS::entity_cast<ACIS::Plane>(plane), nullptr);
    EXPECT_EQ(ACIS::entity_cast<ACIS::Cone>(plane), nullptr);
}

} // namespace
} // namespace test
