// The accepted differences of objects, database headers and class maps.
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/HvObjectChangesCalculation.h"

namespace {

constexpr std::uint64_t kSavingShare = 10;

// The record, when it rebuilds the target byte for byte. This holds whether or not the caller asks for
// verification: the record is stored under the target's digest, so one that rebuilt any other bytes, even
// of equal values, would lose the target.
KaSmartPtr<KaStreamBuf> verified(HvObjectChangesCalculation& calculator, KaSmartPtr<KaStreamBuf> record,
                                 KaStreamBuf& target, KaStreamBuf& base, KaHvDiffData kind)
{
    if (!record || record->length() == 0)
        return nullptr;
    record->rewind();
    target.rewind();
    base.rewind();
    KaSmartPtr<KaStreamBuf> rebuilt = calculator.restoreObjectFromHvDiff(&base, record, nullptr, kind);
    if (!rebuilt || !sameContent(*rebuilt, target))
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
        record = verified(calculator, record, *target, *base, kind);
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
    const KaAnsiString targetClass = initHvFiler(targetFiler, targetBuffer, target, nullptr, false);
    const KaAnsiString baseClass = initHvFiler(baseFiler, baseBuffer, base, nullptr, false);
    try {
        if (targetClass.empty() || targetClass != baseClass)
            return nullptr;
        HvObjectChangesCalculation calculator;
        KaSmartPtr<KaStreamBuf> record = calculator.changesCalculation(
            baseFiler, targetFiler, baseDigest, targetClass, nullptr, KaHvDiffData::kObjectData);
        record = verified(calculator, record, *target, *base, KaHvDiffData::kObjectData);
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
