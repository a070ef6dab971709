/*
 * Reads law records from text, writes them back and checks the errors raised for damaged ones. The
 * read and write helpers are inverse halves of one trip, so comparing the final text with the
 * first exposes a change made in either direction. Each test declares its File before the law that
 * is given a pointer to it, so the law is destroyed first.
 */
#include "satcomposer/curves/Law.h"
#include "satcomposer/core/AUXStreamText.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/SCError.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace test {
namespace {

std::unique_ptr<ACIS::LawDef> read(ACIS::File& file, std::string_view data)
{
    ACIS::AUXStreamBufKAIn bytes{data};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 700);
    return ACIS::LawDef::CreateFromStream(&file, in);
}

std::string write(const ACIS::LawDef& law)
{
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(700, bytes, 1e-7);
    ACIS::LawDef::SaveToStream(&law, out);
    std::string text(bytes.text());
    // The expected strings end their lines in a bare newline, so carriage returns are dropped
    // before the comparison.
    std::erase(text, '\r');
    return text;
}

TEST(Law, LawsComeBackTokenForToken)
{
    // The number after @ is the length of the string that follows: vec(x,2*x,0) has 12 characters.
    // The bare number after the expression counts the sub-laws.
    const char* laws[] = {
        "@8 NULL_LAW \n",
        "@1 X \n0 \n",
        ("@12 vec(x,2*x,0) \n2 \n@5 TRANS 1 0 0 0 1 0 0 0 1 0 0 5 1 no_rotate no_reflect no_shear \n"
         "@4 EDGE straight 0 0 0 1 0 0 I I 0 1 \n"),
        "@1 X \n1 \n@4 SURF plane 0 0 0 0 0 1 1 0 0 forward_v I I I I F 0 F 1 I I \n",
    };
    for (const char* text : laws) {
        ACIS::File file;
        const auto law = read(file, text);
        EXPECT_EQ(write(*law), text);
    }
    ACIS::File file;
    const auto law = read(file, laws[2]);
    // Sub-laws keep their order in the record: TRANS is 0 and EDGE is 1.
    EXPECT_EQ(law->subLawCount(), 2);
    const auto* edge = dynamic_cast<const ACIS::Curve_law_data*>(law->subLaw(1));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->curve()->GetName(700), "straight");
}

TEST(Law, DamageIsReported)
{
    struct Case {
        const char* text;
        int code;
    };
    // The first tag differs from TRANS in letter case, the second record announces 99999999
    // sub-laws and supplies none, and the third names an unknown curve type.
    const Case cases[] = {
        {"@1 X \n1 \n@5 Trans 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear \n",
         ACIS::eInternalError},
        {"@1 X \n99999999 \n", ACIS::eInvalidData},
        {"@1 X \n1 \n@4 EDGE spiral 0 0 \n", ACIS::eInternalError},
    };
    for (const Case& c : cases) {
        ACIS::File file;
        try {
            read(file, c.text);
            ADD_FAILURE() << c.text;
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, c.code) << c.text;
        }
    }
}

TEST(Law, ConstantsKeepTheirDecimalPoint)
{
    ACIS::File file;
    ACIS::LawDef law(&file);
    EXPECT_TRUE(law.isNull());
    law.CreateConstLaw(0.5);
    EXPECT_EQ(std::string(law.expression()), "0.5");
    law.CreateConstVecLaw({1, 0.5, 0});
    EXPECT_EQ(std::string(law.expression()), "VEC(1,0.5,0)");
    law.CreateLawFromString("x^2");
    EXPECT_EQ(std::string(law.expression()), "x^2");
    // A null law made here is written in lower case, whereas one read as NULL_LAW keeps its
    // capitals.
    law.CreateNullLaw();
    EXPECT_EQ(write(law), "@8 null_law \n");
}

} // namespace
} // namespace test
