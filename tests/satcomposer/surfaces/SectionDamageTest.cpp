/*
 * Checks that section surfaces fail with a definite error code when a record is damaged, nested
 * too deeply or cannot be expressed in the requested version. Records are assembled from shared
 * string pieces, and each read or write runs inside a helper that turns a thrown exception into
 * its code. The last test also exports curve objects directly, without a surrounding surface, to
 * reach states that a successful read does not leave behind.
 */
#include "SectionRecords.h"
#include "satcomposer/surfaces/Skin_spl_sur.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace test::sections {
namespace {

TEST(SectionSurfaces, DamagedRecordsAreRefused)
{
    struct Case {
        std::int64_t version;
        std::string text;
        ACIS::SCError code;
    };
    // Impossible counts, negative or far larger than the data behind them, expect eInvalidData.
    // Names or kinds that the reader does not know expect eInternalError.
    const Case cases[] = {
        {21500, spline("net_spl_sur 20900 999999999 "), ACIS::eInvalidData},
        {21500, spline("net_spl_sur 20900 -1 0 " + kNullLaws + kFull + "T"), ACIS::eInvalidData},
        {21500, spline("skin_spl_sur 20900 FALSE ARC SKIN -2 "), ACIS::eInvalidData},
        {21500, spline("loft_spl_sur 21201 4000000000 0.5 "), ACIS::eInvalidData},
        {21500, spline("cl_loft_spl_sur 21201 " + kFull + "T " + kBase21500 + "99999999 "),
         ACIS::eInvalidData},
        {21500,
         spline("loft_spl_sur 21201 1 0.5 1 1 " + kLine +
                "null_surface nullbs T 212 4000000000 4000000000 1 "),
         ACIS::eInvalidData},
        {21500, spline("loft_spl_sur 21201 1 0.5 1 1 " + kLine + "null_surface nullbs T 212 -1 0 "),
         ACIS::eInvalidData},
        {21500, spline("loft_spl_sur 21201 1 0.5 77777777 "), ACIS::eInvalidData},
        {21500,
         spline("loft_spl_sur 21201 1 0.5 1 1 " + kLine +
                "null_surface nullbs F 211 0 0 0 0 0 0 F "
                "null_curve -3 "),
         ACIS::eInvalidData},
        // Unknown names, and a closed loft of a kind it does not know.
        {21500, spline("loft_spl_sur 21201 1 0.5 1 1 bogus_curve "), ACIS::eInternalError},
        {700, spline("skinsur FALSE ISO SKIN 1 1 2 3 4 5 " + kLine + "0 0 1 bogus_surface "),
         ACIS::eInternalError},
        {700,
         spline("skinsur FALSE ISO SKIN 1 1 2 3 4 5 " + kLine + "0 0 1 " + kPlane + "6 @8 null_law bogus "),
         ACIS::eInternalError},
        {21500, spline("cl_loft_spl_sur 21201 " + kFull + "T " + kBase21500 + "0 F F 0 F F 2 0 0 1 I I "),
         ACIS::eInternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new file for every case keeps whatever a refused read left behind away from the next
        // one.
        ACIS::File file;
        // A record that is accepted yields eNoErrors here, which no case lists, so it fails the
        // comparison.
        EXPECT_EQ(failure([&] { readDef(file, c.text, c.version); }), c.code);
    }
}

// Nets whose cross sections lie on spline surfaces over nets, `depth` deep.
std::string nestedNets(int depth)
{
    // The innermost surface is null, and each pass wraps the text so far as the surface of a new
    // net's only cross section. The piece after it starts with a space, so the text needs no
    // trailing one until the return.
    std::string text = "null_surface";
    for (int i = 0; i < depth; ++i)
        text = spline(test::joined("net_spl_sur 20900 1 0.5 1 1 ", kLine, text,
                                   " nullbs F 211 0 0 0 0 0 0 F null_curve 0 -1 0 -1 -1 1 ", kNullLaws, kFull,
                                   "T"));
    return text + " ";
}

TEST(SectionSurfaces, NestingIsBounded)
{
    ACIS::File file;
    const auto shallow = readDef(file, nestedNets(3), 21500);
    EXPECT_EQ(tokens(writeDef(*shallow, 21500)), tokens(nestedNets(3)));
    // Together the two depths fix the limit only loosely: 3 levels must pass and 300 must not.
    EXPECT_EQ(failure([&] { readDef(file, nestedNets(300), 21500); }), ACIS::eInvalidData);
}

TEST(SectionSurfaces, WhatCannotBeWrittenIsRefused)
{
    ACIS::File file;
    // An older reader expects one cross section in every section curve.
    const auto empty = readDef(file,
                               spline("skin_spl_sur 20900 FALSE ARC SKIN 1 1 2 3 4 5 0 null_curve 0 -1 "
                                      "0 0 1 6 @8 null_law null_pcurve 0 " +
                                      kFull + "T"),
                               21500);
    // The record is valid at 21500 with a count of 0 cross sections, so the read succeeds and only
    // the write to 20800 is refused.
    EXPECT_EQ(failure([&] { writeDef(*empty, 20800); }), ACIS::eInvalidData);
    // Curves that no read filled have nothing to write.
    ACIS::AUXStreamBufKAOut written;
    ACIS::AUXStreamOutTextKA out(21500, written, 1e-7);
    EXPECT_EQ(failure([&] { ACIS::NetSkinBaseCurve().Export(&file, out); }), ACIS::eInternalError);
    EXPECT_EQ(failure([&] { ACIS::NetSkinBaseCurve::CrossSectionCurve().Export(&file, out); }),
              ACIS::eInternalError);
    // Holds the five values, the base curve and the vector, then stops before the number, law and
    // parameter-space curve that a complete skin curve has at 21500.
    const std::string cut = "1.5 2 3 4 5 " + kBase21500 + "0 0 1 ";
    ACIS::AUXStreamBufKAIn bytes{cut};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 21500);
    ACIS::SkinSurCurve halfRead;
    // The type of exception is left open; what matters is that the import does not finish.
    EXPECT_ANY_THROW(halfRead.Import(&file, in));
    // A curve whose import broke off must be refused like one never read, although some of its
    // fields were already in the text.
    EXPECT_EQ(failure([&] { halfRead.Export(&file, out); }), ACIS::eInternalError);
}

} // namespace
} // namespace test::sections
