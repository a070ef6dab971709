/*
 * Checks that models can be joined with appendFiles and taken apart again with ExplodeToBodies,
 * ExtractBody and SCBreakToSingleBody. Small models are read from text, merged or split, and then
 * judged by record counts, caches, references and the text they write. A merge moves the records
 * and leaves the appended Files empty, while a split leaves its source as it was. Texts of whole
 * models are compared without their date line, which changes with the time of the write. The Files
 * a split hands out belong to the caller, so the tests delete them or put them in a unique_ptr.
 */
#include "AuditSinks.h"
#include "Box.h"
#include "Models.h"

#include "satcomposer/attributes/SysAttribs.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {
namespace {

// Three wire bodies merged into one model.
std::unique_ptr<ACIS::File> threeBodies(bool reload)
{
    // The count includes the model that is merged into, so two copies are appended to a first one.
    return mergedCopies(kWireBody700, 3, reload);
}

TEST(Merge, KeepsOneHeaderRecordAndPutsTheBodiesFirst)
{
    // Both ways of merging must give the same order, numbers and caches.
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload);
        const auto merged = threeBodies(reload);
        ASSERT_EQ(merged->size(), 34u); // one "asmheader" and three times eleven records
        EXPECT_EQ(merged->entities()[0]->GetName(700), "asmheader");
        // The bodies take places 1 to 3, right after the header record, although each was followed
        // by its own lump and shell in the text it came from.
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_NE(ACIS::entity_cast<const ACIS::Body>(merged->entities()[i]), nullptr);
        for (std::size_t i = 0; i < merged->size(); ++i) {
            // A record's number must be its place in the merged list, and its File the merged one,
            // also for records that were read into another File.
            EXPECT_EQ(merged->entities()[i]->index(), static_cast<std::int64_t>(i));
            EXPECT_EQ(merged->entities()[i]->GetFile(), merged.get());
        }
        // The caches describe the first body.
        EXPECT_EQ(merged->edgeCache().size(), 1u);
    }
}

// A damaged model whose wire names its header record as its owner: merged, the wire names no owner, as
// the header record is left behind.
TEST(Merge, AReferenceToAHeaderRecordLeftBehindBecomesNull)
{
    ACIS::File source;
    ASSERT_TRUE(readModel(source, kWireBody700));
    // At 21800 the header record is written as record 0, which moves every number up by one: the
    // wire's "$4 $2" of the source text is "$5 $3" here. Changing $3 to $0 turns the owner from
    // the shell into the header record.
    const std::string text =
        replaced(writeModel(source, 21800), "wire $-1 -1 $-1 $-1 $5 $3", "wire $-1 -1 $-1 $-1 $5 $0");
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload);
        ACIS::File merged, other;
        ASSERT_TRUE(readModel(merged, kWireBody700));
        ASSERT_TRUE(readModel(other, text));
        const ACIS::Wire* wire = other.GetBody()->GetLump()->GetShell()->GetWire();
        // Makes sure that the damage survived the read, as the test would otherwise prove nothing
        // about the merge.
        ASSERT_EQ(wire->GetEntity(), other.entities()[0]);
        KaArray<ACIS::File*> others;
        others.push_back(&other);
        ASSERT_TRUE(merged.appendFiles(others, reload));
        // One header record and twice eleven others: the second header record is gone, so nothing
        // may refer to it any more.
        ASSERT_EQ(merged.size(), 23u);
        const auto* second = ACIS::entity_cast<ACIS::Body>(merged.entities()[2]);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetLump()->GetShell()->GetWire()->GetEntity(), nullptr);
        // The order is header 0, bodies 1 and 2, ten more records of the first body at 3 to 12,
        // then lump 13, shell 14, wire 15 and coedge 16 of the second. The wire therefore names
        // $16 as its coedge, and its owner is written as $-1.
        EXPECT_NE(writeModel(merged, 21800).find("wire $-1 -1 $-1 $-1 $16 $-1 $-1 in #"), std::string::npos);
    }
}

// The merged records keep their memory while the Files they came from read again or go.
TEST(Merge, RecordsOutliveTheFilesTheyCameFrom)
{
    ACIS::File merged;
    ASSERT_TRUE(readModel(merged, kWireBody700));
    auto second = std::make_unique<ACIS::File>();
    ASSERT_TRUE(readModel(*second, kWireBody700));
    KaArray<ACIS::File*> others;
    others.push_back(second.get());
    ASSERT_TRUE(merged.appendFiles(others, false));
    const std::string before = withoutDate(writeModel(merged));
    // If the merged records still lay in memory that this File reuses, reading into it again would
    // overwrite them and change the text written below.
    ASSERT_TRUE(readModel(*second, kWireBody700));
    ASSERT_TRUE(readModel(*second, kWireBody700));
    EXPECT_EQ(withoutDate(writeModel(merged)), before);
    // Destroying the source must not take the memory of the merged records with it either.
    second.reset();
    EXPECT_EQ(withoutDate(writeModel(merged)), before);
    ACIS::File third;
    ASSERT_TRUE(readModel(third, kWireBody700));
    KaArray<ACIS::File*> more;
    // `merged` already holds records that came from `second`, so their memory has to be handed on
    // through two merges.
    more.push_back(&merged);
    ASSERT_TRUE(third.appendFiles(more, false));
    const std::string all = withoutDate(writeModel(third));
    // Clearing and refilling the File in the middle of the chain must leave the records in `third`
    // alone.
    merged.Clear();
    ASSERT_TRUE(readModel(merged, kWireBody700));
    EXPECT_EQ(withoutDate(writeModel(third)), all);
}

TEST(Split, GivesAModelPerBodyAndLeavesTheSourceAsItWas)
{
    const auto merged = threeBodies(true);
    // Taken before the split, to show afterwards that the source kept its records, numbers and
    // references.
    const std::string before = withoutDate(writeModel(*merged));
    KaArray<ACIS::File*> parts;
    ASSERT_TRUE(merged->ExplodeToBodies(parts));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(withoutDate(writeModel(*merged)), before);
    // Each part is one whole wire body: its own records, numbered from 0, the body first.
    for (ACIS::File* part : parts) {
        const std::string written = writeModel(*part);
        // The header line counts eleven records and one body. The part's header record is not
        // among them, as this version does not write it.
        EXPECT_EQ(written.substr(0, 13), "700 11 1 0 \r\n");
        EXPECT_NE(written.find("\r\nbody $-1 -1 $-1 $"), std::string::npos);
        ACIS::File again;
        ASSERT_TRUE(readModel(again, written));
        // Eleven records from the text and the header record, which a File has even when the text
        // names none.
        EXPECT_EQ(again.size(), 12u);
        EXPECT_EQ(again.edgeCache().size(), 1u);
        EXPECT_EQ(again.vertexCache().size(), 2u);
        // The split gives plain pointers, and each part is the test's to delete.
        delete part;
    }
}

// Taken out on its own, a body comes with all its records, as it does in a split.
TEST(Split, ExtractsOneBodyWhole)
{
    const auto merged = threeBodies(true);
    // Places 1 to 3 hold the bodies, so this is the middle one, with records of other bodies on
    // both sides.
    auto* body = ACIS::entity_cast<ACIS::Body>(merged->entities()[2]);
    ASSERT_NE(body, nullptr);
    const std::unique_ptr<ACIS::File> part(merged->ExtractBody(body));
    // The header record and the eleven records of this body, and nothing of its neighbours.
    EXPECT_EQ(part->size(), 12u);
    EXPECT_EQ(part->edgeCache().size(), 1u);
    EXPECT_EQ(part->vertexCache().size(), 2u);
}

// Vertices that name an edge of another body name none in their own part, and then take an edge of
// their own there, whichever edge of the first body they named: every part audits silently.
TEST(Split, ReferencesOutOfTheBodyBecomeNull)
{
    constexpr std::size_t kBoxEdges = 12;
    for (std::size_t named = 0; named < kBoxEdges; ++named) {
        SCOPED_TRACE(named);
        // Merged anew in each round, because the vertices are changed below.
        const auto merged = mergedCopies(kBox700, 2, false);
        std::vector<ACIS::Edge*> edges;
        std::vector<ACIS::Vertex*> vertices;
        for (ACIS::ENTITY* e : merged->entities()) {
            if (auto* edge = ACIS::entity_cast<ACIS::Edge>(e))
                edges.push_back(edge);
            if (auto* vertex = ACIS::entity_cast<ACIS::Vertex>(e))
                vertices.push_back(vertex);
        }
        // Guards the halving below: both boxes must be there in full before the lists are divided
        // in the middle.
        ASSERT_EQ(edges.size(), 2 * kBoxEdges);
        // The first box's edges and vertices come first.
        for (std::size_t i = vertices.size() / 2; i < vertices.size(); ++i)
            vertices[i]->SetEdge(edges[named]);
        KaArray<ACIS::File*> parts;
        ASSERT_TRUE(merged->ExplodeToBodies(parts));
        ASSERT_EQ(parts.size(), 2u);
        for (ACIS::File* part : parts) {
            RecordingSink sink;
            part->audit(&sink);
            // On a failure the first report is shown, if there is one, to tell what the audit
            // found.
            EXPECT_EQ(sink.found, 0) << (sink.reports.empty() ? "" : sink.reports[0].second.toUtf8().c_str());
            for (const ACIS::ENTITY* e : part->entities())
                if (const auto* vertex = ACIS::entity_cast<const ACIS::Vertex>(e)) {
                    // Being silent is not enough: the vertex must have an edge again, and that
                    // edge must have the vertex as one of its ends.
                    EXPECT_TRUE(vertex->GetEdge() && vertex->GetEdge()->containVertex(*vertex));
                }
            delete part;
        }
    }
}

TEST(Split, OneBodyIsNotSplit)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    KaArray<ACIS::File*> parts;
    // With a single body the split answers false and adds no part, so a caller must go on with the
    // file itself.
    EXPECT_FALSE(file.ExplodeToBodies(parts));
    EXPECT_TRUE(parts.empty());
    auto stream = streamOf(kWireBody700);
    KaArray<ISATConverter*> converters;
    // The stream function differs from the split here: a single body is a success and gives one
    // converter.
    ASSERT_TRUE(SCBreakToSingleBody(stream.get(), nullptr, true, converters));
    ASSERT_EQ(converters.size(), 1u);
    // Converters are released through this function and not with delete.
    SCDeleteConverter(converters[0]);
}

TEST(Split, BreaksAStreamOfThreeBodies)
{
    const auto merged = threeBodies(true);
    // The version word carries the version and, as a flag, the binary form, so the stream holds
    // SAB and not text.
    auto stream = streamOf(writeModel(*merged, 21800 | kVersionWordBinary));
    KaArray<ISATConverter*> converters;
    int word = 0;
    ASSERT_TRUE(SCBreakToSingleBody(stream.get(), &word, true, converters));
    // The word handed back has the flag as well as the version, so the parts can be written in the
    // form they came in.
    EXPECT_EQ(word, 21800 | kVersionWordBinary);
    EXPECT_EQ(converters.size(), 3u);
    for (ISATConverter* c : converters)
        SCDeleteConverter(c);
}

// The vertex-edge mark of the second body names the edge of the first, which the read numbers as the
// second body's part numbers that body's own edge: in the part the mark names no edge.
TEST(Split, AMarkThatNamesAnEdgeOfAnotherBodyNamesNoneInItsPart)
{
    // The first body's edge is put before its wire, as record 4. The mark is record 22: it hangs
    // on vertex 17 of the second body and has four slots, the first naming edge 4 and the others
    // none.
    const std::string text = "700 0 2 0 \n"
                             "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                             "1 9.9999999999999995e-07 1e-10 \n"
                             "body $-1 -1 $-1 $2 $-1 $-1 #\n"
                             "body $-1 -1 $-1 $12 $-1 $-1 #\n"
                             "lump $-1 -1 $-1 $-1 $3 $0 #\n"
                             "shell $-1 -1 $-1 $-1 $-1 $-1 $5 $2 #\n"
                             "edge $-1 -1 $-1 $7 0 $8 2 $6 $9 forward @7 unknown #\n"
                             "wire $-1 -1 $-1 $-1 $6 $3 $-1 in #\n"
                             "coedge $-1 -1 $-1 $6 $6 $-1 $4 forward $5 $-1 #\n"
                             "vertex $-1 -1 $-1 $4 $10 #\n"
                             "vertex $-1 -1 $-1 $4 $11 #\n"
                             "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
                             "point $-1 -1 $-1 0 0 0 #\n"
                             "point $-1 -1 $-1 2 0 0 #\n"
                             "lump $-1 -1 $-1 $-1 $13 $1 #\n"
                             "shell $-1 -1 $-1 $-1 $-1 $-1 $14 $12 #\n"
                             "wire $-1 -1 $-1 $-1 $15 $13 $-1 in #\n"
                             "coedge $-1 -1 $-1 $15 $15 $-1 $16 forward $14 $-1 #\n"
                             "edge $-1 -1 $-1 $17 0 $18 2 $15 $19 forward @7 unknown #\n"
                             "vertex $22 -1 $-1 $16 $20 #\n"
                             "vertex $-1 -1 $-1 $16 $21 #\n"
                             "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\n"
                             "point $-1 -1 $-1 0 0 0 #\n"
                             "point $-1 -1 $-1 2 0 0 #\n"
                             "vertedge-sys-attrib $-1 -1 $-1 $-1 $17 4 $4 $-1 $-1 $-1 #\n"
                             "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, text));
    KaArray<ACIS::File*> parts;
    ASSERT_TRUE(file.ExplodeToBodies(parts));
    ASSERT_EQ(parts.size(), 2u);
    // Owned from here on, so a failed assertion below still frees both parts.
    const std::unique_ptr<ACIS::File> first(parts[0]), second(parts[1]);
    const ACIS::Attrib_Vertedge* mark = nullptr;
    for (const ACIS::ENTITY* e : second->entities())
        if (const auto* found = dynamic_cast<const ACIS::Attrib_Vertedge*>(e))
            mark = found;
    ASSERT_NE(mark, nullptr);
    // The edge must be gone from its slot and not be replaced by the second body's own edge.
    for (long slot = 0; slot < mark->GetEdgeCount(); ++slot)
        EXPECT_EQ(mark->GetEdge(slot), nullptr) << slot;
    // The vertex is $6 in the part, after the body, lump, shell, wire, coedge and edge. The slot
    // count stays 4 and all four slots are written as $-1.
    EXPECT_NE(writeModel(*second).find("vertedge-sys-attrib $-1 -1 $-1 $-1 $6 4 $-1 $-1 $-1 $-1 #"),
              std::string::npos);
}

} // namespace
} // namespace test
