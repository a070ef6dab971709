#include "AuditSinks.h"
#include "CorpusModels.h"
#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace test {
namespace {

// Bodies, faces, edges and vertices, tolerant ones included.
using Counts = std::array<std::size_t, 4>;

Counts countsOf(const ACIS::File& file)
{
    Counts counts = {};
    for (const ACIS::ENTITY* e : file.entities()) {
        counts[0] += ACIS::entity_cast<const ACIS::Body>(e) != nullptr;
        counts[1] += ACIS::entity_cast<const ACIS::Face>(e) != nullptr;
        counts[2] += ACIS::entity_cast<const ACIS::Edge>(e) != nullptr;
        counts[3] += ACIS::entity_cast<const ACIS::Vertex>(e) != nullptr;
    }
    return counts;
}

// Every supported file reads with the counts found by an independent tokenizer; the others are refused.
TEST(Corpus, ModelsReadWithTheirCounts)
{
    const std::filesystem::path folder = corpusFolder("sat");
    if (folder.empty())
        GTEST_SKIP() << "no corpus";
    std::istringstream rows(readFile(folder / "expected.tsv"));
    std::string line;
    std::getline(rows, line);
    while (std::getline(rows, line)) {
        std::istringstream row(line);
        std::string name, version, form, bodies, faces, edges, vertices;
        row >> name >> version >> form >> bodies >> faces >> edges >> vertices;
        SCOPED_TRACE(name);
        ACIS::File file;
        const bool read = readModel(file, readFile(folder / name));
        if (bodies == "refused") {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        const Counts counts = countsOf(file);
        EXPECT_EQ(std::to_string(counts[0]), bodies);
        EXPECT_EQ(std::to_string(counts[1]), faces);
        EXPECT_EQ(std::to_string(counts[2]), edges);
        EXPECT_EQ(std::to_string(counts[3]), vertices);
        // The models were sound where they were made: their topology audits silently, and a split
        // into bodies hands out every body, face, edge and vertex once.
        RecordingSink sink;
        file.audit(&sink);
        EXPECT_EQ(sink.found, 0) << (sink.reports.empty() ? "" : sink.reports[0].second.toUtf8().c_str());
        KaArray<ACIS::File*> parts;
        if (file.ExplodeToBodies(parts)) {
            Counts sum = {};
            for (ACIS::File* part : parts) {
                const Counts own = countsOf(*part);
                for (std::size_t i = 0; i < sum.size(); ++i)
                    sum[i] += own[i];
                delete part;
            }
            EXPECT_EQ(sum, counts);
        }
        // Write, read, write gives the same bytes but for the date.
        const int word = (form == "binary" ? kVersionWordBinary : 0);
        const std::string first = writeModel(file, word);
        ACIS::File again;
        ASSERT_TRUE(readModel(again, first));
        const std::string second = writeModel(again, word);
        if (word == 0)
            EXPECT_EQ(withoutDate(second), withoutDate(first));
        else
            EXPECT_EQ(second.size(), first.size());
    }
}

// Where a vertex starts two coedges of a loop, as at a seam, the host's walk over the loop's vertices
// still gives each start vertex of its coedges once, in ring order, and comes back to the first.
TEST(Corpus, LoopVertexWalksFollowTheRing)
{
    const bool found = forEachCorpusModel([](const CorpusModel&, const ACIS::File& file) {
        for (const ACIS::ENTITY* e : file.entities()) {
            const auto* loop = ACIS::entity_cast<const ACIS::Loop>(e);
            const ACIS::Coedge* first = loop ? loop->GetStart() : nullptr;
            if (!first || !first->GetEdge())
                continue;
            std::vector<const KaIBrVertex*> ring{first->GetStartVertex()};
            for (const ACIS::Coedge* c = first->GetNext(); c && c != first && c->GetEdge();
                 c = c->GetNext()) {
                if (std::find(ring.begin(), ring.end(), c->GetStartVertex()) == ring.end())
                    ring.push_back(c->GetStartVertex());
            }
            KaIBrVertex* current = nullptr;
            const KaIBrVertex* start = loop->next(nullptr, current);
            std::vector<const KaIBrVertex*> walked{start};
            for (current = nullptr; walked.size() <= ring.size();) {
                loop->next(start, current);
                if (current == start)
                    break;
                walked.push_back(current);
            }
            EXPECT_EQ(walked, ring) << "loop " << loop->index();
        }
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
}

} // namespace
} // namespace test
