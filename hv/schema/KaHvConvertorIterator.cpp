/*
 * Walks one scheme's layout of a class for a version conversion, and can stop at array and
 * condition boundaries and at items excluded by a version mark as well as at values. Each step
 * clears the last item's type, name and marks, then reads records until a handler has something to
 * report. The handlers answer through structureMark_, skippedByVersion_ and the two version forms,
 * by which a convertor lines up two walks. The base class stacks a frame per open level, and
 * arrayVersions_ follows that depth with the version form of each open array.
 */
#include "hv/schema/KaHvConvertorIterator.h"

#include "hv/schema/SchemeFormat.h"

using namespace SchemeFormat;

namespace {

constexpr auto kConvertorDwgVersion = KaDb::DwgVersion(33);

} // namespace

KaHvConvertorIterator::KaHvConvertorIterator() : KaHvBinarySchemaIteratorImpl(kConvertorDwgVersion)
{
    setConvertorMode(true);
}

// The iteration limit is not reset here, so one set before init holds for every later walk.
void KaHvConvertorIterator::init(const KaAnsiString& className, KaDbHostAppServices* services)
{
    KaHvBinarySchemaIteratorImpl::init(className, services);
    structureMark_ = 0;
    skippedByVersion_ = false;
    savedVersionForm_ = KaHv::kNoVersion;
    versionForm_ = KaHv::kNoVersion;
    arrayVersions_.clear();
}

void KaHvConvertorIterator::stepToNextSchemaItem()
{
    if (done_)
        return;
    type_ = KaHv::kNoType;
    skippedByVersion_ = false;
    structureMark_ = 0;
    current_.isArrayLength = false;
    current_.elementName = 0;
    elementName_ = 0;
    for (;;) {
        if (cursor_.isEof())
            return;
        // Each record is charged as work, which bounds a step that passes many records without
        // reporting one.
        countQuietWork(1);
        const std::uint8_t kind = cursor_.u8();
        if (kind == kEndOfClass) {
            endClassProcessing();
            if (done_)
                return;
        } else if (kind & kElement) {
            savedVersionForm_ = KaHv::kNoVersion;
            versionForm_ = KaHv::kNoVersion;
            if (elementRecord(kind)) {
                skippedByVersion_ = versionForm_ == KaHv::kAddedVersion && deleted_;
                return;
            }
        } else if (kind & kConditionBit) {
            if (kind & kEndBit)
                return conditionEnd();
            if (conditionBegin())
                return;
        } else if (kind & kArrayBit) {
            // A false answer keeps the loop running: at an array end it means another iteration,
            // so the same step goes on to the first record of the body.
            if (kind & kEndBit ? arrayEnd() : arrayBegin())
                return;
        } else if (kind == kMark) {
            markProccesing();
        }
    }
}

bool KaHvConvertorIterator::arrayBegin()
{
    savedVersionForm_ = KaHv::kNoVersion;
    versionForm_ = KaHv::kNoVersion;
    const ArrayResult result = arrayRecord();
    if (result != kArrayEntered) {
        if (result == kArrayAbsent && versionForm_ == KaHv::kAddedVersion) {
            skippedByVersion_ = true;
            savedVersionForm_ = versionForm_;
            versionForm_ = KaHv::kNoVersion;
        }
        structureMark_ = 2;
        type_ = KaHv::kNoType;
        return true;
    }
    structureMark_ = 1;
    // An entry stored at depth 3 stays while the depth is 3 or more and is dropped once leaving a
    // level brings it to 2.
    arrayVersions_.emplace_back(stackDepth(), versionForm_);
    return true;
}

bool KaHvConvertorIterator::arrayEnd()
{
    if (!arrayBreakProcessing()) {
        // An array that only the current layout has takes its count from stored values, so a crafted
        // count must not make the converted stream grow without end.
        if (current_.iteration >= iterationLimit_)
            throw KaError(eInvalidInput, L"More array elements than the stored stream can hold");
        // Marks inside the body may have replaced versionForm_, so the next iteration gets back
        // the form the array was entered with.
        if (!arrayVersions_.empty())
            versionForm_ = arrayVersions_.back().second;
        return false;
    }
    if (versionForm_ != KaHv::kNoVersion)
        savedVersionForm_ = versionForm_;
    versionForm_ = KaHv::kNoVersion;
    while (!arrayVersions_.empty() && arrayVersions_.back().first > stackDepth())
        arrayVersions_.pop_back();
    structureMark_ = 2;
    return true;
}

void KaHvConvertorIterator::conditionEnd()
{
    popState();
    while (!arrayVersions_.empty() && arrayVersions_.back().first > stackDepth())
        arrayVersions_.pop_back();
    if (versionForm_ != KaHv::kNoVersion)
        savedVersionForm_ = versionForm_;
    versionForm_ = KaHv::kNoVersion;
    structureMark_ = 2;
}

void KaHvConvertorIterator::skipBlock(std::uint8_t op)
{
    skipOperands(op);
    cursor_.seek(forwardOffset());
    structureMark_ = 2;
}

void KaHvConvertorIterator::evaluate(std::uint16_t name, std::int64_t tested, std::uint8_t op)
{
    const bool holds = conditionOperationProcessing(tested, op);
    // The end offset follows the operands, so it can be read only after the test. It is read even
    // when the condition holds, which leaves the cursor on the first record of the block.
    const std::uint64_t end = forwardOffset();
    type_ = KaHv::kNoType;
    if (!holds) {
        cursor_.seek(end);
        structureMark_ = 1;
        return;
    }
    pushState();
    current_.conditionName = name;
    // Only the low 32 bits are kept: a tested value of -1 is held as 4294967295.
    current_.conditionValue = std::uint32_t(tested);
    structureMark_ = 2;
}

bool KaHvConvertorIterator::conditionBegin()
{
    savedVersionForm_ = KaHv::kNoVersion;
    const std::uint64_t start = cursor_.tell();
    const std::uint16_t name = cursor_.u16();
    if (name == 0)
        throw KaError(L"Schema violation: no condition name");
    const std::uint8_t flags = cursor_.u8();
    if (flags & kMarkForm) {
        cursor_.seek(start);
        conditionRecord();
        return false;
    }
    versionForm_ = KaHv::kNoVersion;
    std::int64_t tested = 0;
    bool hasDefault = false;
    if (cursor_.u8() == 1) {
        bool deleting = false;
        // After a deleted mark the operator follows at once; after other marks a 64-bit default
        // stands between and must be read first, or the operator would be taken from its bytes.
        if (readVersion(deleting) == KaHv::kDeletedVersion) {
            skipBlock(cursor_.u8());
            return true;
        }
        tested = cursor_.i64();
        if (deleting) {
            skippedByVersion_ = true;
            savedVersionForm_ = versionForm_;
            versionForm_ = KaHv::kNoVersion;
            skipBlock(cursor_.u8());
            return true;
        }
        hasDefault = true;
    }
    const std::uint8_t op = cursor_.u8();
    // The default is only a fallback. With a default of 5, a cached value of 2 tests 2, and no
    // cached value tests 5; a drawing version test ignores both.
    if (flags & kDwgVersionTest)
        tested = dwgVersion_;
    else if (const KaHvCacheValue* cached = findInValueCache(name))
        tested = cached->getInt64();
    else if (!hasDefault)
        throw KaError(L"Schema violation: condition value \"\" not found");
    evaluate(name, tested, op);
    return true;
}

void KaHvConvertorIterator::writeDefaultValue(KaDwgR21FileSplitStream& filer, bool fromSchema)
{
    const KaHv::TypesEnum type = currentElementType();
    if (type == KaHv::kSubobject)
        return enterClass();
    if (!carriesValue(type))
        return;
    prepareField(*this, default_);
    // Without the scheme's default, an added item holds the zero of its type.
    if (!fromSchema)
        defaultAt_ = 0;
    readDefault(default_);
    default_.defaultValue = default_.doubles[0];
    // The written default is also fed back, so that later conditions and array lengths in this
    // walk are decided by it.
    feedField(*this, default_);
    writeField(filer, default_);
}
