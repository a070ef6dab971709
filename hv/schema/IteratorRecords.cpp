// Conditions, arrays and marks of the binary schema iterator.
#include "hv/schema/KaHvBinarySchemaIteratorImpl.h"
#include "hv/schema/SchemaText.h"
#include "hv/schema/SchemeFormat.h"

using namespace SchemeFormat;

namespace {

// The most iterations between two marks of the state, as a power of two.
constexpr std::uint32_t kLongestRound = 1u << 31;

[[noreturn]] void violation(const wchar_t* text)
{
    throw KaError(eInvalidInput, text);
}

} // namespace

// The search runs from the innermost enclosing frame outwards and leaves out current_. A condition
// or array frame gets no class name from pushState, so a named owner is matched by class frames
// alone. With classes A and B enclosing, owner "b" gives true when expected is true and false when
// it is false.
bool KaHvBinarySchemaIteratorImpl::ownerProcessing(std::string_view owner, bool expected) const
{
    bool found = false;
    for (auto it = frames_.rbegin(); it != frames_.rend() && !found; ++it)
        found = SchemaText::equalsNoCase(it->className, owner);
    return found == expected;
}

// Moves past the same bytes that conditionOperationProcessing reads for a known operator, so the
// two must change together. Otherwise the end offset behind a deleted condition would be read from
// the wrong place.
void KaHvBinarySchemaIteratorImpl::skipOperands(std::uint8_t op)
{
    if (op == kOpTrue || op == kOpFalse)
        return;
    cursor_.skip(kOperandBytes);
    if ((op == kOpLess || op == kOpGreater) && cursor_.u8() == 1)
        cursor_.skip(kOperandBytes);
}

// Takes the operands from cursor_, which afterwards stands at the end offset of the condition
// whatever the result is.
bool KaHvBinarySchemaIteratorImpl::conditionOperationProcessing(std::int64_t v, std::uint8_t op)
{
    switch (op) {
    case kOpEqual: return v == cursor_.i32();
    case kOpTrue: return v == 1;
    case kOpFalse: return v == 0;
    case kOpNotEqual: return v != cursor_.i32();
    case kOpAnyBit: return (std::uint32_t(v) & std::uint32_t(cursor_.i32())) != 0;
    // The operand is sign-extended here, so a mask with bit 31 set also covers the upper half of
    // v, while kOpAnyBit looks at the low 32 bits alone.
    case kOpNoBit: return (v & std::int64_t(cursor_.i32())) == 0;
    case kOpLess:
    case kOpGreater: {
        // Both bounds are exclusive, and both are read before the comparison. kOpGreater with a =
        // 2 and b = 5 holds for 3 and 4; kOpLess with a = 10 and b = 3 holds for 4 to 9.
        const std::int64_t a = cursor_.i32();
        const bool hasB = cursor_.u8() == 1;
        const std::int64_t b = hasB ? cursor_.i32() : 0;
        if (op == kOpLess)
            return v < a && (!hasB || v > b);
        return v > a && (!hasB || v < b);
    }
    default: violation(L"Schema violation: an unknown condition operator");
    }
}

// Returns true where step() has to stop for the user and false where the walk just goes on, as it
// does for the mark form. A condition that holds opens a frame, which its end record closes; one
// that fails goes on at the end offset without a frame.
bool KaHvBinarySchemaIteratorImpl::conditionRecord()
{
    const std::uint16_t name = cursor_.u16();
    if (name == 0)
        throw KaError(L"Schema violation: no condition name");
    const std::uint8_t flags = cursor_.u8();
    if (flags & kMarkForm) {
        const bool expected = cursor_.u8() == 1;
        bool holds;
        if (flags & kOwnerTest) {
            holds = ownerProcessing(cursor_.text(), expected);
        } else {
            const KaHvCacheValue* cached = findInValueCache(name);
            // A name that is not cached fails the test for either expected value.
            holds = cached && cached->getInt64() == std::int64_t(expected);
        }
        // Read in both cases: it lies between the test and the body, and a condition that holds
        // goes on at the byte after it.
        const std::uint64_t end = forwardOffset();
        if (holds) {
            pushState();
            current_.conditionName = name;
        } else {
            cursor_.seek(end);
        }
        return false;
    }
    bool hasDefault = false;
    std::int64_t tested = 0;
    if (cursor_.u8() == 1) {
        bool deleting = false;
        const KaHv::ClassVersionEnum form = readVersion(deleting);
        // The added form carries its default even when the condition was deleted later, so the
        // default is read before deleting is looked at.
        if (form == KaHv::kAddedVersion)
            tested = cursor_.i64();
        if (deleting) {
            skipOperands(cursor_.u8());
            cursor_.seek(forwardOffset());
            return true;
        }
        hasDefault = true;
    }
    const std::uint8_t op = cursor_.u8();
    // The drawing version comes first, then a cached value; the default stays in tested only when
    // neither applies.
    if (flags & kDwgVersionTest) {
        tested = dwgVersion_;
    } else if (const KaHvCacheValue* cached = findInValueCache(name)) {
        tested = cached->getInt64();
    } else if (!hasDefault) {
        throw KaError(L"Schema violation: condition value \"\" not found");
    }
    const bool holds = conditionOperationProcessing(tested, op);
    const std::uint64_t end = forwardOffset();
    if (holds) {
        pushState();
        current_.conditionName = name;
        current_.conditionValue = std::uint32_t(tested);
    } else {
        cursor_.seek(end);
    }
    return true;
}

// Works out the count from the default, the cached value and the adjustment, in that order, then
// opens a frame for the iterations. kArrayAbsent makes step() return, while after the other two
// results it goes on with the next record.
KaHvBinarySchemaIteratorImpl::ArrayResult KaHvBinarySchemaIteratorImpl::arrayRecord()
{
    const std::uint16_t lengthName = cursor_.u16();
    const std::uint8_t option = cursor_.u8();
    std::int64_t breakValue = 0;
    std::int32_t adjust = 0;
    const wchar_t* terminatorText = L"Is not incr/decr value";
    switch (option) {
    case kCountPlain: break;
    case kCountBreak:
        breakValue = cursor_.i64();
        terminatorText = L"Is not break value";
        break;
    case kCountSum: terminatorText = L"Is not sum value"; break;
    case kCountPlus:
    case kCountMinus: adjust = cursor_.i32(); break;
    default: violation(L"Schema violation: an unknown array count");
    }
    if (option != kCountPlain && cursor_.u8() != 0)
        throw KaError(terminatorText);
    const bool isBreak = option == kCountBreak;
    // Only the low 32 bits count; unsigned, so that a crafted count plus its increment wraps.
    std::uint64_t length = 0;
    if (cursor_.u8() == 1) {
        bool deleting = false;
        const KaHv::ClassVersionEnum form = readVersion(deleting);
        // A break array stores no default count, so reading one here would put the cursor out of
        // step.
        if (form == KaHv::kAddedVersion && !isBreak)
            length = cursor_.u64();
        if (deleting) {
            cursor_.seek(forwardOffset());
            type_ = KaHv::kNoType;
            return kArrayAbsent;
        }
    }
    if (lengthName != 0) {
        // A cached count replaces the default. If the name is not cached the default stands, or 0,
        // which leaves a counted array without a default to its adjustment alone.
        if (const KaHvCacheValue* cached = findInValueCache(lengthName))
            length = std::uint64_t(cached->getInt64());
    }
    if (option == kCountPlus)
        length += std::uint64_t(std::int64_t(adjust));
    else if (option == kCountMinus)
        length -= std::uint64_t(std::int64_t(adjust));
    const std::uint64_t end = forwardOffset();
    // A break array is entered even with a count of 0, since a value inside it decides where it
    // ends.
    if (std::uint32_t(length) == 0 && !isBreak) {
        cursor_.seek(end);
        return kArrayEmpty;
    }
    pushState();
    current_.isArrayFrame = true;
    current_.arrayLength = std::uint32_t(length);
    current_.arrayLengthName = lengthName;
    current_.breakValue = breakValue;
    current_.announcedAtIteration = announced_;
    // The cursor is just past the end offset here, so the saved position is the start of the body.
    // elementRecord relies on this when it steps back kEndOffsetBytes to find the end offset
    // again.
    callStack_.push_back(cursor_.tell());
    arrayStack_.push_back(std::uint32_t(frames_.size()));
    return kArrayEntered;
}

// Handles the end record of an array: returns true if the array is finished and false if the body
// is walked again.
bool KaHvBinarySchemaIteratorImpl::arrayBreakProcessing()
{
    if (!current_.isArrayFrame || callStack_.empty())
        violation(L"Schema violation: an array end out of place");
    bool ends = current_.breakReached;
    if (!ends) {
        // Counted before the comparison, so an arrayLength of 3 ends at the third end record. The
        // count ends only an array with a length name.
        ++current_.iteration;
        ends = current_.iteration == current_.arrayLength && current_.arrayLengthName != 0;
    }
    // An unchanged announced_ means that the iteration just walked gave the user no value.
    if (!ends && announced_ == current_.announcedAtIteration)
        ends = passRepeatedIterations();
    gotoNextIteration(ends);
    return ends;
}

// Returns true if passing over the repeated rounds brings the array to its count, so that the
// caller can end it.
bool KaHvBinarySchemaIteratorImpl::passRepeatedIterations()
{
    // Only a value fed back breaks such an array, so one that reads none would go round for ever.
    if (current_.arrayLengthName == 0)
        violation(L"Schema violation: an array that reads nothing");
    // A conversion pairs every item of two walks, so its walks take every iteration.
    if (convertorMode_)
        return false;
    // Its count ends it, but a count may be large. An iteration that reads nothing decides only by the
    // cached values and the queued tables, so once these come back to what they were some iterations
    // before, those iterations repeat until the count ends: all whole rounds of them are passed over.
    // The rounds are found by comparing with a mark that moves at powers of two.
    SchemaStackFrameBin& array = current_;
    IterationState now;
    // Maps from cacheDepth_ on are spare storage, so they are left out of the state.
    now.caches.assign(caches_.begin(), caches_.begin() + std::ptrdiff_t(cacheDepth_));
    now.queued = tableQueue_.size();
    for (const CacheMap& map : now.caches)
        countQuietWork(map.size());
    if (array.emptyMark) {
        ++array.sinceEmptyMark;
        if (*array.emptyMark == now) {
            // With a count of 100, iteration 9 and a round of 4, 91 iterations are left; 88 of
            // them are passed over, and the walk goes on from iteration 97.
            const std::uint32_t round = array.sinceEmptyMark;
            // In 32 bits, as the count is: a count of 0 in a break array ends where the iteration wraps.
            const std::uint32_t left = array.arrayLength - array.iteration;
            array.iteration += left / round * round;
            array.emptyMark.reset();
            array.sinceEmptyMark = 0;
            array.emptyMarkSpan = 1;
            return array.iteration == array.arrayLength;
        }
        // The mark stays until the span is used up. A round of 3 can thus be found once the span
        // has grown to 4, as the third iteration after the mark equals it.
        if (array.sinceEmptyMark < array.emptyMarkSpan)
            return false;
        // Doubling past this would wrap the span to 0.
        if (array.emptyMarkSpan < kLongestRound)
            array.emptyMarkSpan *= 2;
    }
    array.emptyMark = std::make_shared<const IterationState>(std::move(now));
    array.sinceEmptyMark = 0;
    return false;
}

void KaHvBinarySchemaIteratorImpl::gotoNextIteration(bool pop)
{
    if (pop) {
        callStack_.pop_back();
        popState();
        return;
    }
    // Only iterations without values in a row can form a round, so one that announced a value
    // makes the search start afresh.
    if (announced_ != current_.announcedAtIteration) {
        current_.emptyMark.reset();
        current_.sinceEmptyMark = 0;
        current_.emptyMarkSpan = 1;
    }
    current_.announcedAtIteration = announced_;
    cursor_.seek(callStack_.back());
}

// Without the override the value goes into the cache of the current frame. With it, the nearest
// entry of that name is changed in place, in whichever map holds it, and a missing entry is an
// error.
void KaHvBinarySchemaIteratorImpl::markProccesing()
{
    const std::uint16_t name = cursor_.u16();
    const std::int64_t value = cursor_.u8();
    const bool override = cursor_.u8() == 1;
    if (!override) {
        KaHvCacheValue& entry = ownCacheEntry(name);
        entry = {};
        entry.kind = KaHvCacheValue::kInteger;
        entry.integer = value;
        return;
    }
    for (std::size_t m = cacheDepth_; m-- > 0;) {
        scannedEntries_ += caches_[m].size();
        for (CacheEntry& entry : caches_[m]) {
            if (entry.key == name) {
                entry.value = {};
                entry.value.kind = KaHvCacheValue::kInteger;
                entry.value.integer = value;
                return;
            }
        }
    }
    throw KaError(L"Value not find in cache");
}
