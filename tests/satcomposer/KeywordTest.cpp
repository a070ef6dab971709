// Keyword booleans and enumerations, in text and SAB.

#include "satcomposer/core/AUXStreamBinary.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

// The object starts as true so that a refused word can be told from one that sets false: "yes" and
// the empty string must return false and leave true standing, while "forward" and "0" must change
// it.
TEST(Logical, TakesItsWordsInAnyCaseAndTheDigits)
{
    const struct {
        const char* word;
        bool accepted;
        bool value;
    } cases[] = {
        {"reversed", true, true}, {"REVERSED", true, true}, {"ReVeRsEd", true, true}, {"1", true, true},
        {"forward", true, false}, {"0", true, false},       {"yes", false, true},     {"", false, true},
    };
    for (const auto& c : cases) {
        ACIS::AUXLogicalReverse sense(true);
        EXPECT_EQ(sense.SetTextValue(c.word), c.accepted) << c.word;
        EXPECT_EQ(sense.value(), c.value) << c.word;
    }
    ACIS::AUXLogicalSided sided;
    // The true tag set here has to come back as 10 from BinValue, the same byte the SAB test below
    // reads as true.
    sided.SetBinValue(ACIS::AUXLogical::kTrueTag);
    EXPECT_STREQ(sided.Value(), "double");
    EXPECT_EQ(sided.BinValue(), 10);
}

// An index counts only in its plain spelling, so "2" gives 2 while "02", "+1" and "1x" are
// refused, and so is "4", which lies past the entries of this enumeration.
TEST(Enumeration, TakesANameInAnyCaseOrAPlainIndex)
{
    const struct {
        const char* text;
        int value; // -1: refused
    } cases[] = {
        {"Periodic", 2}, {"CLOSED", 1}, {"2", 2},   {"0", 0}, {"4", -1},
        {"02", -1},      {"+1", -1},    {"1x", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        // The start value 3 is one that no accepted row produces, so finding it after a refusal
        // shows that the failed call changed nothing.
        ACIS::Enum::Bs_Form form(3);
        try {
            form.SetValue(std::string_view(c.text));
            EXPECT_EQ(form.value(), c.value) << c.text;
        } catch (const ACIS::SCException& e) {
            // Only rows marked -1 may end up here. Were such a row accepted, the comparison in the
            // try block would fail against -1.
            EXPECT_EQ(c.value, -1) << c.text;
            EXPECT_EQ(e.code, ACIS::eInvalidData);
            EXPECT_EQ(form.value(), 3);
        }
    }
    // A value no entry holds has no name; the writers write its number where a reader takes it back.
    EXPECT_EQ(ACIS::Enum::Bs_Form(7).Value(), nullptr);
    EXPECT_STREQ(ACIS::Enum::Bs_BigSing(4).Value(), "SINGULARITY_UNKNOWN");
}

TEST(Keywords, TravelAsWordsOrNumbersByVersion)
{
    // The two kinds of keyword turn into words at different versions: at 105 both are numbers, at
    // 106 the enumeration is a word and the logical still a digit, at 200 both are words. The same
    // text is then read back at the same version.
    const struct {
        std::int64_t version;
        const char* text;
    } cases[] = {
        {105, "1 2 "},
        {106, "1 periodic "},
        {200, "reversed periodic "},
    };
    for (const auto& c : cases) {
        ACIS::AUXStreamBufKAOut bytes;
        ACIS::AUXStreamOutTextKA out(c.version, bytes, 1e-7);
        out << ACIS::AUXLogicalReverse(true) << ACIS::Enum::Bs_Form(2);
        EXPECT_EQ(bytes.text(), c.text) << c.version;

        ACIS::AUXStreamBufKAIn words{std::string_view(c.text)};
        words.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
        ACIS::AUXStreamInTextKA in(words, c.version);
        ACIS::AUXLogicalReverse sense;
        ACIS::Enum::Bs_Form form;
        in >> sense >> form;
        EXPECT_TRUE(sense.value());
        EXPECT_EQ(form.value(), 2);
    }
}

TEST(Keywords, InSabAreTagsWithIntegersAsTheOtherForm)
{
    // This type has no names to look up, so 7 is shown as its own digits, unlike the form above
    // that returns null for 7.
    ACIS::Enum::Unknown kept;
    kept.SetValue(7);
    EXPECT_STREQ(kept.Value(), "7");
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutBinaryKA out(700, bytes, 1e-7);
    // A logical takes one byte, its tag, and an enumeration takes tag 21 and a four-byte integer,
    // low byte first: false and 7 give 11, then 21, 7, 0, 0, 0.
    out << ACIS::AUXLogicalTF(false) << kept;
    EXPECT_EQ(bytes.text(), std::string({11, 21, 7, 0, 0, 0}));
    ACIS::AUXStreamBufKAOut text;
    ACIS::AUXStreamOutTextKA words(700, text, 1e-7);
    words << kept;
    EXPECT_EQ(text.text(), "7 ");

    // Split by reads, the bytes are 10 (true), 11 (false), 4 with integer 1 (true), 4 with integer
    // 0 (false) and 21 with integer 2 (the enumeration). That uses 17 bytes and leaves tag 12 for
    // the read that must be refused.
    const std::string tagged = {10, 11, 4, 1, 0, 0, 0, 4, 0, 0, 0, 0, 21, 2, 0, 0, 0, 12};
    ACIS::AUXStreamBufKAIn raw{std::string_view(tagged)};
    ACIS::AUXStreamInBinaryKA in(raw);
    in.setVersion(700);
    ACIS::AUXLogicalTF flags[4];
    ACIS::Enum::Bs_Form form;
    for (auto& flag : flags)
        in >> flag;
    in >> form;
    EXPECT_TRUE(flags[0].value());
    EXPECT_FALSE(flags[1].value());
    EXPECT_TRUE(flags[2].value());
    EXPECT_FALSE(flags[3].value());
    EXPECT_EQ(form.value(), 2);
    ACIS::AUXLogicalTF refused;
    try {
        in >> refused;
        // Without this line a read that did not throw would pass the test unnoticed.
        ADD_FAILURE() << "a pointer tag read as a logical";
    } catch (const ACIS::SCException& e) {
        EXPECT_EQ(e.code, ACIS::eInvalidData);
    }
}

} // namespace
} // namespace test
