// Import and threaded checkout of a large drawing in the repository file and in the SQLite storage:
// import against filing and digesting every object, loading on 8 threads against loading on 1. Then, for
// a drawing bound to each: a commit of 10 changes against writing and syncing its handle map, and a
// partial checkout against a full one; and a full checkout of the file against one from the same blobs
// packed into a file of their own and read into memory.

#include "bench/support/Drawings.h"
#include "bench/support/Ratio.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "host/root/KaSystemServices.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/KaHvLoadMTProc.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "hv/revision/KaHvSqliteStorage.h"
#include "hv/revision/KaHvStorageInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Times repository work on generated drawings and reports each result as a ratio to a simpler job
// measured in the same run. The main function times filing once as the yardstick for both imports,
// then takes the file storage and the SQLite storage through the same two functions, which differ
// only in the storage, pointer or callbacks passed to them. Within each, the import has to come
// first, because the loads and checkouts look up the main label it sets and the commits need a
// drawing bound to a storage. Everything written goes into one temporary folder, which is removed
// at the end.
constexpr int kLines = 100'000;

// Opens every object in the handle tree, files it to a stream and digests that stream, but stores
// nothing. Import has to do this much for any storage, so the result serves as its floor.
double filing(KaDbDatabase& db)
{
    return bench::seconds([&] {
        for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next()) {
            // The pointer returned by safeOpenObject is a temporary that lasts to the end of this
            // statement, so the object is held for the whole filing call and let go before the
            // digest.
            KaSmartPtr<KaStreamBuf> stream =
                kadbGetObjectDataStream(it.getCurrentObjectId().safeOpenObject().get(), nullptr);
            KaHvDigest digest;
            computeStreamDigest(*stream, stream->length(), digest);
        }
    });
}

// Only the threaded load is timed. The second callback prepares a new copy and procedure outside
// the measured time, since a copy that has already been loaded would leave nothing to do.
double threadedLoad(KaHvStorage& storage, int threads)
{
    KaSmartPtr<KaDbDatabase> copy;
    KaSmartPtr<KaHvLoadMTProc> procedure;
    // Each run loads a fresh partial checkout.
    return bench::seconds([&] { kaHvLoadOnThreads(*procedure, threads); },
                          [&] {
                              // The old procedure goes before the database it was made from,
                              // because createObject was given only a raw pointer to that
                              // database. Declaring copy ahead of procedure gives the same order
                              // on return.
                              procedure.reset();
                              copy = KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", true);
                              procedure = KaHvLoadMTProc::createObject(copy.get(), &storage);
                          });
}

// The file pointer is null for a storage that needs no separate save. It also chooses the bound: 3
// with a file, 8 without.
void measure(const char* name, KaHvStorage& storage, KaHvRepositoryFile* file, double floor)
{
    KaSmartPtr<KaDbDatabase> drawing = bench::drawingOf(kLines);
    const KaHvCommitInfo info(L"bench", L"", KaTimeStamp(2460000, 0), nullptr);
    const double import = bench::seconds([&] {
        KaHvRevisionControl::import(&storage, drawing.get(), L"main", info);
        // Saving belongs to the timed work, so the import is charged for getting its data into the
        // file.
        if (file)
            file->save();
    });
    // An import of 2.4 seconds over a floor of 1 second reports 2.4, to be compared with 3 or 8.
    bench::report((std::string(name) + "_import_vs_filing").c_str(), import / floor, file ? 3 : 8);
    // Each call makes its own checkouts, so it does not matter which operand is evaluated first.
    // Times of 1 second on 8 threads and 4 seconds on 1 give 0.25 against the bound of 0.5.
    bench::report((std::string(name) + "_8_threads_vs_1").c_str(),
                  threadedLoad(storage, 8) / threadedLoad(storage, 1), 0.5);
}

// The least a commit does: digest the handle map, write it and sync it.
double handleMapFloor(const KaHvHandleMap& map, const std::filesystem::path& folder)
{
    const KaString path((folder / "handle-map").string());
    return bench::seconds([&] {
        auto stream = KaMemoryStream::createNew(0);
        map.write(*stream);
        // Writing leaves the position at the end of the map, so without this the digest would
        // start past the data.
        stream->rewind();
        KaHvDigest digest;
        computeStreamDigest(*stream, stream->length(), digest);
        const std::vector<std::uint8_t> bytes = stream->getVector(stream->length());
        // Creating the file anew on each run keeps an earlier, perhaps longer, map from remaining
        // in it.
        const KaStreamBufPtr file =
            karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kCreateAlways);
        file->putBytes(bytes.data(), bytes.size());
        file->sync();
    });
}

// The import callback must leave the drawing bound to its storage, since the commit below is
// passed no storage. The checkout callback takes true for a partial checkout and false for a full
// one.
template <class Import, class Checkout>
void measureDrawing(const std::string& name, const std::filesystem::path& folder, Import import,
                    Checkout checkout)
{
    KaSmartPtr<KaDbDatabase> drawing = bench::drawingOf(kLines);
    import(*drawing);
    const std::vector<KaDbObjectId> lines =
        kadbOpen<KaDbBlockTableRecord>(drawing->modelSpaceId())->entityIds(true);
    // This lives outside the setup callback so that it keeps growing between runs. Setting the
    // same coordinate twice would give the next commit nothing that differs.
    double x = 0;
    const double commit = bench::seconds(
        [&] { KaHvRevisionControl::commit(drawing.get(), KaHvCommitInfo(), L"", nullptr, nullptr); },
        [&] {
            x += 1;
            // The step spreads the changes through the drawing: the indexes are 0, 997, 1994 and
            // so on up to 8973, well inside the 100,000 lines.
            for (std::size_t i = 0; i < 10; ++i) {
                const auto line = kaCast<KaDbLine>(lines[i * 997].openObject(KaDb::kForWrite));
                // The coordinate is assigned straight to the field, so the call that a setter
                // would make has to come first.
                line->assertWriteEnabled();
                line->startPoint.x = x;
            }
        });
    // Taken after the commits, so the floor writes the handle map the drawing has at that point.
    const KaSmartPtr<KaHvStorageInfo> state = revisionStateOf(drawing.get());
    bench::report(name + "_commit_10_vs_handle_map", commit / handleMapFloor(state->handleMap, folder), 3);
    // Results come back in the order of the jobs: index 0 is the partial checkout, index 1 the
    // full one.
    const std::vector<double> times =
        bench::secondsByTurns({{[&] { checkout(true); }}, {[&] { checkout(false); }}});
    bench::report(name + "_partial_vs_full_checkout", times[0] / times[1], 0.3);
}

// The least storage a checkout could read from: an import's blobs packed one after another into a file
// (digest, 8-byte length, bytes), read back in one piece, each blob read in place and found by binary
// search. Until it is packed it keeps what it is given in memory.
class PackedBlobs : public KaHvStorage {
public:
    PackedBlobs() = default;
    // The packed file holds blobs only, so the labels have to be handed over separately, as
    // labels() gave them after the import.
    explicit PackedBlobs(const KaString& path, KaHvBranchMap labels) : labels_(std::move(labels))
    {
        const KaStreamBufPtr file =
            karxSystemServices()->createFile(path, kFileRead, kShareDenyNo, kOpenExisting);
        bytes_.resize(file->length());
        file->readAt(0, bytes_.data(), bytes_.size());
        // With a digest of D bytes and a first blob of 5, the length is at D, the blob at D + 8
        // and the next record at D + 13. The walk ends exactly at the end of the file because pack
        // writes whole records.
        for (std::size_t at = 0; at < bytes_.size();) {
            Entry entry;
            std::copy_n(&bytes_[at], entry.digest.bytes.size(), entry.digest.bytes.begin());
            at += entry.digest.bytes.size();
            entry.size = halvex::loadLittle<std::uint64_t>(&bytes_[at]);
            entry.offset = at + sizeof(std::uint64_t);
            at = entry.offset + entry.size;
            entries_.push_back(entry);
        }
    }

    // The map is walked in ascending order of digest, so the records land in the file sorted. The
    // binary search in read depends on that order.
    void pack(const KaString& path) const
    {
        const KaStreamBufPtr file =
            karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, kCreateAlways);
        for (const auto& [digest, bytes] : given_) {
            file->putBytes(digest.bytes.data(), digest.bytes.size());
            // The constructor reads this length as eight little-endian bytes, so the type here and
            // there must change together.
            file->put<std::uint64_t>(bytes.size());
            file->putBytes(bytes.data(), bytes.size());
        }
        file->sync();
    }
    const KaHvBranchMap& labels() const { return labels_; }

    void open(const KaString&) override {}
    KaString path() const override { return {}; }
    // Blobs given in this session are looked up first, then those from a packed file. An unknown
    // digest gives null.
    KaSmartPtr<KaStreamBuf> read(const KaHvDigest& digest, KaHvThreadContext*) override
    {
        if (const auto given = given_.find(digest); given != given_.end())
            return KaMemoryStream::createNew(given->second);
        const auto found =
            std::lower_bound(entries_.begin(), entries_.end(), digest,
                             [](const Entry& entry, const KaHvDigest& key) { return entry.digest < key; });
        // The search stops at the first entry not less than the key, which for a missing digest is
        // its successor or the end, so both have to be ruled out.
        if (found == entries_.end() || found->digest != digest)
            return nullptr;
        // The stream points into bytes_, which is never resized after construction. The storage
        // must therefore outlive the streams it hands out.
        return KaFlatMemStream::createNew(static_cast<const void*>(&bytes_[found->offset]), found->size);
    }
    // When the name is unknown the caller's digest is left as it was.
    bool getLabel(const KaString& name, KaHvDigest& digest) override
    {
        const auto found = labels_.find(name);
        if (found == labels_.end())
            return false;
        digest = found->second;
        return true;
    }
    // The key is computed from the content, so equal streams share one blob. The stream is read
    // from its start whatever its position, and is handed back rewound.
    void write(KaStreamBuf* stream, KaHvDigest& digest) override
    {
        stream->rewind();
        std::vector<std::uint8_t> bytes = stream->getVector(stream->length());
        stream->rewind();
        digest = computeDigest(bytes);
        // If the digest is already present, try_emplace keeps the stored bytes and adds nothing.
        given_.try_emplace(digest, std::move(bytes));
    }
    bool setLabel(const KaString& name, const KaHvDigest& digest) override
    {
        labels_[name] = digest;
        return true;
    }
    // Reads need no state of their own per thread, so there is no context to create or delete.
    KaHvThreadContext* createThreadContext() override { return nullptr; }
    void deleteThreadContext(KaHvThreadContext*) override {}
    void getExclusiveLock() override {}
    void releaseExclusiveLock() override {}
    // Names already in the caller's map keep their digests, because insert does not overwrite.
    void getBranchList(KaHvBranchMap& branches) override { branches.insert(labels_.begin(), labels_.end()); }
    KaSmartPtr<KaStreamBuf> getDiff(const KaHvDigest&) override { return nullptr; }
    void writeDiff(const KaHvDigest&, KaStreamBuf*) override {}
    void deleteKey(const KaHvDigest&) override {}
    void vacuum() override {}

private:
    struct Entry {
        KaHvDigest digest;
        // Position in bytes_ of the blob itself, past its digest and length.
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };

    std::map<KaHvDigest, std::vector<std::uint8_t>> given_;
    KaHvBranchMap labels_;
    std::vector<std::uint8_t> bytes_;
    // In ascending order of digest, as the file was packed.
    std::vector<Entry> entries_;
};

// A full checkout of a drawing from a repository file, against one of the same drawing from its blobs
// packed into a file of their own, reading that file included.
void measureFullCheckout(const std::filesystem::path& folder)
{
    const KaString path((folder / "checkout.hv").string());
    const KaString packed((folder / "checkout.packed").string());
    // Opening the file again for every checkout means that no run starts from a stream an earlier
    // one has used.
    const auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyNo, creation);
    };
    const KaHvCommitInfo info(L"bench", L"", KaTimeStamp(2460000, 0), nullptr);
    // Declared outside the block because the labels are needed after the storage that collected
    // them is gone.
    KaHvBranchMap labels;
    {
        KaSmartPtr<KaDbDatabase> drawing = bench::drawingOf(kLines);
        KaHvRevisionControl::import(open(kCreateAlways).get(), drawing.get(), L"main", info);
        KaStaticRxObject<PackedBlobs> blobs;
        // Each import gets a drawing of its own, so neither starts from one already bound to the
        // other storage.
        KaSmartPtr<KaDbDatabase> same = bench::drawingOf(kLines);
        KaHvRevisionControl::import(&blobs, same.get(), L"main", info);
        blobs.pack(packed);
        labels = blobs.labels();
    }
    const std::vector<double> times = bench::secondsByTurns(
        {{[&] {
             KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main", false);
         }},
         {[&] {
             auto store = kaCreate<PackedBlobs>(packed, labels);
             KaHvRevisionControl::checkout(store.get(), nullptr, L"main", L"main", false);
         }}});
    bench::report("file_full_checkout_vs_packed_blobs", times[0] / times[1], 1);
}

} // namespace

int main()
{
    kadbInitialize();
    const auto loaded = karxDynamicLinker()->loadModule(L"HX_Hv");
    // A folder of this run's own, so that two runs at once do not share their files.
    std::string pattern = (std::filesystem::temp_directory_path() / "hv_repository_bench.XXXXXX").string();
    // The call replaces the six X characters in place, so the folder's path can be formed only
    // after it succeeds.
    if (!mkdtemp(pattern.data())) {
        std::perror("hv_repository: cannot make a folder");
        return 1;
    }
    const std::filesystem::path folder(pattern);
    KaSmartPtr<KaDbDatabase> sample = bench::drawingOf(kLines);
    const double floor = filing(*sample);

    auto file = KaHvRepositoryFile::create(karxSystemServices()->createFile(
        KaString((folder / "drawing.hv").string()), kFileReadWrite, kShareDenyNo, kCreateAlways));
    // The same object is passed twice: as the storage to import into and as the file to save.
    measure("file", *file, file.get(), floor);
    auto sqlite = kaCreate<KaHvSqliteStorage>();
    sqlite->open(KaString((folder / "drawing.sqlite").string()));
    measure("sqlite", *sqlite, nullptr, floor);

    const KaString drawingFile((folder / "bound.hv").string());
    const auto open = [&](KaFileCreation creation) {
        return karxSystemServices()->createFile(drawingFile, kFileReadWrite, kShareDenyNo, creation);
    };
    const KaHvCommitInfo info(L"bench", L"", KaTimeStamp(2460000, 0), nullptr);
    measureDrawing(
        "file_drawing", folder,
        [&](KaDbDatabase& db) { KaHvRevisionControl::import(open(kCreateAlways).get(), &db, L"main", info); },
        [&](bool partial) {
            return KaHvRevisionControl::checkout(open(kOpenExisting).get(), nullptr, L"main", L"main",
                                                 partial);
        });
    // A second database file is used, so this import does not meet the main label left by the one
    // above.
    auto bound = kaCreate<KaHvSqliteStorage>();
    bound->open(KaString((folder / "bound.sqlite").string()));
    measureDrawing(
        "sqlite_drawing", folder,
        [&](KaDbDatabase& db) { KaHvRevisionControl::import(bound.get(), &db, L"main", info); },
        [&](bool partial) {
            return KaHvRevisionControl::checkout(bound.get(), nullptr, L"main", L"main", partial);
        });
    measureFullCheckout(folder);
    std::filesystem::remove_all(folder);
    return 0;
}
