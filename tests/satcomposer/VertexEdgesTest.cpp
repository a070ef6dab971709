/*
 * Checks where a vertex gets its edges from: its own edge pointer, or else a vertex-edge attribute
 * in its attribute chain. The models are made by editing the text of the wire body, so the `$`
 * numbers in the replacements must fit the record order. After reading, vertices are fetched by
 * table index and asked for counts and slots, and two tests also run the audit over the links. The
 * last test covers a vertex that has an edge but no point.
 */
#include "AuditSinks.h"
#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The wire body whose first vertex names no edge and keeps it, and an empty slot, in a vertex-edge
// attribute; `edge` is the start vertex the edge names.
std::string sharedVertexModel(std::string_view edge = "edge $-1 -1 $-1 $6")
{
    // The appended attribute becomes record 11, which the vertex, record 6, now names in place of
    // its edge.
    std::string text =
        replaced(std::string(kWireBody700), "vertex $-1 -1 $-1 $5 $9 #", "vertex $11 -1 $-1 $-1 $9 #");
    // With the default argument this replaces the text by itself; with "$7" the edge starts at the
    // other vertex while the attribute still lists it for record 6.
    text = replaced(text, "edge $-1 -1 $-1 $6", edge);
    return replaced(text, "End-of-ACIS-data",
                    "vertedge-sys-attrib $-1 -1 $-1 $-1 $6 2 $5 $-1 #\nEnd-of-ACIS-data");
}

TEST(VertexEdges, AnotherAttributeOfTheChainKeepsNone)
{
    std::string text =
        replaced(std::string(kWireBody700), "vertex $-1 -1 $-1 $5 $9 #", "vertex $11 -1 $-1 $-1 $9 #");
    text = replaced(text, "End-of-ACIS-data", "color-adesk-attrib $-1 -1 $-1 $-1 $6 7 #\nEnd-of-ACIS-data");
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    const auto* vertex = entity_cast<ACIS::Vertex>(file.GetEntityByIndex(7));
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex->CountEdges(), 0);
    EXPECT_EQ(ACIS::Vertex::CntVertInEdgeAttr(vertex->GetAttrib()), 0);
}

TEST(VertexEdges, ComeFromTheVertexOrElseItsAttribute)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, sharedVertexModel()));
    const auto* shared = entity_cast<ACIS::Vertex>(file.GetEntityByIndex(7)); // after the "asmheader"
    const auto* own = entity_cast<ACIS::Vertex>(file.GetEntityByIndex(8));
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(own, nullptr);
    const ACIS::Edge* edge = own->GetEdge();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(shared->GetEdge(), nullptr);

    // The trailing empty slot is not counted, but it can still be asked for.
    EXPECT_EQ(shared->CountEdges(), 1);
    EXPECT_EQ(ACIS::Vertex::CntVertInEdgeAttr(shared->GetAttrib()), 1);
    EXPECT_EQ(own->CountEdges(), 1);
    EXPECT_EQ(ACIS::Vertex::CntVertInEdgeAttr(own->GetAttrib()), 0);
    // Index 1 of the shared vertex is the empty slot and index 2 lies past both slots; these and
    // -1 answer null rather than throw.
    const struct {
        const ACIS::Vertex* vertex;
        long i;
        const ACIS::Edge* edge;
    } cases[] = {
        {shared, -1, nullptr}, {shared, 0, edge}, {shared, 1, nullptr}, {shared, 2, nullptr},
        {own, -1, nullptr},    {own, 0, edge},    {own, 1, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.vertex->get_half_edge(c.i), c.edge) << (c.vertex == shared ? "shared " : "own ") << c.i;

    // Neither a vertex without an edge of its own nor an empty slot is a finding for the audit.
    RecordingSink sink;
    file.audit(&sink);
    EXPECT_TRUE(sink.reports.empty());
}

TEST(VertexEdges, AnEdgeOfTheAttributeThatMissesTheVertexIsReported)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, sharedVertexModel("edge $-1 -1 $-1 $7")));
    RecordingSink sink(false, true);
    file.audit(&sink);
    ASSERT_FALSE(sink.reports.empty());
    // The report numbers the records as the text does: the vertex at table index 7 is 6 and its
    // edge is 5, since the "asmheader" in front is not counted.
    EXPECT_EQ(sink.reports.back().first, L"6 Vertex");
    EXPECT_EQ(sink.reports.back().second, L"Vertex doesn't belong to edge 5");
}

TEST(VertexPoint, AVertexWithoutOneIsInvalidData)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, replaced(std::string(kWireBody700), "$5 $9 #", "$5 $-1 #")));
    const auto* vertex = entity_cast<ACIS::Vertex>(file.GetEntityByIndex(7));
    ASSERT_NE(vertex, nullptr);
    EXPECT_FALSE(vertex->hasPoint());
    // The unary plus turns both lambdas into plain function pointers of one type; without it the
    // braced list has no common element type to deduce.
    for (const auto& ask :
         {+[](const ACIS::Vertex* v) { v->GetPoint(); }, +[](const ACIS::Vertex* v) { v->Get3dPoint(); }}) {
        try {
            ask(vertex);
            ADD_FAILURE() << "no throw";
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, ACIS::eInvalidData);
        }
    }
}

} // namespace
} // namespace test
