/*
 * Builds a difference record by walking a base and a target blob in step under the same schema.
 * changesCalculation sets up the filers and the output, startPhase points both iterators at each
 * schema class in turn, and calculationWalk goes through the positions. There align evens out the
 * depths, processingData handles values that one side alone holds, and compareCurrent those that
 * both hold. The filers, iterators, value slots and polyline defaults are members shared by these
 * steps, so calls on one object must not overlap.
 */
#include "hv/schema/HvObjectChangesCalculation.h"

#include "common/ScopeGuard.h"
#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/BinaryEdits.h"
#include "hv/schema/SchemaText.h"

#include <algorithm>

KA_DEFINE_CLASS(HvObjectChangesCalculation, KaRxObject);

namespace {

// The first byte of the record, ahead of the base digest.
constexpr std::uint8_t kFieldRecord = 1;

// Also raised when the names agree and the element types differ.
[[noreturn]] void differentNames()
{
    throw KaError(L"Can't calculate changes. Different element names");
}

// Takes a split value at start and everything behind it as the data; the split is returned, the
// data goes into buffer. The length is tested first because the unsigned subtraction below would
// wrap around on a shorter stream.
std::uint64_t readBlob(KaBinaryData& buffer, KaStreamBuf& stream, std::uint64_t start)
{
    if (stream.length() < start + kSplitValueSize)
        throw KaError(eInvalidInput, L"The blob is too short");
    stream.seek(std::int64_t(start));
    const auto split = stream.get<std::uint64_t>();
    buffer = KaBinaryData(stream.getVector(stream.length() - start - kSplitValueSize));
    return split;
}

} // namespace

void openBlobData(KaDwgR21FileSplitStream& filer, const KaBinaryData& buffer, std::uint64_t split)
{
    // rdInitData comes last, once the filer has both its buffer and the size of its data part.
    filer.openR(buffer, nullptr);
    filer.setDataSize(std::uint32_t(split));
    filer.rdInitData();
}

void openBlobFiler(KaDwgR21FileSplitStream& filer, KaBinaryData& buffer, KaStreamBuf& stream,
                   std::uint64_t start)
{
    // readBlob fills buffer while the arguments are evaluated. openBlobData takes buffer by
    // reference, so it sees the new content in any evaluation order.
    openBlobData(filer, buffer, readBlob(buffer, stream, start));
}

HvObjectChangesCalculation::Image blobImage(KaStreamBuf& stream)
{
    HvObjectChangesCalculation::Image image;
    image.split = readBlob(image.data, stream, 0);
    return image;
}

HvObjectChangesCalculation::Phases HvObjectChangesCalculation::phasesOf(KaHvDiffData kind,
                                                                        const KaAnsiString& className) const
{
    switch (kind) {
    case KaHvDiffData::kDatabaseHeader: return {{"KaDbDatabase", "KaSummaryInfo", "KaAppInfo"}};
    case KaHvDiffData::kClassMap: return {{"dwgOutClassesData"}};
    // The order matters for objects: startPhase takes entry 0 as the extended data and entry 1 as
    // the class's own fields.
    default: return {{"KaExtendedData", className}};
    }
}

// Initialises both iterators with the next class; for objects the fields keep their ids apart.
bool HvObjectChangesCalculation::startPhase(Phases& phases, KaHvDiffData kind, KaDwgR21FileSplitStream* a,
                                            KaDwgR21FileSplitStream* b)
{
    if (phases.next == phases.classes.size())
        return false;
    // Both flags must be worked out before next is advanced below. For objects, separation of ids
    // is off in phase 0 and on in phase 1; for other kinds the filers are left as they are.
    const bool objectFields = kind == KaHvDiffData::kObjectData && phases.next == 1;
    const bool extendedData = kind == KaHvDiffData::kObjectData && phases.next == 0;
    if (objectFields || extendedData) {
        a->separateIds(objectFields);
        b->separateIds(objectFields);
    }
    const KaAnsiString name = phases.classes[phases.next++];
    baseIterator_.init(name, services_);
    targetIterator_.init(name, services_);
    // One step after init brings each side to its first element, or to done if there is none,
    // which is the state calculationWalk expects.
    baseIterator_.step();
    targetIterator_.step();
    return true;
}

KaSmartPtr<KaStreamBuf>
HvObjectChangesCalculation::changesCalculation(KaCalcDiffFiler& baseFiler, KaCalcDiffFiler& targetFiler,
                                               KaHvDigest baseDigest, const KaAnsiString& className,
                                               KaDbHostAppServices* services, KaHvDiffData kind)
{
    if (bitsLeft(targetFiler) == 0)
        return nullptr;
    services_ = services;
    KaCalcDiffFiler output;
    KaBinaryData data, strings, ids;
    output.openW(data, strings, ids, nullptr);
    baseFiler_ = &baseFiler;
    targetFiler_ = &targetFiler;
    output_ = &output;
    // output is a local, so no member may point to it after the call. The guard clears the
    // pointers on the early return and on an exception too.
    const halvex::ScopeGuard clear([this] { baseFiler_ = targetFiler_ = output_ = nullptr; });
    if (kind == KaHvDiffData::kObjectData) {
        const bool baseFlag = baseFiler.rdBool();
        const bool targetFlag = targetFiler.rdBool();
        // A stream without the flag carries a marker byte that the walk does not describe.
        if (!baseFlag || !targetFlag)
            return nullptr;
        // An object's record names its class, with a 16-bit length, and repeats the flag before
        // the first entry. The other kinds start with the entries.
        output.wrInt16(std::int16_t(className.size()));
        output.wrBytes(className.data(), std::uint32_t(className.size()));
        output.wrBool(true);
    }
    Phases phases = phasesOf(kind, className);
    // Starts the first phase only; calculationWalk starts the later ones when both sides are done.
    startPhase(phases, kind, &baseFiler, &targetFiler);
    calculationWalk(phases, kind);
    // The output is closed before its data and split value are taken into the record.
    output.close();

    std::vector<std::uint8_t> record;
    // The record is the kind byte, the base digest, the split value in little-endian order and
    // then the output's data.
    record.reserve(kDiffPrefixSize + kSplitValueSize + data.size());
    record.push_back(kFieldRecord);
    record.insert(record.end(), baseDigest.bytes.begin(), baseDigest.bytes.end());
    std::uint8_t split[kSplitValueSize];
    halvex::storeLittle<std::uint64_t>(split, output.splitValue());
    record.insert(record.end(), split, split + kSplitValueSize);
    record.insert(record.end(), data.begin(), data.end());
    return KaMemoryStream::createNew(std::move(record));
}

void HvObjectChangesCalculation::calculationWalk(Phases& phases, KaHvDiffData kind)
{
    auto& base = baseIterator_;
    auto& target = targetIterator_;
    for (;;) {
        // The next phase starts only here, with both sides done. The one-sided branches below run
        // the longer side out and come back to this test.
        if (base.done() && target.done()) {
            if (!startPhase(phases, kind, baseFiler_, targetFiler_))
                return;
            continue;
        }
        // Where one side's part ends first, the rest of the other's is passed over (the base's) or new
        // (the target's); the walk goes on with the next part, as when both end together.
        if (target.done()) {
            while (!base.done())
                processingData(base, *baseFiler_, true);
            continue;
        }
        if (base.done()) {
            while (!target.done())
                processingData(target, *targetFiler_, false);
            continue;
        }
        // Calls are aligned before frames. After each alignment the loop starts over, because the
        // values passed may have ended a side or changed the other depth.
        if (base.callDepth() != target.callDepth()) {
            checkCallStackDepth(true);
            continue;
        }
        if (base.stackDepth() != target.stackDepth()) {
            checkSchemaStackDepth(true);
            continue;
        }
        if (base.currentElementName() != target.currentElementName() ||
            base.currentElementType() != target.currentElementType())
            differentNames();
        // The comparison comes before either step, since an entry header is made from the current
        // positions of both iterators.
        compareCurrent();
        target.step();
        base.step();
    }
}

void HvObjectChangesCalculation::checkCallStackDepth(const bool& calculating)
{
    align(true, calculating);
}

void HvObjectChangesCalculation::checkSchemaStackDepth(const bool& calculating)
{
    align(false, calculating);
}

// Advances the deeper side until it is no longer deeper. With the base at depth 1 and the target
// at 3, the target moves until it is at 1 or less; if it fell below the base, the second loop
// moves the base. It stops early when a side is done, and the walk deals with the rest.
void HvObjectChangesCalculation::align(bool byCallDepth, bool calculating)
{
    auto depth = [byCallDepth](const KaHvBinarySchemaIteratorImpl& it) {
        return byCallDepth ? it.callDepth() : std::size_t(it.stackDepth());
    };
    auto& base = baseIterator_;
    auto& target = targetIterator_;
    // Values only the target holds are new; values only the base holds are passed over.
    while (!target.done() && !base.done() && depth(base) < depth(target)) {
        if (!calculating)
            readAndWriteDiffData();
        else
            processingData(target, *targetFiler_, false);
    }
    while (!target.done() && !base.done() && depth(target) < depth(base))
        processingData(base, *baseFiler_, true);
}

// The iterator's address picks the value slot, so it must be one of the two members, paired with
// the filer of the same side. The base iterator goes with skipOnly, because writeDiff describes
// the target's position whichever side is passed.
void HvObjectChangesCalculation::processingData(KaHvBinarySchemaIteratorImpl& iterator,
                                                KaDwgR21FileSplitStream& filer, bool skipOnly)
{
    FieldValue& value = &iterator == &targetIterator_ ? targetValue_ : baseValue_;
    prepareField(iterator, value);
    if (carriesValue(value.type)) {
        // A value that is passed over is still read and fed: reading moves the filer on to the
        // next value, and the schema's later conditions may test this one.
        readField(filer, value);
        feedField(iterator, value);
        if (!skipOnly && writeDiff(*output_, targetIterator_, baseIterator_))
            writeField(*output_, value);
    }
    iterator.step();
}

// Both sides are prepared, but the answer rests on the target's type alone; calculationWalk has
// already checked that the two types agree.
bool HvObjectChangesCalculation::prepareBoth()
{
    prepareField(baseIterator_, baseValue_);
    prepareField(targetIterator_, targetValue_);
    return carriesValue(targetValue_.type);
}

void HvObjectChangesCalculation::requirePolyline() const
{
    // The depth is tested first, so the outermost class name is asked for only when there is a
    // stacked frame.
    if (baseIterator_.stackDepth() == 0)
        throw KaError_InvalidIndex();
    if (!SchemaText::equalsNoCase(baseIterator_.outermostClassName(), "AcDbPolyline"))
        throw KaError(L"Double with default not implemented yet");
}

// phase selects the member of the pair. If element 0 of the target holds 0.5 and 0.7, it is read
// against the schema's defaults, and element 1 is then read against 0.5 for phase 0 and 0.7 for
// phase 1. The base keeps its own pair of previous values.
void HvObjectChangesCalculation::compareDoubleWithDefault()
{
    requirePolyline();
    PolylineDefaults& d = polylineDefaults_;
    // A phase of 2 is left behind by a complete pair that was not the last of its array, so a new
    // pair begins.
    if (d.phase == 2)
        d.phase = 0;
    const int phase = d.phase;
    if (d.takeDefaultsFromSchema) {
        d.lastBase[phase] = baseValue_.defaultValue;
        d.lastTarget[phase] = targetValue_.defaultValue;
        // The flag is dropped only at the second member, so that both members of the first element
        // get their schema default.
        if (phase == 1)
            d.takeDefaultsFromSchema = false;
    }
    const double base = baseFiler_->rdDoubleWithDefault(d.lastBase[phase]);
    const double target = targetFiler_->rdDoubleWithDefault(d.lastTarget[phase]);
    // Every such value gets an entry, changed or not: the record carries the default it was stored with.
    if (writeDiff(*output_, targetIterator_, baseIterator_)) {
        // The default precedes the value, both as plain doubles. It has to be written before
        // lastTarget is replaced by the new value below.
        output_->wrDouble(d.lastTarget[phase]);
        output_->wrDouble(target);
    }
    d.lastBase[phase] = base;
    d.lastTarget[phase] = target;
    // Both iterators are told that a double was read, but get 0.0 instead of its value, so the two
    // walks cannot part over it.
    targetIterator_.filterDataDouble(0.0);
    baseIterator_.filterDataDouble(0.0);
    ++d.phase;
    const SchemaStackFrameBin& frame = targetIterator_.currentFrame();
    // With a length of 4 this holds at iteration 3 once the pair is complete. The state then
    // returns to its start, and the next array takes its first defaults from the schema again.
    if (frame.arrayLength == frame.iteration + 1 && d.phase == 2) {
        d.takeDefaultsFromSchema = true;
        d.phase = 0;
    }
}

void HvObjectChangesCalculation::compareCurrent()
{
    FieldValue& b = baseValue_;
    FieldValue& t = targetValue_;
    if (!prepareBoth())
        return;
    if (t.type == KaHv::kDoubleWithDefault)
        return compareDoubleWithDefault();
    // Both values are read and fed even if they turn out equal, which keeps each filer in step
    // with its iterator.
    readField(*baseFiler_, b);
    readField(*targetFiler_, t);
    feedField(targetIterator_, t);
    feedField(baseIterator_, b);
    // Values are compared bit for bit: a change within a tolerance is still a change of the stored data.
    if (sameField(b, t) || !writeDiff(*output_, targetIterator_, baseIterator_))
        return;
    // Bytes held by both sides are stored as edits against the base's. processingData has no base
    // value to compare with and writes them whole.
    if (t.type == KaHv::kBytes)
        BinaryEdits::write(*output_, b.bytes, t.bytes);
    else
        writeField(*output_, t);
}
