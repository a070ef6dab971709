// Tokens of SAB, against bytes written by hand.

#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>

namespace test {
namespace {

using namespace std::string_literals;

// Each call builds a fresh buffer and writer, so no open text block or other writer state carries
// from one expected value into the next. The bytes are taken after `write` has returned, so a
// callback that opens a text block must also close it.
std::string written(std::int64_t version, const std::function<void(ACIS::AUXStreamOutBinaryKA&)>& write)
{
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutBinaryKA out(version, bytes, 1e-7);
    write(out);
    return bytes.text();
}

// A SAB reader over a copy of `bytes` at `version`.
struct SabIn {
    SabIn(std::string bytes, std::int64_t version) : copy(std::move(bytes)), raw(copy), in(raw)
    {
        // The binary reader takes no version in its constructor, so it is set here, before a test
        // can read the first token.
        in.setVersion(version);
    }
    // Members are initialised in the order of their declaration, whatever the initialiser list
    // says: `raw` is built from `copy` and `in` from `raw`, so these three lines must keep their
    // order.
    std::string copy;
    ACIS::AUXStreamBufKAIn raw;
    ACIS::AUXStreamInBinaryKA in;
};

TEST(SabTokens, AreATagAndALittleEndianPayload)
{
    // The low half is 5 and the high half 1, so halves that are swapped or dropped show up in the
    // bytes.
    const std::uint64_t wide = (1ull << 32) + 5;
    const struct {
        const char* name;
        // The version picks the form: at 21500 `wide` is tag 17 and eight bytes, while at 21200 it
        // is two tag 04 integers, the low half first.
        std::int64_t version;
        std::function<void(ACIS::AUXStreamOutBinaryKA&)> write;
        // The `s` suffix keeps the zero bytes, where a plain C string would end at the first one.
        // Some literals are split because a hex escape takes every hex digit after it: "\x03End"
        // would swallow the E.
        std::string bytes;
    } cases[] = {
        {"long", 700, [](auto& out) { out << std::int64_t{-2}; }, "\x04\xfe\xff\xff\xff"s},
        {"real", 700, [](auto& out) { out << 1.0; }, "\x06\0\0\0\0\0\0\xf0\x3f"s},
        {"pointer", 700, [](auto& out) { out << ACIS::AUXPointer(); }, "\x0c\xff\xff\xff\xff"s},
        {"name", 21800, [](auto& out) { out << ACIS::AUXEndOfASMData{}; },
         "\x0e\x03"
         "End\x0e\x02of\x0e\x03"
         "ASM\x0d\x04"
         "data"s},
        {"64 bits", 21500, [&](auto& out) { out << wide; }, "\x17\x05\0\0\0\x01\0\0\0"s},
        {"64 bits before their tag", 21200, [&](auto& out) { out << wide; }, "\x04\x05\0\0\0\x04\x01\0\0\0"s},
        {"braces and a literal", 700,
         [](auto& out) {
             // Braces are bare tags, 0f and 10. The literal between them is tag 12, a length of
             // four bytes and the characters.
             out << ACIS::AUXBeginSubType{} << ACIS::AUXLiteralCharString{"ab"} << ACIS::AUXEndSubType{};
         },
         "\x0f\x12\x02\0\0\0ab\x10"s},
        {"direction", 700, [](auto& out) { out << KaGeVector3d(0, 0, 0); }, "\x14"s + std::string(24, '\0')},
        {"no record number, no line break", 700,
         [](auto& out) { out << ACIS::AUXEntityIndex{3} << ACIS::AUXNewLine{} << ACIS::AUXTerminator{}; },
         "\x11"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.version, c.write), c.bytes) << c.name;
}

TEST(SabTokens, StringLengthsTakeTheTagTheyFit)
{
    // Each length is the first or last of its kind: 255 still fits one byte, 256 needs two (00 01)
    // and 65536 needs four (00 00 01 00).
    for (const auto& [length, header] :
         {std::pair{255u, "\x07\xff"s}, {256u, "\x08\x00\x01"s}, {65536u, "\x09\x00\x00\x01\x00"s}}) {
        const std::string text(length, 'x');
        const std::string bytes = written(700, [&](auto& out) { out << std::string_view(text); });
        EXPECT_EQ(bytes.substr(0, header.size()), header) << length;
        SabIn sab(bytes, 700);
        KaAnsiString back;
        sab.in >> back;
        EXPECT_EQ(back.size(), length);
    }
    // The header promises five characters and three follow, so the read must throw instead of
    // returning a shorter string.
    SabIn tooLong("\x07\x05"
                  "abc"s,
                  700);
    KaAnsiString s;
    EXPECT_THROW(tooLong.in >> s, ACIS::SCException);
}

TEST(SabTokens, ReadBackInEveryFormTheyMayTake)
{
    const std::uint64_t wide = (1ull << 32) + 5;
    // The 21200 bytes hold two integers and the 21500 bytes one, yet both must give the same
    // value.
    for (std::int64_t version : {21200, 21500}) {
        SabIn sab(written(version, [&](auto& out) { out << wide; }), version);
        std::uint64_t back = 0;
        sab.in >> back;
        EXPECT_EQ(back, wide) << version; // both halves, also before the 64-bit tag
    }
    // Two forms of a triple in a row: tag 13 with three doubles behind it, here 0 0 1, and then
    // three reals with a tag 06 each, here 0 0 2.
    const std::string positions = "\x13"s + std::string(16, '\0') + "\0\0\0\0\0\0\xf0\x3f"s + "\x06"s +
                                  std::string(8, '\0') + "\x06"s + std::string(8, '\0') +
                                  "\x06\0\0\0\0\0\0\0\x40"s;
    SabIn sab(positions, 700);
    KaGeVector3d first;
    KaGePoint3d second;
    sab.in >> first >> second;
    EXPECT_EQ(first, KaGeVector3d(0, 0, 1));
    EXPECT_EQ(second, KaGePoint3d(0, 0, 2));
}

// A real keeps its bits, the sign of a zero and a subnormal magnitude included; an infinity or a NaN,
// which no model holds, reads as 0.
TEST(SabTokens, RealsKeepTheirBitsButNonFiniteOnesReadAsZero)
{
    const struct {
        double stored;
        double read;
    } cases[] = {
        {-0.0, -0.0},
        {1e-310, 1e-310},
        {-4.9e-324, -4.9e-324},
        {-2.5, -2.5},
        {std::numeric_limits<double>::infinity(), 0.0},
        {-std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string bytes = written(21800, [&](auto& out) { out << c.stored; });
        SabIn sab(bytes, 21800);
        // Starts at 1, so a read that leaves the value alone fails in the rows that expect zero.
        double value = 1;
        sab.in >> value;
        // The bits are compared because -0.0 == 0.0 holds, which would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.read));
    }
}

TEST(SabTokens, ATextBlockCarriesValuesAsTextUpToTheTerminator)
{
    const auto block = [](ACIS::AUXStreamOutBinaryKA& out) {
        // From here values are gathered as text. The terminator closes the block and is itself
        // written outside it, as tag 11.
        out.EnterTextMode();
        out << std::int64_t{3} << 0.5 << ACIS::AUXLogicalRotate(true) << KaGeVector3d(1, 2, 3)
            << ACIS::AUXTerminator{};
    };
    const std::string bytes = written(700, block);
    const std::string text = "3 0.5 rotate 1 2 3 ";
    // The text has 19 characters, so the length is 13 00 00 00 in hex. The cast fills the lowest
    // byte alone, which is enough for a text this short.
    EXPECT_EQ(bytes, "\x12"s + static_cast<char>(text.size()) + "\0\0\0"s + text + "\x11"s);
    SabIn sab(bytes, 700);
    std::int64_t n = 0;
    double d = 0;
    ACIS::AUXLogicalRotate rotate;
    KaGeVector3d v;
    ACIS::AUXTerminator end;
    // The reader is not told of the block: the same calls that read tagged values take these from
    // the text.
    sab.in >> n >> d >> rotate >> v >> end;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(rotate.value());
    EXPECT_EQ(v, KaGeVector3d(1, 2, 3));
    EXPECT_EQ(sab.raw.bytesLeft(), 0u);
    // A block with nothing in it leaves no trace.
    EXPECT_EQ(written(700,
                      [](auto& out) {
                          out.EnterTextMode();
                          out << ACIS::AUXTerminator{};
                      }),
              "\x11"s);
}

TEST(SabTokens, KeptTokensOfAnUnknownRecordGoBackAsTheyCame)
{
    // Names, braces and 64-bit integers are kept too; the terminator stays for the record reader.
    const auto tail = [](ACIS::AUXStreamOutBinaryKA& out) {
        out << std::int64_t{7} << ACIS::AUXBeginSubType{} << ACIS::AUXEntityName{"my-sub"}
            << std::uint64_t{1ull << 40} << ACIS::AUXPointer() << ACIS::AUXEndSubType{} << "s" << 1.5
            << ACIS::AUXLogicalTF(true) << ACIS::AUXLiteralCharString{"w"} << KaGePoint3d(1, 2, 3);
    };
    // `tail` writes no terminator, so it is added by hand to give the kept data an end.
    const std::string bytes = written(21800, tail) + "\x11"s;
    SabIn sab(bytes, 21800);
    ACIS::AUXUnknownDataString kept;
    sab.in >> kept;
    EXPECT_EQ(sab.raw.peek(), ACIS::kTagTerminator);
    // Eleven values are written and eleven tokens kept: the hyphenated name and the point count as
    // one token each.
    ASSERT_EQ(kept.tokens.size(), 11u);
    EXPECT_EQ(kept.subtypeCount(), 1u);
    // Written at the version it was read at, the kept data must give the same bytes. The
    // terminator is added again because it is not among the tokens.
    EXPECT_EQ(written(21800, [&](auto& out) { out << kept; }) + "\x11"s, bytes);
}

} // namespace
} // namespace test
