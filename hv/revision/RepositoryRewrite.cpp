/*
 * Rewrites a repository into a replacement file in two stages: decide, then copy.
 * HistoryCompressor works on a StagedCompression, which collects its differences and deletions in
 * memory while the source stays unchanged. rewriteRepositoryFile then gathers the reachable keys,
 * and copyBlob writes each one either as its staged difference or as a whole blob from the source.
 * Labels follow, the new file is saved, and only then is the old one locked, checked, replaced and
 * retired.
 */
#include "hv/revision/RepositoryRewrite.h"

#include "host/root/KaError.h"
#include "host/root/KaFileReplacement.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/HistoryCompressor.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/StorageReads.h"
#include "hv/revision/StoreSteps.h"

#include <set>

namespace {

constexpr std::uint64_t kMarkerLength = 3;

[[noreturn]] void readOnly()
{
    throw KaError(eNotImplemented, KaString("A staged compression stores no blobs or labels"));
}

// The differences that a compression of a repository file decides on, held beside the file, which the
// compression only reads. Blobs it drops read back through its own differences.
class StagedCompression : public KaHvStorage {
public:
    explicit StagedCompression(KaHvStorage& source) : source_(source) {}

    void open(const KaString&) override {}
    KaString path() const override { return source_.path(); }
    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext*) override
    {
        // Answering null for a dropped key sends expandStoredBlob on to the staged difference, so
        // the compression sees the repository as it will be after the rewrite. No repository is
        // passed, so differences are rebuilt under the loaded schemes only.
        const KaHvStoredKinds kinds{[this](const KaHvDigest& key) {
                                        return dropped_.contains(key) ? nullptr : source_.read(key, nullptr);
                                    },
                                    [this](const KaHvDigest& key) { return getDiff(key); }};
        return expandStoredBlob(kinds, digest);
    }
    bool getLabel(const KaString& name, KaHvDigest& digest) override
    {
        return source_.getLabel(name, digest);
    }
    void write(KaStreamBuf*, KaHvDigest&) override { readOnly(); }
    bool setLabel(const KaString&, const KaHvDigest&) override { readOnly(); }
    KaHvThreadContext* createThreadContext() override { return nullptr; }
    void deleteThreadContext(KaHvThreadContext*) override {}
    void getExclusiveLock() override {}
    void releaseExclusiveLock() override {}
    void getBranchList(KaHvBranchMap& branches) override { source_.getBranchList(branches); }
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest& digest) override
    {
        const auto found = diffs_.find(digest);
        return found == diffs_.end() ? nullptr
                                     : KaSmartPtr<KaStreamBuf>(KaMemoryStream::createNew(found->second));
    }
    void writeDiff(const KaHvDigest& digest, KaStreamBuf* record) override
    {
        // The record may arrive at any position; it is stored from its start and handed back at 0.
        // A second difference for the same key replaces the first.
        record->rewind();
        diffs_[digest] = record->getVector(record->length());
        record->rewind();
    }
    // Only marks the key: the source keeps the blob, which copyBlob may still need.
    void deleteKey(const KaHvDigest& digest) override { dropped_.insert(digest); }
    void vacuum() override {}

private:
    KaHvStorage& source_;
    std::map<KaHvDigest, std::vector<std::uint8_t>> diffs_;
    std::set<KaHvDigest> dropped_;
};

// Every blob that a commit of `tips`, or the open drawing, needs: the commit records, their five blobs,
// the schemes they list and every object of their handle maps.
std::set<KaHvDigest> reachableBlobs(KaHvStorage& storage, const std::vector<KaHvDigest>& tips,
                                    const KaHvHandleMap& openObjects)
{
    std::set<KaHvDigest> reachable;
    const auto add = [&](const KaHvDigest& digest) {
        // A commit may leave some of its digests null; those name no blob and must not become keys
        // to copy.
        if (!digest.isNull())
            reachable.insert(digest);
    };
    for (const KaHvDigest& digest : commitsOldestFirst(storage, tips)) {
        const KaHvCommit commit = readCommit(storage, digest);
        for (const KaHvDigest* blob : {&digest, &commit.handleMapDigest, &commit.classesDigest,
                                       &commit.headerDigest, &commit.blocksDigest, &commit.schemesDigest})
            add(*blob);
        if (!commit.schemesDigest.isNull()) {
            HvSchemesDigestStorage schemes;
            schemes.read(storage, commit.schemesDigest);
            for (const KaHvDigest& scheme : schemes.schemeDigests)
                add(scheme);
        }
        KaHvHandleMap map;
        map.read(storage, commit.handleMapDigest);
        for (const auto& [handle, object] : map)
            add(object);
    }
    // Objects of the open drawing may belong to no commit yet, so walking the tips alone would
    // lose them.
    for (const auto& [handle, object] : openObjects)
        add(object);
    return reachable;
}

// Tells a real difference from an absent or empty record and from a depth marker, which is exactly
// kMarkerLength bytes long and starts with 0. A 3-byte record starting with 1 is a difference, and
// so is a 4-byte one starting with 0. The record goes back to 0 because the caller passes it on.
bool isDifference(KaStreamBuf* record)
{
    if (!record || record->length() == 0)
        return false;
    record->rewind();
    const bool difference = record->getByte() != 0 || record->length() != kMarkerLength;
    record->rewind();
    return difference;
}

void copyBlob(KaHvStorage& source, StagedCompression& stage, KaHvRepositoryFile& out, const KaHvDigest& key)
{
    const KaSmartPtr<KaStreamBuf> record = stage.getDiff(key);
    if (isDifference(record.get())) {
        out.writeDiff(key, record.get());
        return;
    }
    KaHvDigest stored;
    // The whole blob comes from the source, not the stage, and is checked against its key before
    // it is written, so damage in the old file stops the rewrite here instead of being copied.
    out.write(readChecked(source, key, nullptr).get(), stored);
    if (record)
        out.writeDiff(key, record.get()); // the depth marker, for later compressions
}

} // namespace

KaHvRewrittenFile rewriteRepositoryFile(KaHvRepositoryFile& file, const std::vector<KaHvDigest>& tips,
                                        const KaHvHandleMap& openObjects, unsigned short maxDepth,
                                        bool verify)
{
    const KaString path = file.path();
    if (path.empty())
        throw KaError(eInvalidInput, KaString("A repository without a file name cannot be compressed"));
    StagedCompression stage(file);
    HistoryCompressor(stage, maxDepth, verify, true).compress(tips);
    // The walk reads from the file, which still holds everything as it was, so it does not depend
    // on the staged differences.
    const std::set<KaHvDigest> reachable = reachableBlobs(file, tips, openObjects);

    KaFileReplacement replacement(path);
    {
        // The enclosing block ends this function's hold on the new repository before the
        // replacement is committed.
        const KaSmartPtr<KaHvRepositoryFile> out = KaHvRepositoryFile::create(replacement.stream());
        for (const KaHvDigest& key : reachable)
            copyBlob(file, stage, *out, key);
        KaHvBranchMap labels;
        file.getBranchList(labels);
        for (const auto& [name, digest] : labels)
            out->setLabel(name, digest);
        out->save();
    }
    std::exception_ptr failure;
    {
        // Check, rename and retirement share one lock. Were the check made before taking it,
        // another writer could save in between and the rename would discard that save.
        const KaStreamLock lock(*file.stream());
        // The new file holds what this repository holds; a save of another writer meanwhile would be lost.
        file.refuseIfSavedElsewhere();
        try {
            replacement.commit();
        } catch (const KaError&) {
            // commit can fail on either side of the rename. Before it, the old file still stands
            // and the error goes straight to the caller; after it, the path already names the new
            // file, so the error is kept and the work goes on.
            if (!replacement.replaced())
                throw;
            failure = std::current_exception();
        }
        // Writers still holding the old file, in this process or another, would save into a file that
        // no longer has a name; they wait for the lock and then find it saved since they opened it.
        try {
            file.retire();
        } catch (const KaError&) {
            // The earlier failure wins; one from retire is kept only when commit reported none.
            if (!failure)
                failure = std::current_exception();
        }
    }
    // The path now leads to the new file. It is opened once the lock's block has ended, and the
    // kept failure travels beside it rather than being thrown, so that the caller still receives
    // the open file.
    return {KaHvRepositoryFile::open(karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyWrite)),
            failure};
}
