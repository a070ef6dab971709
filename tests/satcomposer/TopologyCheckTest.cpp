#include "AuditSinks.h"
#include "Box.h"
#include "Models.h"

#include "satcomposer/core/Topology.h"
#include "satcomposer/core/TopologyCheck.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace test {
namespace {

TEST(TopologyCheck, ASoundModelAuditsSilently)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    RecordingSink sink;
    file.audit(&sink);
    EXPECT_TRUE(sink.reports.empty());
    EXPECT_EQ(sink.found, 0);
}

// A change to a model's text, and the fault the check then ends with.
struct Case {
    const char* name;
    std::string_view from, to;
    const wchar_t* subject;
    const wchar_t* message;
};

// A fatal fault is counted as fixed, and nothing is repaired.
void expectLastReports(std::string_view model, std::span<const Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, replaced(std::string(model), c.from, c.to)));
        RecordingSink sink(false, true);
        file.audit(&sink);
        ASSERT_FALSE(sink.reports.empty());
        EXPECT_EQ(sink.reports.back().first, c.subject);
        EXPECT_EQ(sink.reports.back().second, c.message);
        EXPECT_EQ(sink.fixed, 1);
    }
}

TEST(TopologyCheck, ReportsTheFirstFaultByRecord)
{
    // Record numbers in reports leave out the "asmheader" record: the body is 0.
    const Case cases[] = {
        {"lump of another body", "lump $-1 -1 $-1 $-1 $2 $0", "lump $-1 -1 $-1 $-1 $2 $-1", L"0 Body",
         L"Unexpected owner"},
        {"lump without shell", "lump $-1 -1 $-1 $-1 $2 $0", "lump $-1 -1 $-1 $-1 $-1 $0", L"1 Lump",
         L"Start of chain is null"},
        {"lump linked to itself", "lump $-1 -1 $-1 $-1 $2 $0", "lump $-1 -1 $-1 $1 $2 $0", L"0 Body",
         L"Next pointers do not form simple loop or chain"},
        {"wire linked to itself", "wire $-1 -1 $-1 $-1 $4", "wire $-1 -1 $-1 $3 $4", L"2 Shell",
         L"Next pointers form a loop"},
        {"coedge of another wire", "coedge $-1 -1 $-1 $4 $4 $-1 $5 forward $3",
         "coedge $-1 -1 $-1 $4 $4 $-1 $5 forward $2", L"3 Wire", L"Unexpected owner"},
        {"edge names no coedge", "edge $-1 -1 $-1 $6 0 $7 2 $4", "edge $-1 -1 $-1 $6 0 $7 2 $-1", L"4 Coedge",
         L"Reference from coedge to edge and back doesn't match"},
    };
    expectLastReports(kWireBody700, cases);
}

// Faults of loops, coedge rings and vertices. The reader puts an "asmheader" record first: subjects
// leave it out, and the edges of a vertex mismatch are named by their indices, which count it.
TEST(TopologyCheck, ReportsFaultsOfLoopsRingsAndVerticesByRecord)
{
    const Case cases[] = {
        {"coedge without next", "coedge $-1 -1 $-1 $15 $16 $17 $18 forward $5",
         "coedge $-1 -1 $-1 $-1 $16 $17 $18 forward $5", L"5 Loop", L"Next pointers do not form a loop"},
        {"coedge turned round", "coedge $-1 -1 $-1 $15 $16 $17 $18 forward $5",
         "coedge $-1 -1 $-1 $15 $16 $17 $18 reversed $5", L"5 Loop",
         L"Vertex on edge 19 do not match with vertex on edge 30"},
        {"next names another previous", "coedge $-1 -1 $-1 $27 $10 $28 $29 forward $5",
         "coedge $-1 -1 $-1 $27 $27 $28 $29 forward $5", L"5 Loop",
         L"Inconsistent prev/next pointers on coedges 10, 15"},
        {"partner ring open", "coedge $-1 -1 $-1 $32 $33 $10 $18 reversed $34",
         "coedge $-1 -1 $-1 $32 $33 $-1 $18 reversed $34", L"10 Coedge", L"Coedge doesn't has the partner"},
        {"vertex names an edge off it", "vertex $-1 -1 $-1 $18 $63", "vertex $-1 -1 $-1 $29 $63",
         L"35 Vertex", L"Vertex doesn't belong to edge 29"},
    };
    expectLastReports(kBox700, cases);
}

// A branched wire: three edges from the origin along x, y and z. Their coedges all start at the origin,
// where each names the next as its previous; at their free ends each is its own next. They are linked,
// but the next coedges from the wire's coedge form no ring through them all. A second wire of one edge
// lies beside it in the shell.
constexpr std::string_view kBranchedWire700 = "700 0 1 0 \n"
                                              "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                                              "1 9.9999999999999995e-07 1e-10 \n"
                                              "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                                              "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                                              "shell $-1 -1 $-1 $-1 $-1 $-1 $3 $1 #\n"
                                              "wire $-1 -1 $-1 $21 $4 $2 $-1 out #\n"
                                              "coedge $-1 -1 $-1 $4 $5 $-1 $7 forward $3 $-1 #\n"
                                              "coedge $-1 -1 $-1 $5 $6 $-1 $8 forward $3 $-1 #\n"
                                              "coedge $-1 -1 $-1 $6 $4 $-1 $9 forward $3 $-1 #\n"
                                              "edge $-1 -1 $-1 $10 0 $11 1 $4 $14 forward @7 unknown #\n"
                                              "edge $-1 -1 $-1 $10 0 $12 1 $5 $15 forward @7 unknown #\n"
                                              "edge $-1 -1 $-1 $10 0 $13 1 $6 $16 forward @7 unknown #\n"
                                              "vertex $-1 -1 $-1 $7 $17 #\n"
                                              "vertex $-1 -1 $-1 $7 $18 #\n"
                                              "vertex $-1 -1 $-1 $8 $19 #\n"
                                              "vertex $-1 -1 $-1 $9 $20 #\n"
                                              "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
                                              "straight-curve $-1 -1 $-1 0 0 0 0 1 0 I I #\n"
                                              "straight-curve $-1 -1 $-1 0 0 0 0 0 1 I I #\n"
                                              "point $-1 -1 $-1 0 0 0 #\n"
                                              "point $-1 -1 $-1 1 0 0 #\n"
                                              "point $-1 -1 $-1 0 1 0 #\n"
                                              "point $-1 -1 $-1 0 0 1 #\n"
                                              "wire $-1 -1 $-1 $-1 $22 $2 $-1 out #\n"
                                              "coedge $-1 -1 $-1 $22 $22 $-1 $23 forward $21 $-1 #\n"
                                              "edge $-1 -1 $-1 $24 0 $25 1 $22 $26 forward @7 unknown #\n"
                                              "vertex $-1 -1 $-1 $23 $27 #\n"
                                              "vertex $-1 -1 $-1 $23 $28 #\n"
                                              "straight-curve $-1 -1 $-1 5 0 0 1 0 0 I I #\n"
                                              "point $-1 -1 $-1 5 0 0 #\n"
                                              "point $-1 -1 $-1 6 0 0 #\n"
                                              "End-of-ACIS-data\n";

// A coedge belongs to its wire when the wire's coedge reaches it through next or previous coedges.
TEST(TopologyCheck, ABranchedWireAuditsSilently)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBranchedWire700));
    RecordingSink sink;
    file.audit(&sink);
    EXPECT_TRUE(sink.reports.empty());
    EXPECT_EQ(sink.found, 0);
    // The last branch names the other wire, whose own coedge does not reach it.
    const Case cases[] = {{"branch of the other wire", "coedge $-1 -1 $-1 $6 $4 $-1 $9 forward $3",
                           "coedge $-1 -1 $-1 $6 $4 $-1 $9 forward $21", L"21 Wire",
                           L"Invalid child entity"}};
    expectLastReports(kBranchedWire700, cases);
    // The other wire's coedge names the last branch as its previous one. When the second branch names
    // that coedge in place of the last branch, only a way out of the wire and back leads to the last
    // branch, and that is no way through the wire.
    const std::string crossed =
        replaced(std::string(kBranchedWire700), "coedge $-1 -1 $-1 $22 $22", "coedge $-1 -1 $-1 $22 $6");
    const Case through[] = {{"branch reached through the other wire", "coedge $-1 -1 $-1 $5 $6 $-1 $8",
                             "coedge $-1 -1 $-1 $5 $22 $-1 $8", L"3 Wire", L"Invalid child entity"}};
    expectLastReports(crossed, through);
}

// Both top subshells name the face, which names only the second: the first one's reference is the
// fault, though the face is reached from its own subshell.
TEST(TopologyCheck, ASubshellWhoseFirstFaceOrWireNamesAnotherIsAFault)
{
    const std::string head = "700 0 1 0 \n@1 m @1 v @1 d \n1 1e-06 1e-10 \n"
                             "body $-1 -1 $-1 $1 $-1 $-1 #\n"
                             "lump $-1 -1 $-1 $-1 $2 $0 #\n"
                             "shell $-1 -1 $-1 $-1 $3 $-1 $-1 $1 #\n";
    struct Member {
        const char* name;
        const char* subshells; // records 3 and 4
        const char* member;    // record 5
    };
    const Member members[] = {
        {"face", "subshell $-1 -1 $-1 $4 $-1 $5 $-1 #\nsubshell $-1 -1 $-1 $-1 $-1 $5 $-1 #\n",
         "face $-1 -1 $-1 $-1 $-1 $2 $4 $-1 forward single #\n"},
        {"wire", "subshell $-1 -1 $-1 $4 $-1 $-1 $5 #\nsubshell $-1 -1 $-1 $-1 $-1 $-1 $5 #\n",
         "wire $-1 -1 $-1 $-1 $-1 $2 $4 out #\n"},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        ACIS::File file;
        ASSERT_TRUE(readModel(file, head + m.subshells + m.member + "End-of-ACIS-data\n"));
        RecordingSink sink;
        file.audit(&sink);
        ASSERT_EQ(sink.reports.size(), 1u);
        EXPECT_EQ(sink.reports.front().first, L"3 SubShell");
        EXPECT_EQ(sink.reports.front().second, L"Unexpected owner");
        EXPECT_EQ(ACIS::AcisTopologyCheck::strDefErrorMsg, L"Unexpected owner");
    }
}

TEST(TopologyCheck, AnEmptyShellIsAWarning)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, replaced(std::string(kWireBody700), "shell $-1 -1 $-1 $-1 $-1 $-1 $3 $1",
                                         "shell $-1 -1 $-1 $-1 $-1 $-1 $-1 $1")));
    RecordingSink sink;
    ACIS::AcisTopologyCheck check(&file, &sink);
    EXPECT_NO_THROW(check.CheckShell(file.GetBody()->GetLump()->GetShell()));
    ASSERT_FALSE(sink.reports.empty());
    EXPECT_EQ(sink.reports.front().second, L"Empty shell");
}

TEST(TopologyCheck, AStrictReadFailsOnAFault)
{
    const std::string broken =
        replaced(std::string(kWireBody700), "lump $-1 -1 $-1 $-1 $2 $0", "lump $-1 -1 $-1 $-1 $-1 $0");
    ACIS::File file;
    RecordingSink strict(true);
    auto stream = streamOf(broken);
    EXPECT_THROW(file.In(stream.get(), nullptr, true, &strict, false), ACIS::SCException);
    EXPECT_EQ(file.getAuditInfo(), nullptr);
    EXPECT_FALSE(file.SatIn(streamOf(broken).get(), nullptr, true) == false); // not strict: read
}

} // namespace
} // namespace test
