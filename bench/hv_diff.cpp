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

constexpr std::size_t kLarge = 100'000;
constexpr std::size_t kSmall = 10'000;
constexpr std::size_t kDigestBytes = 64 << 20;

struct Versions {
    KaSmartPtr<KaStreamBuf> base, first, second;
};

struct Times {
    double filing, difference, restore, merge;
};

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

Times timesOf(std::size_t count)
{
    KaDbDatabase db;
    Versions v = versionsOf(db, count);
    auto polyline = kaCreate<KaDbPolyline>();
    polyline->vertices.resize(count);
    db.addKaDbObject(polyline.get(), db.modelSpaceId());
    Times times{};
    times.filing = bench::seconds([&] { kadbGetObjectDataStream(polyline.get(), nullptr); });
    const KaHvDigest digest = computeDigest(std::vector<std::uint8_t>(1, 0));
    KaSmartPtr<KaStreamBuf> record;
    times.difference =
        bench::seconds([&] { record = calculateDiff(v.first.get(), v.base.get(), digest, digest, true); },
                       [&] { v.first->rewind(), v.base->rewind(); });
    if (!record)
        throw KaError(L"no difference");
    HvObjectChangesCalculation calculator;
    times.restore = bench::seconds([&] {
        calculator.restoreObjectFromHvDiff(v.base.get(), record, nullptr, KaHvDiffData::kObjectData);
    });
    times.merge = bench::seconds(
        [&] { mergeObjectStreams(v.first.get(), v.second.get(), v.base.get(), nullptr, nullptr); },
        [&] { v.first->rewind(), v.second->rewind(), v.base->rewind(); });
    return times;
}

void digestRatio()
{
    auto stream = KaMemoryStream::createNew(std::vector<std::uint8_t>(kDigestBytes, 0x5A));
    KaHvDigest digest;
    const double ours = bench::seconds([&] { computeStreamDigest(*stream, kDigestBytes, digest); });
    const auto& bytes = stream->bytes();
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
    const auto module = karxDynamicLinker()->loadModule(L"HX_Hv");
    kaHvInitialize(nullptr);
    digestRatio();
    const Times large = timesOf(kLarge), small = timesOf(kSmall);
    bench::report("diff_vs_filing", large.difference / large.filing, 20);
    bench::report("restore_vs_filing", large.restore / large.filing, 20);
    bench::report("merge_vs_filing", large.merge / large.filing, 20);
    bench::report("diff_100k_vs_10k", large.difference / small.difference, 15);
    bench::report("restore_100k_vs_10k", large.restore / small.restore, 15);
    bench::report("merge_100k_vs_10k", large.merge / small.merge, 15);
    return 0;
}
