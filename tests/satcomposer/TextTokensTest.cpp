// Tokens of SAT text, against text written by hand.

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace test {
namespace {

// Returns the text of whatever `write` puts into a fresh writer, so indentation and other state
// start anew in each call. `resolution` is passed on for the reals, whose form may depend on it.
std::string written(std::int64_t version, const std::function<void(ACIS::AUXStreamOut&)>& write,
                    double resolution = 1e-7)
{
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(version, bytes, resolution);
    write(out);
    return bytes.text();
}

// A text reader over `text` at `version`.
struct TextIn {
    TextIn(std::string_view text, std::int64_t version) : bytes(text), in(bytes, version)
    {
        bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    }
    // `bytes` must stay declared before `in`, which is built on it.
    ACIS::AUXStreamBufKAIn bytes;
    ACIS::AUXStreamInTextKA in;
};

TEST(TextTokens, RealsAreIntegersOnlyWhereTheResolutionCannotTellThem)
{
    // Whole values lose their point and a zero its sign. Other values get up to 17 digits, enough
    // to read the same double back, which is why 0.1 ends in a 1. -9e18 still fits 64 bits, whose
    // limit is about 9.22e18.
    const struct {
        double value;
        double resolution;
        const char* text;
    } cases[] = {
        {123.0, 1e-7, "123 "},
        {0.5, 1e-7, "0.5 "},
        {-0.0, 1e-7, "0 "},
        {1e-10, 1e-7, "1e-10 "},
        {0.1, 1e-7, "0.10000000000000001 "},
        {1e7, 1e-7, "10000000 "},
        {1e300, 1e-7, "1.0000000000000001e+300 "},
        {1e19, 1e-30, "1e+19 "}, // whole, but beyond any long
        {-9e18, 1e-30, "-9000000000000000000 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(
                      700, [&](auto& out) { out << c.value; }, c.resolution),
                  c.text)
            << c.value;
    EXPECT_EQ(written(700, [](auto& out) { out << std::numeric_limits<double>::infinity(); }), "inf ");
}

// Beyond the range of a double a word still reads as the value it rounds to, with its sign.
TEST(TextTokens, RealsKeepTheirSignAndMagnitude)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"-0", -0.0},         {"1e-310", 1e-310},     {"+2.5", 2.5},
        {"1e400", kInfinity}, {"-1e400", -kInfinity}, {"-1e-400", -0.0},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.text) + " #";
        TextIn t(text, 700);
        // Starts at a value that no case expects, so a read that stores nothing is noticed.
        double value = 0.5;
        t.in >> value;
        EXPECT_EQ(value, c.value) << c.text;
        // Compared on its own, since 0.0 and -0.0 are equal in the check above.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
}

TEST(TextTokens, StringsBracesAndReferencesAreWrittenAsTheFormHasThem)
{
    const auto tokens = [](ACIS::AUXStreamOut& out) {
        out << "abc" << ACIS::AUXBeginSubType{} << ACIS::AUXNewLine{} << ACIS::AUXPointer()
            << ACIS::AUXEndSubType{} << ACIS::AUXNewLine{} << ACIS::AUXEntityIndex{5}
            << ACIS::AUXLiteralCharString{"x$y"} << std::uint64_t{(1ull << 32) + 5} << ACIS::AUXTerminator{};
    };
    // A line break inside braces is followed by a tab, and one outside is not. The terminator
    // brings its own line break, and 4294967301 is 2^32 + 5, in one piece.
    EXPECT_EQ(written(700, tokens), "@3 abc { \r\n\t$-1 } \r\n-5 x$y 4294967301 #\r\n");
    // The older form has no @ before the length of a string.
    EXPECT_EQ(written(400, tokens).substr(0, 8), "3 abc { ");
}

TEST(TextTokens, CountedStringsReadWithOrWithoutTheirMark)
{
    for (const auto& [text, version] : {std::pair{"3 abc 7", 400}, {"3 abc 7", 700}, {"@3 abc 7", 700}}) {
        TextIn t(text, version);
        KaAnsiString s;
        std::int64_t after = 0;
        // Reading the 7 as well shows that the string took its three characters and no more.
        t.in >> s >> after;
        EXPECT_EQ(s, "abc") << text;
        EXPECT_EQ(after, 7);
    }
    // The count ends the string, not a blank: the seven characters include the double blank and
    // the one before the terminator.
    TextIn blanks("@7 a b  c #", 700);
    KaAnsiString s;
    blanks.in >> s;
    EXPECT_EQ(s, "a b  c ");
}

TEST(TextTokens, RecordNumbersAndReferences)
{
    // The number is optional, and -1 stands for none. A word that merely starts like a number,
    // such as -12x, must be left whole for the name that is read next.
    const struct {
        const char* text;
        std::int64_t number;
        const char* name;
    } cases[] = {
        {"-5 body", 5, "body"}, {"-0 body", 0, "body"}, {"body", -1, "body"},
        {"-abc x", -1, "-abc"}, {"-12x y", -1, "-12x"},
    };
    for (const auto& c : cases) {
        TextIn t(c.text, 700);
        ACIS::AUXEntityIndex index;
        ACIS::AUXEntityName name;
        t.in >> index >> name;
        EXPECT_EQ(index.value, c.number) << c.text;
        EXPECT_EQ(name.text, c.name) << c.text;
    }
    // 4294967298 is 2^32 + 2, so a reader that kept 32 bits would answer 2.
    TextIn pointers("$-1 $12 $4294967298 $-9223372036854775807 x", 700);
    ACIS::AUXPointer none, twelve, wide, farBelow, refused;
    pointers.in >> none >> twelve >> wide >> farBelow;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(twelve.GetIndex(), 12);
    EXPECT_EQ(wide.GetIndex(), 4294967298); // all 64 bits of a number are read
    EXPECT_TRUE(farBelow.isNull());         // every negative number, not one folded onto record 1
    // The x that is left has no $ and so is no reference.
    EXPECT_THROW(pointers.in >> refused, ACIS::SCException);
}

TEST(TextTokens, BadWordsAreInvalidData)
{
    const struct {
        const char* text;
        std::function<void(ACIS::AUXStreamIn&)> read;
    } cases[] = {
        {"} ",
         [](auto& in) {
             ACIS::AUXPointer p;
             in >> p;
         }},
        {"x ",
         [](auto& in) {
             ACIS::AUXEndSubType end;
             in >> end;
         }},
        {"123456789012345678901234567890 ",
         [](auto& in) {
             // Thirty digits do not fit 64 bits, and the read must refuse them instead of wrapping
             // or clamping.
             std::int64_t v;
             in >> v;
         }},
        {"maybe ",
         [](auto& in) {
             ACIS::AUXLogicalReverse l;
             in >> l;
         }},
        {"@9 abc",
         [](auto& in) {
             // Nine characters are promised and three are there.
             KaAnsiString s;
             in >> s;
         }},
        {"- x",
         [](auto& in) {
             // A dash alone is an error, unlike "-abc", which is left as a name.
             ACIS::AUXEntityIndex i;
             in >> i;
         }},
    };
    for (const auto& c : cases) {
        TextIn t(c.text, 700);
        try {
            c.read(t.in);
            // Reached when the read accepted the word, which fails the case but lets the others
            // run.
            ADD_FAILURE() << c.text;
        } catch (const ACIS::SCException& e) {
            EXPECT_EQ(e.code, ACIS::eInvalidData) << c.text;
        }
    }
}

} // namespace
} // namespace test
