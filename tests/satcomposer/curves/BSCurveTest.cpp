/*
 * Checks how spline blocks are read from text, written back and refused. The helpers read and
 * write wrap a block in text streams of a chosen format version, and errorOf turns an exception
 * into its code with 0 for success. Around them the tests cover the stored knot lists, round
 * trips, the names of the forms, damaged input and the knot summary and box queries.
 */
#include "satcomposer/curves/BSCurve.h"
#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// Reads `data` into `block` at `version`, in text.
void read(ACIS::BS_2_3_Curve& block, std::string_view data, std::int64_t version = 700)
{
    ACIS::AUXStreamBufKAIn bytes{data};
    // The mode is set before the stream is built on the buffer, so that the whole block is read as
    // text.
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, version);
    block.Import(in);
}

std::string write(const ACIS::BS_2_3_Curve& block, std::int64_t version = 700)
{
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(version, bytes, 1e-7);
    block.Export(out);
    std::string text(bytes.text());
    // Drops carriage returns, so the expected texts can use plain line feeds on each platform.
    std::erase(text, '\r');
    return text;
}

// Returns a plain int, with 0 when nothing was thrown; exceptions of other types pass through.
int errorOf(auto&& operation)
{
    try {
        operation();
    } catch (const ACIS::SCException& error) {
        return error.code;
    }
    return 0;
}

TEST(BSCurve, StoredKnotListsFollowTheRules)
{
    struct Case {
        int degree;
        std::vector<double> knots;
        std::vector<std::pair<double, int>> stored;
    };
    // The first and last runs of equal knots lose one, and a run longer than the degree is split
    // into pieces of at most the degree. In the third case degree 2 has four zeros: three remain,
    // stored as 2 and 1. The inner run of three ones in the second case loses nothing and is split
    // the same way.
    const Case cases[] = {
        {3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {{0, 3}, {0.5, 1}, {1, 3}}},
        {2, {0, 0, 0, 1, 1, 1, 2, 2, 2}, {{0, 2}, {1, 2}, {1, 1}, {2, 2}}},
        {2, {0, 0, 0, 0, 1, 1, 1}, {{0, 2}, {0, 1}, {1, 2}}},
        {1, {0, 0, 1, 1, 1, 1}, {{0, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        KaArray<double> values;
        KaArray<int> multiplicities;
        ACIS::getKnotsUsingSCRules(KaGeKnotVector(KaArray<double>(c.knots)), c.degree, values,
                                   multiplicities);
        std::vector<std::pair<double, int>> stored;
        for (std::size_t i = 0; i < values.size(); ++i)
            stored.emplace_back(values[i], multiplicities[i]);
        EXPECT_EQ(stored, c.stored) << c.degree;
    }
}

TEST(BSCurve, BlocksComeBackTokenForToken)
{
    struct Case {
        unsigned dimension;
        std::int64_t version;
        const char* data;
        int points;
    };
    // The text gives no number of points; it follows from the knots. In the first block the
    // multiplicities 3 + 3 and the two restored end knots make 8, less degree and 1 leaves 4
    // points. The second has 6 + 2 - 2 - 1 = 5.
    const Case cases[] = {
        {3, 700, "nubs 3 open 2 \n0 3 1 3 \n0 0 0 \n1 0 0 \n2 1 0 \n3 1 1 \n", 4},
        {3, 150, "nurbs 2 closed 3 \n0 2 1 2 2 2 \n1 0 0 1 \n1 1 0 0.5 \n0 1 0 1 \n-1 1 0 0.5 \n1 0 0 1 \n",
         5},
        {2, 700, "nurbs 1 open 2 \n0 1 1 1 \n0.5 0.25 2 \n1 0.75 3 \n", 2},
        // The type word stays as read, in its case; an unknown one reads without weights.
        {2, 700, "Nurbs 1 open 2 \n0 1 1 1 \n0.5 0.25 2 \n1 0.75 3 \n", 2},
        {2, 700, "splined 1 open 2 \n0 1 1 1 \n0.5 0.25 \n1 0.75 \n", 2},
        {3, 700, "NULLBS ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::unique_ptr<ACIS::BS_2_3_Curve> block;
        if (c.dimension == 2)
            block = std::make_unique<ACIS::BS2_Curve>();
        else
            block = std::make_unique<ACIS::BS3_Curve>();
        read(*block, c.data, c.version);
        // The block without a curve has no points to count, so only its text is compared.
        if (c.points > 0) {
            EXPECT_EQ(block->GetNumOfNodes(), c.points);
        }
        EXPECT_EQ(write(*block, c.version), c.data);
    }
}

TEST(BSCurve, FormsByVersion)
{
    ACIS::BS3_Curve block;
    read(block, "nubs 1 1 2 0 1 1 1 0 0 0 1 0 0 ", 150);
    // At version 150 the form may be a number; it is kept as a value and comes out as a word at
    // version 700.
    EXPECT_EQ(block.GetBsCurveForm().value(), 1);
    EXPECT_NE(write(block, 700).find("nubs 1 closed"), std::string::npos);
    // A number must be written plainly and be a known form: a leading zero, an unknown value and
    // an unknown word are each refused.
    for (const char* form : {"01", "5", "twisted"})
        EXPECT_EQ(
            errorOf([&] { read(block, std::string("nubs 1 ") + form + " 2 0 1 1 1 0 0 0 1 0 0 ", 150); }),
            ACIS::eInvalidData)
            << form;
    // Writing works from version 103 on; one version lower is refused with an error.
    EXPECT_EQ(errorOf([&] { write(block, 102); }), ACIS::eInternalError);
    EXPECT_EQ(errorOf([&] { write(block, 103); }), 0);
    // A form value that no name stands for, as a binary file may carry, cannot be written as a name.
    block.SetBsCurveForm(ACIS::Enum::Bs_Form(5));
    EXPECT_EQ(errorOf([&] { write(block, 150); }), ACIS::eInvalidData);
}

TEST(BSCurve, DamagedBlocksAreInvalidData)
{
    const char* damaged[] = {
        "nubs 0 open 2 0 0 1 0 0 0 0 ",                   // degree 0
        "nubs -2 open 2 0 1 1 1 0 0 0 1 0 0 ",            // negative degree
        "nubs 1 open 2 1 1 0 1 0 0 0 1 0 0 ",             // descending knots
        "nubs 1 open 1 0 2 0 0 0 1 0 0 ",                 // one knot value: no range
        "nubs 2 open 2 0 1 1 1 0 0 0 1 0 0 0 0 0 ",       // no more points than the degree
        "nubs 1 open 999999999 0 1 1 1 ",                 // count beyond the bytes left
        "nubs 1 open 2 0 1 1 4000000000000 0 0 0 1 0 0 ", // multiplicity beyond the bytes left
        "nubs 1 open 2 0 1 1 9223372036854775807 0 0 0 ",
        "nubs 1 open 2 0 -9223372036854775808 1 1 0 0 0 1 0 0 ", // the least long as a multiplicity
        "nubs 1 open 2 nan 1 1 1 0 0 0 1 0 0 ",                  // not a number
    };
    for (const char* data : damaged) {
        // A new block for each text, so a failed read cannot influence the next one.
        ACIS::BS3_Curve block;
        EXPECT_NE(errorOf([&] { read(block, data); }), 0) << "[" << data << "]";
    }
}

TEST(BSCurve, SummaryAndBox)
{
    ACIS::Summary_BS3_Curve summary;
    // A negative count is taken as zero.
    summary.SetNumOfKnots(-3);
    EXPECT_EQ(summary.GetNumOfKnots(), 0);
    {
        ACIS::AUXStreamBufKAIn bytes{std::string_view("3 0 0.5 2 ")};
        bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
        ACIS::AUXStreamInTextKA in(bytes, 700);
        summary.Import(in);
    }
    EXPECT_EQ(summary.GetStartKnot(), 0);
    EXPECT_EQ(summary.GetEndKnot(), 2);
    // Indices just before the first and just after the last of the three knots give 0 and do not
    // throw.
    EXPECT_EQ(summary.GetKnot(-1), 0.0);
    EXPECT_EQ(summary.GetKnot(3), 0.0);
    // Announces far more knots than the two values that follow, which must be refused.
    ACIS::AUXStreamBufKAIn bytes{std::string_view("99999 0 1 ")};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 700);
    EXPECT_EQ(errorOf([&] { summary.Import(in); }), ACIS::eInvalidData);

    ACIS::BS2_Curve empty;
    // Starts from values that no result would have, so an untouched box can be told from a
    // computed one.
    KaGePoint2d low(7, 7), high(8, 8);
    EXPECT_FALSE(empty.get2dBox(low, high));
    EXPECT_EQ(low.x, 7);
    ACIS::BS2_Curve line;
    // A line from (0.5, 3) to (-1, 2): the low x comes from the second point and the high y from
    // the first, so the box is not just start and end. The old contents of low and high must not
    // widen it.
    read(line, "nubs 1 open 2 0 1 1 1 0.5 3 -1 2 ");
    ASSERT_TRUE(line.get2dBox(low, high));
    EXPECT_EQ(low.x, -1);
    EXPECT_EQ(high.y, 3);
}

} // namespace
} // namespace test
