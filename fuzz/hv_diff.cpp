// Applies the input as a difference record to a polyline's object data stream, and merges it as an
// object data stream with that polyline.

#include "host/drawing/KaDbDatabase.h"
#include "host/drawing/KaDbEntity.h"
#include "host/root/KaMemoryStream.h"
#include "host/root/KaRxDynamicLinker.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/HvObjectChangesCalculation.h"
#include "hv/schema/MergeObjectStreams.h"
#include "hv/schema/SchemaEntryPoints.h"

namespace {

// Builds the polyline's stream on the first call and returns the same bytes from then on, so the
// set-up runs once per process.
std::vector<std::uint8_t> baseStream()
{
    static const std::vector<std::uint8_t> bytes = [] {
        kadbInitialize();
        static const KaSmartPtr<KaRxModule> module = karxDynamicLinker()->loadModule(L"HX_Hv");
        kaHvInitialize(nullptr);
        KaDbDatabase database;
        auto polyline = kaCreate<KaDbPolyline>();
        polyline->vertices = {{{0, 0}, 1}, {{2, 0}}, {{2, 3}}};
        database.addKaDbObject(polyline.get(), database.modelSpaceId());
        const auto stream = kadbGetObjectDataStream(polyline.get(), nullptr);
        // The bytes are copied out because the database and the polyline end with this lambda.
        return stream->getVector(stream->length());
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> input(data, data + size);
    // The difference record is applied to this stream, and the merge below uses it again as its
    // base.
    const auto base = KaMemoryStream::createNew(baseStream());
    try {
        HvObjectChangesCalculation calculator;
        KaSmartPtr<KaStreamBuf> record = KaMemoryStream::createNew(input);
        calculator.restoreObjectFromHvDiff(base.get(), record, nullptr, KaHvDiffData::kObjectData);
    } catch (const KaError&) {
    }
    // The input is the first stream, while the second and the base both hold the unchanged
    // polyline, so whatever differs in the merge comes from the input.
    try {
        const auto first = KaMemoryStream::createNew(input);
        const auto second = KaMemoryStream::createNew(baseStream());
        // The restore above may have left the position anywhere, also when it threw halfway, so
        // the base goes back to its start before the merge reads it.
        base->rewind();
        mergeObjectStreams(first.get(), second.get(), base.get(), nullptr, nullptr);
    } catch (const KaError&) {
    }
    return 0;
}
