/*
 * Reads three counted lists of numbers from text into one object and writes them back. Import
 * replaces what was there, and a count that cannot be met ends in an exception with the invalid
 * data code.
 */
#include "satcomposer/curves/Discontinuity_info.h"
#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

void read(ACIS::Discontinuity_info& info, std::string_view data)
{
    ACIS::AUXStreamBufKAIn bytes{data};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 700);
    info.Import(in);
}

std::vector<double> values(const ACIS::Discontinuity_info& info, int i)
{
    return {info.list(i).begin(), info.list(i).end()};
}

TEST(Discontinuity, ListsAreReadAsTheyStandAndReplaced)
{
    ACIS::File file;
    ACIS::Discontinuity_info info(&file);
    // Fills all three lists first, so that a second read which appended, or skipped the empty
    // list, would leave nines behind.
    read(info, "3 9 9 9 1 9 1 9 ");
    read(info, "2 0.5 0.75 0 1 0.25 ");
    EXPECT_EQ(values(info, 0), (std::vector<double>{0.5, 0.75}));
    EXPECT_TRUE(values(info, 1).empty());
    EXPECT_EQ(values(info, 2), (std::vector<double>{0.25}));
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(700, bytes, 1e-7);
    info.Export(out);
    std::string text(bytes.text());
    std::erase(text, '\r');
    EXPECT_EQ(text, "2 0.5 0.75 \n0 \n1 0.25 \n");
}

TEST(Discontinuity, BadCountsAreInvalidData)
{
    // The counts fail in different ways: one is negative, one is far larger than the data that
    // follows, and one promises five values where two are present.
    for (const char* data : {"-1 0 0 ", "0 0 99999999999 1 ", "5 1 2 "}) {
        ACIS::File file;
        ACIS::Discontinuity_info info(&file);
        // Caught by hand rather than with EXPECT_THROW, because the error code has to be checked
        // as well as the type.
        try {
            read(info, data);
            ADD_FAILURE() << data;
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, ACIS::eInvalidData) << data;
        }
    }
}

} // namespace
} // namespace test
