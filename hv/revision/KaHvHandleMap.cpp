/*
 * Stores a revision's handle-to-digest map as a blob, reads it back, and compares two such maps.
 * The storage overloads wrap the stream ones: writing goes through a memory stream whose digest
 * becomes the key, and reading fetches the blob by that key. The comparison relies on the
 * ascending handle order that std::map keeps.
 */
#include "hv/revision/KaHvHandleMap.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"

namespace {

constexpr std::uint64_t kEntrySize = sizeof(std::uint64_t) + sizeof(KaHvDigest);

} // namespace

void KaHvHandleMap::write(KaStreamBuf& stream) const
{
    stream.put<std::int64_t>(static_cast<std::int64_t>(size()));
    for (const auto& [handle, digest] : *this) {
        stream.put<std::uint64_t>(handle.value());
        writeDigest(stream, digest);
    }
}

void KaHvHandleMap::write(KaHvStorage& storage, KaHvDigest& digest) const
{
    KaSmartPtr<KaMemoryStream> stream = KaMemoryStream::createNew(0);
    write(*stream);
    storage.write(stream.get(), digest);
}

void KaHvHandleMap::read(KaStreamBuf& stream)
{
    const std::uint64_t count = checkedCount(stream, stream.get<std::int64_t>(), kEntrySize);
    // Entries are written in handle order, so each most often goes at the end.
    for (std::uint64_t i = 0; i < count; ++i) {
        // Read into its own variable first, because the order in which call arguments are
        // evaluated is unspecified and the handle precedes the digest.
        const KaDbHandle handle(stream.get<std::uint64_t>());
        insert_or_assign(end(), handle, readDigest(stream));
    }
}

void KaHvHandleMap::read(KaHvStorage& storage, const KaHvDigest& digest)
{
    read(*readChecked(storage, digest, nullptr));
}

void compareHandleMaps(const KaHvHandleMap& oldMap, const KaHvHandleMap& newMap, KaHvChanges& changes,
                       bool skipRemoved)
{
    auto older = oldMap.begin();
    auto newer = newMap.begin();
    // One merge pass over both sorted maps. With old handles 1, 3 and new handles 1, 2, the pair 1
    // is compared by digest, then 2 is added, then 3 is removed.
    while (older != oldMap.end() || newer != newMap.end()) {
        if (newer == newMap.end() || (older != oldMap.end() && older->first < newer->first)) {
            if (!skipRemoved)
                changes[older->first] = KaHvChangeType::kRemoved;
            ++older;
        } else if (older == oldMap.end() || newer->first < older->first) {
            changes[newer->first] = KaHvChangeType::kAdded;
            ++newer;
        } else {
            if (older->second != newer->second)
                changes[older->first] = KaHvChangeType::kChanged;
            ++older;
            ++newer;
        }
    }
}
