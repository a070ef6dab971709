// Applying a difference record to its base.
#include "common/ScopeGuard.h"
#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/BinaryEdits.h"
#include "hv/schema/HvObjectChangesCalculation.h"

namespace {

// Fewer bits than the smallest entry header: the record has been read.
constexpr std::uint64_t kEntryBits = 9;
constexpr std::uint64_t kPaddingBits = 8;

} // namespace

KaSmartPtr<KaStreamBuf> HvObjectChangesCalculation::restoreObjectFromHvDiff(KaStreamBuf* base,
                                                                            KaSmartPtr<KaStreamBuf>& diff,
                                                                            KaDbHostAppServices* services,
                                                                            KaHvDiffData kind)
{
    if (!base || !diff)
        return nullptr;
    base->rewind();
    diff->rewind();
    if (kind == KaHvDiffData::kObjectData && base->length() < kSplitValueSize)
        throw KaError(eInvalidInput, L"The object data stream is too short");
    // A record changes a few values: the result is about the size of its base.
    const Image image = blobImage(*base);
    const Image rebuilt = rebuild(image, *diff, services, kind, image.data.size());
    // The split value in front of the data, without filling the large part before copying into it.
    const KaBinaryData& data = rebuilt.data;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kSplitValueSize + data.size());
    bytes.resize(kSplitValueSize);
    halvex::storeLittle<std::uint64_t>(bytes.data(), rebuilt.split);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return KaMemoryStream::createNew(std::move(bytes));
}

HvObjectChangesCalculation::Image HvObjectChangesCalculation::rebuild(const Image& base, KaStreamBuf& diff,
                                                                      KaDbHostAppServices* services,
                                                                      KaHvDiffData kind, std::size_t expected)
{
    diff.rewind();
    services_ = services;
    KaCalcDiffFiler output, baseFiler, diffFiler;
    KaBinaryData strings, ids, diffBuffer;
    Image rebuilt;
    rebuilt.data.reserve(expected);
    output.openW(rebuilt.data, strings, ids, nullptr);
    diffData_.clear();
    output_ = &output;
    baseFiler_ = &baseFiler;
    diffFiler_ = &diffFiler;
    const halvex::ScopeGuard clear([this] { output_ = baseFiler_ = diffFiler_ = nullptr; });
    KaAnsiString className;
    if (kind == KaHvDiffData::kObjectData) {
        className = openHvFiler(baseFiler, base.data, base.split, nullptr);
        if (initHvFiler(diffFiler, diffBuffer, &diff, nullptr, true) != className)
            throw KaError(L"Can't to restore object. Objects are has different class names");
        const bool flag = baseFiler.rdBool();
        diffFiler.rdBool();
        output.wrInt16(std::int16_t(className.size()));
        output.wrBytes(className.data(), std::uint32_t(className.size()));
        output.wrBool(flag);
        if (!flag)
            output.wrUInt8(baseFiler.rdUInt8());
    } else {
        openBlobData(baseFiler, base.data, base.split);
        openBlobFiler(diffFiler, diffBuffer, diff, kDiffPrefixSize);
    }
    Phases phases = phasesOf(kind, className);
    startPhase(phases, kind, &baseFiler, &output);
    restoreWalk(phases, kind);
    if (bitsLeft(diffFiler) > kPaddingBits)
        throw KaError(L"Incorrect recovery");
    output.close();
    rebuilt.split = output.splitValue();
    return rebuilt;
}

void HvObjectChangesCalculation::restoreWalk(Phases& phases, KaHvDiffData kind)
{
    auto& base = baseIterator_;
    auto& target = targetIterator_;
    for (;;) {
        if (base.done() && target.done()) {
            if (!startPhase(phases, kind, baseFiler_, output_))
                return;
            continue;
        }
        getNextDifferenceData();
        if (base.done() && target.done())
            continue;
        if (target.done()) {
            while (!base.done())
                processingData(base, *baseFiler_, true);
            continue;
        }
        if (base.done()) {
            while (!target.done())
                readAndWriteDiffData();
            continue;
        }
        if (base.callDepth() != target.callDepth()) {
            checkCallStackDepth(false);
            continue;
        }
        if (base.stackDepth() != target.stackDepth()) {
            checkSchemaStackDepth(false);
            continue;
        }
        if (base.currentElementName() != target.currentElementName())
            throw KaError(L"Elements names are not equals");
        if (base.currentElementType() != target.currentElementType())
            throw KaError(L"Elements types are not equals");
        restoreCurrent();
        target.step();
        base.step();
    }
}

void HvObjectChangesCalculation::getNextDifferenceData()
{
    const std::uint64_t left = bitsLeft(*diffFiler_);
    if (diffData_.consumed && left >= kEntryBits) {
        diffData_.getNext(*diffFiler_);
    } else if (diffData_.consumed && left < kEntryBits && targetIterator_.done()) {
        // An entry read ahead stays pending although the data part has run out: it belongs to a later part
        // of the walk, and its value may lie in the record's strings or take fewer bits than a header.
        diffData_.clear();
        while (!baseIterator_.done())
            processingData(baseIterator_, *baseFiler_, true);
    }
}

void HvObjectChangesCalculation::readAndWriteDiffData()
{
    const std::uint64_t left = bitsLeft(*diffFiler_);
    if (diffData_.consumed && left >= kEntryBits) {
        diffData_.getNext(*diffFiler_);
    } else if (left < kEntryBits && targetIterator_.done()) {
        diffData_.clear();
        return;
    }
    FieldValue& value = targetValue_;
    prepareField(targetIterator_, value);
    if (carriesValue(value.type)) {
        readField(*diffFiler_, value);
        feedField(targetIterator_, value);
        writeField(*output_, value);
        diffData_.consumed = true;
    }
    targetIterator_.step();
}

void HvObjectChangesCalculation::checkDifferenceDoubleWithDefault(bool pending)
{
    requirePolyline();
    // Without its entry the default that the base value was stored against is unknown.
    if (!pending)
        throw KaError(L"Incorrect recovery");
    const double base = baseFiler_->rdDoubleWithDefault(0.0);
    const double stored = diffFiler_->rdDouble();
    const double value = diffFiler_->rdDouble();
    targetIterator_.filterDataDouble(value);
    baseIterator_.filterDataDouble(base);
    output_->wrDoubleWithDefault(value, stored);
    diffData_.consumed = true;
}

void HvObjectChangesCalculation::restoreCurrent()
{
    FieldValue& b = baseValue_;
    FieldValue& t = targetValue_;
    if (!prepareBoth())
        return;
    if (t.type == KaHv::kDoubleWithDefault)
        return checkDifferenceDoubleWithDefault(checkIsDiff());
    readField(*baseFiler_, b);
    if (!checkIsDiff()) {
        feedField(baseIterator_, b);
        FieldValue& same = b;
        feedField(targetIterator_, same);
        writeField(*output_, same);
        return;
    }
    if (t.type == KaHv::kBytes)
        BinaryEdits::apply(*diffFiler_, b.bytes, t.length, t.bytes);
    else
        readField(*diffFiler_, t);
    feedField(targetIterator_, t);
    feedField(baseIterator_, b);
    diffData_.consumed = true;
    writeField(*output_, t);
}
