/*
 * Rebuilds blobs that are stored as differences and checks blobs against their digests.
 * expandStoredBlob has chainToBase follow base digests from the wanted key down to a whole blob,
 * collecting a Link for each difference, and then applies the links in reverse. applyLink chooses
 * the method by record kind, and each rebuilt blob must match its link's key before the next link
 * uses it. readChecked puts the same digest check on top of a storage's own read.
 */
#include "hv/revision/StorageReads.h"

#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StoredSchemeSets.h"
#include "hv/schema/HvObjectChangesCalculation.h"
#include "hv/schema/SchemaManagerImpl.h"

#include <set>
#include <vector>

namespace {

// These values are the first byte of each stored difference record, so changing one would make
// existing records unreadable.
enum class RecordKind : std::uint8_t { kWhole = 0, kFieldLevel = 1, kHandleMap = 2 };
enum class HandleOperation : std::uint8_t { kRemove = 0, kSet = 1 };

// Compression keeps chains within a 16-bit depth.
constexpr std::size_t kLongestChain = 0x8000;
constexpr KaHvDiffData kBlobKinds[] = {KaHvDiffData::kObjectData, KaHvDiffData::kDatabaseHeader,
                                       KaHvDiffData::kClassMap};

[[noreturn]] void damaged(const char* what)
{
    throw KaError(eInvalidInput, KaString("Damaged repository: ") + KaString(what));
}

struct Link {
    KaHvDigest key;
    RecordKind kind;
    KaSmartPtr<KaStreamBuf> record; // a field-level record at 0, a handle map difference after its base
};

// The blob of the key rebuilt under `schemes` (null: the loaded ones), or null when no kind fits.
KaSmartPtr<KaStreamBuf> fieldLevelUnder(const KaSmartPtr<SchemaManagerImpl>& schemes, KaStreamBuf& base,
                                        KaStreamBuf& record, const KaHvDigest& key)
{
    // The record does not say which kind of blob it belongs to, so each kind is tried. Both
    // streams are rewound every time because a failed attempt leaves them anywhere, and the digest
    // decides: a restore that merely finishes without an error proves nothing.
    for (KaHvDiffData kind : kBlobKinds) {
        KaSmartPtr<KaStreamBuf> diff(&record);
        base.rewind();
        record.rewind();
        try {
            HvObjectChangesCalculation calculator;
            if (schemes)
                calculator.setSchemaManager(schemes);
            KaSmartPtr<KaStreamBuf> blob = calculator.restoreObjectFromHvDiff(&base, diff, nullptr, kind);
            if (blob && hasDigest(*blob, key))
                return blob;
        } catch (const KaError&) {
            // Not a record of this kind of blob; the next kind may fit.
        }
    }
    return nullptr;
}

// A record written before the schemes were upgraded walks only under the schemes it was made with.
KaSmartPtr<KaStreamBuf> fieldLevel(KaStreamBuf& base, KaStreamBuf& record, const KaHvDigest& key,
                                   KaHvStorage* repository)
{
    // The loaded schemes are tried first, so the repository's scheme sets are fetched only when
    // those fail.
    if (KaSmartPtr<KaStreamBuf> blob = fieldLevelUnder(nullptr, base, record, key))
        return blob;
    if (repository) {
        for (const KaSmartPtr<SchemaManagerImpl>& schemes : repositorySchemeSets(*repository))
            if (KaSmartPtr<KaStreamBuf> blob = fieldLevelUnder(schemes, base, record, key))
                return blob;
    }
    damaged("a difference record rebuilds no blob of its key");
}

KaSmartPtr<KaStreamBuf> handleMapDifference(KaStreamBuf& base, KaStreamBuf& record)
{
    KaHvHandleMap map;
    map.read(base);
    // An entry takes at least 9 bytes, an 8-byte handle and a 1-byte operation, so 18 bytes left
    // allow a count of at most 2. The digest that follows a set operation is not part of this
    // minimum; readDigest meets the end of the stream itself.
    const std::uint64_t count =
        checkedCount(record, record.get<std::int64_t>(), sizeof(std::uint64_t) + sizeof(std::uint8_t));
    for (std::uint64_t i = 0; i < count; ++i) {
        const KaDbHandle handle(record.get<std::uint64_t>());
        const auto operation = static_cast<HandleOperation>(record.getByte());
        if (operation == HandleOperation::kRemove)
            map.erase(handle);
        else if (operation == HandleOperation::kSet)
            map.insert_or_assign(handle, readDigest(record));
    }
    KaSmartPtr<KaMemoryStream> blob = KaMemoryStream::createNew(0);
    map.write(*blob);
    blob->rewind();
    return blob;
}

KaSmartPtr<KaStreamBuf> applyLink(KaStreamBuf& base, const Link& link, KaHvStorage* repository)
{
    base.rewind();
    // fieldLevel has already matched its result to the key, since that is how it picks the kind; a
    // handle map difference is checked here instead.
    if (link.kind == RecordKind::kFieldLevel)
        return fieldLevel(base, *link.record, link.key, repository);
    KaSmartPtr<KaStreamBuf> blob = handleMapDifference(base, *link.record);
    if (!hasDigest(*blob, link.key))
        damaged("a handle map difference rebuilds another handle map");
    return blob;
}

// A record whose kind byte says it holds the blob itself: a fresh stream of the rest.
KaSmartPtr<KaStreamBuf> wholeRecord(KaStreamBuf& record, const KaHvDigest& key)
{
    // The kind byte is already consumed, so the bytes left are the blob itself.
    KaSmartPtr<KaStreamBuf> blob = KaMemoryStream::createNew(record.getVector(record.bytesLeft()));
    if (!hasDigest(*blob, key))
        damaged("a stored record does not match its key");
    return blob;
}

// Walks from the key down to a whole blob, collecting the links above it, last first.
KaSmartPtr<KaStreamBuf> chainToBase(const KaHvStoredKinds& kinds, KaHvDigest key, std::vector<Link>& links)
{
    std::set<KaHvDigest> seen;
    // A key seen before means the records point back at one another; the loop then ends and the
    // error below it is thrown.
    while (seen.insert(key).second) {
        // A whole blob below 0x8000 (32768) links is still accepted; one link more is refused.
        if (links.size() > kLongestChain)
            damaged("a chain of differences is too long");
        // The whole blob is asked for first, so a difference record kept beside it, such as a
        // depth marker, is not read as part of the chain.
        if (KaSmartPtr<KaStreamBuf> whole = kinds.wholeBlob(key))
            return whole;
        KaSmartPtr<KaStreamBuf> record = kinds.differenceRecord(key);
        if (!record || record->length() == 0) {
            // Nothing under the requested key is an ordinary miss and gives null, but nothing
            // under a base that a difference names is damage.
            if (!links.empty())
                damaged("the base of a difference is not stored");
            return nullptr;
        }
        record->rewind();
        const auto kind = static_cast<RecordKind>(record->getByte());
        switch (kind) {
        case RecordKind::kWhole: return wholeRecord(*record, key);
        case RecordKind::kFieldLevel:
        case RecordKind::kHandleMap:
            // The link must be stored before key is overwritten with the base's digest. It shares
            // the record stream, so a handle map record stays just behind that digest, where
            // handleMapDifference expects the count.
            links.push_back({key, kind, record});
            key = readDigest(*record);
            if (kind == RecordKind::kFieldLevel)
                record->rewind(); // the restore reads the record from its kind byte
            break;
        default: damaged("a difference record of an unknown kind");
        }
    }
    damaged("a chain of differences loops");
}

} // namespace

bool hasDigest(KaStreamBuf& stream, const KaHvDigest& digest)
{
    // The digest covers the whole content, so the position the caller left the stream at must not
    // matter.
    stream.rewind();
    KaHvDigest actual;
    computeStreamDigest(stream, stream.length(), actual);
    return actual == digest;
}

KaSmartPtr<KaStreamBuf> expandStoredBlob(const KaHvStoredKinds& kinds, const KaHvDigest& digest,
                                         KaHvStorage* repository)
{
    std::vector<Link> links;
    KaSmartPtr<KaStreamBuf> blob = chainToBase(kinds, digest, links);
    // Links run from the wanted key downwards, so they are applied from the back. If C is a
    // difference against B, and B against a whole A, the list is C, B: B is rebuilt from A first,
    // then C from B. With nothing stored, blob is null and the list is empty.
    for (auto link = links.rbegin(); blob && link != links.rend(); ++link)
        blob = applyLink(*blob, *link, repository);
    if (blob)
        blob->rewind();
    return blob;
}

KaSmartPtr<KaStreamBuf> readChecked(KaHvStorage& storage, const KaHvDigest& digest,
                                    KaHvThreadContext* context)
{
    KaSmartPtr<KaStreamBuf> blob = storage.read(digest, context);
    // A storage's read may answer null for an unknown key; here that becomes an error, so callers
    // can use the result without a null check.
    if (!blob)
        damaged("a blob is missing");
    if (!hasDigest(*blob, digest))
        damaged("a blob does not match its key");
    return blob;
}
