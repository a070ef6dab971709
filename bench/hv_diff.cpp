// The digest against the bare compression step, and difference, restore and merge of a long polyline
// against filing it and against the same jobs at a tenth of the size.

#include "bench/support/Ratio.h"
#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/HvObjectChangesCalculation.h"
#include "hv/schema/KaHvDigest.h"
#include "hv/schema/MergeObjectStreams.h"
#include "hv/schema/SchemaEntryPoints.h"

#include <nettle/sha1.h>

namespace {

// Times the digest on a block of memory, then four jobs on polylines: filing, difference, restore
// and merge. A case holds all the data for one size and hands out each job as a callable with,
// where needed, a step that resets its streams. The difference must run before the restore,
// because it leaves the record that the restore applies. Large and small cases are timed by turns,
// and the large times are also divided by the time of filing.
constexpr std::size_t kLarge = 100'000;
constexpr std::size_t kSmall = 10'000;
constexpr std::size_t kDigestBytes = 64 << 20;

struct Versions {
    KaSmartPtr<KaStreamBuf> base, first, second;
};

using bench::Timed;

// Files the polyline three times: as made, with its middle vertex moved, and with the move undone
// and a vertex added at the end. The two changed versions thus differ from the base in separate
// places, which gives the merge something to take from each side. Adding and subtracting 1 is
// exact for these whole numbers, so the second version keeps no trace of the move.
Versions versionsOf(KaDbDatabase& db, std::size_t count)
{
    auto polyline = kaCreate<KaDbPolyline>();
    for (std::size_t i = 0; i < count; ++i)
        polyline->vertices.push_back({{double(i), double(i % 17)}, 0.0, 0.5, 0.5});
    db.addKaDbObject(polyline.get(), db.modelSpaceId());
    Versions versions;
    versions.base = kadbGetObjectDataStream(polyline.get(), nullptr);
    polyline->vertices[count / 2].point.x += 1;
    versions.first = kadbGetObjectDataStream(polyline.get(), nullptr);
    polyline->vertices[count / 2].point.x -= 1;
    polyline->vertices.push_back({{-1, -1}});
    versions.second = kadbGetObjectDataStream(polyline.get(), nullptr);
    return versions;
}

// One polyline's versions, and the record of their difference once it has been timed.
struct Case {
    // The polyline filed here is a second one with default vertices, apart from the one whose
    // versions were taken.
    explicit Case(std::size_t count) : versions(versionsOf(db, count))
    {
        polyline->vertices.resize(count);
        db.addKaDbObject(polyline.get(), db.modelSpaceId());
    }

    Timed filing()
    {
        return {[this] { kadbGetObjectDataStream(polyline.get(), nullptr); }};
    }
    Timed difference()
    {
        return {[this] {
                    // Keeps the record in the case for the restore; a repeated run replaces it.
                    record = calculateDiff(versions.first.get(), versions.base.get(), digest, digest, true);
                },
                [this] { versions.first->rewind(), versions.base->rewind(); }};
    }
    Timed restore()
    {
        return {[this] {
            calculator.restoreObjectFromHvDiff(versions.base.get(), record, nullptr,
                                               KaHvDiffData::kObjectData);
        }};
    }
    Timed merge()
    {
        return {[this] {
                    mergeObjectStreams(versions.first.get(), versions.second.get(), versions.base.get(),
                                       nullptr, nullptr);
                },
                [this] { versions.first->rewind(), versions.second->rewind(), versions.base->rewind(); }};
    }

    // Must stay ahead of the versions: members are initialised in order of declaration, and making
    // the versions uses the database. It is also destroyed last, after the objects that came from
    // it.
    KaDbDatabase db;
    Versions versions;
    KaSmartPtr<KaDbPolyline> polyline = kaCreate<KaDbPolyline>();
    const KaHvDigest digest = computeDigest(std::vector<std::uint8_t>(1, 0));
    KaSmartPtr<KaStreamBuf> record;
    HvObjectChangesCalculation calculator;
};

// A job at both sizes, timed by turns.
struct Sizes {
    double large, small;
};
// Takes the job as a pointer to member, so that both cases run the same one. The callables hold
// the address of their case, which must therefore stay in place while they run.
Sizes bothSizes(Case& large, Case& small, Timed (Case::*job)())
{
    const std::vector<double> times = bench::secondsByTurns({(large.*job)(), (small.*job)()});
    return {times[0], times[1]};
}

void digestRatio()
{
    auto stream = KaMemoryStream::createNew(std::vector<std::uint8_t>(kDigestBytes, 0x5A));
    KaHvDigest digest;
    const double ours = bench::seconds([&] { computeStreamDigest(*stream, kDigestBytes, digest); });
    const auto& bytes = stream->bytes();
    // The floor is the compression step alone over 64-byte blocks, 1048576 of them with no
    // remainder. The state starts at zero and nothing is padded, so the result is no real digest;
    // only its cost counts.
    const double bare = bench::seconds([&] {
        std::uint32_t state[5] = {};
        for (std::size_t at = 0; at < kDigestBytes; at += 64)
            nettle_sha1_compress(state, bytes.data() + at);
        benchmark::DoNotOptimize(state);
    });
    bench::report("digest_vs_compress", ours / bare, 1.25);
}

} // namespace

int main()
{
    kadbInitialize();
    // Held to the end of main and declared before the cases, so it is released after them.
    const auto module = karxDynamicLinker()->loadModule(L"HX_Hv");
    kaHvInitialize(nullptr);
    digestRatio();
    Case large(kLarge);
    const double filing = bench::seconds(large.filing().job);
    Case small(kSmall);
    const Sizes difference = bothSizes(large, small, &Case::difference);
    // The restore jobs below need both records, so stop here if a difference gave none.
    if (!large.record || !small.record)
        throw KaError(L"no difference");
    const Sizes restore = bothSizes(large, small, &Case::restore);
    const Sizes merge = bothSizes(large, small, &Case::merge);
    bench::report("diff_vs_filing", difference.large / filing, 20);
    bench::report("restore_vs_filing", restore.large / filing, 20);
    bench::report("merge_vs_filing", merge.large / filing, 20);
    bench::report("diff_100k_vs_10k", difference.large / difference.small, 15);
    bench::report("restore_100k_vs_10k", restore.large / restore.small, 15);
    bench::report("merge_100k_vs_10k", merge.large / merge.small, 15);
    return 0;
}
