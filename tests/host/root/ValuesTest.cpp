/*
 * Tests the value types: arrays, strings and their encodings, number text and time stamps. Results
 * are compared with literal values, many of them at edges such as shared copies, malformed bytes,
 * numbers out of range and an index one past the end.
 */
#include "host/root/KaCharMapper.h"
#include "host/root/KaTimeStamp.h"
#include "host/root/NumberText.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Array, CopiesAreIndependentAndIndexesAreChecked)
{
    KaArray<int> first{1, 2, 3};
    const KaArray<int> second = first;
    // Copies share one buffer until a write; as_const keeps this access from counting as a write.
    EXPECT_EQ(std::as_const(first).data(), second.data());
    first[0] = 9;
    // The argument lies in the array that grows, so its value must outlast a reallocation.
    first.push_back(first[1]);
    EXPECT_EQ(first, (KaArray<int>{9, 2, 3, 2}));
    EXPECT_EQ(second, (KaArray<int>{1, 2, 3}));

    EXPECT_THROW(second[3], KaError_InvalidIndex);
    EXPECT_THROW(KaArray<int>().back(), KaError_InvalidIndex);
    EXPECT_EQ(test::resultOf([&] { first.resize(SIZE_MAX); }), eOutOfMemory);
}

TEST(String, AnyBytesSurviveButTextIsValidUtf8)
{
    EXPECT_EQ(KaString("aä€\U0001F600"), L"aä€\U0001F600");
    for (const std::string bytes : {"aä€\U0001F600", "\xC0\x80", "\xED\xA0\x80", "x\xE2\x82", "\xFF"})
        EXPECT_EQ(KaString(bytes).toUtf8(), bytes);
    // Unlike toUtf8, which returns malformed bytes as they came, this puts U+FFFD in their place.
    EXPECT_EQ(KaCharMapper::unicodeToUtf8(KaString("a\xFF")), "a\uFFFD");
}

TEST(String, FormatGrows)
{
    const KaString word(1000, L'ä');
    EXPECT_EQ(KaString::format(L"%ls-%d", word.c_str(), 7), word + L"-7");
    EXPECT_EQ(KaAnsiString::format("%300g", 0.5), std::string(297, ' ') + "0.5");
}

TEST(CharMapper, CodePagesAndSurrogates)
{
    KaArray<wchar_t> wide;
    KaCharMapper::multiByteToWideChar(KaCharMapper::getCpByBigFont(L"BIGFONT.shx"), "\x93\xFA!\x93", 4, wide);
    // 93 FA is one character, and the last 93 lacks its second byte, so it becomes U+FFFD.
    EXPECT_EQ(wide, (KaArray<wchar_t>{L'日', L'!', 0xFFFD}));
    KaCharMapper::multiByteToWideChar(KaCodePage::Undefined, "\xE4", 1, wide);
    EXPECT_EQ(wide, KaArray<wchar_t>{L'ä'});

    EXPECT_EQ(KaCharMapper::toUtf16(L"a\U0001F600"), u"a\U0001F600");
    EXPECT_EQ(KaCharMapper::fromUtf16(u"a\U0001F600"), L"a\U0001F600");
}

TEST(NumberText, MatchesTheCLibrary)
{
    EXPECT_EQ(kaDToStr(0.1, 'g', 17), "0.10000000000000001");
    EXPECT_EQ(kaDToStr(1e-10, 'g', 17), "1e-10");
    EXPECT_EQ(kaDToStr(-2.5, 'f', 6), "-2.500000");

    const std::pair<const char*, double> cases[] = {{"1e-010", 1e-10}, {" +2.5x", 2.5},       {"", 0},
                                                    {"x", 0},          {"-1e999", -HUGE_VAL}, {"1e-999", 0}};
    // Leading blanks and trailing text are ignored, and text without a number gives 0.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(kaStrToD(text), value) << text;
}

TEST(TimeStamp, CalendarAndText)
{
    const KaTimeStamp::Calendar calendar{2004, 1, 1, 13, 5, 9, 250};
    const KaTimeStamp stamp(calendar);
    // The second part counts milliseconds of the day: 13 h 5 min 9.25 s is 47109.25 s, hence
    // 47109250.
    EXPECT_EQ(stamp, KaTimeStamp(2453006, 47109250));
    EXPECT_EQ(stamp.calendar(), calendar);
    EXPECT_EQ(stamp.ctime(), L"Thu Jan  1 13:05:09 2004");
    EXPECT_EQ(KaTimeStamp(KaTimeStamp(0, 5).calendar()), KaTimeStamp(0, 5));
}

} // namespace
