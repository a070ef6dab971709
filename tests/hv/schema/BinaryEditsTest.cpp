/*
 * Tests the edit lists that turn one byte string into another, both as applied and as written. The
 * first tests write lists by hand, wrap them in a record and apply them to a base, including lists
 * that must be refused. The last one lets the writer make the record, reads back its operation
 * codes and rebuilds the target from it. A list consists of codes with their operands and ends
 * with code 11.
 */
#include "hv/schema/BinaryEdits.h"
#include "hv/module/KaHskFiler.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;
using List = std::function<void(KaCalcDiffFiler&)>;

// Applies a hand-written edit list to `base`, rebuilding `targetLength` bytes.
Bytes applied(const Bytes& base, std::uint32_t targetLength, const List& write)
{
    // The list is written to a filer of its own and then embedded in a record, since the record
    // needs the list's length and split value, which are taken after closing it.
    KaCalcDiffFiler list;
    KaBinaryData listData, s, i;
    list.openW(listData, s, i, nullptr);
    write(list);
    list.close();
    KaCalcDiffFiler record;
    KaBinaryData data, s2, i2;
    record.openW(data, s2, i2, nullptr);
    // Code 6 introduces an edit list. Its byte length, split value and bytes follow in this order,
    // and codesOf reads them back the same way.
    record.wrUInt8(6);
    record.wrInt32(std::int32_t(listData.size()));
    record.wrInt64(std::int64_t(list.splitValue()));
    record.wrBytes(listData.data(), std::uint32_t(listData.size()));
    record.close();
    KaCalcDiffFiler reader;
    reader.openR(data, nullptr);
    // The reader needs the split value as its data size before rdInitData, and both must come
    // before the first read.
    reader.setDataSize(std::uint32_t(record.splitValue()));
    reader.rdInitData();
    Bytes result;
    BinaryEdits::apply(reader, base, targetLength, result);
    return result;
}

// `targetLength` is given separately because codes 3 and 5 carry no length: they take it from the
// target. The tests of refused lists do not use `expected`.
struct Case {
    const char* what;
    Bytes base;
    std::uint32_t targetLength;
    List list;
    Bytes expected;
};

const Bytes kBase = {'a', 'b', 'c', 'd', 'e', 'f'};

} // namespace

// Code 1 replaces the byte at an index, 2 replaces the range from its first operand up to but not
// including its second, and 3 gives the whole value. Code 4 appends a counted run and 5 cuts the
// base to the target length. Bytes that no operation names are copied: replacing 1 to 3 of abcdef
// with XY gives aXYdef.
TEST(BinaryEdits, ApplyTheOperationsOfAList)
{
    const Case cases[] = {
        {"one byte",
         kBase,
         6,
         [](auto& l) { l.wrUInt8(1), l.wrInt64(5), l.wrUInt8('F'), l.wrUInt8(11); },
         {'a', 'b', 'c', 'd', 'e', 'F'}},
        {"a range",
         kBase,
         6,
         [](auto& l) { l.wrUInt8(2), l.wrInt64(1), l.wrInt64(3), l.wrBytes("XY", 2), l.wrUInt8(11); },
         {'a', 'X', 'Y', 'd', 'e', 'f'}},
        {"appended",
         kBase,
         8,
         [](auto& l) { l.wrUInt8(4), l.wrInt64(2), l.wrBytes("gh", 2), l.wrUInt8(11); },
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
        // As written before a change that runs into the added bytes went out as one append.
        {"a range up to the base's end, then appended",
         kBase,
         8,
         [](auto& l) {
             // The range 4 to 6 covers ef exactly up to the end of the base, and the append then
             // adds two bytes to reach the length of 8.
             l.wrUInt8(2), l.wrInt64(4), l.wrInt64(6), l.wrBytes("EF", 2), l.wrUInt8(4), l.wrInt64(2),
                 l.wrBytes("gh", 2), l.wrUInt8(11);
         },
         {'a', 'b', 'c', 'd', 'E', 'F', 'g', 'h'}},
        {"a prefix", kBase, 3, [](auto& l) { l.wrUInt8(5), l.wrUInt8(11); }, {'a', 'b', 'c'}},
        // The cursor already past the target's end: the base's tail must still be dropped.
        {"a prefix after a range",
         kBase,
         2,
         [](auto& l) {
             // The ranges 0 to 1 and 1 to 2 leave the cursor at 2, which is already the target
             // length, when code 5 comes.
             l.wrUInt8(2), l.wrInt64(0), l.wrInt64(1), l.wrBytes("A", 1), l.wrUInt8(2), l.wrInt64(1),
                 l.wrInt64(2), l.wrBytes("B", 1), l.wrUInt8(5), l.wrUInt8(11);
         },
         {'A', 'B'}},
        {"the whole value",
         kBase,
         2,
         [](auto& l) { l.wrUInt8(3), l.wrBytes("zz", 2), l.wrUInt8(11); },
         {'z', 'z'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applied(c.base, c.targetLength, c.list), c.expected) << c.what;
}

// Each list breaks one rule: an index or range outside the base, a step backwards, more bytes than
// the target length, an unknown code or no closing 11.
TEST(BinaryEdits, RefuseOperandsOutsideTheValues)
{
    const Case cases[] = {
        {"an index past the base",
         kBase,
         6,
         [](auto& l) { l.wrUInt8(1), l.wrInt64(9), l.wrUInt8(1), l.wrUInt8(11); },
         {}},
        {"a range that ends before it starts",
         kBase,
         6,
         [](auto& l) { l.wrUInt8(2), l.wrInt64(3), l.wrInt64(1), l.wrUInt8(11); },
         {}},
        {"a range before the cursor",
         kBase,
         6,
         [](auto& l) {
             // The first range leaves the cursor at 3, so a second one starting at 0 would go back
             // over bytes already produced.
             l.wrUInt8(2), l.wrInt64(2), l.wrInt64(3), l.wrBytes("x", 1), l.wrUInt8(2), l.wrInt64(0),
                 l.wrInt64(1), l.wrBytes("y", 1), l.wrUInt8(11);
         },
         {}},
        {"more bytes than the target holds", kBase, 1, [](auto& l) { l.wrUInt8(3), l.wrBytes("zz", 2); }, {}},
        {"an unknown code", kBase, 6, [](auto& l) { l.wrUInt8(7); }, {}},
        {"a list without its end", kBase, 6, [](auto& l) { l.wrUInt8(5); }, {}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(applied(c.base, c.targetLength, c.list), KaError) << c.what;
}

namespace {

// The record that the writer makes for a change of `base` into `target`, in `data`, opened for reading.
void writeAndOpen(const Bytes& base, const Bytes& target, KaBinaryData& data, KaCalcDiffFiler& reader)
{
    // `data` and `reader` belong to the caller, so the record's bytes are still there while the
    // caller reads on after this returns.
    KaCalcDiffFiler record;
    KaBinaryData s, i;
    record.openW(data, s, i, nullptr);
    BinaryEdits::write(record, base, target);
    record.close();
    reader.openR(data, nullptr);
    reader.setDataSize(std::uint32_t(record.splitValue()));
    reader.rdInitData();
}

// The operation codes of the list that the writer makes for a change of `base` into `target`.
std::vector<int> codesOf(const Bytes& base, const Bytes& target)
{
    KaBinaryData data;
    KaCalcDiffFiler reader;
    writeAndOpen(base, target, data, reader);
    // A record that does not start with 6 holds no edit list; the single code -1 stands for that
    // case.
    if (reader.rdUInt8() != 6)
        return {-1};
    Bytes listBytes(std::size_t(reader.rdInt32()));
    const auto split = std::uint32_t(reader.rdInt64());
    reader.rdBytes(listBytes.data(), std::uint32_t(listBytes.size()));
    const KaBinaryData listData(listBytes);
    KaCalcDiffFiler list;
    list.openR(listData, nullptr);
    list.setDataSize(split);
    list.rdInitData();
    std::vector<int> codes;
    // Scratch space for operands whose content does not matter; the target's size is enough, as no
    // operand is longer than the value it helps to build.
    std::vector<std::uint8_t> skipped(target.size());
    // Operands must be consumed by exact size, or the next byte read would not be a code. Codes 5
    // and 11 have none. The code is stored before the loop tests it, so 11 is part of the result.
    for (int code = 0; code != 11;) {
        codes.push_back(code = list.rdUInt8());
        if (code == 1) {
            list.rdInt64();
            list.rdUInt8();
        } else if (code == 2) {
            const std::int64_t from = list.rdInt64(), to = list.rdInt64();
            list.rdBytes(skipped.data(), std::uint32_t(to - from));
        } else if (code == 3) {
            list.rdBytes(skipped.data(), std::uint32_t(target.size()));
        } else if (code == 4) {
            list.rdBytes(skipped.data(), std::uint32_t(list.rdInt64()));
        }
    }
    return codes;
}

// The target value that the record written for `base` and `target` rebuilds.
Bytes rebuilt(const Bytes& base, const Bytes& target)
{
    KaBinaryData data;
    KaCalcDiffFiler reader;
    writeAndOpen(base, target, data, reader);
    Bytes result;
    BinaryEdits::apply(reader, base, std::uint32_t(target.size()), result);
    return result;
}

// Flipping all bits guarantees a different byte, such as 7 becoming 248. The positions must lie
// inside the value.
Bytes changed(Bytes bytes, std::initializer_list<std::size_t> at)
{
    for (std::size_t i : at)
        bytes[i] ^= 0xFF;
    return bytes;
}

} // namespace

// Changes at 40 and 45 have four equal bytes between them and share one range; at 40 and 46 there
// are five, which gives two ranges. Changes at 60 and 99 of the longer value give a range and an
// append, because byte 99 touches the three added bytes.
TEST(BinaryEdits, TheWriterJoinsChangesThatFewerThanFiveEqualBytesSeparate)
{
    const Bytes base(100, 7);
    Bytes longer = base, empty;
    longer.insert(longer.end(), {1, 2, 3});
    // A change that runs into the appended bytes is appended with them, from its first byte.
    const Bytes longerFromTheEnd = changed(longer, {98, 99});
    const std::pair<Bytes, std::vector<int>> cases[] = {
        {changed(base, {50}), {2, 11}},
        {changed(base, {99}), {1, 11}},
        {changed(base, {40, 45}), {2, 11}},
        {changed(base, {40, 46}), {2, 2, 11}},
        {longer, {4, 11}},
        {longerFromTheEnd, {4, 11}},
        {changed(longer, {60, 99}), {2, 4, 11}},
        {Bytes(base.begin(), base.begin() + 60), {5, 11}},
        // A list longer than the value plus two bytes gives way to the whole value.
        {empty, {-1}},
        {Bytes(100, 9), {-1}},
    };
    // The codes show which form the writer chose, and the rebuild shows that this form is also
    // correct.
    for (const auto& [target, codes] : cases) {
        EXPECT_EQ(codesOf(base, target), codes) << target.size();
        EXPECT_EQ(rebuilt(base, target), target) << target.size();
    }
}
