// Models read on two threads at once. Each thread has Files of its own; what the library shares
// among them (the record factory, the subtype registry, the host geometry) must only be read.

#include "examples/sat_inspect_geometry.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Outcome {
    bool read = false;
    int versionWord = 0;
    std::string text; // written in the model's own version, without the line of the date
    std::size_t facesWithoutSurface = 0, edgesWithoutCurve = 0, edgesOffVertex = 0, edgesOffFace = 0;

    bool operator==(const Outcome&) const = default;
};

std::string withoutSecondLine(std::string text)
{
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    return second == std::string::npos ? text : text.erase(first, second - first);
}

// Reads the model, walks it through the host's interfaces asking for its geometry, and writes it.
Outcome readAndWalk(const std::string& bytes)
{
    Outcome outcome;
    ACIS::File file;
    outcome.read = file.SatIn(test::streamOf(bytes).get(), &outcome.versionWord, true);
    if (!outcome.read)
        return outcome;
    const auto counts =
        inspect::checkGeometry(*file.getIBr(), 4 * file.size() + 16, [](const KaIBrEdge& edge) {
            const auto* own = dynamic_cast<const ACIS::Edge*>(&edge);
            return own && own->GetCurve() != nullptr;
        });
    outcome.facesWithoutSurface = counts.facesWithoutSurface;
    outcome.edgesWithoutCurve = counts.edgesWithoutCurve;
    outcome.edgesOffVertex = counts.edgesOffVertex;
    outcome.edgesOffFace = counts.edgesOffFace;
    const auto out = KaMemoryStream::createNew();
    if (file.SatOut(out.get(), outcome.versionWord & kVersionMask, true))
        outcome.text = withoutSecondLine(test::contentOf(*out));
    return outcome;
}

// The models of our own making that the fuzzers start from, text and binary.
std::vector<std::string> models()
{
    std::vector<std::filesystem::path> paths;
    for (const char* folder : {"sat_text", "sat_binary", "sat_geometry", "sat_surfaces"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(HALVEX_MODEL_INPUTS) / folder))
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> bytes;
    bytes.reserve(paths.size());
    for (const auto& path : paths)
        bytes.push_back(test::readFile(path));
    return bytes;
}

} // namespace

TEST(ReadThreads, TwoThreadsReadWhatOneThreadReads)
{
    const std::vector<std::string> inputs = models();
    ASSERT_GT(inputs.size(), 20u);
    // The two threads take the models in opposite orders, so that each model is read on both at once
    // somewhere along the way; they are the first to read, so that what the library makes on first use
    // is made while both run.
    std::vector<Outcome> forward(inputs.size()), backward(inputs.size());
    std::thread first([&] {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            forward[i] = readAndWalk(inputs[i]);
    });
    std::thread second([&] {
        for (std::size_t i = inputs.size(); i-- > 0;)
            backward[i] = readAndWalk(inputs[i]);
    });
    first.join();
    second.join();

    std::vector<Outcome> expected;
    expected.reserve(inputs.size());
    for (const std::string& input : inputs)
        expected.push_back(readAndWalk(input));
    ASSERT_GT(std::count_if(expected.begin(), expected.end(), [](const Outcome& o) { return o.read; }), 20);

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(forward[i], expected[i]) << "model " << i;
        EXPECT_EQ(backward[i], expected[i]) << "model " << i;
    }
}
