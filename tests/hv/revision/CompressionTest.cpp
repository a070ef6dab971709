/*
 * Compresses revision histories, then proves that nothing was lost. A helper collects the blobs
 * that the branch tips need, and the check built on it reads each one back, compares it with its
 * digest, bounds the chain of differences beneath it, and checks every recorded commit out again.
 * The tests apply this, or comparable checks, to compression in place and to the rewrite of a
 * repository file, for stores and for drawings bound to a file. The failure tests rerun a rewrite
 * from a new history, failing one system call later each time, until a run completes without
 * meeting the failure.
 */
#include "HistoryFixture.h"
#include "hv/revision/HvSchemesDigestStorage.h"
#include "hv/revision/StorageReads.h"
#include "tests/support/Errors.h"
#include "tests/support/FailingServices.h"

#include <filesystem>

namespace {

using namespace test;

// The limit for most compressions here and the bound the checks use: a blob may be a difference
// against another difference, but that one must rest on a whole blob.
constexpr unsigned short kDepth = 2;

// Every blob that a commit of `tips` needs.
std::set<KaHvDigest> reachableBlobs(KaHvStorage& storage, const std::vector<KaHvDigest>& tips)
{
    // A set, because the histories of two tips share commits and commits share blobs, so the same
    // digest comes up repeatedly.
    std::set<KaHvDigest> blobs;
    for (const KaHvDigest& tip : tips) {
        for (const KaHvDigest& digest : historyOf(storage, tip)) {
            KaHvCommit commit;
            commit.read(*readChecked(storage, digest, nullptr));
            blobs.insert(digest);
            // A null digest means that the commit has no such part, so there is no blob to look
            // for.
            for (const KaHvDigest& blob : {commit.handleMapDigest, commit.classesDigest, commit.headerDigest,
                                           commit.blocksDigest, commit.schemesDigest})
                if (!blob.isNull())
                    blobs.insert(blob);
            if (!commit.schemesDigest.isNull()) {
                // The schemes digest names a list of further digests. The list itself was added
                // above; the blobs it names are needed as well.
                HvSchemesDigestStorage schemes;
                schemes.read(storage, commit.schemesDigest);
                blobs.insert(schemes.schemeDigests.begin(), schemes.schemeDigests.end());
            }
            KaHvHandleMap map;
            map.read(storage, commit.handleMapDigest);
            // Object blobs are reachable only through the handle map, which is why it has to be
            // read here.
            for (const auto& [handle, object] : map)
                blobs.insert(object);
        }
    }
    return blobs;
}

// The number of differences between a key and the whole blob it rests on.
int chainDepth(KaHvStorage& storage, KaHvDigest key)
{
    int depth = 0;
    // A difference record starts with a kind byte and the 20-byte digest of its base, so only a
    // record longer than 21 bytes can carry a difference. No record, or a short one such as a
    // three-byte depth marker, means the blob is whole. If A rests on B and B on the whole blob C,
    // the loop counts A and B and ends at C with 2.
    for (KaSmartPtr<KaStreamBuf> record; (record = storage.getDiff(key)) && record->length() > 21;) {
        record->rewind();
        if (record->getByte() == 0)
            break;
        // The walk continues from the base that this record names.
        key = KaHvDigest();
        record->getBytes(key.bytes.data(), key.bytes.size());
        // Ends the walk if records refer to each other in a circle. The 1001 returned then is far
        // above the limit the callers check.
        if (++depth > 1000)
            break;
    }
    return depth;
}

void expectIntact(Store& store, const History& history, const std::vector<KaHvDigest>& tips)
{
    KaHvStorage& storage = store.storage();
    int differences = 0;
    for (const KaHvDigest& blob : reachableBlobs(storage, tips)) {
        // A blob rebuilt from differences must still hash to the key it is stored under.
        EXPECT_TRUE(hasDigest(*readChecked(storage, blob, nullptr), blob));
        const int depth = chainDepth(storage, blob);
        EXPECT_LE(depth, kDepth);
        differences += depth > 0;
    }
    // Without this, a compression that did nothing would pass, since a depth of 0 meets the limit
    // too.
    EXPECT_GT(differences, 0);
    for (const auto& [commit, content] : history.contents)
        EXPECT_EQ(contentOf(*store.checkoutCommit(commit)), content);
}

// Looks the labels up in the storage it is given, so a call after a reopen gives the tips that the
// new session sees.
std::vector<KaHvDigest> tipsOf(KaHvStorage& storage)
{
    return {labelOf(storage, L"main"), labelOf(storage, L"feature")};
}

TEST(Compression, HistoryCompressedTwiceStaysWholeAndCommitsGoOn)
{
    for (StorageKind kind : kStorageKinds) {
        SCOPED_TRACE(nameOf(kind));
        Store store(kind);
        History history(store);
        KaHvRevisionControl::compressRevisionData(history.db.get(), kDepth, false);
        // The second run starts from chains that already exist, so it must count their depth
        // rather than add another two levels on top.
        KaHvRevisionControl::compressRevisionData(history.db.get(), kDepth, false);
        // The checks below should see what the store kept, not what the compressing session still
        // holds.
        store.reopen();
        const std::vector<KaHvDigest> tips = tipsOf(store.storage());
        expectIntact(store, history, tips);
        // A rewrite makes the header before the edit a difference against the edited one.
        int headerDifferences = 0;
        for (const KaHvDigest& commit : historyOf(store.storage(), tips.front())) {
            KaHvCommit record;
            record.read(*store.storage().read(commit, nullptr));
            headerDifferences += chainDepth(store.storage(), record.headerDigest) > 0;
        }
        // Checks both directions: the file kind must have at least one header stored as a
        // difference, and the other kinds none.
        EXPECT_EQ(headerDifferences > 0, kind == StorageKind::kFile);

        // The open drawing still loads and commits, and a later session sees the commit.
        moveLine(history.lines[4], 44);
        history.commit();
        store.reopen();
        EXPECT_EQ(
            contentOf(*KaHvRevisionControl::checkout(&store.storage(), nullptr, L"main", L"main", false)),
            contentOf(*history.db));
    }
}

TEST(Compression, InPlaceCompressionOfAStorage)
{
    Store store(StorageKind::kMemory);
    History history(store);
    // The cast holds because the store was made with kMemory; it gives access to the blob count
    // and lock depth.
    auto& memory = static_cast<MemoryStorage&>(store.storage());
    const std::size_t before = memory.blobCount();
    KaHvRevisionControl::compressRevisionData(&memory, kDepth, true);
    EXPECT_LT(memory.blobCount(), before);
    // Each lock that the compression took must have been released again.
    EXPECT_EQ(memory.lockDepth(), 0);
    expectIntact(store, history, tipsOf(memory));
    // A second run finds every older blob already described.
    const std::size_t after = memory.blobCount();
    KaHvRevisionControl::compressRevisionData(&memory, kDepth, true);
    EXPECT_EQ(memory.blobCount(), after);
}

// Until the rename the old file stays; once it is done (and the folder sync or the old file's last save
// fails) the rewrite is reported failed, but the drawing goes on on the new file.
TEST(Compression, ARewriteThatFailsLeavesTheRepositoryFileAsItWasOrMovesToTheNewOne)
{
    int replacedButFailed = 0;
    // Each round fails one call later on a fresh store, so a round never inherits the damage of
    // the one before.
    for (int failAt = 0;; ++failAt) {
        // Declared before the store, so it is in place while the store opens its file and is
        // destroyed after it.
        FailingServices services;
        Store store(StorageKind::kFile);
        History history(store);
        const std::string before = readFile(store.path().toUtf8());
        services.failAfter(failAt);
        const KaResult result =
            resultOf([&] { KaHvRevisionControl::compressRevisionData(history.db.get(), kDepth, false); });
        // The checks below use the file system themselves and must not meet the injected failure.
        services.stopFailing();
        // Both conditions are needed: success despite a failure that did occur must not end the
        // loop but reach the check below that rejects it.
        if (result == eOk && !services.hasFailed())
            break;
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(store.folder().path()))
            files += entry.path().extension() == ".hv";
        // One .hv file means that the rewrite left no second repository file in the folder,
        // whether or not it got as far as replacing the first.
        EXPECT_EQ(files, 1u) << "failing after " << failAt;
        EXPECT_NE(result, eOk) << "failing after " << failAt;
        // Changed bytes despite a reported failure mean that the new file had already taken the
        // old one's place, so the drawing must be able to commit there.
        if (readFile(store.path().toUtf8()) != before) {
            ++replacedButFailed;
            const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(history.db.get());
            KaHvRevisionControl::commit(history.db.get(), note(L"after"), L"", nullptr, nullptr);
            store.reopen();
            EXPECT_EQ(labelOf(store.storage(), state->branch), state->revision) << "failing after " << failAt;
        }
        store.reopen();
        for (const auto& [commit, content] : history.contents)
            EXPECT_EQ(contentOf(*store.checkoutCommit(commit)), content) << "failing after " << failAt;
    }
    // Proves that some call after the replacement did fail; otherwise the branch above would never
    // have been tested.
    EXPECT_GT(replacedButFailed, 0);
}

// Opens every object of the revision a drawing stands on, so that the lazy ones load.
void loadAll(KaDbDatabase& db)
{
    // Goes by the handle map of the revision, which lists objects whether or not the drawing has
    // loaded them yet.
    for (const auto& [handle, digest] : revisionStateOf(&db)->handleMap)
        db.getKaDbObjectId(handle, false).safeOpenObject();
}

TEST(Compression, ADrawingBoundToItsRepositoryFileGoesOnOnTheRewrittenFile)
{
    BoundHistory history;
    const KaHvDigest tip = revisionStateOf(history.db.get())->revision;
    KaSmartPtr<KaDbDatabase> db = history.checkout(L"main", L"main", true);
    // The drawing has not loaded its objects yet, so they must be found in a file that has been
    // replaced twice since the checkout.
    KaHvRevisionControl::compressRevisionData(db.get(), kDepth, false);
    KaHvRevisionControl::compressRevisionData(db.get(), kDepth, false);

    // Its lazy objects load from the new file, and its writers label and commit into it.
    loadAll(*db);
    EXPECT_EQ(contentOf(*db), history.contents.at(tip));
    for (const auto& [commit, content] : history.contents) {
        // Moves one label from commit to commit through the compressed drawing. The checkout that
        // follows finds it only if it was written to the file now at the path.
        KaHvRevisionControl::resetBranch(db.get(), L"probe", commit);
        EXPECT_EQ(contentOf(*history.checkout(L"probe", L"probe")), content);
    }
    const KaSmartPtr<KaHvRepositoryFile> file = KaHvRepositoryFile::open(history.open());
    int headerDifferences = 0;
    for (const KaHvDigest& blob : reachableBlobs(*file, {tip, labelOf(*file, L"feature")})) {
        EXPECT_TRUE(hasDigest(*readChecked(*file, blob, nullptr), blob));
        EXPECT_LE(chainDepth(*file, blob), kDepth);
    }
    for (const auto& [commit, content] : history.contents) {
        KaHvCommit record;
        record.read(*file->read(commit, nullptr));
        headerDifferences += chainDepth(*file, record.headerDigest) > 0;
    }
    EXPECT_GT(headerDifferences, 0);

    // The ids in history.lines belong to another database, so the line is found in this one by its
    // handle.
    moveLine(db->getKaDbObjectId(history.lines[4].handle(), false), 44);
    KaHvRevisionControl::commit(db.get(), note(L"after"), L"", nullptr, nullptr);
    EXPECT_EQ(contentOf(*history.checkout(L"main", L"main")), contentOf(*db));
}

TEST(Compression, ARewriteOfABoundDrawingThatFailsLeavesTheDrawingAndItsFileAsTheyWereOrMovesBoth)
{
    int replacedButFailed = 0;
    for (int failAt = 0;; ++failAt) {
        FailingServices services;
        BoundHistory history;
        const KaHvDigest tip = revisionStateOf(history.db.get())->revision;
        KaSmartPtr<KaDbDatabase> db = history.checkout(L"main", L"main", true);
        const std::string before = readFile(history.path.toUtf8());
        services.failAfter(failAt);
        const KaResult result =
            resultOf([&] { KaHvRevisionControl::compressRevisionData(db.get(), kDepth, false); });
        services.stopFailing();
        if (result == eOk && !services.hasFailed())
            break;
        EXPECT_NE(result, eOk) << "failing after " << failAt;
        // Counts the rounds that failed after the replacement. The checks below are the same for
        // both outcomes.
        replacedButFailed += readFile(history.path.toUtf8()) != before;
        // The drawing loads and commits on whichever file it is bound to, and a later session sees it.
        loadAll(*db);
        EXPECT_EQ(contentOf(*db), history.contents.at(tip)) << "failing after " << failAt;
        moveLine(db->getKaDbObjectId(history.lines[4].handle(), false), 44);
        KaHvRevisionControl::commit(db.get(), note(L"after"), L"", nullptr, nullptr);
        // The checkout reads the file at the path, so a drawing still writing to a replaced file
        // would be caught here.
        EXPECT_EQ(contentOf(*history.checkout(L"main", L"main")), contentOf(*db))
            << "failing after " << failAt;
    }
    EXPECT_GT(replacedButFailed, 0);
}

TEST(Compression, ARewriteIsRefusedWhenAnotherWriterSavedTheFileMeanwhile)
{
    BoundHistory history;
    KaSmartPtr<KaDbDatabase> stale = history.checkout(L"main", L"main");
    KaSmartPtr<KaDbDatabase> other = history.checkout(L"main", L"main");
    // This commit changes the file after the stale drawing was checked out. A rewrite from the
    // stale state would drop it.
    moveLine(other->getKaDbObjectId(history.lines[4].handle(), false), 44);
    KaHvRevisionControl::commit(other.get(), note(L"other"), L"", nullptr, nullptr);
    const std::string before = readFile(history.path.toUtf8());

    EXPECT_EQ(resultOf([&] { KaHvRevisionControl::compressRevisionData(stale.get(), kDepth, false); }),
              eFileWriteError);
    // The refusal must come before anything is replaced, and the count below shows that no extra
    // file stays behind.
    EXPECT_EQ(readFile(history.path.toUtf8()), before);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(history.folder.path()))
        files += entry.path().extension() == ".hv";
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(contentOf(*history.checkout(L"main", L"main")), contentOf(*other));
}

TEST(Compression, AWriterOfTheFileThatARewriteReplacedIsRefused)
{
    BoundHistory history;
    KaSmartPtr<KaDbDatabase> compacting = history.checkout(L"main", L"main");
    KaSmartPtr<KaDbDatabase> other = history.checkout(L"main", L"main");
    KaHvRevisionControl::compressRevisionData(compacting.get(), kDepth, false);
    const KaHvDigest tip = revisionStateOf(compacting.get())->revision;

    // The other drawing still holds the file that the rewrite replaced: what it saves there would be
    // lost with it.
    moveLine(other->getKaDbObjectId(history.lines[4].handle(), false), 44);
    EXPECT_EQ(
        resultOf([&] { KaHvRevisionControl::commit(other.get(), note(L"other"), L"", nullptr, nullptr); }),
        eFileWriteError);
    // A refused commit must not move the drawing to a revision that was never saved. Both drawings
    // were checked out from main, so they share this tip.
    EXPECT_EQ(revisionStateOf(other.get())->revision, tip);
    moveLine(compacting->getKaDbObjectId(history.lines[4].handle(), false), 45);
    KaHvRevisionControl::commit(compacting.get(), note(L"after"), L"", nullptr, nullptr);
    EXPECT_EQ(contentOf(*history.checkout(L"main", L"main")), contentOf(*compacting));
}

TEST(Compression, AStorageWithoutAFileNameIsRefused)
{
    auto stream = KaMemoryStream::createNew();
    auto db = kaCreate<KaDbDatabase>();
    addLine(*db, 1);
    KaHvRevisionControl::import(stream.get(), db.get(), L"main", note(L"first"));
    // The import leaves the database on a repository of its own over the stream.
    auto open = KaHvRevisionControl::checkout(stream.get(), nullptr, L"main", L"main", false);
    // A rewrite needs a file to replace, and a repository over a memory stream has none.
    EXPECT_EQ(resultOf([&] { KaHvRevisionControl::compressRevisionData(open.get(), kDepth, false); }),
              eInvalidInput);
    auto plain = kaCreate<KaDbDatabase>();
    // A database without any repository has nothing to compress, which counts as success.
    EXPECT_EQ(resultOf([&] { KaHvRevisionControl::compressRevisionData(plain.get(), kDepth, false); }), eOk);
}

// A depth marker holds a signed 16-bit depth: a larger maximum must not let a chain's depth wrap round
// and grow past what a read follows. A marker that wrapped round before is as deep as it was.
TEST(Compression, AChainStopsAtTheDeepestDepthAMarkerHolds)
{
    // 0x7FFF is the largest signed 16-bit value, 32767. One more gives 0x8000, which reads as
    // -32768, and 0xFFFF reads as -1, so a signed comparison would take both for shallow chains.
    for (const std::uint16_t deepest : {0x7FFF, 0x8000, 0xFFFF}) {
        SCOPED_TRACE(deepest);
        MemoryStorage storage;
        auto db = kaCreate<KaDbDatabase>();
        const KaDbObjectId line = addLine(*db, 1);
        KaHvRevisionControl::import(&storage, db.get(), L"main", note(L"first"));
        // The same line has a different object blob in each of the two revisions, which makes them
        // candidates for a difference.
        const KaHvDigest older = revisionStateOf(db.get())->handleMap.at(line.handle());
        moveLine(line, 2);
        KaHvRevisionControl::commit(db.get(), note(L"moved"), L"", nullptr, nullptr);
        const KaHvDigest newer = revisionStateOf(db.get())->handleMap.at(line.handle());
        // The older version is the whole base of a chain at least as deep as a marker can say.
        auto marker = KaMemoryStream::createNew(
            std::vector<std::uint8_t>{0, std::uint8_t(deepest & 0xFF), std::uint8_t(deepest >> 8)});
        // The marker is a zero kind byte and the depth with its low byte first: 0x8000 is stored
        // as 0, 0x00, 0x80.
        storage.writeDiff(older, marker.get());

        // The limit passed is the largest an unsigned short holds, so it is not what stops a chain
        // at 0x7FFF.
        KaHvRevisionControl::compressRevisionData(&storage, 0xFFFF, true);
        const auto depthOf = [&](const KaHvDigest& key) {
            KaSmartPtr<KaStreamBuf> record = storage.getDiff(key);
            EXPECT_TRUE(record && record->length() == 3);
            // The -1 for a missing or longer record matches no expected depth, so the comparison
            // fails too.
            if (!record || record->length() != 3)
                return -1;
            record->rewind();
            record->getByte();
            return int(record->get<std::uint16_t>());
        };
        // Both records are still markers, not differences: the older blob stays whole with its
        // depth unchanged, and the newer one has 0 because nothing was chained onto it.
        EXPECT_EQ(depthOf(older), deepest);
        EXPECT_EQ(depthOf(newer), 0);
        EXPECT_TRUE(hasDigest(*readChecked(storage, older, nullptr), older));
    }
}

} // namespace
