/*
 * Feeds small byte strings to the text and binary readers and checks which tokens they accept,
 * which error they raise and where they stop. Thrown errors are turned into codes, so one table
 * can hold both good and bad input. The stream position matters as much as the result, because
 * whatever comes next is read from there.
 */
#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace test {
namespace {

// Gives eNoErrors when nothing is thrown. Just SCException is caught; another exception type would
// go on to the test framework and fail the test.
int codeOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ACIS::SCException& error) {
        return error.code;
    }
    return ACIS::eNoErrors;
}

TEST(HistoryMarker, ReadsItsBytesAndNothingElse)
{
    using namespace std::string_literals;
    // The s suffix keeps the final zero byte, which a plain C string conversion would drop. The
    // marker is thus 27 characters and a zero, 28 bytes.
    const std::string marker = "End-of-ACIS-History-Section\0"s;
    const struct {
        std::string bytes;
        int code;
    } cases[] = {
        {marker + "rest", ACIS::eNoErrors},
        {"End-of-ACIS-History-Sectiox\0"s, ACIS::eInvalidData},
        {"End-of-ACIS-History-Section "s, ACIS::eInvalidData}, // no zero byte
        {"End-of-ACIS", ACIS::eInvalidData},
    };
    for (const auto& c : cases) {
        for (bool binary : {false, true}) {
            // Made anew for each form, because a read moves the position. Both readers sit on this
            // one buffer, but just the chosen one reads from it.
            ACIS::AUXStreamBufKAIn bytes{std::string_view(c.bytes)};
            ACIS::AUXStreamInTextKA text(bytes, 700);
            ACIS::AUXStreamInBinaryKA sab(bytes);
            ACIS::AUXStreamIn& in = binary ? static_cast<ACIS::AUXStreamIn&>(sab) : text;
            ACIS::AUXHistory history;
            EXPECT_EQ(codeOf([&] { in >> history; }), c.code) << c.bytes;
            if (c.code == ACIS::eNoErrors) {
                // The position stands right behind the zero byte, with "rest" still unread.
                EXPECT_EQ(in.tell(), 28);
            }
        }
    }
}

TEST(UnknownDataBlock, IsRefusedByBothForms)
{
    ACIS::AUXUnknownData block;
    ACIS::AUXStreamBufKAIn words{std::string_view("1 2 3 #")};
    words.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA text(words, 700);
    EXPECT_EQ(codeOf([&] { text >> block; }), ACIS::eNotSupported);

    // SAB passes over the block up to its closing brace, which stays to be read.
    const std::string tagged = {ACIS::kTagTrue, ACIS::kTagFalse, ACIS::kTagCloseBrace, ACIS::kTagTerminator};
    ACIS::AUXStreamBufKAIn bytes{std::string_view(tagged)};
    ACIS::AUXStreamInBinaryKA sab(bytes);
    EXPECT_EQ(codeOf([&] { sab >> block; }), ACIS::eNotSupported);
    // The two logical tags before the brace were passed over even though the read ended in an
    // error.
    EXPECT_EQ(bytes.peek(), ACIS::kTagCloseBrace);
}

TEST(SkipSpace, LeavesOrTakesTheFirstOtherByte)
{
    // The literal is split because a hex escape takes as many hex digits as follow, so "\x7fab"
    // would be read as one character. The 0x7f byte is skipped like white space.
    ACIS::AUXStreamBufKAIn bytes{std::string_view(" \t\r\n\x7f"
                                                  "ab")};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA text(bytes, 700);
    text.SkipSpace();
    EXPECT_EQ(bytes.peek(), 'a');
    // This call takes the byte it returns, whereas SkipSpace above left 'a' in place; the next
    // byte is therefore 'b'.
    EXPECT_EQ(text.SkipSpaceNoSeek(), 'a');
    EXPECT_EQ(bytes.peek(), 'b');

    ACIS::AUXStreamBufKAIn tagged{std::string_view("\x04")};
    ACIS::AUXStreamInBinaryKA sab(tagged);
    // The binary reader skips nothing here: it returns 0 and the position stays at the tag.
    EXPECT_EQ(sab.SkipSpaceNoSeek(), 0);
    EXPECT_EQ(tagged.tell(), 0);
}

} // namespace
} // namespace test
