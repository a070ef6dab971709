/*
 * Checks that the attributes of the corpus models survive a write and a read. `attributesOf`
 * condenses a `File` into comparable strings and counts; the test takes this summary before and
 * after the round trip and expects the two to match. Without a corpus the test is skipped.
 */
#include "satcomposer/core/Attrib.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/core/UnknownPart.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace test {
namespace {

// Every attribute by its written name and its owner's, with the colour and material answers of every
// face and edge: what a write and a read must keep.
struct Attributes {
    // A count for each key, so a lost or doubled attribute shows even where several share a name
    // and an owner kind.
    std::map<std::string, std::size_t> byNameAndOwner;
    // Kept in table order, so two entities that swapped their colours would differ.
    std::vector<std::string> answers;
    std::size_t known = 0;
    std::size_t unknown = 0;
};

Attributes attributesOf(const ACIS::File& file)
{
    Attributes seen;
    const long version = static_cast<long>(file.GetVersion());
    for (const ACIS::ENTITY* e : file.entities()) {
        if (const auto* a = ACIS::entity_cast<const ACIS::Attrib>(e)) {
            const ACIS::UnknownPart* part = a->unknownPart();
            // The unknown part goes in front with a bar, which keeps such a record apart from a
            // known one with the same tail.
            std::string key = part ? std::string(part->GetName()) + "|" : std::string();
            key += a->GetName(version);
            key += " on ";
            key += a->owner() ? std::string(a->owner()->GetName(version)) : "none";
            ++seen.byNameAndOwner[key];
            (part ? seen.unknown : seen.known) += 1;
        }
        if (const auto* c = ACIS::entity_cast<const ACIS::ColoredEntity>(e)) {
            // Zeroed first, so that a query that answers false and sets nothing still gives a
            // fixed text to compare.
            unsigned int color = 0;
            unsigned short index = 0;
            const bool hasTrue = c->GetTrueColor(color), hasIndex = c->GetColorIndex(index);
            seen.answers.push_back(std::to_string(hasTrue) + ":" + std::to_string(color) + " " +
                                   std::to_string(hasIndex) + ":" + std::to_string(index));
        }
        if (const auto* f = ACIS::entity_cast<const ACIS::Face>(e)) {
            unsigned long id = 0;
            const bool has = f->getMaterial(id);
            seen.answers.push_back("material " + std::to_string(has) + ":" + std::to_string(id));
        }
    }
    return seen;
}

TEST(CorpusAttributes, ComeBackWithTheirValuesAndOwners)
{
    std::size_t known = 0, unknown = 0;
    const bool found = forEachCorpusModel([&](const CorpusModel& model, ACIS::File& file) {
        const Attributes before = attributesOf(file);
        known += before.known;
        unknown += before.unknown;
        ACIS::File again;
        // Writing in the form of the model keeps the version, on which the names in the keys
        // depend. A failed ASSERT leaves the lambda, not the whole test.
        ASSERT_TRUE(readModel(again, writeModel(file, model.formWord())));
        const Attributes after = attributesOf(again);
        EXPECT_EQ(after.byNameAndOwner, before.byNameAndOwner);
        EXPECT_EQ(after.answers, before.answers);
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::printf("corpus attributes: %zu read into their classes, %zu kept as unknown\n", known, unknown);
}

} // namespace
} // namespace test
