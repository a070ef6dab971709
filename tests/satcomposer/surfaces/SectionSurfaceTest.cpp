#include "SectionRecords.h"
#include "SubtypeTable.h"
#include "satcomposer/surfaces/Cl_loft_spl_sur.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/Loft_spl_sur.h"
#include "satcomposer/surfaces/Net_spl_sur.h"
#include "satcomposer/surfaces/Skin_spl_sur.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace test::sections {
namespace {

TEST(SectionSurfaces, HandWrittenRecordsComeBackTokenForToken)
{
    expectRoundTrips({
        {21500, spline(kNet21500)},
        {20800, spline(kNet20800)},
        {700, spline("netsur 0 0 " + kNullLaws + kFull)},
        {21500, spline(kSkin21500)},
        {300, spline(kSkin300)},
        {400, spline("skinsur FALSE ISO SKIN 0 0 " + kSquare)},
        {21600, spline(kLoft21600)},
        {21500, spline(kClLoft21500)},
        // A table of one row with no inner values holds four numbers; from 21500 an attachment direction.
        {21500,
         spline("loft_spl_sur 21201 1 0.5 1 1 " + kLine + "null_surface nullbs T 212 1 0 9 8 7 6 T 0 1 0 " +
                "null_curve 2 " + kSegment + kSegment + "5 0 I I I I F F F F 0 " + kFull + "F")},
        {21200, spline("loft_spl_sur 21201 1 0.5 1 " + kLine + "212 2 1 1 2 3 4 5 6 7 8 9 10 11 12 2 0 0 1 " +
                       "null_curve 0 0 I I I I F F F F 0 " + kFull)},
        {21200, spline("loft_spl_sur 21201 1 0.5 1 " + kLine + "211 0 0 0 0 0 0 1 " + kPlane + "nullbs " +
                       "null_curve 0 0 I I I I F F F F 0 " + kFull)},
    });
}

TEST(SectionSurfaces, OldRecordsTakeTheDefaultsOfWhatTheyLack)
{
    ACIS::File file;
    // Below 21200 a section curve is its one cross section's curve; a net has no end values, vectors or
    // (below 700) laws.
    const auto net = readDef(file, spline(kNet600), 600);
    const std::string base = "1 1 " + kLine + "null_surface nullbs F 211 0 0 0 0 0 0 F null_curve 0 -1 ";
    EXPECT_EQ(tokens(writeDef(*net, 21500)),
              tokens(spline("net_spl_sur 20900 1 0.5 " + base + "1 0.25 " + base + "2 1 -1 -1 1 0 0 0 " +
                            kNullLaws + kFull + "F")));
    // Written where v curves carry a surface, they carry a null one.
    EXPECT_EQ(tokens(writeDef(*net, 20800)), tokens(spline("netsur 1 0.5 " + kLine + "null_surface 1 0.25 " +
                                                           kLine + "2 1 " + kNullLaws + kFull)));
    // Below 400 a skin curve has no law and below 600 no parameter-space curve.
    const auto skin = readDef(file, spline(kSkin300), 300);
    EXPECT_EQ(tokens(writeDef(*skin, 700)),
              tokens(spline("skinsur TRUE ISO PERPENDICULAR 1 1 2 3 4 5 " + kLine + "0 0 1 " + kPlane +
                            "6 @8 null_law null_pcurve 0 " + kFull)));
    // Before 202 the options are not in the record.
    EXPECT_EQ(tokens(writeDef(*skin, 200))[4], "1");
}

TEST(SectionSurfaces, FieldsLandWhereTheRecordPutsThem)
{
    ACIS::File file;
    const auto net = readDef(file, spline(kNet21500), 21500);
    const auto& n = as<ACIS::Net_spl_sur>(*net);
    ASSERT_EQ(n.corners().size(), 1u);
    EXPECT_EQ(n.corners()[0].second, 2);
    EXPECT_EQ(n.corners()[0].first, 1);
    EXPECT_EQ(n.vCurves()[0].value(), 0.5);
    EXPECT_EQ(n.uCurves()[0].value(), 0.25);
    const auto& section = n.uCurves()[0].sections().at(0);
    EXPECT_EQ(section.values()[5], 4);
    EXPECT_EQ(section.formCode(), 211);
    EXPECT_EQ(n.vCurves()[0].trailingLong(), -1);
    EXPECT_NE(dynamic_cast<const ACIS::Null_surfaceDef*>(n.vCurves()[0].surface()), nullptr);
    EXPECT_EQ(n.uCurves()[0].surface(), nullptr);
    // The host gets the stored approximation, and nothing without one.
    KaGeNurbSurface nurbs;
    ASSERT_TRUE(net->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
    EXPECT_TRUE(nurbs.evalPoint({1, 1}).isEqualTo({1, 1, 0}));
    const auto bare = readDef(file,
                              spline("netsur 0 0 " + kNullLaws +
                                     "none F 0 F 1 F 0 F 1 OPEN OPEN NON_SINGULAR "
                                     "NON_SINGULAR 0 0 0 0 0 0"),
                              700);
    EXPECT_FALSE(bare->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));

    const auto closed = readDef(file, spline(kClLoft21500), 21500);
    const auto& c = as<ACIS::Cl_loft_spl_sur>(*closed);
    EXPECT_EQ(c.kind(), 1);
    EXPECT_EQ(c.sectionParameters(), std::vector<double>{0.5});
    // The spline after the kind and the one after the bounded interval are both kept.
    EXPECT_EQ(c.spline().curve().controlPointAt(1).x, 1);
    EXPECT_EQ(c.intervalSpline().curve().controlPointAt(1).x, 2);

    const auto loft = readDef(file, spline(kLoft21600), 21600);
    EXPECT_EQ(as<ACIS::Loft_spl_sur>(*loft).loftLong(), 7);
    EXPECT_EQ(as<ACIS::Loft_spl_sur>(*loft).lastLong(), 8);
}

// A skin of one curve whose base record holds `sections` (their count and records), read at `version`.
std::string skinAround(const std::string& sections, std::int64_t version)
{
    return spline("skin_spl_sur 20900 FALSE ARC SKIN 1 1 2 3 4 5 " + sections +
                  (version >= 21500 ? "null_curve 0 -1 " : "null_curve 0 ") +
                  "0 0 1 6 @8 null_law null_pcurve 0 " + kFull + (version >= 21500 ? "T" : ""));
}

TEST(SectionSurfaces, CrossSectionsChangeTheirFormByVersion)
{
    ACIS::File file;
    struct Case {
        std::string sections;
        std::int64_t from, to;
        std::string written;
    };
    const Case cases[] = {
        // The long table form is not known between 21200 and 21500.
        {"1 1 " + kLine + "null_surface nullbs F 213 1 0 1 2 3 4 0 ", 21500, 21200,
         "1 " + kLine + "212 1 0 1 2 3 4 0 "},
        // From 21500 the attachment is a logical, as real files hold it: every kind but none is true.
        {"1 " + kLine + "211 0 0 0 0 0 0 2 0 0 1 ", 21200, 21500,
         "1 1 " + kLine + "null_surface nullbs F 211 0 0 0 0 0 0 T 0 0 1 "},
        {"1 " + kLine + "211 0 0 0 0 0 0 3 " + kPlane + "nullbs ", 21200, 21500,
         "1 1 " + kLine + kPlane + "nullbs F 211 0 0 0 0 0 0 T 0 0 0 "},
        // The numbers that earlier saves put there read as the logical, and are written as one.
        {"1 1 " + kLine + "null_surface nullbs F 211 0 0 0 0 0 0 1 0 0 1 ", 21500, 21500,
         "1 1 " + kLine + "null_surface nullbs F 211 0 0 0 0 0 0 T 0 0 1 "},
        {"1 1 " + kLine + "null_surface nullbs F 211 0 0 0 0 0 0 0 ", 21500, 21500,
         "1 1 " + kLine + "null_surface nullbs F 211 0 0 0 0 0 0 F "},
        // An open curve whose values match its open interval (the host's length and lower bound of one)
        // takes the last two values as its interval.
        {"1 " + kLine + "211 0 0 -1 -1e+100 2 5 0 ", 21200, 21200,
         "1 straight 0 0 0 1 0 0 F 2 F 5 211 0 0 -1 "},
        {"1 " + kLine + "211 0 0 -1 0 2 5 0 ", 21200, 21200,
         "1 straight 0 0 0 1 0 0 I I 211 0 0 -1 0 2 5 0 "},
        // Below 21200 a periodic curve in the table form carries the table's bounds.
        {"1 ellipse 0 0 0 0 0 1 1 0 0 1 I I 212 1 0 0 0 0.5 2.5 0 ", 21200, 20800,
         "ellipse 0 0 0 0 0 1 1 0 0 1 F 0.5 F 2.5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        const auto skin = readDef(file, skinAround(c.sections, c.from), c.from);
        const std::string written = writeDef(*skin, c.to);
        const auto all = tokens(written), wanted = tokens(c.written);
        // The base record follows the frame, the options and the first curve's five values.
        const std::size_t start = c.to >= 21200 ? 14 : 13;
        ASSERT_GE(all.size(), start + wanted.size());
        EXPECT_EQ(std::vector<std::string>(all.begin() + start, all.begin() + start + wanted.size()), wanted);
        ACIS::File again;
        EXPECT_EQ(writeDef(*readDef(again, written, c.to), c.to), written);
    }
    // The table's bounds hold for the write only.
    const auto periodic =
        readDef(file, skinAround("1 ellipse 0 0 0 0 0 1 1 0 0 1 I I 212 1 0 0 0 0.5 2.5 0 ", 21200), 21200);
    writeDef(*periodic, 20800);
    const auto& section = as<ACIS::Skin_spl_sur>(*periodic).skinCurves()[0].sections()[0];
    EXPECT_FALSE(section.curve()->GetInterval().isBounded());
}

// Our earlier SAB saves hold the attachment as an integer token; they read as the logical that is now
// written there, a direction following a true one.
TEST(SectionSurfaces, EarlierSabSavesOfTheAttachmentStillRead)
{
    using namespace std::string_literals;
    const struct {
        std::string attachment, logicalTag, integerToken;
    } cases[] = {
        // The logical, then the direction's tag.
        {"T 0 0 1 ", "\x0a\x14"s, "\x04\x01\0\0\0\x14"s},
        // The logical, then the name of the base curve's null curve.
        {"F ", "\x0b\x0d\x0anull_curve"s, "\x04\0\0\0\0\x0d\x0anull_curve"s},
    };
    // The section up to its attachment.
    const std::string section = kSection21500.substr(0, kSection21500.rfind("F "));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        ACIS::File file;
        const auto skin = readDef(file, skinAround("1 " + section + c.attachment, 21500), 21500);
        const std::string written = writeDefIn(*skin, 21500, true);
        const std::size_t at = written.find(c.logicalTag);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(written.find(c.logicalTag, at + 1), std::string::npos);
        std::string earlier = written;
        earlier.replace(at, c.logicalTag.size(), c.integerToken);
        ACIS::File again;
        EXPECT_EQ(writeDefIn(*readDefIn(again, earlier, 21500, true), 21500, true), written);
    }
}

TEST(SectionSurfaces, OlderVersionsGetAnExactSurface)
{
    ACIS::File file;
    for (const auto& [text, version] : {std::pair{kLoft21600, 21600}, std::pair{kClLoft21500, 21500}}) {
        const auto surface = readDef(file, spline(text), version);
        const std::string old = writeDef(*surface, 21200);
        EXPECT_EQ(tokens(old)[3], text == kLoft21600 ? "loft_spl_sur" : "exactsur");
        const std::string exact = writeDef(*surface, 700);
        EXPECT_EQ(tokens(exact), tokens(spline("exactsur " + kFull + "F 0 F 1 F 0 F 1")));
        const auto back = readDef(file, exact, 700);
        const ACIS::SUBTYPE_OBJECT& exactOne = subtypeOf(*back);
        EXPECT_EQ(typeid(exactOne), typeid(ACIS::Exact_spl_sur));
    }
}

TEST(SectionSurfaces, TheSkinCurveIntervalComesFromTheCurve)
{
    ACIS::File file;
    const auto loft = readDef(
        file,
        spline(
            "loft_spl_sur 21201 2 0.5 1 1 straight 0 0 0 1 0 0 F 1 F 3 null_surface nullbs F 211 0 0 0 0 0 0 "
            "F "
            "null_curve 0 0 0.7 1 1 degenerate_curve 0 0 0 F 0 F 0 null_surface nullbs F 211 0 0 0 0 0 0 F "
            "null_curve 0 0 0 I I I I F F F F 0 " +
            kFull + "F"),
        21500);
    const auto& curves = as<ACIS::Loft_spl_sur>(*loft).firstCurves();
    EXPECT_EQ(ACIS::NetSkinBaseCurve::getIntervalForSkinCurve(&curves[0].sections()[0]), KaGeInterval(1, 3));
    EXPECT_EQ(ACIS::NetSkinBaseCurve::getIntervalForSkinCurve(&curves[1].sections()[0]), KaGeInterval(0, 0));
    EXPECT_FALSE(ACIS::NetSkinBaseCurve::getIntervalForSkinCurve(nullptr).isBounded());
}

bool isSectionSurface(const ACIS::SUBTYPE_OBJECT* subtype)
{
    return dynamic_cast<const ACIS::Net_spl_sur*>(subtype) ||
           dynamic_cast<const ACIS::Skin_spl_sur*>(subtype) ||
           dynamic_cast<const ACIS::Loft_spl_sur*>(subtype) ||
           dynamic_cast<const ACIS::Cl_loft_spl_sur*>(subtype);
}

// Real records go to the other versions and come back the same.
TEST(SectionSurfaces, RealRecordsGoThroughOtherVersions)
{
    int found = 0;
    const bool corpus = forEachCorpusModel([&](const CorpusModel&, ACIS::File& file) {
        for (const ACIS::ENTITY* entity : file.entities()) {
            const auto* record = dynamic_cast<const ACIS::Spline*>(entity);
            if (!record || !isSectionSurface(record->GetDef()->subtype()))
                continue;
            ++found;
            for (const std::int64_t version : {700, 21500, 22300}) {
                const std::string first = writeDef(*record->GetDef(), version);
                ACIS::File again;
                EXPECT_EQ(writeDef(*readDef(again, first, version), version), first);
            }
        }
    });
    if (!corpus)
        GTEST_SKIP() << "no corpus";
    EXPECT_GT(found, 0);
}

} // namespace
} // namespace test::sections

namespace test {

/// The surfaces over section curves, in their current and older forms. Where a surface newer than the
/// version becomes an exact surface, the copy read back writes the exact surface's own name and version.
std::vector<VersionCase> sectionSubtypeRecords()
{
    using namespace sections;
    return {
        {"net", 21500, spline(kNet21500)},
        {"net at 20800", 20800, spline(kNet20800)},
        {"net at 600", 600, spline(kNet600)},
        {"skin", 21500, spline(kSkin21500)},
        {"skin at 300", 300, spline(kSkin300)},
        {"loft", 21600, spline(kLoft21600)},
        {"closed loft", 21500, spline(kClLoft21500), {}, {21200}},
    };
}

} // namespace test
