/*
 * Checks how a blob is read by its key when it is stored whole, as a whole record, or as a chain
 * of handle map differences. The helpers build maps, their keys and their difference records in
 * memory. The reads must give bytes that match the key, and damaged, missing or circular data must
 * end in an error.
 */
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"
#include "tests/support/Errors.h"
#include "tests/support/revision/MemoryStorage.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> bytesOf(KaStreamBuf& stream)
{
    stream.rewind();
    return stream.getVector(stream.length());
}

KaSmartPtr<KaMemoryStream> streamOf(std::vector<std::uint8_t> bytes)
{
    return KaMemoryStream::createNew(std::move(bytes));
}

KaHvDigest keyOf(const std::vector<std::uint8_t>& bytes)
{
    return computeDigest(bytes);
}

// A handle map difference record against `base`: each entry a handle and a digest fill, 0 to remove.
KaSmartPtr<KaMemoryStream> handleMapRecord(const KaHvDigest& base,
                                           std::initializer_list<std::pair<std::uint64_t, int>> entries)
{
    auto record = KaMemoryStream::createNew();
    record->putByte(2);
    writeDigest(*record, base);
    record->put<std::int64_t>(std::int64_t(entries.size()));
    for (auto [handle, fill] : entries) {
        record->put<std::uint64_t>(handle);
        // The byte after the handle tells whether a digest follows: {2, 3} writes handle 2, a 1
        // and a digest filled with 3, while {1, 0} writes handle 1 and a 0 and nothing more.
        record->putByte(fill ? 1 : 0);
        if (fill) {
            KaHvDigest digest;
            digest.bytes.fill(std::uint8_t(fill));
            writeDigest(*record, digest);
        }
    }
    return record;
}

KaHvHandleMap mapOf(std::initializer_list<std::pair<std::uint64_t, int>> entries)
{
    KaHvHandleMap map;
    for (auto [handle, fill] : entries)
        map[KaDbHandle(handle)].bytes.fill(std::uint8_t(fill));
    return map;
}

KaHvDigest keyOfMap(const KaHvHandleMap& map)
{
    auto stream = KaMemoryStream::createNew();
    map.write(*stream);
    return keyOf(bytesOf(*stream));
}

TEST(StorageRead, WholeRecordGivesAFreshStreamOfTheBlob)
{
    MemoryStorage storage;
    const std::vector<std::uint8_t> blob{4, 5, 6};
    // A leading 0 marks a record that holds the whole blob. The key is the digest of 4, 5, 6
    // without that byte, and the byte must not appear in the result.
    storage.writeDiff(keyOf(blob), streamOf({0, 4, 5, 6}).get());
    KaSmartPtr<KaStreamBuf> read = readChecked(storage, keyOf(blob), nullptr);
    EXPECT_EQ(read->tell(), 0u);
    EXPECT_EQ(bytesOf(*read), blob);
}

TEST(StorageRead, FollowsHandleMapDifferencesDownTheChain)
{
    MemoryStorage storage;
    KaHvDigest base;
    // Only this map is stored whole. The write also gives back its key, which the next record
    // names as its base.
    mapOf({{1, 1}, {2, 2}}).write(storage, base);
    const KaHvHandleMap middle = mapOf({{1, 1}, {2, 3}, {4, 4}});
    const KaHvHandleMap top = mapOf({{2, 3}, {4, 4}});
    storage.writeDiff(keyOfMap(middle), handleMapRecord(base, {{2, 3}, {4, 4}}).get());
    // Reading top goes to middle and on to base, then applies the records on the way back: handle
    // 2 changes from 2 to 3 and 4 is added, then 1 is removed.
    storage.writeDiff(keyOfMap(top), handleMapRecord(keyOfMap(middle), {{1, 0}}).get());

    KaHvHandleMap read;
    read.read(storage, keyOfMap(top));
    EXPECT_EQ(read, top);
}

TEST(StorageRead, DamageAndLoopsThrow)
{
    MemoryStorage storage;
    KaHvDigest stored;
    storage.write(streamOf({1, 2, 3}).get(), stored);
    const KaHvDigest a = keyOf({0xA}), b = keyOf({0xB});
    // The records of a and b name each other as base, so following them never reaches a whole blob
    // and has to be stopped.
    storage.writeDiff(a, handleMapRecord(b, {}).get());
    storage.writeDiff(b, handleMapRecord(a, {}).get());
    const KaHvDigest orphan = keyOf({0xC});
    // The base named here is stored neither as a blob nor as a record.
    storage.writeDiff(orphan, handleMapRecord(keyOf({0xD}), {}).get());
    const KaHvDigest lying = keyOf({0xE});
    // A well-formed whole record, but its content is the byte 1 while its key is the digest of
    // 0xE.
    storage.writeDiff(lying, streamOf({0, 1}).get());
    const KaHvDigest unknown = keyOf({0xF});
    storage.writeDiff(unknown, streamOf({7, 1}).get());

    // The last key has nothing stored under it at all.
    for (const KaHvDigest& key : {a, orphan, lying, unknown, keyOf({0x10})})
        EXPECT_EQ(test::resultOf([&] { readChecked(storage, key, nullptr); }), eInvalidInput);
    // The check against the key covers blobs stored whole too, not just those rebuilt from
    // records.
    storage.damage(stored, 1);
    EXPECT_EQ(test::resultOf([&] { readChecked(storage, stored, nullptr); }), eInvalidInput);
}

} // namespace
