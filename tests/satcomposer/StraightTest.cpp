/*
 * Checks straight curves on their own, without a body: evaluation on a curve built in place, and
 * inline definitions read from text and written back. The version given to the reader and writer
 * decides whether the interval is part of the data.
 */
#include "Models.h"

#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(Straight, EvaluatesAlongItsUnnormalisedDirection)
{
    ACIS::File file;
    const ACIS::StraightDef line(&file, {1, 2, 3}, {2, 0, 0});
    // The direction keeps its length of 2: x is 1 + 0.5 * 2 = 2. Backwards, (5 - 1) / 2 = 2, and
    // the point's distance from the line in y and z does not count.
    EXPECT_EQ(line.GetPointByParameter(0.5), (KaGePoint3d{2, 2, 3}));
    EXPECT_DOUBLE_EQ(line.GetParameterByPoint({5, 7, -1}), 2.0);
    EXPECT_EQ(line.GetParameterStartRange(), -KaGeInterval::kInfinite);
    EXPECT_EQ(line.GetParameterEndRange(), KaGeInterval::kInfinite);
    EXPECT_FALSE(line.IsPeriodic());
}

TEST(Straight, ReadsItsIntervalFromVersion106)
{
    struct Case {
        std::int64_t version;
        const char* data;
        double start, end;
    };
    const Case cases[] = {
        {700, "straight 0 0 0 1 0 0 F -1 F 4 ", -1, 4},
        {700, "STRAIGHT 0 0 0 1 0 0 I F 4 ", -KaGeInterval::kInfinite, 4},
        {105, "straight 0 0 0 1 0 0 ", -KaGeInterval::kInfinite, KaGeInterval::kInfinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        ACIS::File file;
        ACIS::AUXStreamBufKAIn bytes{std::string_view(c.data)};
        bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
        ACIS::AUXStreamInTextKA in(bytes, c.version);
        const auto line = ACIS::CurveDef::ReadInline(&file, in);
        EXPECT_EQ(line->GetParameterStartRange(), c.start);
        EXPECT_EQ(line->GetParameterEndRange(), c.end);
        ACIS::AUXStreamBufKAOut written;
        ACIS::AUXStreamOutTextKA out(c.version, written, 1e-7);
        ACIS::CurveDef::WriteInline(*line, out);
        // Skips the nine characters of the name and its blank, as the second case has its name in
        // capitals.
        EXPECT_EQ(written.text().substr(9), std::string_view(c.data).substr(9));
    }
}

TEST(Straight, AnUnknownInlineNameIsAnInternalError)
{
    ACIS::File file;
    ACIS::AUXStreamBufKAIn bytes{std::string_view("spiral 1 2 3 ")};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 700);
    try {
        ACIS::CurveDef::ReadInline(&file, in);
        FAIL();
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInternalError);
    }
}

} // namespace
} // namespace test
