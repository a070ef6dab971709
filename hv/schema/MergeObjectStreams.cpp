#include "hv/schema/MergeObjectStreams.h"

#include "host/root/KaMemoryStream.h"
#include "hv/module/ObjectDataStream.h"
#include "hv/schema/FieldValue.h"

#include <array>

namespace {

// The three inputs of a merge, walked side by side; the base leads.
struct MergeWalk {
    enum Side { kFirst, kSecond, kBase };
    std::array<KaCalcDiffFiler, 3> filers;
    std::array<KaBinaryData, 3> buffers;
    std::array<KaHvBinarySchemaIteratorImpl, 3> iterators;
    std::array<FieldValue, 3> values;
    KaCalcDiffFiler output;
    KaBinaryData data, strings, ids;
    KaDbHostAppServices* services = nullptr;
    // By the name of each array length merged, the last merged under it: whether it grew on both sides,
    // so that the second's new elements of the array that it counts belong to the result.
    std::vector<std::pair<std::uint16_t, bool>> grewBy;

    KaHvBinarySchemaIteratorImpl& it(Side side) { return iterators[side]; }
    std::uint32_t depth(Side side) { return iterators[side].stackDepth(); }

    void start(const KaAnsiString& name)
    {
        for (auto& iterator : iterators) {
            iterator.init(name, services);
            iterator.step();
        }
    }
    // False when the walks cannot be brought into step.
    bool walk();
    bool align();
    bool conditionWentDifferently();
    bool mergeValue();
    std::int64_t mergedLength(bool& grew);
    void noteLength(std::uint16_t name, bool grew);
    bool grown(std::uint16_t name) const;
    // The target for the second's values beyond the base's depth: the output for new elements of an
    // array that grew on both sides, else none.
    KaDwgR21FileSplitStream* secondBeyondBase();
};

struct OutOfStep {};

bool MergeWalk::conditionWentDifferently()
{
    // What a condition holds may mean what its tested value says: where a side entered it under another
    // value, the first's part stands whole and the others' are passed. A side that stands at the same
    // depth in another level (the rest of an array that the base has left) is out of step, not in the
    // condition: passing its level here would drop elements that the merged length counts.
    if (it(kBase).currentElementType() != KaHv::kNoType || !it(kBase).isCondition())
        return false;
    const std::uint16_t condition = it(kBase).currentFrame().conditionName;
    for (Side side : {kFirst, kSecond}) {
        if (it(side).currentFrame().conditionName != condition)
            return false;
    }
    const std::uint32_t tested = it(kBase).conditionValue();
    if (it(kFirst).conditionValue() == tested && it(kSecond).conditionValue() == tested)
        return false;
    copySchemaFields(it(kFirst), filers[kFirst], &output);
    copySchemaFields(it(kSecond), filers[kSecond], nullptr);
    copySchemaFields(it(kBase), filers[kBase], nullptr);
    return true;
}

bool MergeWalk::align()
{
    // A level that the first holds beyond the base is the first's; so are the second's new array
    // elements after a length that grew on both sides; whatever else a side holds beyond is dropped.
    // The deeper side goes first, so that the rest of an inner array comes before the elements of the
    // outer one that follow it.
    if (depth(kFirst) > depth(kBase) && depth(kFirst) >= depth(kSecond)) {
        copySchemaFields(it(kFirst), filers[kFirst], &output);
        return true;
    }
    if (depth(kSecond) > depth(kBase) && depth(kSecond) >= depth(kFirst)) {
        copySchemaFields(it(kSecond), filers[kSecond], secondBeyondBase());
        return true;
    }
    if (depth(kBase) > depth(kFirst)) {
        copySchemaFields(it(kBase), filers[kBase], nullptr);
        return true;
    }
    if (depth(kSecond) > depth(kFirst)) {
        copySchemaFields(it(kSecond), filers[kSecond], nullptr);
        return true;
    }
    // The first and the base stand in a level that the second has left or never entered: the first's
    // part is kept and the base's passed, so that the merge goes on behind it.
    if (depth(kBase) > depth(kSecond)) {
        copySchemaFields(it(kFirst), filers[kFirst], &output);
        copySchemaFields(it(kBase), filers[kBase], nullptr);
        return true;
    }
    return false;
}

// The merged length in the width of its type; a sum that wraps in that width could not agree with the
// elements that follow, so it keeps the first's. Only a length that grew on both sides grows.
template <class T>
std::int64_t mergedIn(const std::array<FieldValue, 3>& values, bool& grew)
{
    const T first = T(values[MergeWalk::kFirst].integer), second = T(values[MergeWalk::kSecond].integer),
            base = T(values[MergeWalk::kBase].integer);
    const T merged = mergeArrayLength<T>(first, second, base);
    grew = merged > first && second > base;
    return merged < first ? values[MergeWalk::kFirst].integer : std::int64_t(merged);
}

std::int64_t MergeWalk::mergedLength(bool& grew)
{
    grew = false;
    switch (values[kBase].type) {
    case KaHv::kUInt8: return mergedIn<std::uint8_t>(values, grew);
    case KaHv::kInt8: return mergedIn<std::int8_t>(values, grew);
    case KaHv::kInt16:
    case KaHv::kUInt16: return mergedIn<std::uint16_t>(values, grew);
    case KaHv::kInt32:
    case KaHv::kUInt32: return mergedIn<std::uint32_t>(values, grew);
    case KaHv::kInt64:
    case KaHv::kDateTime: return mergedIn<std::uint64_t>(values, grew);
    default: return values[kFirst].integer;
    }
}

void MergeWalk::noteLength(std::uint16_t name, bool grew)
{
    for (auto& [noted, grewThen] : grewBy) {
        if (noted == name) {
            grewThen = grew;
            return;
        }
    }
    grewBy.emplace_back(name, grew);
}

bool MergeWalk::grown(std::uint16_t name) const
{
    for (const auto& [noted, grew] : grewBy) {
        if (noted == name)
            return grew;
    }
    return false;
}

KaDwgR21FileSplitStream* MergeWalk::secondBeyondBase()
{
    // The values are the rest of the innermost array that the second holds beyond the base, counted by
    // the last length merged under its name; beyond the base without an array, they are another layout's.
    const std::uint32_t inner = depth(kSecond);
    for (std::uint32_t d = inner; d > depth(kBase); --d) {
        const auto& frame = d == inner ? it(kSecond).currentFrame() : it(kSecond).stackedFrame(d);
        if (frame.isArrayFrame)
            return frame.arrayLengthName != 0 && grown(frame.arrayLengthName) ? &output : nullptr;
    }
    return nullptr;
}

bool MergeWalk::mergeValue()
{
    const KaHv::TypesEnum type = it(kBase).currentElementType();
    for (int side : {kFirst, kSecond}) {
        if (it(Side(side)).currentElementType() != type ||
            it(Side(side)).currentElementName() != it(kBase).currentElementName())
            return false;
    }
    for (int side = 0; side < 3; ++side) {
        prepareField(iterators[side], values[side]);
        if (carriesValue(type))
            readField(filers[side], values[side]);
    }
    if (!carriesValue(type))
        return true;
    feedField(it(kBase), values[kBase]);
    FieldValue written = values[kFirst];
    if (type != KaHv::kBytes && type != KaHv::kDoubleWithDefault && it(kBase).isArrayLength() &&
        it(kBase).currentElementType() == type) {
        bool grew = false;
        written.integer = mergedLength(grew);
        if (const std::uint16_t name = it(kBase).lastCachedName())
            noteLength(name, grew);
    }
    feedField(it(kFirst), values[kFirst]);
    feedField(it(kSecond), values[kSecond]);
    writeField(output, written);
    return true;
}

bool MergeWalk::walk()
{
    for (;;) {
        if (it(kBase).done()) {
            // The first's rest, and the second's new elements of last arrays, follow the base's end,
            // the deeper side first.
            while (!it(kFirst).done() || !it(kSecond).done()) {
                if (!it(kSecond).done() && (it(kFirst).done() || depth(kSecond) > depth(kFirst)))
                    copySchemaFields(it(kSecond), filers[kSecond], secondBeyondBase());
                else
                    copySchemaFields(it(kFirst), filers[kFirst], &output);
            }
            return true;
        }
        // A side that is done stands at no depth: the levels that the others still hold are ended as
        // for a side that has left them.
        if (align() || conditionWentDifferently())
            continue;
        if (!mergeValue())
            return false;
        for (auto& iterator : iterators)
            iterator.step();
    }
}

} // namespace

void copySchemaFields(KaHvBinarySchemaIteratorImpl& iterator, KaDwgR21FileSplitStream& source,
                      KaDwgR21FileSplitStream* target)
{
    const std::uint32_t level = iterator.stackDepth();
    FieldValue value;
    while (!iterator.done() && iterator.stackDepth() >= level) {
        prepareField(iterator, value);
        if (carriesValue(value.type)) {
            readField(source, value);
            feedField(iterator, value);
            if (target)
                writeField(*target, value);
        }
        iterator.step();
    }
}

void skipExtendedData(KaDwgR21FileSplitStream& filer, KaDbHostAppServices* services)
{
    KaHvBinarySchemaIteratorImpl iterator;
    iterator.init("KaExtendedData", services);
    iterator.step();
    while (!iterator.done())
        copySchemaFields(iterator, filer, nullptr);
}

bool walksWhole(KaStreamBuf& stream, KaDbHostAppServices* services)
{
    try {
        stream.rewind();
        KaCalcDiffFiler filer;
        KaBinaryData buffer;
        const KaAnsiString name = initHvFiler(filer, buffer, &stream, nullptr, false);
        if (!filer.rdBool())
            filer.rdUInt8();
        KaHvBinarySchemaIteratorImpl iterator;
        filer.separateIds(false);
        skipExtendedData(filer, services);
        filer.separateIds(true);
        iterator.init(name, services);
        iterator.step();
        while (!iterator.done())
            copySchemaFields(iterator, filer, nullptr);
        stream.rewind();
        return bitsLeft(filer) == 0;
    } catch (const KaError&) {
        stream.rewind();
        return false;
    }
}

KaSmartPtr<KaStreamBuf> mergeObjectStreams(KaStreamBuf* first, KaStreamBuf* second, KaStreamBuf* base,
                                           KaDbHostAppServices* services, KaDbFilerController* controller)
{
    auto walk = std::make_unique<MergeWalk>();
    walk->services = services;
    KaStreamBuf* inputs[] = {first, second, base};
    std::array<KaAnsiString, 3> names;
    std::array<bool, 3> flags{};
    for (int side = 0; side < 3; ++side) {
        names[side] = initHvFiler(walk->filers[side], walk->buffers[side], inputs[side], controller, false);
        flags[side] = walk->filers[side].rdBool();
    }
    KaSmartPtr<KaStreamBuf> unmerged(first);
    if (names[0] != names[2] || names[1] != names[2] || !flags[0] || !flags[1] || !flags[2])
        return unmerged;
    walk->output.openW(walk->data, walk->strings, walk->ids, controller);
    walk->output.wrInt16(std::int16_t(names[2].size()));
    walk->output.wrBytes(names[2].data(), std::uint32_t(names[2].size()));
    walk->output.wrBool(true);
    for (const KaAnsiString& phase : {KaAnsiString("KaExtendedData"), names[2]}) {
        const bool fields = phase == names[2];
        for (auto& filer : walk->filers)
            filer.separateIds(fields);
        walk->output.separateIds(fields);
        walk->start(phase);
        if (!fields) {
            // The extended data are the first's, whatever the others hold.
            while (!walk->iterators[0].done())
                copySchemaFields(walk->iterators[0], walk->filers[0], &walk->output);
            for (int side : {1, 2})
                skipExtendedData(walk->filers[side], services);
            continue;
        }
        if (!walk->walk())
            return unmerged;
    }
    walk->output.close();
    std::vector<std::uint8_t> bytes(kSplitValueSize + walk->data.size());
    halvex::storeLittle<std::uint64_t>(bytes.data(), walk->output.splitValue());
    std::copy(walk->data.begin(), walk->data.end(), bytes.begin() + std::ptrdiff_t(kSplitValueSize));
    KaSmartPtr<KaStreamBuf> merged = KaMemoryStream::createNew(std::move(bytes));
    if (!walksWhole(*merged, services))
        return unmerged;
    merged->rewind();
    return merged;
}
