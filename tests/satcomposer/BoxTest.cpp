/*
 * Runs one box model, kBox700, through the whole life of an ACIS::File: reading, walking the
 * topology, auditing, writing in other versions and forms, merging and splitting. Each test reads
 * its own copy, so changes made in one do not reach another. Written models are compared as
 * strings, and RecordingSink collects what an audit finds, which for a sound box is nothing.
 */
#include "Box.h"
#include "AuditSinks.h"
#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

TEST(Box, WalksAsSixFacesTwelveEdgesAndEightVerticesAndAuditsSilently)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    EXPECT_EQ(file.faceCache().size(), 6u);
    EXPECT_EQ(file.edgeCache().size(), 12u);
    EXPECT_EQ(file.vertexCache().size(), 8u);
    // Sub ids count from 1 within their kind, and kind 1 is the faces, so the box answers for 1 to
    // 6 and gives null for 7.
    EXPECT_NE(ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 6)), nullptr);
    EXPECT_EQ(file.GetEntBySubId(1, 7), nullptr);
    EXPECT_TRUE(file.GetBody()->OneFaceFound());
    EXPECT_FALSE(file.GetBody()->IsWireBody());
    RecordingSink sink;
    file.audit(&sink);
    EXPECT_TRUE(sink.reports.empty());
    EXPECT_EQ(sink.found, 0);
    // Every edge ends on its vertices: its straight curve at the stored parameters.
    for (ACIS::ENTITY* e : file.entities()) {
        const auto* edge = ACIS::entity_cast<ACIS::Edge>(e);
        if (!edge)
            continue;
        // All edges of a box are straight, so any other curve is a misread. The ASSERT also guards
        // the dereferences below.
        const auto* line = ACIS::entity_cast<ACIS::Straight>(edge->GetCurve());
        ASSERT_NE(line, nullptr);
        const KaGePoint3d start = line->GetDef()->GetPointByParameter(edge->startParameter());
        const KaGePoint3d end = line->GetDef()->GetPointByParameter(edge->endParameter());
        EXPECT_LT(start.distanceTo(edge->GetStart()->GetPoint()->position()), 1e-12);
        EXPECT_LT(end.distanceTo(edge->GetEnd()->GetPoint()->position()), 1e-12);
    }
}

TEST(Box, LoopsAreClosedRingsOfFour)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    int loops = 0;
    for (ACIS::ENTITY* e : file.entities()) {
        auto* loop = ACIS::entity_cast<ACIS::Loop>(e);
        if (!loop)
            continue;
        ++loops;
        EXPECT_EQ(loop->GetStart(), loop->GetCoedge());
        EXPECT_EQ(loop->numCoedges(), 4);
        EXPECT_TRUE(loop->validLoop());
        const ACIS::Coedge* start = loop->GetStart();
        const ACIS::Coedge* next = start->GetNext();
        // Reversing swaps next and previous throughout the ring, so the old next becomes the
        // previous. A second reversal must restore the order, since the lookups below rely on it.
        loop->ReverseLoopOrientation();
        EXPECT_EQ(start->GetPrevious(), next);
        EXPECT_TRUE(loop->validLoop());
        loop->ReverseLoopOrientation();
        EXPECT_EQ(start->GetNext(), next);
        EXPECT_NE(loop->findByEdge(*start->GetEdge()), nullptr);
        EXPECT_EQ(loop->findByVertex(*start->GetStartVertex()), start);
    }
    EXPECT_EQ(loops, 6);
}

TEST(Box, HeaderLinesFollowTheVersion)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    // The second number counts the records: body, lump and shell, 6 each of faces, loops and
    // planes, 24 coedges, 12 edges, 8 vertices, 8 points and 12 curves make 85. Version 21800 adds
    // an "asmheader" and so reaches 86.
    EXPECT_EQ(writeModel(file, 700).substr(0, 11), "700 85 1 0 ");
    EXPECT_EQ(writeModel(file, 21800).substr(0, 14), "21800 86 2 12 ");
}

TEST(Box, WritesReadsAndWritesTheSameInEveryVersionAndForm)
{
    std::vector<int> versions = {105, 106, 107, 200, 400, 500, 700};
    for (int version : {20800, 21200, 21500, 21600, 21700, 21800, 22300})
        versions.push_back(version);
    for (int version : versions) {
        // Form 0 is text; the other sets the binary bit in the version word.
        for (int form : {0, kVersionWordBinary}) {
            SCOPED_TRACE(version | form);
            ACIS::File file;
            ASSERT_TRUE(readModel(file, kBox700));
            const std::string first = writeModel(file, version | form);
            ASSERT_FALSE(first.empty());
            ACIS::File again;
            ASSERT_TRUE(readModel(again, first));
            EXPECT_EQ(again.edgeCache().size(), 12u);
            const std::string second = writeModel(again, version | form);
            // Texts must match in everything but the date, while binary models are compared by
            // length only.
            if (form == 0)
                EXPECT_EQ(withoutDate(second), withoutDate(first));
            else
                EXPECT_EQ(second.size(), first.size());
        }
    }
}

TEST(Box, ThreeAppendedBoxesSplitIntoThree)
{
    ACIS::File merged;
    ASSERT_TRUE(readModel(merged, kBox700));
    // The list passed on holds plain pointers; the files stay owned here and are freed at the end
    // of the test.
    std::vector<std::unique_ptr<ACIS::File>> others;
    KaArray<ACIS::File*> list;
    for (int i = 0; i < 2; ++i) {
        others.push_back(std::make_unique<ACIS::File>());
        ASSERT_TRUE(readModel(*others.back(), kBox700));
        list.push_back(others.back().get());
    }
    ASSERT_TRUE(merged.appendFiles(list, true));
    const std::string before = withoutDate(writeModel(merged));
    KaArray<ACIS::File*> parts;
    ASSERT_TRUE(merged.ExplodeToBodies(parts));
    ASSERT_EQ(parts.size(), 3u);
    // Splitting copies the bodies out and must leave the merged model as it was.
    EXPECT_EQ(withoutDate(writeModel(merged)), before);
    for (ACIS::File* part : parts) {
        // The 85 records of the box and an "asmheader" of its own. The caller owns the parts and
        // deletes them.
        EXPECT_EQ(part->size(), 86u);
        EXPECT_EQ(part->faceCache().size(), 6u);
        RecordingSink sink;
        part->audit(&sink);
        EXPECT_EQ(sink.found, 0);
        delete part;
    }
}

TEST(Box, AFaceExplodedAloneKeepsItsOwnRecords)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kBox700));
    const std::string before = withoutDate(writeModel(file));
    // The third face has neighbours in the box, so the part shows that its links to them are cut:
    // it has no next face, and it becomes double sided because it no longer bounds a solid.
    auto* face = ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 3));
    ASSERT_NE(face, nullptr);
    const std::unique_ptr<ACIS::File> part(file.ExplodeFaceToBody(face));
    EXPECT_EQ(withoutDate(writeModel(file)), before);
    // "asmheader", body, lump, shell, face, loop, plane, four coedges, edges, vertices, points, curves.
    EXPECT_EQ(part->size(), 27u);
    ASSERT_EQ(part->faceCache().size(), 1u);
    const auto* alone = ACIS::entity_cast<ACIS::Face>(part->GetEntBySubId(1, 1));
    EXPECT_TRUE(alone->isDoubleSided());
    EXPECT_EQ(alone->GetNext(), nullptr);
    EXPECT_EQ(part->edgeCache().size(), 4u);
    EXPECT_EQ(part->vertexCache().size(), 4u);
    EXPECT_EQ(alone->GetLoop()->numCoedges(), 4);
    EXPECT_TRUE(alone->GetLoop()->validLoop());
    RecordingSink sink;
    part->audit(&sink);
    EXPECT_EQ(sink.found, 0);
}

TEST(Box, EveryCutEndsInAnAnswer)
{
    const std::string whole(kBox700);
    // Tries every proper prefix, from the empty string to one byte short of the whole. Either
    // answer is accepted; the point is that reading returns, and that a cut which still reads can
    // be audited.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        ACIS::File file;
        if (readModel(file, whole.substr(0, size))) {
            RecordingSink sink;
            file.audit(&sink);
        }
    }
}

} // namespace
} // namespace test
