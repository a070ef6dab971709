/*
 * Spline surface definitions written by hand as token text are read, written back, asked for their
 * geometry and damaged on purpose. Most tests build a record from the shared patch and
 * discontinuity strings, frame it with `spline`, read it with `readDef` into a local `File`, and
 * then compare tokens, ranges or error codes. The later ones read whole models, because numbered
 * references between subtypes show there. Results of `writeDef` are checked by token position, so
 * a change in the framing shifts those indices. The `File` owns the subtypes, so it has to outlive
 * the definitions and pointers taken from it.
 */
#include "AuditSinks.h"
#include "Models.h"
#include "SubtypeTable.h"
#include "SurfaceStreams.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A bilinear patch over the unit square, its points v-major, as the stored block has them.
constexpr const char* kPatch = "1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 ";
// Six counts of zero. A count above zero is followed by its values, as in "0 0 1 0.5 0 0 0", where
// the third list holds 0.5. The trailing blank lets the next token be appended directly.
constexpr const char* kNoDiscontinuities = "0 0 0 0 0 0 ";
// The record carries its own version, 20900, although it belongs to a stream of version 21500. It
// serves both the round trip below and the table of subtype records at the end.
const std::string kExact21500 = std::string("exact_spl_sur 20900 full nubs ") + kPatch + "0 " +
                                kNoDiscontinuities + "T F 0 F 1 F 0 F 1 UNEXTENDED";

// The static cast is unchecked, so the caller must pass a `SplineDef`. The result is null when the
// definition has no subtype or has one that is not a `Spl_sur`.
const ACIS::Spl_sur* subtypeOf(const ACIS::SurfaceDef& definition)
{
    return dynamic_cast<const ACIS::Spl_sur*>(static_cast<const ACIS::SplineDef&>(definition).subtype());
}

TEST(SplineSurface, HandWrittenExactSurfacesComeBackTokenForToken)
{
    const std::string patch = kPatch;
    // Each pair is a stream version and the text expected back at that version. Values that differ
    // from the usual ones, such as 0.5 after the patch or OPEN beside CLOSED, make a dropped or
    // swapped field visible, which a row of equal zeros would hide.
    expectRoundTrips({
        {150, "spline 0 { exactsur nubs " + patch + "0 } 0 0 0 0"},
        {250, spline("exactsur nubs " + patch + "0 F 0 F 1 F 0 F 1")},
        {400, spline("exactsur nubs " + patch + "0 " + kNoDiscontinuities + "F 0 F 1 F 0 F 1")},
        {700, spline("exactsur full nubs " + patch + "0.5 " + kNoDiscontinuities + "F 0 F 1 F 0 F 1")},
        {700,
         spline(
             "exactsur none F 0 F 1 F 0 F 2 OPEN CLOSED NON_SINGULAR SINGULAR_LOW 0 0 1 0.5 0 0 0 I I I I")},
        {700, spline("exactsur summary 2 0 1 3 0 0.5 1 0.001 OPEN OPEN NON_SINGULAR NON_SINGULAR " +
                     std::string(kNoDiscontinuities) + "F 0 F 1 F 0 F 1")},
        {21200, spline("exact_spl_sur 20900 full nubs " + patch + "0 " + kNoDiscontinuities +
                       "F 0 F 1 F 0 F 1 VERSION_212_G2")},
        {21500, spline(kExact21500)},
        {700, spline("exactsur full nullbs 0 " + std::string(kNoDiscontinuities) + "I I I I")},
    });
}

TEST(SplineSurface, TheStoredApproximationIsTheNurbsForm)
{
    ACIS::File file;
    const auto definition = readDef(
        file,
        spline("exactsur full nubs " + std::string(kPatch) + "0 " + kNoDiscontinuities + "F 0 F 1 F 0 F 1"),
        700);
    KaGeNurbSurface nurbs;
    // The interval 5 to 6 lies wholly outside the patch, which spans 0 to 1, yet the call succeeds
    // and the whole patch comes back. The requested ranges do not trim a stored approximation.
    ASSERT_TRUE(definition->GetSurfaceAsNurb(nurbs, KaGeInterval(5, 6), KaGeInterval()));
    // On a bilinear patch over the unit square, a parameter pair is its own x and y, so swapped
    // directions would show as (0.5, 0.25).
    EXPECT_TRUE(nurbs.evalPoint({0.25, 0.5}).isEqualTo({0.25, 0.5, 0}));
    // The caller owns the surface that `GetSurface` returns.
    std::unique_ptr<KaGeSurface> host(definition->GetSurface());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->evalPoint({1, 1}).isEqualTo({1, 1, 0}));
    // The ranges of a full block are the stored surface's.
    EXPECT_EQ(subtypeOf(*definition)->GetVInterval().upperBound(), 1);
}

TEST(SplineSurface, TheRangesOfAFullBlockAreWhereItsKnotsDefineIt)
{
    // Cubic in u over single knots 0 .. 7, which the reader gives one more at each end: the surface is
    // defined over [2, 5] only.
    std::string points;
    // Points are listed with u running fastest, six to a row. Eight single knots and one more at
    // each end make ten, and 10 - 3 - 1 = 6 points in u.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 6; ++i)
            points += std::to_string(i) + " " + std::to_string(j) + " 0 ";
    ACIS::File file;
    const auto definition = readDef(
        file,
        spline("exactsur full nubs 3 1 open open none none 8 2 0 1 1 1 2 1 3 1 4 1 5 1 6 1 7 1 0 1 1 1 " +
               points + "0 " + kNoDiscontinuities + "F 0 F 1 F 0 F 1"),
        700);
    // The full u vector is 0 0 1 2 3 4 5 6 7 7. For degree 3 and six points the domain runs from
    // the knot at index 3, which is 2, to the knot at index 6, which is 5. In v the degree is 1,
    // so the ends 0 and 1 are kept.
    const ACIS::Spl_sur& subtype = *subtypeOf(*definition);
    EXPECT_EQ(subtype.GetUInterval().lowerBound(), 2);
    EXPECT_EQ(subtype.GetUInterval().upperBound(), 5);
    EXPECT_EQ(subtype.GetVInterval().upperBound(), 1);
}

TEST(SplineSurface, NoFormIsNoSurface)
{
    // A "nullbs" block, and levels without a construction, give no surface rather than an empty one.
    for (const std::string& subtype :
         {"exactsur full nullbs 0 " + std::string(kNoDiscontinuities) + "I I I I",
          std::string("exactsur none F 0 F 1 F 0 F 1 OPEN OPEN NON_SINGULAR NON_SINGULAR ") +
              kNoDiscontinuities + "I I I I"}) {
        ACIS::File file;
        const auto definition = readDef(file, spline(subtype), 700);
        KaGeNurbSurface nurbs;
        EXPECT_FALSE(definition->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
        // Held in a unique_ptr so that a surface returned against expectation is still freed when
        // the check fails.
        EXPECT_EQ(std::unique_ptr<KaGeSurface>(definition->GetSurface()), nullptr);
        EXPECT_EQ(subtypeOf(*definition)->GetNurbs(), nullptr);
    }
}

TEST(SplineSurface, ASummaryGivesItsKnotsAsTheRanges)
{
    ACIS::File file;
    // The bounds that close the record put the end of u at 1, while the summary lists the u knots
    // 0 and 1.5. The expected 1.5 shows that the summary decides; with equal numbers the test
    // could not tell the two sources apart.
    const auto definition = readDef(file,
                                    spline("exactsur summary 2 0 1.5 3 0 0.5 1 0.001 OPEN OPEN NON_SINGULAR "
                                           "NON_SINGULAR " +
                                           std::string(kNoDiscontinuities) + "F 0 F 1 F 0 F 1"),
                                    700);
    const ACIS::Spl_sur& subtype = *subtypeOf(*definition);
    EXPECT_EQ(subtype.GetUInterval().upperBound(), 1.5);
    EXPECT_EQ(subtype.GetVInterval().lowerBound(), 0);
    ACIS::AUXInterval u, v;
    subtype.getSummaryEnvelope(u, v);
    EXPECT_EQ(u.upperBound(), 1.5);
}

TEST(SplineSurface, DamagedBlocksAreInvalidData)
{
    // The reader adds one to the multiplicity of the end knots, so the greatest long has to be
    // refused before that sum overflows. Likewise, a count of 999999999 must be held against the
    // bytes that remain and not be used to size an array.
    const char* blocks[] = {
        "nubs 0 1 open open none none 2 2 0 1 1 1 0 1 1 1 ",                   // degree 0
        "nubs 1 1 open open none none 2 2 1 1 0 1 0 1 1 1 ",                   // descending knots
        "nubs 1 1 open open none none 2 2 0 0 1 1 0 1 1 1 ",                   // a multiplicity of 0
        "nubs 1 1 open open none none 2 2 0 9223372036854775807 1 1 0 1 1 1 ", // the greatest long
        "nubs 1 1 open open none none 999999999 2 0 1 1 1 ",                   // more entries than bytes
        "nubs 3 1 open open none none 2 2 0 1 1 1 0 1 1 1 ",             // no more points than the degree
        "nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 ", // points missing
    };
    for (const char* block : blocks) {
        // A fresh `File` for each block keeps whatever a failed read left behind away from the
        // next one.
        ACIS::File file;
        EXPECT_EQ(codeOf([&] { readDef(file, spline(std::string("exactsur ") + block), 400); }),
                  ACIS::eInvalidData)
            << block;
    }
}

TEST(SplineSurface, OldFormsTakeNamesOrExactIndices)
{
    struct Case {
        // The token put in place of the first of the patch's two closure forms; the second stays
        // "open".
        const char* form;
        int code;
    };
    // An index has to be spelled exactly: "1" stands for closed, but "02" is refused for its
    // leading zero, and "-1" and "4" lie outside the known values.
    const Case cases[] = {{"1", ACIS::eNoErrors},
                          {"CLOSED", ACIS::eNoErrors},
                          {"02", ACIS::eInvalidData},
                          {"-1", ACIS::eInvalidData},
                          {"4", ACIS::eInvalidData}};
    for (const Case& c : cases) {
        ACIS::File file;
        const std::string text = spline(std::string("exactsur nubs 1 1 ") + c.form +
                                        " open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0");
        std::string written;
        EXPECT_EQ(codeOf([&] { written = writeDef(*readDef(file, text, 150), 150); }), c.code) << c.form;
        // In version 150 the tokens run spline, sense, brace, exactsur, nubs, two degrees, then
        // the first form at index 7. Index and name both come back as the lower-case name.
        if (c.code == ACIS::eNoErrors) {
            EXPECT_EQ(tokens(written)[7], "closed");
        }
    }
    // A value that no name stands for, as a binary file may carry, cannot be written as a name.
    ACIS::BS3_Surface block;
    const std::string text = std::string("nubs ") + kPatch;
    ACIS::AUXStreamBufKAIn bytes{std::string_view(text)};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 150);
    block.Import(in);
    // The cast puts in a value that reading text would refuse, so the failure has to come from
    // `Export`.
    block.SetBsSurfaceVSing(ACIS::Enum::Bs_Sing(7));
    ACIS::AUXStreamBufKAOut written;
    ACIS::AUXStreamOutTextKA out(150, written, 1e-7);
    EXPECT_EQ(codeOf([&] { block.Export(out); }), ACIS::eInvalidData);
}

TEST(SplineSurface, KnotsAreWrittenWithLoweredEndsAndPointsVMajor)
{
    ACIS::File file;
    auto& exact = *new ACIS::Exact_spl_sur(&file); // the File owns its subtypes
    ACIS::BS3_Surface* stored = nullptr;
    // The subtype hands back the address of its new approximation through the pointer, and the
    // test fills it in place.
    exact.AddBS3_Surface(&stored);
    // Clamped ends have multiplicity degree + 1: four for the cubic direction and two for the
    // linear one.
    const double clamped[] = {0, 0, 0, 0, 1, 1, 1, 1};
    const double linear[] = {0, 0, 1, 1};
    KaArray<KaGePoint3d> points;
    // In memory v runs fastest: P(0,0), P(0,1), P(1,0) and so on. The stored text has u fastest,
    // so writing must reorder the points.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            points.push_back({double(i), double(j), 0});
    stored->set(3, 1, 0x11, 0x11, 4, 2, points, {}, KaGeKnotVector(8, clamped), KaGeKnotVector(4, linear));
    ACIS::SplineDef definition(&file);
    definition.SetSubType(&exact);
    const auto written = tokens(writeDef(definition, 700));
    // Twelve tokens come before the knots: four of framing and name, "full nubs", two degrees, two
    // forms and two singularities. The next ten are the two counts of distinct knots and the value
    // and multiplicity pairs, with 4 lowered to 3 in u and 2 lowered to 1 in v.
    const std::vector<std::string> knots(written.begin() + 12, written.begin() + 22);
    EXPECT_EQ(knots, (std::vector<std::string>{"2", "2", "0", "3", "1", "3", "0", "1", "1", "1"}));
    // P(0,0), P(1,0), P(2,0) ... then P(0,1).
    EXPECT_EQ(written[25], "1");
    // Points start at token 22, so the fifth starts at 22 + 4 * 3 = 34 and must be P(0,1), with x
    // 0 and y 1. Had v run fastest, token 25 would have been 0 already.
    EXPECT_EQ(written[34], "0");
    EXPECT_EQ(written[35], "1");
    // Read back, the full knot vectors return.
    const auto again = readDef(file, writeDef(definition, 700), 700);
    // Raising 3 back to 4 at both ends gives eight knots, and 8 - 3 - 1 = 4 points.
    EXPECT_EQ(subtypeOf(*again)->GetNurbs()->numControlPointsInU(), 4);
}

TEST(SplineSurface, WritingChecksTheLevelAndTheSubtype)
{
    ACIS::File file;
    auto& exact = *new ACIS::Exact_spl_sur(&file);
    ACIS::SplineDef definition(&file);
    // This has to come before `SetSubType`, while the definition is still empty.
    EXPECT_EQ(codeOf([&] { writeDef(definition, 700); }), ACIS::eInternalError);
    definition.SetSubType(&exact);
    // A definition takes its subtype once; even the same object is refused the second time.
    EXPECT_EQ(codeOf([&] { definition.SetSubType(&exact); }), ACIS::eInternalError);
    // Level "none" has no form below 500.
    EXPECT_EQ(codeOf([&] { writeDef(definition, 400); }), ACIS::eInternalError);
    // A subtype made in memory writes its class default version.
    exact.SetUInterval(ACIS::AUXInterval(0, 1));
    exact.SetVInterval(ACIS::AUXInterval(0, 1));
    // Token 4 follows the subtype's name. It holds the class's version, not the 21200 of the
    // stream.
    EXPECT_EQ(tokens(writeDef(definition, 21200))[4], "20900");
}

TEST(SplineSurface, ABorrowedApproximationIsNeverFreed)
{
    // Declared outside the inner scope so that it outlives the `File`. It lives on the stack, so
    // an attempt to delete it would be undefined behaviour.
    ACIS::BS3_Surface borrowed;
    {
        ACIS::File file;
        auto& exact = *new ACIS::Exact_spl_sur(&file);
        exact.SetBS3_Surface(&borrowed, false);
        EXPECT_EQ(exact.storedApproximation(), &borrowed);
        exact.Clear();
        EXPECT_EQ(exact.storedApproximation(), nullptr);
        // Lent again after `Clear`, so that the destruction of the `File` is tried with the
        // borrowed pointer in place as well.
        exact.SetBS3_Surface(&borrowed, false);
    }
    EXPECT_STREQ(borrowed.GetType(), "nullbs");
}

// The first surface defines subtype 0 inline and the second names it by number. The
// unbounded-range test edits the ranges in front of OPEN by search, so their spelling matters
// there too.
constexpr std::string_view kSharedSubtypes =
    "700 0 1 0 \n"
    "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
    "1 9.9999999999999995e-07 1e-10 \n"
    "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
    "spline-surface $-1 -1 $-1 forward { exactsur none F 0 F 1 F 0 F 1 OPEN OPEN NON_SINGULAR NON_SINGULAR "
    "0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #\n"
    "spline-surface $-1 -1 $-1 reversed { ref 0 } I I I I #\n"
    "End-of-ACIS-data\n";

TEST(SplineSurface, ASecondUseIsWrittenAsAReference)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kSharedSubtypes));
    const std::string written = writeModel(file);
    EXPECT_NE(written.find("reversed { ref 0 }"), std::string::npos) << written;
}

// A reference to a curve's subtype gives a spline surface nothing: the record is kept as it was read.
TEST(SplineSurface, AReferenceToASubtypeOfAnotherKindIsKept)
{
    // The curve's subtype is the first one met and takes number 0, so the surface's `ref 0` leads
    // to a curve subtype.
    const std::string model =
        "700 0 1 0 \n"
        "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
        "1 9.9999999999999995e-07 1e-10 \n"
        "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
        "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 0 0 0 "
        "3 0 0 0.001 null_surface null_surface nullbs nullbs I I 0 0 0 F 0 F 1 } I I #\n"
        "spline-surface $-1 -1 $-1 reversed { ref 0 } I I I I #\n"
        "End-of-ACIS-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, model));
    const ACIS::Spline* spline = nullptr;
    // Keeps the first spline record found; later ones do not replace it.
    for (const ACIS::ENTITY* entity : file.entities())
        spline = spline ? spline : dynamic_cast<const ACIS::Spline*>(entity);
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetDef()->subtype(), nullptr);
    EXPECT_NE(writeModel(file).find("spline-surface $-1 -1 $-1 reversed { ref 0 } I I I I #"),
              std::string::npos);
}

TEST(SplineSurface, AnUnboundedRangeFailsAStrictRead)
{
    std::string model(kSharedSubtypes);
    // Searching up to OPEN picks the ranges of the approximation block, not the equal bounds that
    // close the record. The 15 characters replaced are the four bounds without " OPEN", and the
    // new text leaves u unbounded and v at 0 to 1.
    model.replace(model.find("F 0 F 1 F 0 F 1 OPEN"), 15, "I I F 0 F 1");
    for (const bool strict : {false, true}) {
        ACIS::File file;
        RecordingSink sink(strict);
        auto stream = streamOf(model);
        int word = 0;
        int code = ACIS::eNoErrors;
        try {
            file.In(stream.get(), &word, true, &sink, false);
        } catch (const ACIS::SCException& error) {
            code = error.code;
        }
        // Both reads report the interval to the sink; the strict one also stops with an error.
        EXPECT_EQ(code, strict ? ACIS::eModelingError : ACIS::eNoErrors);
        // An assertion, because `front` on an empty vector is undefined.
        ASSERT_FALSE(sink.reports.empty());
        EXPECT_EQ(sink.reports.front().first, KaString(L"Spl_sur"));
        EXPECT_EQ(sink.reports.front().second, KaString(L"Spl_sur - invalid interval "));
    }
}

TEST(SplineSurface, TheLeadingIntegerOfOldSplineRecordsIsDropped)
{
    // The 7 is the leading integer. The text also ends right after the points, whereas the version
    // 103 output has a 0 there.
    const std::string record = "$-1 7 { exactsur nubs " + std::string(kPatch) + "} ";
    ACIS::File file;
    ACIS::AUXStreamBufKAIn bytes{std::string_view(record)};
    bytes.setStreamMode(ACIS::AUXStreamBufKAIn::kText);
    ACIS::AUXStreamInTextKA in(bytes, 102);
    in.setStandardSave(true);
    auto* spline = new ACIS::Spline(&file); // the File owns its records
    spline->Import(in);
    // Restarts the numbering of subtypes, so that the one just read is written in full and not as
    // a reference to itself.
    file.ResetSubtypes();
    ACIS::AUXStreamBufKAOut written;
    ACIS::AUXStreamOutTextKA out(103, written, 1e-7);
    out.setStandardSave(true);
    spline->Export(out);
    EXPECT_EQ(tokens(written.text()), tokens("$-1 0 { exactsur nubs " + std::string(kPatch) + "0 }"));
}

// Subtypes inside the kept curve of a tolerant coedge take numbers, so a later reference finds the
// subtype it names, on reading and on writing.
TEST(SplineSurface, SubtypesKeptInATolerantCoedgeAreCounted)
{
    // The numbers run in the order of the opening braces: mystery_int_cur is 0, `{ ref 0 }` takes
    // none, mystery_surface is 1 and the exact surface is 2. If the kept curve were skipped, the
    // exact surface would be 0 and `ref 2` would find nothing.
    const std::string model =
        "21800 5 2 12 \n"
        "@5 maker @14 ACIS 218.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
        "1 9.9999999999999995e-07 1e-10 \n"
        "asmheader $-1 -1 @12 208.0.4.7009 #\n"
        "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
        "tcoedge-coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 0 $-1 0 1 $-1 1 "
        "intcurve forward { mystery_int_cur 20900 1 { ref 0 } { mystery_surface 3 } } I I #\n"
        "spline-surface $-1 -1 $-1 forward { exact_spl_sur 20900 none F 0 F 1 F 0 F 1 OPEN OPEN "
        "NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 F F 0 F 1 F 0 F 1 UNEXTENDED } I I I I #\n"
        "spline-surface $-1 -1 $-1 reversed { ref 2 } I I I I #\n"
        "End-of-ASM-data\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, model));
    std::vector<const ACIS::Spline*> splines;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* spline = dynamic_cast<const ACIS::Spline*>(entity))
            splines.push_back(spline);
    ASSERT_EQ(splines.size(), 2u);
    ASSERT_NE(splines[0]->GetDef()->subtype(), nullptr);
    // The same object, not an equal copy.
    EXPECT_EQ(splines[1]->GetDef()->subtype(), splines[0]->GetDef()->subtype());
    EXPECT_NE(writeModel(file).find("reversed { ref 2 }"), std::string::npos);
}

} // namespace

// Outside the unnamed namespace, so that it links with its declaration in SubtypeTable.h.
std::vector<VersionCase> exactSubtypeRecords()
{
    // No refused or renamed versions are given, so the record must be writable at every version
    // tried and repeat byte for byte on its first rewriting.
    return {{"exact", 21500, spline(kExact21500)}};
}

} // namespace test
