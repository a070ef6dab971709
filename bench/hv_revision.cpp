// Import, commit and checkout of a large drawing in a storage held in memory, each against the least work
// its job could take: filing and digesting every object, writing the handle map, restoring every object.

#include "bench/support/Drawings.h"
#include "bench/support/Ratio.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/drawing/KaDbSymbolTable.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/revision/KaHvHandleMap.h"
#include "hv/revision/KaHvRevisionControl.h"
#include "tests/support/revision/MemoryStorage.h"

namespace {

// Compares revision control with hand-written loops that do only the unavoidable part of each job,
// with storage in memory so that no disk time enters the ratios. The steps build on one another:
// import binds the drawing, filing leaves behind the streams from which both the handle map floor
// and the restore floor are made, and the checkouts read what import and the commits stored. A
// second, smaller drawing then checks whether a commit grows slower as the history behind it
// lengthens.
constexpr int kLines = 100'000;
constexpr int kChanges = 10;
constexpr int kHistoryLines = 1'000;
constexpr int kHistory = 1'000;

// The handle tree can contain ids whose stub holds no object. Those are left out, since there
// would be nothing to open or file.
std::vector<KaDbObjectId> liveIds(KaDbDatabase& db)
{
    std::vector<KaDbObjectId> ids;
    for (KaHandleTreeIterator it(db.handleTree()); !it.done(); it.next()) {
        if (it.getCurrentObjectId().stub()->held())
            ids.push_back(it.getCurrentObjectId());
    }
    return ids;
}

// Every object's stream, filed and digested, into one buffer.
std::vector<KaSmartPtr<KaStreamBuf>> fileAll(KaDbDatabase& db, std::vector<std::uint8_t>& sink)
{
    std::vector<KaSmartPtr<KaStreamBuf>> streams;
    for (const KaDbObjectId& id : liveIds(db)) {
        KaSmartPtr<KaStreamBuf> stream = kadbGetObjectDataStream(id.safeOpenObject().get(), nullptr);
        KaHvDigest digest;
        computeStreamDigest(*stream, stream->length(), digest);
        // The unchecked cast relies on the data stream being a memory stream. Another stream type
        // here would be undefined behaviour.
        const auto& bytes = static_cast<KaMemoryStream&>(*stream).bytes();
        sink.insert(sink.end(), bytes.begin(), bytes.end());
        streams.push_back(stream);
    }
    return streams;
}

} // namespace

int main()
{
    kadbInitialize();
    const auto loaded = karxDynamicLinker()->loadModule(L"HX_Hv");
    const KaHvCommitInfo info(L"bench", L"", KaTimeStamp(2460000, 0), nullptr);
    KaStaticRxObject<MemoryStorage> storage;
    KaSmartPtr<KaDbDatabase> drawing = bench::drawingOf(kLines);
    // The streams are filed later in the same walk order, so ids[i] and streams[i] belong together
    // only while the set of live objects stays the same.
    std::vector<KaDbObjectId> ids = liveIds(*drawing);
    std::vector<KaSmartPtr<KaStreamBuf>> streams;

    const double import =
        bench::seconds([&] { KaHvRevisionControl::import(&storage, drawing.get(), L"main", info); });
    const double filing = bench::seconds([&] {
        std::vector<std::uint8_t> sink;
        streams = fileAll(*drawing, sink);
    });
    bench::report("import_vs_filing", import / filing, 3);

    int round = 0;
    const auto edit = [&] {
        for (int i = 0; i < kChanges; ++i) {
            // Counts back from the last id, so the ten objects at the end of the walk are changed.
            // They have to be lines.
            const auto line = kadbOpen<KaDbLine>(ids[ids.size() - 1 - std::size_t(i)]);
            line->assertWriteEnabled();
            // The counter is never reset, so each edit gives a value not used before and every
            // commit has real changes.
            line->startPoint.x = ++round;
        }
    };
    const double commit = bench::seconds(
        [&] { KaHvRevisionControl::commit(drawing.get(), info, L"", nullptr, nullptr); }, edit);
    KaHvHandleMap map;
    // Built outside the timing from the streams filed before the edits. The commits alter digests
    // but not the number of entries, so the map is the right size for the floor.
    for (std::size_t i = 0; i < ids.size(); ++i)
        map[ids[i].handle()] = computeDigest(static_cast<KaMemoryStream&>(*streams[i]).bytes());
    const double mapFloor = bench::seconds([&] {
        KaHvDigest digest;
        map.write(storage, digest);
    });
    bench::report("commit10_vs_handle_map", commit / mapFloor, 3);

    const auto checkout = [&](bool partial) {
        // The flag is captured by value because it is a parameter of this lambda and is gone by
        // the time the job runs.
        return bench::Timed{[&storage, partial] {
            KaHvRevisionControl::checkout(&storage, nullptr, L"main", L"main", partial);
        }};
    };
    const bench::Timed restoreAll{[&] {
        auto target = kaCreate<KaDbDatabase>(false);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The target starts as a new database on each run, so every handle needs an id there
            // before its object can be restored.
            KaDbObjectId id = target->getKaDbObjectId(ids[i].handle(), true);
            // Filing, digesting or an earlier run may have left the position at the end.
            streams[i]->rewind();
            restoreObjectFromHvStream(streams[i].get(), nullptr, id, false, nullptr);
        }
    }};
    const std::vector<double> times = bench::secondsByTurns({checkout(false), checkout(true), restoreAll});
    const double full = times[0], partial = times[1], restore = times[2];
    bench::report("checkout_vs_restore", full / restore, 3);
    bench::report("partial_vs_full_checkout", partial / full, 0.3);

    // A long history: the thousandth commit of a small drawing against its first.
    KaStaticRxObject<MemoryStorage> history;
    KaSmartPtr<KaDbDatabase> small = bench::drawingOf(kHistoryLines);
    const std::vector<KaDbObjectId> smallIds = liveIds(*small);
    KaHvRevisionControl::import(&history, small.get(), L"main", info);
    // The edit is timed along with the commit, but it is one line in both measurements and so
    // weighs the same on each side.
    const auto commitOne = [&] {
        const auto line = kadbOpen<KaDbLine>(smallIds.back());
        line->assertWriteEnabled();
        line->startPoint.x = ++round;
        KaHvRevisionControl::commit(small.get(), info, L"", nullptr, nullptr);
    };
    const double first = bench::seconds(commitOne);
    for (int i = 0; i < kHistory; ++i)
        commitOne();
    // If the cost followed the length of the history, this ratio would grow with kHistory. A bound
    // of 2 allows for noise but not for that.
    bench::report("commit1000_vs_commit1", bench::seconds(commitOne) / first, 2);
    return 0;
}
