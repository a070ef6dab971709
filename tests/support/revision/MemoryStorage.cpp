/*
 * Keeps blobs, diffs and labels in maps, with each written blob filed under the digest computed
 * from its bytes. Writes of blobs, diffs and labels first pass through one shared counter, which
 * can throw before anything is stored.
 */
#include "tests/support/revision/MemoryStorage.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/StorageReads.h"

namespace {

template <class Blobs>
KaSmartPtr<KaStreamBuf> copyOf(const Blobs& blobs, const KaHvDigest& digest)
{
    const auto found = blobs.find(digest);
    if (found == blobs.end())
        return nullptr;
    return KaMemoryStream::createNew(found->second);
}

// Rewinds first so that the whole stream is taken wherever the caller left it, and again so that
// it is handed back at its start.
std::vector<std::uint8_t> contentOf(KaStreamBuf& stream)
{
    stream.rewind();
    std::vector<std::uint8_t> bytes = stream.getVector(stream.length());
    stream.rewind();
    return bytes;
}

} // namespace

KaSmartPtr<KaStreamBuf> MemoryStorage::read(const KaHvDigest& digest, KaHvThreadContext*)
{
    const std::lock_guard lock(mutex_);
    const KaHvStoredKinds kinds{[this](const KaHvDigest& key) { return copyOf(blobs_, key); },
                                [this](const KaHvDigest& key) { return copyOf(diffs_, key); }};
    return expandStoredBlob(kinds, digest, this);
}

bool MemoryStorage::getLabel(const KaString& name, KaHvDigest& digest)
{
    const auto found = labels_.find(name);
    if (found == labels_.end())
        return false;
    digest = found->second;
    return true;
}

void MemoryStorage::write(KaStreamBuf* stream, KaHvDigest& digest)
{
    countWrite();
    std::vector<std::uint8_t> bytes = contentOf(*stream);
    digest = computeDigest(bytes);
    const std::lock_guard lock(mutex_);
    // Content already stored has the same digest, so `emplace` leaves the existing entry alone.
    blobs_.emplace(digest, std::move(bytes));
}

bool MemoryStorage::setLabel(const KaString& name, const KaHvDigest& digest)
{
    countWrite();
    labels_[name] = digest;
    return true;
}

void MemoryStorage::getBranchList(KaHvBranchMap& branches)
{
    // Adds to the caller's map: entries under other names stay.
    for (const auto& [name, digest] : labels_)
        branches[name] = digest;
}

KaSmartPtr<KaStreamBuf> MemoryStorage::getDiff(const KaHvDigest& digest)
{
    const std::lock_guard lock(mutex_);
    return copyOf(diffs_, digest);
}

void MemoryStorage::writeDiff(const KaHvDigest& digest, KaStreamBuf* record)
{
    countWrite();
    diffs_[digest] = contentOf(*record);
}

void MemoryStorage::deleteKey(const KaHvDigest& digest)
{
    blobs_.erase(digest);
}

void MemoryStorage::damage(const KaHvDigest& digest, std::size_t at)
{
    // The key stays the same, so the content no longer matches its digest. An unknown digest or an
    // offset past the end throws `std::out_of_range`.
    blobs_.at(digest).at(at) ^= 0x01;
}

void MemoryStorage::countWrite()
{
    // A refused call is not counted, so later ones fail too: with 5 writes done,
    // `failWritesFrom(2)` sets 7, two more pass, and the rest throw until `stopFailing`.
    if (failFrom_ >= 0 && writes_ >= failFrom_)
        throw KaError(eFileWriteError, KaString("Injected write failure"));
    ++writes_;
}
