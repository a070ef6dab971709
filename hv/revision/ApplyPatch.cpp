/*
 * Brings the commits of a patch stream into a storage and moves a branch label to the last of
 * them. Each entry is read against the commit before it, at first the base that the branch must
 * still point to, and data that the patch leaves out has to be in the storage or earlier in the
 * patch. Digests that come back from storing are compared with those the patch names. The label
 * moves only after the entries are read and their parents found, so a patch that fails before that
 * leaves the branch where it was.
 */
#include "host/root/KaError.h"
#include "host/root/KaMemoryStream.h"
#include "hv/revision/KaHvDwgLoader.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/PatchFormat.h"
#include "hv/revision/RecordFields.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"

#include <optional>
#include <set>
#include <vector>

namespace {

// The least a commit entry takes: its digest, a commit record without texts or parents, three flags.
constexpr std::uint64_t kSmallestEntry = 20 + 2 + 5 * 20 + 8 + 4 + 4 + 4 + 3;
// An object entry: its handle and a blob length.
constexpr std::uint64_t kSmallestObjectEntry = 16;

[[noreturn]] void incomplete()
{
    throw KaError(eInvalidInput, KaString("The patch lacks data of its commits"));
}

// Reads the patch and what the storage already has, and checks that every commit it stores can be
// checked out before the label moves.
class PatchReader {
public:
    PatchReader(KaHvStorage& storage, KaStreamBuf& patch) : storage_(storage), patch_(patch) {}

    // Must run before the first `readEntry`, which compares the entry's header, classes and handle
    // map with those of the previous commit.
    void start(const KaHvDigest& base)
    {
        previous_ = readCommit(storage_, base);
        previousMap_.read(storage_, previous_.handleMapDigest);
    }

    // The stream is read strictly in sequence: digest, commit record, header blob, classes blob,
    // then the handle map with its objects. Changing the order of these calls changes the patch
    // format.
    KaHvDigest readEntry()
    {
        const KaHvDigest digest = readDigest(patch_);
        KaHvCommit commit;
        commit.read(patch_);
        readFlaggedBlob(commit.headerDigest, previous_.headerDigest);
        readFlaggedBlob(commit.classesDigest, previous_.classesDigest);
        std::optional<KaHvHandleMap> map = readMap(commit);
        // Storing the commit yields its digest, which must be the one the entry announced.
        if (storeCommit(storage_, commit) != digest)
            throw KaError(KaString("CRC error"));
        brought_.insert(digest);
        for (const KaHvDigest& parent : commit.info.parents)
            parents_.insert(parent);
        // Without a map of its own the commit shares the previous one's, so there is nothing to
        // check and `previousMap_` is still right.
        if (map) {
            requireObjects(*map);
            previousMap_ = std::move(*map);
        }
        // Replaced only now, because the steps above compare the new commit with the previous one.
        previous_ = std::move(commit);
        return digest;
    }

    // Every parent named is a commit of the patch or of the storage.
    void requireParents()
    {
        for (const KaHvDigest& parent : parents_)
            if (!brought_.contains(parent) && !held(parent))
                incomplete();
    }

private:
    KaSmartPtr<KaStreamBuf> readPatchBlob(const KaHvDigest& expected)
    {
        const std::uint64_t length = patch_.get<std::uint64_t>();
        KaSmartPtr<KaStreamBuf> blob = KaMemoryStream::createNew(patch_.getVector(length));
        KaHvDigest key;
        storage_.write(blob.get(), key);
        // `key` is what the storage filed the content under, so a blob altered on its way does not
        // pass for the expected one.
        if (key != expected)
            throw KaError(KaString("CRC error"));
        brought_.insert(key);
        // Writing may leave the stream at its end; `readMap` parses the returned blob from its
        // start.
        blob->rewind();
        return blob;
    }

    // A set flag means that the blob follows in the patch. Otherwise a digest equal to the
    // previous commit's needs no look-up, and a different one must already be available.
    void readFlaggedBlob(const KaHvDigest& digest, const KaHvDigest& previous)
    {
        if (patch_.getByte() != 0)
            readPatchBlob(digest);
        else if (digest != previous)
            require(digest);
    }

    // The commit's handle map; none when it is the previous commit's.
    std::optional<KaHvHandleMap> readMap(const KaHvCommit& commit)
    {
        KaHvHandleMap map;
        if (patch_.getByte() == 0) {
            if (commit.handleMapDigest == previous_.handleMapDigest)
                return std::nullopt;
            // No map in the patch, yet not the previous one: a later commit may return to an
            // earlier map, which is then loaded from the storage.
            require(commit.handleMapDigest);
            map.read(storage_, commit.handleMapDigest);
            return map;
        }
        map.read(*readPatchBlob(commit.handleMapDigest));
        const std::uint64_t count = checkedCount(patch_, patch_.get<std::int64_t>(), kSmallestObjectEntry);
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto found = map.find(KaDbHandle(patch_.get<std::uint64_t>()));
            // The patch gives only handle and content, and the expected digest comes from the map
            // just read. A handle that the map lacks is compared with a default digest.
            readPatchBlob(found == map.end() ? KaHvDigest() : found->second);
        }
        return map;
    }

    // The objects that differ from the previous commit's were brought or were already stored; the
    // others the previous commit, itself checked, holds.
    void requireObjects(const KaHvHandleMap& map)
    {
        for (const auto& [handle, digest] : map) {
            const auto before = previousMap_.find(handle);
            if (before == previousMap_.end() || before->second != digest)
                require(digest);
        }
    }

    // An empty blob counts as absent, just like a null result.
    bool held(const KaHvDigest& digest)
    {
        const KaSmartPtr<KaStreamBuf> blob = storage_.read(digest, nullptr);
        return blob && blob->length() > 0;
    }

    void require(const KaHvDigest& digest)
    {
        // A null digest stands for no blob and passes. The set is asked before the storage, which
        // saves reading a blob that this patch has just stored.
        if (!digest.isNull() && !brought_.contains(digest) && !held(digest))
            incomplete();
    }

    KaHvStorage& storage_;
    KaStreamBuf& patch_;
    KaHvCommit previous_;
    KaHvHandleMap previousMap_;
    // Keys of blobs and digests of commits share this set, so it serves both `require` and
    // `requireParents`.
    std::set<KaHvDigest> brought_;
    // Gathered over the whole patch and checked at the end, so the order of the commits does not
    // matter to the parent check.
    std::set<KaHvDigest> parents_;
};

} // namespace

void KaHvRevisionControl::applyPatch(KaHvStorage* storage, KaStreamBuf* patch, const KaString& branch)
{
    if (!storage || !patch)
        throw KaError(eInvalidInput, KaString("No storage or no patch to apply"));
    kaHvRefuseLoader(storage);
    KaHvRepositoryFileSave save(*storage);
    StorageLock lock(*storage);
    if (patch->get<std::int16_t>() != kPatchVersion)
        throw KaError(KaString("Unsupported patch version"));
    const KaHvDigest base = readDigest(*patch);
    KaHvDigest tip;
    if (!storage->getLabel(branch, tip))
        throw KaError(KaString("Invalid branch"));
    // The entries build on `base`; moving a label that has since gone elsewhere would drop the
    // newer commits from the branch.
    if (tip != base)
        throw KaError(KaString("Branch ") + branch + KaString("is ahead of this patch"));
    const std::int32_t count = patch->get<std::int32_t>();
    // A patch without commits is accepted and leaves the label alone.
    if (count <= 0) {
        lock.release();
        return;
    }
    checkedCount(*patch, count, kSmallestEntry);
    PatchReader reader(*storage, *patch);
    reader.start(base);
    KaHvDigest last;
    for (std::int32_t i = 0; i < count; ++i)
        last = reader.readEntry();
    reader.requireParents();
    if (!storage->setLabel(branch, last))
        throw KaError(eFileWriteError, KaString("The storage did not store the label"));
    // Saved while the lock is still held, and only once the label is set, so that the saved state
    // includes it.
    save.save();
    lock.release();
}
