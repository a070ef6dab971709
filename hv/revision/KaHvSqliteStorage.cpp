/*
 * Keeps blobs, difference records and labels in a SQLite store and translates between streams and
 * digests on one side and byte vectors on the other. `open` creates the store, and the operations
 * that go through `store()` throw until then. Calls without a thread context share that one store,
 * while a loading thread reads through a `KaSqliteReader` of its own. `read` only supplies the two
 * ways to fetch stored bytes and leaves the expansion of difference records to `expandStoredBlob`.
 */
#include "hv/revision/KaHvSqliteStorage.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "host/storage/KaSqliteStore.h"
#include "hv/revision/StorageReads.h"

#include <algorithm>

namespace {

// A thread context is a reader in disguise; the storage interface keeps its type opaque.
KaSqliteReader* readerOf(KaHvThreadContext* context)
{
    return reinterpret_cast<KaSqliteReader*>(context);
}

KaSmartPtr<KaStreamBuf> streamOf(std::optional<KaSqliteBytes> bytes)
{
    // A missing entry becomes a null stream, which stays distinct from a stored entry of length 0.
    if (!bytes)
        return nullptr;
    return KaMemoryStream::createNew(std::move(*bytes));
}

KaSqliteBytes contentOf(KaStreamBuf& stream)
{
    // The first rewind makes the result the whole content wherever the caller left the stream; the
    // second leaves it at 0, as the storage interface promises for `write` and `writeDiff`.
    stream.rewind();
    KaSqliteBytes bytes = stream.getVector(stream.length());
    stream.rewind();
    return bytes;
}

KaHvDigest digestOf(const KaSqliteBytes& bytes)
{
    KaHvDigest digest;
    // The length must match exactly, because the copy below would otherwise run past the digest's
    // array or leave its tail unset.
    if (bytes.size() != digest.bytes.size())
        throw KaError(eInvalidInput, KaString("A label of the storage names no valid digest"));
    std::copy(bytes.begin(), bytes.end(), digest.bytes.begin());
    return digest;
}

} // namespace

KaHvSqliteStorage::KaHvSqliteStorage() = default;
KaHvSqliteStorage::~KaHvSqliteStorage() = default;

KaSqliteStore& KaHvSqliteStorage::store() const
{
    if (!store_)
        throw KaError(eInvalidInput, KaString("The storage has not been opened"));
    return *store_;
}

void KaHvSqliteStorage::open(const KaString& path)
{
    // The new store is built before the old one is released, so when its constructor throws, the
    // store opened earlier stays in use.
    store_ = std::make_unique<KaSqliteStore>(path);
}

KaString KaHvSqliteStorage::path() const
{
    return store_ ? store_->path() : KaString();
}

KaSmartPtr<KaStreamBuf> KaHvSqliteStorage::read(const KaHvDigest& digest, KaHvThreadContext* context)
{
    KaSqliteReader* reader = readerOf(context);
    KaHvStoredKinds kinds;
    // With a context, both fetches go through the thread's own reader and do not touch the shared
    // store.
    if (reader) {
        kinds.wholeBlob = [reader](const KaHvDigest& key) { return streamOf(reader->blob(key.bytes)); };
        kinds.differenceRecord = [reader](const KaHvDigest& key) {
            return streamOf(reader->diff(key.bytes));
        };
    } else {
        KaSqliteStore* own = &store();
        kinds.wholeBlob = [own](const KaHvDigest& key) { return streamOf(own->blob(key.bytes)); };
        kinds.differenceRecord = [own](const KaHvDigest& key) { return streamOf(own->diff(key.bytes)); };
    }
    return expandStoredBlob(kinds, digest, this);
}

bool KaHvSqliteStorage::getLabel(const KaString& name, KaHvDigest& digest)
{
    const std::optional<KaSqliteBytes> found = store().label(name);
    if (!found)
        return false;
    // `digestOf` throws before the assignment, so a malformed label leaves `digest` as it was.
    digest = digestOf(*found);
    return true;
}

void KaHvSqliteStorage::write(KaStreamBuf* stream, KaHvDigest& digest)
{
    const KaSqliteBytes bytes = contentOf(*stream);
    const KaHvDigest key = computeDigest(bytes);
    store().putBlob(key.bytes, bytes);
    // Assigned only after the blob is stored, so a failing `putBlob` leaves the caller's digest
    // untouched.
    digest = key;
}

bool KaHvSqliteStorage::setLabel(const KaString& name, const KaHvDigest& digest)
{
    store().setLabel(name, digest.bytes);
    return true;
}

KaHvThreadContext* KaHvSqliteStorage::createThreadContext()
{
    return reinterpret_cast<KaHvThreadContext*>(new KaSqliteReader(store().path()));
}

void KaHvSqliteStorage::deleteThreadContext(KaHvThreadContext* context)
{
    // The cast restores the type that `createThreadContext` allocated, so the reader's destructor
    // runs. A null context is allowed, as deleting null does nothing.
    delete readerOf(context);
}

void KaHvSqliteStorage::getExclusiveLock()
{
    store().lock();
}

void KaHvSqliteStorage::releaseExclusiveLock()
{
    store().unlock();
}

void KaHvSqliteStorage::getBranchList(KaHvBranchMap& branches)
{
    // A malformed label throws midway and leaves the labels visited before it in `branches`.
    for (const auto& [name, digest] : store().labels())
        branches[name] = digestOf(digest);
}

KaSmartPtr<KaStreamBuf> KaHvSqliteStorage::getDiff(const KaHvDigest& digest)
{
    // Gives the record as stored, unlike `read`, which expands it.
    return streamOf(store().diff(digest.bytes));
}

void KaHvSqliteStorage::writeDiff(const KaHvDigest& digest, KaStreamBuf* record)
{
    store().putDiff(digest.bytes, contentOf(*record));
}

void KaHvSqliteStorage::deleteKey(const KaHvDigest& digest)
{
    store().eraseBlob(digest.bytes);
}

void KaHvSqliteStorage::vacuum()
{
    store().vacuum();
}
