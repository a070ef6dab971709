#include "Models.h"

#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace test {
namespace {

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
        std::size_t counts[4] = {};
        for (const ACIS::ENTITY* e : file.entities()) {
            counts[0] += ACIS::entity_cast<const ACIS::Body>(e) != nullptr;
            counts[1] += ACIS::entity_cast<const ACIS::Face>(e) != nullptr;
            counts[2] += ACIS::entity_cast<const ACIS::Edge>(e) != nullptr;
            counts[3] += ACIS::entity_cast<const ACIS::Vertex>(e) != nullptr;
        }
        EXPECT_EQ(std::to_string(counts[0]), bodies);
        EXPECT_EQ(std::to_string(counts[1]), faces);
        EXPECT_EQ(std::to_string(counts[2]), edges);
        EXPECT_EQ(std::to_string(counts[3]), vertices);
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

} // namespace
} // namespace test
