// The accepted differences of objects, database headers and class maps.
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/HvObjectChangesCalculation.h"

namespace {

constexpr std::uint64_t kSavingShare = 10;

using Image = HvObjectChangesCalculation::Image;

// The blob that a reader opened from the stream's start, as it read it; else read again from the start.
Image imageAsRead(KaStreamBuf& stream, bool readFromStart, const KaBinaryData& buffer)
{
    if (!readFromStart)
        return blobImage(stream);
    std::uint8_t split[kSplitValueSize];
    stream.readAt(0, split, sizeof split);
    return {halvex::loadLittle<std::uint64_t>(split), buffer};
}

// A blob as the calculation read it, and where it read it from.
struct Read {
    KaStreamBuf& stream;
    const KaBinaryData& buffer;
    bool fromStart;
};

// The record, when it rebuilds the target byte for byte. This holds whether or not the caller asks for
// verification: the record is stored under the target's digest, so one that rebuilt any other bytes, even
// of equal values, would lose the target. The two blobs as the calculation read them serve the check, so
// that neither is read or copied again.
KaSmartPtr<KaStreamBuf> verified(HvObjectChangesCalculation& calculator, KaSmartPtr<KaStreamBuf> record,
                                 const Read& target, const Read& base, KaHvDiffData kind)
{
    if (!record || record->length() == 0)
        return nullptr;
    const Image targetImage = imageAsRead(target.stream, target.fromStart, target.buffer);
    const Image baseImage = imageAsRead(base.stream, base.fromStart, base.buffer);
    target.stream.rewind();
    const Image rebuilt = calculator.rebuild(baseImage, *record, nullptr, kind, targetImage.data.size());
    if (rebuilt.split != targetImage.split || !(rebuilt.data == targetImage.data))
        return nullptr;
    return record;
}

KaSmartPtr<KaStreamBuf> blobDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest baseDigest,
                                 const char* className, KaHvDiffData kind)
{
    if (!target || !base || target->length() == 0 || base->length() == 0)
        return nullptr;
    KaCalcDiffFiler targetFiler, baseFiler;
    KaBinaryData targetBuffer, baseBuffer;
    openBlobFiler(targetFiler, targetBuffer, *target, 0);
    openBlobFiler(baseFiler, baseBuffer, *base, 0);
    try {
        HvObjectChangesCalculation calculator;
        KaSmartPtr<KaStreamBuf> record =
            calculator.changesCalculation(baseFiler, targetFiler, baseDigest, className, nullptr, kind);
        record = verified(calculator, record, {*target, targetBuffer, true}, {*base, baseBuffer, true}, kind);
        if (record)
            record->rewind();
        return record;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

KaSmartPtr<KaStreamBuf> calculateDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest,
                                      KaHvDigest baseDigest, bool)
{
    KaCalcDiffFiler targetFiler, baseFiler;
    KaBinaryData targetBuffer, baseBuffer;
    const bool targetFromStart = target && target->tell() == 0;
    const bool baseFromStart = base && base->tell() == 0;
    const KaAnsiString targetClass = initHvFiler(targetFiler, targetBuffer, target, nullptr, false);
    const KaAnsiString baseClass = initHvFiler(baseFiler, baseBuffer, base, nullptr, false);
    try {
        if (targetClass.empty() || targetClass != baseClass)
            return nullptr;
        HvObjectChangesCalculation calculator;
        KaSmartPtr<KaStreamBuf> record = calculator.changesCalculation(
            baseFiler, targetFiler, baseDigest, targetClass, nullptr, KaHvDiffData::kObjectData);
        record = verified(calculator, record, {*target, targetBuffer, targetFromStart},
                          {*base, baseBuffer, baseFromStart}, KaHvDiffData::kObjectData);
        const std::uint64_t n = target->length();
        if (!record || record->length() > n - n / kSavingShare)
            return nullptr;
        record->seek(0, KaStreamBuf::kSeekFromEnd);
        return record;
    } catch (const std::exception&) {
        return nullptr;
    }
}

KaSmartPtr<KaStreamBuf> calculateDatabaseDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest,
                                              KaHvDigest baseDigest, bool)
{
    return blobDiff(target, base, baseDigest, "KaDbDatabase", KaHvDiffData::kDatabaseHeader);
}

KaSmartPtr<KaStreamBuf> calculateClassMapDiff(KaStreamBuf* target, KaStreamBuf* base, KaHvDigest,
                                              KaHvDigest baseDigest, bool)
{
    return blobDiff(target, base, baseDigest, "dwgOutClassesData", KaHvDiffData::kClassMap);
}
