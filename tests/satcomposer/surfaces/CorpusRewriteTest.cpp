// Real models rewritten in their own version and form keep their surface records value for value; written
// in other versions and forms they read back with the same topology.

#include "CorpusTokens.h"
#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

namespace test {
namespace {

// Unit vectors are written normalised: such values may move by a few units in the last place of the
// larger of the value and 1.
constexpr double kRoundingSlack = 8 * std::numeric_limits<double>::epsilon();

bool number(std::string_view text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

enum class Match { kSame, kRounded, kDifferent };

/// Compares two tokens; positions and directions are three numbers in one token.
Match compare(const std::string& before, const std::string& after)
{
    if (before == after)
        return Match::kSame;
    std::istringstream a(before), b(after);
    std::string x, y;
    Match match = Match::kSame;
    while (a >> x) {
        double p = 0, q = 0;
        if (!(b >> y) || !number(x, p) || !number(y, q))
            return Match::kDifferent;
        if (p == q)
            continue;
        if (std::abs(p - q) > kRoundingSlack * std::max({1.0, std::abs(p), std::abs(q)}))
            return Match::kDifferent;
        match = Match::kRounded;
    }
    return b >> y ? Match::kDifferent : match;
}

bool isWholeNumber(const std::string& token)
{
    double value = 0;
    return number(token, value) && value == std::floor(value);
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Differences {
    int rounded = 0;
    std::string report;
};

/// Compares a surface record token for token. A subtype writes its class's default version in place of
/// the one it was read with, so the number after a subtype's name may change; references are renumbered
/// when the bodies are moved to the front.
void compareSurface(const RecordTokens& before, const RecordTokens& after, Differences& found)
{
    if (before.size() != after.size()) {
        found.report += "\n" + before[0] + ": " + std::to_string(before.size()) + " tokens become " +
                        std::to_string(after.size());
        return;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Match match = compare(before[i], after[i]);
        const bool subtypeVersion = i >= 2 && before[i - 2] == "{" && lowerCase(before[i - 1]) != "ref" &&
                                    isWholeNumber(before[i]) && isWholeNumber(after[i]);
        const bool reference = before[i].starts_with('$') && after[i].starts_with('$');
        if (match == Match::kRounded)
            ++found.rounded;
        else if (match == Match::kDifferent && !subtypeVersion && !reference)
            found.report +=
                "\n" + before[0] + " token " + std::to_string(i) + ": " + before[i] + " becomes " + after[i];
    }
}

/// The surface records, and the records that carry surfaces inline in their subtypes, as intersection
/// curves do.
std::vector<RecordTokens> surfacesOf(const std::vector<RecordTokens>& records)
{
    std::vector<RecordTokens> surfaces;
    for (const RecordTokens& record : records) {
        const bool framesSubtype = std::find(record.begin(), record.end(), "{") != record.end();
        if (!record.empty() && (record[0].ends_with("-surface") || framesSubtype))
            surfaces.push_back(record);
    }
    return surfaces;
}

std::map<std::string, int> namesOf(const std::vector<RecordTokens>& records)
{
    std::map<std::string, int> names;
    for (const RecordTokens& record : records)
        ++names[record.empty() ? std::string() : lowerCase(record[0])];
    return names;
}

// Every record comes back under its name, written in lower case; every surface record, and every record
// whose subtypes carry surfaces, keeps its values.
TEST(CorpusRewrite, SurfaceRecordsKeepEveryValueInTheirOwnVersionAndForm)
{
    int rounded = 0, surfaces = 0;
    const bool found = forEachCorpusModel([&](const CorpusModel& model, ACIS::File& file) {
        const std::vector<RecordTokens> before = recordTokensOf(model.text);
        const std::vector<RecordTokens> after = recordTokensOf(writeModel(file, model.formWord()));
        EXPECT_EQ(namesOf(after), namesOf(before));
        const std::vector<RecordTokens> read = surfacesOf(before), written = surfacesOf(after);
        ASSERT_EQ(written.size(), read.size());
        Differences differences;
        for (std::size_t i = 0; i < read.size(); ++i)
            compareSurface(read[i], written[i], differences);
        surfaces += static_cast<int>(read.size());
        rounded += differences.rounded;
        EXPECT_EQ(differences.report, "");
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::cout << surfaces << " surface records; " << rounded << " values rounded in the last places\n";
}

/// The counts of the model's topology, from the body down to the vertex.
std::array<std::size_t, 8> topologyOf(const ACIS::File& file)
{
    std::array<std::size_t, 8> counts{};
    for (const ACIS::ENTITY* e : file.entities()) {
        counts[0] += ACIS::entity_cast<const ACIS::Body>(e) != nullptr;
        counts[1] += ACIS::entity_cast<const ACIS::Lump>(e) != nullptr;
        counts[2] += ACIS::entity_cast<const ACIS::Shell>(e) != nullptr;
        counts[3] += ACIS::entity_cast<const ACIS::Face>(e) != nullptr;
        counts[4] += ACIS::entity_cast<const ACIS::Loop>(e) != nullptr;
        counts[5] += ACIS::entity_cast<const ACIS::Coedge>(e) != nullptr;
        counts[6] += ACIS::entity_cast<const ACIS::Edge>(e) != nullptr;
        counts[7] += ACIS::entity_cast<const ACIS::Vertex>(e) != nullptr;
    }
    return counts;
}

// A version of each era of the format, in both forms.
constexpr int kTargets[] = {105, 200, 300, 400, 500, 700, 20800, 21200, 21500, 21800, 22300};

std::string printed(const std::array<std::size_t, 8>& counts)
{
    std::string text;
    for (const std::size_t count : counts)
        text += " " + std::to_string(count);
    return text;
}

// Below this version a body whose one lump and shell hold only a wire names the wire itself.
constexpr int kWireLumpsFrom = 107;

bool keepsTokens(const ACIS::File& file)
{
    return std::any_of(file.entities().begin(), file.entities().end(),
                       [](const ACIS::ENTITY* entity) { return entity && entity->unknownPart(); });
}

// Below this version text writes a string without the "@" that lets a kept one hold a "#".
constexpr int kStringsMarkedFrom = 700;

// Records kept as tokens are written as they were read, so text of an older version may refuse a model
// holding them; that refusal is counted. Every conversion that writes reads back with the same topology.
TEST(CorpusRewrite, OtherVersionsAndFormsReadBackWithTheSameTopology)
{
    int conversions = 0, refused = 0;
    std::string report;
    const bool found = forEachCorpusModel([&](const CorpusModel& model, ACIS::File& file) {
        const auto topology = topologyOf(file);
        const bool kept = keepsTokens(file);
        for (const int version : kTargets) {
            for (const int form : {0, kVersionWordBinary}) {
                const std::string label =
                    "\n" + model.name + " at " + std::to_string(version) + (form ? " SAB" : " text");
                const std::string written = writeModel(file, version | form);
                ACIS::File again;
                ++conversions;
                if (written.empty()) {
                    const bool mayRefuse = kept && form == 0 && version < kStringsMarkedFrom;
                    refused += mayRefuse;
                    report += mayRefuse ? "" : label + ": not written";
                    continue;
                }
                if (!readModel(again, written)) {
                    report += label + ": not read back";
                    continue;
                }
                auto expected = topology, back = topologyOf(again);
                if (version < kWireLumpsFrom)
                    expected[1] = back[1] = expected[2] = back[2] = 0;
                if (back != expected)
                    report += label + ":" + printed(topology) + " become" + printed(topologyOf(again));
            }
        }
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    EXPECT_EQ(report, "");
    std::cout << conversions << " conversions; " << refused
              << " refused because older text cannot hold the records kept as tokens\n";
}

} // namespace
} // namespace test
