/*
 * Checks the schemes list, a count byte followed by that many digests: how it is told from other
 * streams, how it compares with an array of digests, and what reading an empty list does to
 * digests read earlier.
 */
#include "host/root/KaMemoryStream.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "tests/support/Errors.h"
#include "tests/support/revision/MemoryStorage.h"

#include <gtest/gtest.h>

namespace {

KaHvDigest digestOf(std::uint8_t fill)
{
    KaHvDigest digest;
    digest.bytes.fill(fill);
    return digest;
}

KaSmartPtr<KaMemoryStream> listOf(std::uint8_t count, const std::vector<KaHvDigest>& digests)
{
    std::vector<std::uint8_t> bytes{count};
    for (const KaHvDigest& digest : digests)
        bytes.insert(bytes.end(), digest.bytes.begin(), digest.bytes.end());
    return KaMemoryStream::createNew(std::move(bytes));
}

} // namespace

TEST(SchemesList, IsToldByItsCountAndLength)
{
    struct Case {
        std::uint8_t count;
        std::vector<KaHvDigest> digests;
        bool isList;
    };
    // The count has to account for the whole stream: a 2 before one digest is too short, and a 0
    // before one digest leaves bytes over.
    const Case cases[] = {
        {0, {}, true},
        {1, {digestOf(1)}, true},
        {2, {digestOf(1)}, false},
        {0, {digestOf(1)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HvSchemesDigestStorage::checkIsStorage(*listOf(c.count, c.digests)), c.isList)
            << int(c.count) << " " << c.digests.size();
}

TEST(SchemesList, ComparesInAnyOrderAndAnEmptyListEmpties)
{
    HvSchemesDigestStorage stored;
    stored.read(nullptr, *listOf(2, {digestOf(1), digestOf(2)}));
    EXPECT_TRUE(stored.isSchemesIdentity(KaArray<KaHvDigest>{digestOf(2), digestOf(1)}));
    EXPECT_FALSE(stored.isSchemesIdentity(KaArray<KaHvDigest>{digestOf(1)}));
    // The number of digests agrees here, but 3 stands in place of 2, so equal length alone is not
    // a match.
    EXPECT_FALSE(stored.isSchemesIdentity(KaArray<KaHvDigest>{digestOf(1), digestOf(3)}));

    HvSchemesDigestStorage withNull;
    withNull.read(nullptr, *listOf(1, {KaHvDigest()}));
    // A default digest does not match even an array that holds the same value.
    EXPECT_FALSE(withNull.isSchemesIdentity(KaArray<KaHvDigest>{KaHvDigest()}));

    // A second read replaces the earlier digests, so a count of 0 clears the two read above, and
    // asking for the schemes is then an error, not an empty result.
    stored.read(nullptr, *listOf(0, {}));
    EXPECT_TRUE(stored.schemeDigests.empty());
    MemoryStorage storage;
    EXPECT_EQ(test::messageOf([&] { stored.getSchemesArray(storage); }), "Can't to get schemes array");
}
