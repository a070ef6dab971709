/*
 * Encodes a binary value as edits against a base value, and rebuilds it from the two. `write`
 * makes the edit list in a filer of its own and falls back to the plain target when the list grows
 * too long. `apply` reads the form code and, for a list, lets `Applier` walk the base from front
 * to back, copying unchanged stretches and taking new bytes from the list. The target's length is
 * not in the record: the caller of `apply` must supply it, and several operations are worked out
 * from it.
 */
#include "hv/schema/BinaryEdits.h"

#include "hv/schema/FieldValue.h"

#include <algorithm>

namespace {

// These values are stored in records, so changing one would make existing records unreadable.
enum Code : std::uint8_t {
    kWriteByte = 1,
    kReplaceRange = 2,
    kWholeValue = 3,
    kAppend = 4,
    kTruncate = 5,
    kEndOfList = 11,
};
// A form code, not an operation: it opens a record that holds a list. `apply` takes any other form
// code as a whole value.
constexpr std::uint8_t kEditListForm = 6;
constexpr std::size_t kListOverhead = 2;

[[noreturn]] void damaged()
{
    throw KaError(L"Incorrect recovery");
}

// Equal bytes that end a changed range; fewer between two changes join them into one range.
constexpr std::size_t kAgreement = 5;

// The changed ranges of the common length, then what the longer value adds or the shorter one drops.
void writeList(KaCalcDiffFiler& list, std::span<const std::uint8_t> base,
               std::span<const std::uint8_t> target)
{
    const std::size_t m = std::min(base.size(), target.size());
    const auto bytes = [&](std::size_t from, std::size_t to) {
        list.wrBytes(target.data() + from, std::uint32_t(to - from));
    };
    for (std::size_t i = 0; i < m;) {
        if (base[i] == target[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // With changes at 3 and 8, the four equal bytes between them are too few, and one range 3
        // to 9 results. With changes at 3 and 9, five equal bytes end the first range at 4.
        for (std::size_t j = end, equal = 0; j < m && equal < kAgreement; ++j) {
            if (base[j] != target[j]) {
                end = j + 1;
                equal = 0;
            } else {
                ++equal;
            }
        }
        // The whole common length changed, so nothing of the base is worth keeping. The target
        // goes out complete, with any bytes it has beyond the base.
        if (i == 0 && end == m) {
            list.wrUInt8(kWholeValue);
            bytes(0, target.size());
            list.wrUInt8(kEndOfList);
            return;
        }
        // A change that runs to the end of the shorter base goes out with the bytes the target adds.
        if (end == m && base.size() < target.size()) {
            // The count alone gives the position. With a base of 10, a target of 12 and a change
            // from 8 on, the count is 4; the reader copies the base up to 12 - 4 = 8 and takes 4
            // bytes.
            list.wrUInt8(kAppend);
            list.wrInt64(std::int64_t(target.size() - i));
            bytes(i, target.size());
            list.wrUInt8(kEndOfList);
            return;
        }
        // The byte form serves just the last byte of values of equal length; a single byte
        // elsewhere goes out as a range of one.
        if (end == i + 1 && end == target.size() && base.size() == target.size()) {
            list.wrUInt8(kWriteByte);
            list.wrInt64(std::int64_t(i));
            list.wrUInt8(target[i]);
        } else {
            list.wrUInt8(kReplaceRange);
            list.wrInt64(std::int64_t(i));
            list.wrInt64(std::int64_t(end));
            bytes(i, end);
        }
        i = end;
    }
    // Here the base's last common bytes are unchanged, or the target is not the longer value.
    // Truncation needs no operand, since the reader knows the target's length.
    if (target.size() > base.size()) {
        list.wrUInt8(kAppend);
        list.wrInt64(std::int64_t(target.size() - base.size()));
        bytes(base.size(), target.size());
    } else if (target.size() < base.size()) {
        list.wrUInt8(kTruncate);
    }
    list.wrUInt8(kEndOfList);
}

// `t` is the position in the base: bytes before it are already copied, replaced or dropped. `nn`
// is the target's length, and `out` holds the target built so far, so it must start empty.
struct Applier {
    std::span<const std::uint8_t> base;
    std::uint64_t nn;
    std::vector<std::uint8_t>& out;
    std::uint64_t t = 0;

    void copyTo(std::uint64_t end)
    {
        // Edits must come in rising order; an end before `t` would go back over bytes already
        // dealt with.
        if (end < t || end > base.size())
            damaged();
        out.insert(out.end(), base.begin() + std::ptrdiff_t(t), base.begin() + std::ptrdiff_t(end));
        t = end;
    }
    void take(KaCalcDiffFiler& list, std::uint64_t count)
    {
        // The first test keeps `count` within `nn`, a 32-bit length, so the product cannot
        // overflow. The `min` keeps the difference from wrapping when copied bytes have already
        // made `out` longer than the target.
        if (count > nn - std::min<std::uint64_t>(nn, out.size()) || count * 8 > bitsLeft(list))
            damaged();
        const std::size_t at = out.size();
        out.resize(at + count);
        list.rdBytes(out.data() + at, std::uint32_t(count));
    }
    std::uint64_t operand(KaCalcDiffFiler& list)
    {
        const std::int64_t value = list.rdInt64();
        // Refused before the conversion, which would turn -1 into a huge unsigned number.
        if (value < 0)
            damaged();
        return std::uint64_t(value);
    }
    // Answers false at the end of the list.
    bool run(KaCalcDiffFiler& list)
    {
        const std::uint64_t nb = base.size();
        switch (list.rdUInt8()) {
        case kWriteByte: {
            copyTo(operand(list));
            if (out.size() >= nn)
                damaged();
            out.push_back(list.rdUInt8());
            // The write position may equal the base's length, so the step past it is held at the
            // end.
            t = std::min(t + 1, nb);
            return true;
        }
        case kReplaceRange: {
            const std::uint64_t s = operand(list), e = operand(list);
            if (e < s)
                damaged();
            copyTo(s);
            take(list, e - s);
            t = std::min(t + (e - s), nb);
            // A range that reaches the end of a target no longer than the base finishes it.
            // Without this, the end of the list would add the base's tail, unless a truncation
            // came between.
            if (e == nn && nn <= nb)
                t = nb;
            return true;
        }
        case kWholeValue:
            // The base is done with. For a target that is not empty this works just as the first
            // edit, because `take` refuses `nn` bytes once `out` holds some.
            t = nb;
            take(list, nn);
            return true;
        case kAppend: {
            const std::uint64_t c = operand(list);
            // Checked first, as `nn - c` would wrap below zero.
            if (c > nn)
                damaged();
            copyTo(nn - c);
            t = nb;
            take(list, c);
            return true;
        }
        case kTruncate:
            // The target is shorter: whatever is copied, the base's tail stays behind.
            if (t < nn)
                copyTo(std::min(nn, nb));
            t = nb;
            return true;
        case kEndOfList:
            // What no edit touched is kept, so a list with nothing but its end code rebuilds the
            // base.
            if (t < nb)
                copyTo(nb);
            return false;
        default: damaged();
        }
    }
};

} // namespace

void BinaryEdits::write(KaDwgR21FileSplitStream& out, std::span<const std::uint8_t> base,
                        std::span<const std::uint8_t> target)
{
    KaCalcDiffFiler list;
    KaBinaryData data, strings, ids;
    list.openW(data, strings, ids, nullptr);
    writeList(list, base, target);
    list.close();
    // For a target of 10 bytes, a list of up to 12 bytes is still used; one of 13 gives way to the
    // whole value.
    if (data.size() > target.size() + kListOverhead) {
        out.wrUInt8(kWholeValue);
        out.wrBytes(target.data(), std::uint32_t(target.size()));
        return;
    }
    out.wrUInt8(kEditListForm);
    out.wrInt32(std::int32_t(data.size()));
    out.wrInt64(std::int64_t(list.splitValue()));
    out.wrBytes(data.data(), std::uint32_t(data.size()));
}

void BinaryEdits::apply(KaDwgR21FileSplitStream& record, std::span<const std::uint8_t> base,
                        std::uint32_t targetLength, std::vector<std::uint8_t>& result)
{
    // `base` must not be a view of `result`, which is emptied here and grows while the base is
    // still being read.
    result.clear();
    if (record.rdUInt8() != kEditListForm) {
        // The length comes from values of the record itself: check it against what the record holds.
        if (std::uint64_t(targetLength) * 8 > bitsLeft(record))
            damaged();
        result.resize(targetLength);
        record.rdBytes(result.data(), targetLength);
        return;
    }
    const std::int32_t size = record.rdInt32();
    const std::uint64_t split = std::uint64_t(record.rdInt64());
    if (size < 0 || std::uint64_t(size) * 8 > bitsLeft(record))
        damaged();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    record.rdBytes(bytes.data(), std::uint32_t(size));
    KaCalcDiffFiler list;
    const KaBinaryData listData(std::move(bytes));
    list.openR(listData, nullptr);
    list.setDataSize(std::uint32_t(split));
    list.rdInitData();
    Applier applier{base, targetLength, result};
    // Every operation takes at least its code, so the list's size bounds the walk.
    for (std::int32_t i = 0; i <= size && applier.run(list); ++i) {
    }
    // Catches a list that leaves the value short, copies too much, or runs out of turns before its
    // end code.
    if (result.size() != targetLength)
        damaged();
}
