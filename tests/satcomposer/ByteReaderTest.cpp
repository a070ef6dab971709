/*
 * Reads the same kinds of number from text and from raw bytes through one reader class, whose
 * stream mode picks the form. Binary is the mode it starts in, so only the text reader has to set
 * one.
 */
#include "satcomposer/core/AUXStreamBuf.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

using Mode = ACIS::AUXStreamBufKAIn::StreamMode;

TEST(ByteReader, ReadsNumbersInTheFormOfItsMode)
{
    ACIS::AUXStreamBufKAIn text{std::string_view(" -7 4294967298 2.5 \t x")};
    text.setStreamMode(Mode::kText);
    EXPECT_EQ(text.rdLong(), -7);
    EXPECT_EQ(text.rdLongT(), 2); // the low 32 bits of 2^32 + 2
    EXPECT_EQ(text.rdDouble(), 2.5);
    std::uint16_t pair = 9;
    // A failed read leaves the target untouched and the 'x' unread, so skipSpacesNoSeek() can
    // still return it.
    EXPECT_FALSE(text.rdUShort(pair));
    EXPECT_EQ(pair, 9);
    EXPECT_EQ(text.skipSpacesNoSeek(), 'x');
    EXPECT_EQ(text.bytesLeft(), 0u);

    // Listed byte by byte because a literal would end at the first zero. The bytes are
    // little-endian: four for -2, two for 0x0201 and eight for the 64-bit value.
    const std::string raw = {'\xfe', '\xff', '\xff', '\xff', '\x01', '\x02', '\x03',
                             '\0',   '\0',   '\0',   '\0',   '\0',   '\0',   '\x80'};
    ACIS::AUXStreamBufKAIn binary{std::string_view(raw)};
    EXPECT_EQ(binary.rdLong(), -2);
    ASSERT_TRUE(binary.rdUShort(pair));
    EXPECT_EQ(pair, 0x0201);
    EXPECT_EQ(binary.rdInt64(), static_cast<std::int64_t>(0x8000000000000003));
    EXPECT_EQ(binary.bytesLeft(), 0u);
}

} // namespace
} // namespace test
