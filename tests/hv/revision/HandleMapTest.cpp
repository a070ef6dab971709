/*
 * Pins down the stored form of a handle map and how two maps compare. Maps are built from small
 * numbers, written to a stream or a memory storage, and read back, including from damaged or
 * absent blobs. The comparison is driven by a table of older and newer maps with the changes
 * expected between them.
 */
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvHandleMap.h"
#include "tests/support/Errors.h"
#include "tests/support/revision/MemoryStorage.h"

#include <gtest/gtest.h>

namespace {

// Fills all the bytes with one value, so a single small number stands for a digest and equal
// numbers give equal digests.
KaHvDigest digestOf(std::uint8_t fill)
{
    KaHvDigest digest;
    digest.bytes.fill(fill);
    return digest;
}

KaHvHandleMap mapOf(std::initializer_list<std::pair<std::uint64_t, std::uint8_t>> entries)
{
    KaHvHandleMap map;
    for (auto [handle, fill] : entries)
        map[KaDbHandle(handle)] = digestOf(fill);
    return map;
}

TEST(HandleMap, BlobHoldsCountThenEntriesByHandle)
{
    auto stream = KaMemoryStream::createNew();
    // The higher handle is given first to show that the blob is ordered by handle, not by
    // insertion.
    mapOf({{0x20, 2}, {0x10, 1}}).write(*stream);
    stream->rewind();
    const std::vector<std::uint8_t> bytes = stream->getVector(stream->length());
    // An 8-byte count, then 28 bytes per entry: an 8-byte handle and a 20-byte digest. Two entries
    // make 64 bytes, the second starting at 36.
    ASSERT_EQ(bytes.size(), 8u + 2 * 28);
    EXPECT_EQ(halvex::loadLittle<std::int64_t>(&bytes[0]), 2);
    EXPECT_EQ(halvex::loadLittle<std::uint64_t>(&bytes[8]), 0x10u);
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(halvex::loadLittle<std::uint64_t>(&bytes[36]), 0x20u);

    auto empty = KaMemoryStream::createNew();
    KaHvHandleMap().write(*empty);
    EXPECT_EQ(empty->length(), 8u);
}

TEST(HandleMap, ReadingSetsEntriesAndKeepsOthers)
{
    MemoryStorage storage;
    KaHvDigest key;
    mapOf({{1, 9}, {2, 9}}).write(storage, key);
    KaHvHandleMap map = mapOf({{2, 1}, {3, 1}});
    map.read(storage, key);
    // Handle 1 is added, 2 changes from digest 1 to 9, and 3 stays although the blob lacks it.
    EXPECT_EQ(map, mapOf({{1, 9}, {2, 9}, {3, 1}}));
}

TEST(HandleMap, DamagedBlobsThrow)
{
    MemoryStorage storage;
    KaHvDigest key;
    mapOf({{1, 9}}).write(storage, key);
    KaHvHandleMap map;
    storage.damage(key, 8);
    EXPECT_EQ(test::resultOf([&] { map.read(storage, key); }), eInvalidInput);
    EXPECT_EQ(test::resultOf([&] { map.read(storage, digestOf(4)); }), eInvalidInput);

    // The count claims 268,435,455 entries, but the stream ends right after it.
    auto counted = KaMemoryStream::createNew(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0});
    EXPECT_EQ(test::resultOf([&] { map.read(*counted); }), eInvalidInput);
    // None of the three failed reads may leave entries behind.
    EXPECT_TRUE(map.empty());
}

TEST(HandleMap, ComparisonTellsAddedRemovedAndChanged)
{
    using enum KaHvChangeType;
    struct Case {
        KaHvHandleMap older, newer;
        bool skipRemoved;
        std::map<std::uint64_t, KaHvChangeType> expected;
    };
    // In the third case, 1 is only in the older map, 2 and 9 only in the newer, 4 has another
    // digest, and 6 is equal and so not reported.
    const Case cases[] = {
        {mapOf({{1, 1}, {2, 2}}), mapOf({{1, 1}, {2, 2}}), false, {}},
        {{}, mapOf({{1, 1}, {5, 2}}), false, {{1, kAdded}, {5, kAdded}}},
        {mapOf({{1, 1}, {4, 4}, {6, 6}}),
         mapOf({{2, 2}, {4, 5}, {6, 6}, {9, 9}}),
         false,
         {{1, kRemoved}, {2, kAdded}, {4, kChanged}, {9, kAdded}}},
        {mapOf({{1, 1}, {3, 3}, {8, 8}}), mapOf({{3, 4}}), true, {{3, kChanged}}},
        {mapOf({{7, 7}, {8, 8}}), {}, false, {{7, kRemoved}, {8, kRemoved}}},
    };
    for (const Case& item : cases) {
        // Starts with a handle that no map contains, to show that the comparison adds to the
        // changes without clearing them.
        KaHvChanges changes{{KaDbHandle(100), kChanged}};
        compareHandleMaps(item.older, item.newer, changes, item.skipRemoved);
        std::map<std::uint64_t, KaHvChangeType> found;
        for (auto [handle, type] : changes)
            found[handle.value()] = type;
        auto expected = item.expected;
        expected[100] = kChanged; // entries already there stay
        EXPECT_EQ(found, expected);
    }
}

} // namespace
