// Merge, patches and compression. A merge of 100 changes a side in a drawing of 100,000 lines against a
// commit of 100 changes; making a patch of, and compressing, 10,000 commits against 1,000; and the room
// that compressing 200 one-vertex edits of a 10,000-vertex polyline leaves of a repository file.

#include "bench/support/Drawings.h"
#include "bench/support/Ratio.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaRxDynamicLinker.h"
#include "host/root/KaSystemServices.h"
#include "hv/revision/KaHvRepositoryFile.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "tests/support/Files.h"
#include "tests/support/revision/MemoryStorage.h"

#include <chrono>
#include <filesystem>

namespace {

// Drives whole revision-control operations on generated drawings and reports how their costs
// compare. Merges and long histories use storage in memory, so disk speed stays out of those
// times, while the polyline measurement needs a real file to have a size to read. The three parts
// share no storage and could run in any order, but inside each one the order of commits, checkouts
// and compression matters.
constexpr int kLines = 100'000;
constexpr int kChanges = 100;
constexpr int kSmallLines = 100;
constexpr int kShortHistory = 1'000;
constexpr int kLongHistory = 10'000;
constexpr int kVertices = 10'000;
constexpr int kEdits = 200;
constexpr unsigned short kDepth = 50;

const KaHvCommitInfo& info()
{
    static const KaHvCommitInfo commit(L"bench", L"", KaTimeStamp(2460000, 0), nullptr);
    return commit;
}

// Changes kChanges lines starting at index first, so the list must reach at least first +
// kChanges.
void moveLines(KaDbDatabase& db, const std::vector<KaDbObjectId>& ids, std::size_t first, double x)
{
    for (std::size_t i = first; i < first + kChanges; ++i) {
        // The IDs come from the drawing the lines were first added to. A checked-out drawing is
        // another database, so the line is looked up there by its handle.
        const auto line = kadbOpen<KaDbLine>(db.getKaDbObjectId(ids[i].handle(), false));
        line->assertWriteEnabled();
        line->startPoint.x = x;
    }
}

// Times a single run, for jobs such as compression that change the storage, where a second run
// would not meet the same work.
double once(const bench::Job& job)
{
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void mergeAgainstCommit()
{
    KaStaticRxObject<MemoryStorage> storage;
    auto drawing = kaCreate<KaDbDatabase>();
    const std::vector<KaDbObjectId> ids = bench::addLines(*drawing, kLines);
    KaHvRevisionControl::import(&storage, drawing.get(), L"main", info());
    auto feature = KaHvRevisionControl::checkout(&storage, nullptr, L"feature", L"main", true);
    // The three sets of moved lines do not overlap: the feature takes 0 to 99, the commits on main
    // 100 to 199 and the working changes before a merge 200 to 299.
    moveLines(*feature, ids, 0, -1);
    KaHvRevisionControl::commit(feature.get(), info(), L"", nullptr, nullptr);

    // Raised before every run, so the lines get a new position each time and a commit has
    // something to store.
    double x = 0;
    const double commit =
        bench::seconds([&] { KaHvRevisionControl::commit(drawing.get(), info(), L"", nullptr, nullptr); },
                       [&] { moveLines(*drawing, ids, kChanges, ++x); });
    KaSmartPtr<KaDbDatabase> ours;
    const double merge = bench::seconds(
        [&] {
            KaArray<KaDbHandle> conflicts;
            KaHvRevisionControl::merge(ours.get(), conflicts, kWorkingWins, L"feature", true);
        },
        [&] {
            // A merge alters the drawing it works on, so each run starts from a new checkout with
            // fresh, uncommitted moves.
            ours = KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", true);
            moveLines(*ours, ids, 2 * kChanges, ++x);
        });
    bench::report("merge100_vs_commit100", merge / commit, 5);
}

struct History {
    KaStaticRxObject<MemoryStorage> storage;
    KaHvDigest first, last;
};

void buildHistory(History& history, int commits)
{
    auto drawing = kaCreate<KaDbDatabase>();
    const std::vector<KaDbObjectId> ids = bench::addLines(*drawing, kSmallLines);
    KaHvRevisionControl::import(&history.storage, drawing.get(), L"main", info());
    // Taken after the import and before the first commit, so the patch from first to last spans
    // exactly the commits made below.
    history.storage.getLabel(L"main", history.first);
    for (int i = 0; i < commits; ++i) {
        const auto line = kadbOpen<KaDbLine>(ids[std::size_t(i) % ids.size()]);
        line->assertWriteEnabled();
        line->startPoint.x = i;
        KaHvRevisionControl::commit(drawing.get(), info(), L"", nullptr, nullptr);
    }
    history.storage.getLabel(L"main", history.last);
}

void longHistories()
{
    History shorter, longer;
    buildHistory(shorter, kShortHistory);
    buildHistory(longer, kLongHistory);
    const auto patch = [](History& h) {
        return bench::seconds([&] { KaHvRevisionControl::makePatch(&h.storage, h.first, h.last); });
    };
    // Patches are timed before compression, which rewrites the storage they are made from.
    bench::report("patch10000_vs_patch1000", patch(longer) / patch(shorter), 15);
    const auto compress = [](History& h) {
        return once([&] { KaHvRevisionControl::compressRevisionData(&h.storage, kDepth, false); });
    };
    bench::report("compress10000_vs_compress1000", compress(longer) / compress(shorter), 15);
}

void polylineRoom()
{
    // Declared first so that it is destroyed last, after the repository file inside it has been
    // let go.
    const test::TemporaryFolder folder;
    const KaString path = folder.file("polyline.hv");
    auto drawing = kaCreate<KaDbDatabase>();
    auto polyline = kaCreate<KaDbPolyline>();
    for (int i = 0; i < kVertices; ++i)
        polyline->vertices.push_back({{double(i), double(i % 17)}, 0.0, 0.5, 0.5});
    const KaDbObjectId id = drawing->addKaDbObject(polyline.get(), drawing->modelSpaceId());
    auto file = karxSystemServices()->createFile(path, kFileReadWrite, kShareDenyWrite, kCreateAlways);
    KaHvRevisionControl::import(file.get(), drawing.get(), L"main", info());
    for (int i = 0; i < kEdits; ++i) {
        const auto edited = kadbOpen<KaDbPolyline>(id);
        edited->assertWriteEnabled();
        // With 200 edits the index goes up to 199 * 37 = 7363, below 10000, so every edit moves a
        // different vertex: 0, 37, 74 and so on.
        edited->vertices[std::size_t(i) * 37 % kVertices].point.x += 1;
        KaHvRevisionControl::commit(drawing.get(), info(), L"", nullptr, nullptr);
    }
    // Read after the last commit and before compression, so it covers the import and all 200
    // edits.
    const double before = double(std::filesystem::file_size(path.toUtf8()));
    KaHvRevisionControl::compressRevisionData(drawing.get(), kDepth, false);
    // The target is a fifth of the size before compression.
    bench::report("polyline_compressed_vs_whole", double(std::filesystem::file_size(path.toUtf8())) / before,
                  0.2);
}

} // namespace

int main()
{
    kadbInitialize();
    // Kept in a variable so that the module stays loaded through all three measurements.
    const auto loaded = karxDynamicLinker()->loadModule(L"HX_Hv");
    mergeAgainstCommit();
    longHistories();
    polylineRoom();
    return 0;
}
