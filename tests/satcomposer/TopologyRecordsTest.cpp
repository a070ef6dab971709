// The topology records' fields by format version, against records written by hand.

#include "tests/satcomposer/AuditSinks.h"
#include "tests/satcomposer/curves/CurveRecords.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Below version 200 the header is its first line alone.
constexpr int kFullHeaderFrom = 200;

std::string modelAt(int version, const std::string& record)
{
    if (version >= kFullHeaderFrom)
        return modelOf(version, record + "\n", 1);
    return std::to_string(version) + " 1 0 0 \n" + record + "\nEnd-of-ACIS-data\n";
}

// The records of a written model, with the end marker below 200.
std::string writtenRecords(ACIS::File& file, int version)
{
    const std::string model = writeModel(file, version);
    return version >= kFullHeaderFrom ? recordsOf(model) : model.substr(model.find('\n') + 1);
}

// Lone records, their references null, read at one version and written at another.
TEST(TopologyRecords, FieldsFollowTheirVersions)
{
    struct Case {
        const char* name;
        int readAt;
        std::string record;
        int writtenAt;
        std::string written;
    };
    const Case cases[] = {
        {"coedge sense as a number", 200, "coedge $-1 $-1 $-1 $-1 $-1 5 $-1 $-1 #", 200,
         "coedge $-1 $-1 $-1 $-1 $-1 1 $-1 $-1 #"},
        {"coedge sense as a word", 200, "coedge $-1 $-1 $-1 $-1 $-1 5 $-1 $-1 #", 400,
         "coedge $-1 $-1 $-1 $-1 $-1 reversed $-1 $-1 #"},
        {"coedge integer dropped", 21800, "coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 7 $-1 #", 21700,
         "coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 $-1 #"},
        {"coedge integer added", 21700, "coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 $-1 #", 21800,
         "coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 0 $-1 #"},
        {"vertex type added", 20800, "vertex $-1 -1 $-1 $-1 $-1 #", 21200, "vertex $-1 -1 $-1 $-1 2 $-1 #"},
        {"vertex type without edge", 21200, "vertex $-1 -1 $-1 $-1 0 $-1 #", 21200,
         "vertex $-1 -1 $-1 $-1 2 $-1 #"},
        {"tolerant vertex values", 21200, "tvertex-vertex $-1 -1 $-1 $-1 2 $-1 0.5 #", 21500,
         "tvertex-vertex $-1 -1 $-1 $-1 2 $-1 0.5 0.5 0.5 #"},
        {"tolerant edge mark", 21500,
         "tedge-edge $-1 -1 $-1 $-1 0 $-1 1 $-1 $-1 forward @7 unknown 0.25 99 #", 21500,
         "tedge-edge $-1 -1 $-1 $-1 0 $-1 1 $-1 $-1 forward @7 unknown 0.25 21301 #"},
        {"edge parameters found", 400, "edge $-1 $-1 $-1 $-1 $-1 reversed #", 700,
         "edge $-1 -1 $-1 $-1 0 $-1 0 $-1 $-1 reversed @7 unknown #"},
        {"edge without parameters", 700, "edge $-1 -1 $-1 $-1 2 $-1 3 $-1 $-1 forward @6 convex #", 400,
         "edge $-1 $-1 $-1 $-1 $-1 forward #"},
        // Below 200 logicals are written as numbers.
        {"face sides", 105, "face $-1 $-1 $-1 $-1 $-1 $-1 reversed single #", 105,
         "face $-1 $-1 $-1 $-1 $-1 $-1 1 0 #"},
        {"face sides as words", 105, "face $-1 $-1 $-1 $-1 $-1 $-1 1 1 1 #", 400,
         "face $-1 $-1 $-1 $-1 $-1 $-1 reversed double in #"},
        {"face containment kept", 700, "face $-1 -1 $-1 $-1 $-1 $-1 $-1 $-1 forward double in #", 700,
         "face $-1 -1 $-1 $-1 $-1 $-1 $-1 $-1 forward double in #"},
        {"shell wire added", 106, "shell $-1 $-1 $-1 $-1 $-1 #", 107, "shell $-1 $-1 $-1 $-1 $-1 $-1 #"},
        {"subshell wire dropped", 107, "subshell $-1 $-1 $-1 $-1 $-1 $-1 #", 106,
         "subshell $-1 $-1 $-1 $-1 $-1 #"},
        {"wire subshell and containment added", 106, "wire $-1 $-1 $-1 $-1 #", 107,
         "wire $-1 $-1 $-1 $-1 $-1 0 #"},
        {"loop", 700, "loop $-1 -1 $-1 $-1 $-1 $-1 #", 700, "loop $-1 -1 $-1 $-1 $-1 $-1 #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, modelAt(c.readAt, c.record)));
        std::string written = writtenRecords(file, c.writtenAt);
        std::erase(written, '\r');
        EXPECT_NE(written.find(c.written + "\n"), std::string::npos) << written;
    }
}

// Subshells 3 and 4 are at the top of the shell, 5 is below 3; wires 6 and 7 hang in 5 and 4, and
// wire 8 belongs to the body.
const std::string kSubshellTree = "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                                  "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                                  "shell $-1 -1 $-1 $-1 $3 $-1 $-1 $1 #\n"
                                  "subshell $-1 -1 $-1 $4 $5 $-1 $-1 #\n"
                                  "subshell $-1 -1 $-1 $-1 $-1 $-1 $7 #\n"
                                  "subshell $-1 -1 $3 $-1 $-1 $-1 $6 #\n"
                                  "wire $-1 -1 $-1 $-1 $-1 $2 $5 out #\n"
                                  "wire $-1 -1 $-1 $-1 $-1 $2 $4 out #\n"
                                  "wire $-1 -1 $-1 $-1 $-1 $0 $5 out #\n";

TEST(TopologyRecords, WireWalksGoThroughTheSubshellTreeInOrder)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, kSubshellTree, 0)));
    const auto at = [&](int index) { return file.GetEntityByIndex(index + 1); }; // after the header
    auto* shell = ACIS::entity_cast<ACIS::Shell>(at(2));
    auto* top = ACIS::entity_cast<ACIS::SubShell>(at(3));
    auto* inner = ACIS::entity_cast<ACIS::Wire>(at(6));
    auto* later = ACIS::entity_cast<ACIS::Wire>(at(7));
    auto* ofBody = ACIS::entity_cast<ACIS::Wire>(at(8));
    ASSERT_TRUE(shell && top && inner && later && ofBody);

    EXPECT_EQ(shell->GetShellWire(), inner);
    EXPECT_EQ(top->GetSubshellWire(), inner);
    EXPECT_EQ(top->GetSubshellFace(), nullptr);
    // Up from subshell 5 to the sibling of its parent, and then to the end of the top level.
    EXPECT_EQ(inner->NextWire(), later);
    EXPECT_EQ(later->NextWire(), nullptr);
    // A wire owned by a body ends with its own chain.
    EXPECT_EQ(ofBody->NextWire(), nullptr);
}

TEST(TopologyRecords, ChainsThatLeadBackIntoTheSubshellTreeEndItsWalks)
{
    // Subshell 3 is its own first child and 4 follows it, so every path through the tree repeats both;
    // the face of the shell makes the audit walk the tree for the faces after it. Wire 7 hangs in
    // subshell 6, whose child and next are both 3, so the walk after it spends its steps below 6 and
    // must not go on to the subshells after it.
    const std::string records = "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                                "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                                "shell $-1 -1 $-1 $-1 $3 $5 $-1 $1 #\n"
                                "subshell $-1 -1 $-1 $4 $3 $-1 $-1 #\n"
                                "subshell $-1 -1 $-1 $-1 $3 $-1 $-1 #\n"
                                "face $-1 -1 $-1 $-1 $-1 $2 $-1 $-1 forward single #\n"
                                "subshell $-1 -1 $-1 $3 $3 $-1 $7 #\n"
                                "wire $-1 -1 $-1 $-1 $-1 $2 $6 out #\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, records, 0)));
    auto* shell = ACIS::entity_cast<ACIS::Shell>(file.GetEntityByIndex(3));
    auto* wire = ACIS::entity_cast<ACIS::Wire>(file.GetEntityByIndex(8));
    ASSERT_TRUE(shell && wire);
    EXPECT_EQ(shell->GetShellWire(), nullptr);
    EXPECT_EQ(wire->NextWire(), nullptr);
    RecordingSink sink;
    file.audit(&sink);
    EXPECT_FALSE(sink.reports.empty());
}

// Outside standard save, curve and point records carry one more integer, which travels with them.
TEST(TopologyRecords, ExtraIntegersOfNonStandardSavesAreKept)
{
    std::string text = replaced(std::string(kWireBody700), "point $-1 -1 $-1 2 0 0 #",
                                "point $-1 -1 $-1 2 0 0 -9223372036854775807 #");
    text = replaced(text, "point $-1 -1 $-1 0 0 0 #", "point $-1 -1 $-1 0 0 0 0 #");
    text = replaced(text, "straight-curve $-1 -1 $-1 0", "straight-curve $-1 -1 $-1 -5 0");
    const auto written = [](ACIS::File& file, bool standardSave) {
        auto stream = KaMemoryStream::createNew();
        return file.SatOut(stream.get(), 0, standardSave) ? recordsOf(contentOf(*stream)) : "not written";
    };
    ACIS::File file;
    ASSERT_TRUE(file.SatIn(streamOf(text).get(), nullptr, false));
    EXPECT_EQ(written(file, false), recordsOf(text));
    EXPECT_EQ(written(file, true), recordsOf(std::string(kWireBody700)));
}

} // namespace
} // namespace test
