#include "satcomposer/core/CurveDef.h"
#include "satcomposer/core/File.h"

#include <gtest/gtest.h>

#include <iterator>

namespace test {
namespace {

// The inline curve kinds in table order, each making a definition that is written under its row's name,
// and the row of a null name that ends the table.
TEST(CurveDefinitionNames, RowsInOrderMakeTheirKindsAndEndWithANullRow)
{
    ACIS::File file;
    const char* expected[] = {"ellipse", "intcurve", "straight", "degenerate_curve", "null_curve"};
    const auto rows = ACIS::CurveDef::FactoryMap();
    ASSERT_EQ(rows.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_STREQ(rows[i].name, expected[i]);
        EXPECT_EQ(rows[i].create(&file)->GetName(700), expected[i]);
    }
    EXPECT_EQ(rows.back().name, nullptr);
    EXPECT_EQ(rows.back().create, nullptr);
}

TEST(CurveDefinitionNames, NamesAreFoundIgnoringCase)
{
    ACIS::File file;
    for (const char* name : {"STRAIGHT", "Null_Curve", "intCurve"}) {
        SCOPED_TRACE(name);
        const auto definition = ACIS::CurveDef::CreateByName(&file, name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetName(700).size(), std::string_view(name).size());
    }
    EXPECT_EQ(ACIS::CurveDef::CreateByName(&file, "straightx"), nullptr);
    EXPECT_EQ(ACIS::CurveDef::CreateByName(&file, ""), nullptr);
}

} // namespace
} // namespace test
