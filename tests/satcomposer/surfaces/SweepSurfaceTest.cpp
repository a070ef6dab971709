/*
 * Checks how sweep surfaces are read and written across versions, how their counts and normals are
 * treated, and which errors damaged text gives. The records are put together from string pieces: a
 * profile, the start of a path and the words of its kind form a body, which `sweep` completes with
 * an approximation and a flag and wraps as a spline. The pieces are joined without separators, so
 * each has to bring its own spaces. `sweepSubtypeRecords` stands outside the unnamed namespace so
 * that it can be called from other translation units, and builds its table from the same pieces.
 */
#include "SubtypeTable.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/Sweep_spl_sur.h"
#include "satcomposer/surfaces/Sweep_sur.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A bilinear approximation: degree 1 both ways, knots 0 and 1, and four control points that are
// the corners of the unit square in the xy plane.
constexpr const char* kFull = "full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
                              "0 0 0 1 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 ";
constexpr const char* kExact = "F 0 F 1 F 0 F 1";
constexpr const char* kLine = "straight 0 0 0 1 0 0 I I ";
// Twelve numbers: an origin and three axes.
constexpr const char* kFrame = "0 0 0 1 0 0 0 1 0 0 0 1 ";

std::string draftProfile()
{
    // "is_planar" is followed by a point and a normal, which the "not_planar" of `plainProfile`
    // does without. The `std::string` around the first piece is needed, as two character pointers
    // cannot be added.
    return std::string(kLine) + "F 0 F 1 is_planar 0 0 0 0 0 1 " + kFrame + "@1 X 0 F 0 F 1 0 0 1 ";
}

std::string plainProfile(const std::string& kind)
{
    return kind + " " + kLine + "F 0 F 2 not_planar " + kFrame;
}

std::string pathStart(const char* scale)
{
    // `scale` ends the piece, so it must close with a space itself or run into the next word.
    return std::string("no_z straight 0 0 0 0 0 1 I I F 0 F 5 0.5 ") + scale;
}

std::string sweep(const std::string& body, const std::string& flag = "F")
{
    // The flag comes last and is passed as an empty string for a version whose text has none.
    return spline("sweep_sur 21201 " + body + kFull + flag);
}

const ACIS::SUBTYPE_OBJECT* subtypeOf(const ACIS::SurfaceDef& definition)
{
    // The cast is unchecked: the definition must be a spline.
    return static_cast<const ACIS::SplineDef&>(definition).subtype();
}

TEST(SweepSurfaces, FormsOfOlderVersions)
{
    ACIS::File file;
    // A law path read from 22300 is an exact surface at 21800, without the sweep's flag.
    const auto law = readDef(
        file,
        sweep("not_on -2 " + draftProfile() + "1 " + pathStart("no_scale ") + "@1 X 0 yes_twist_periodic "),
        22300);
    // Profile, path and laws are gone, and the approximation is what the exact surface keeps. Its
    // ranges 0 to 1 are those of the approximation's knots.
    EXPECT_EQ(words(writeDef(*law, 21800)),
              words(spline("exactsur 21201 " + std::string(kFull) + "F " + kExact + " UNEXTENDED")));
    // A normal path read at 21800 loses its svec word at 21900, which reads back as "no_svec".
    const auto normal = readDef(file,
                                sweep("not_on " + plainProfile("0") + "3 " + pathStart("no_scale ") +
                                      "null_surface no_pcurve has_svec no_correction "),
                                21800);
    const std::string at21900 = writeDef(*normal, 21900);
    // The search is for the common part of "has_svec" and "no_svec", so neither word may be
    // written.
    EXPECT_EQ(at21900.find("svec"), std::string::npos);
    // A profile read below 21500 gets the origin and three zero axes as its frame.
    const auto early = readDef(file,
                               sweep("on_xy 0 " + std::string(kLine) + "F 0 F 2 not_planar 2 " +
                                         pathStart("no_scale ") + "has_rail 1 2 3 no_x_scaling no_y_scaling ",
                                     ""),
                               21200);
    // The twelve zeros between "not_planar" and the path kind 2 are the origin and the three axes
    // that the text of 21200 did not have.
    EXPECT_NE(words(writeDef(*early, 21500)).find("not_planar 0 0 0 0 0 0 0 0 0 0 0 0 2"), std::string::npos);

    // The older sweep below 202 gets constant laws, and is an exact surface below 400.
    const auto older = readDef(file,
                               "spline forward { sweepsur angled " + std::string(kLine) + kLine +
                                   "angled 0 0 1 " + kFrame + "0 1 0 1 0 2 " +
                                   "nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
                                   "0 0 0 1 0 0 0 1 0 1 1 0 0 } I I I I",
                               201);
    // The text of 201 holds no laws. Index 2 is the last of the three that are filled in, written
    // below as VEC(0,0,0), 0 and VEC(1,1,1), each behind its length.
    const auto& spl = static_cast<const ACIS::Sweep_spl_sur&>(*subtypeOf(*older));
    EXPECT_EQ(std::string_view(spl.law(2).expression()), "VEC(1,1,1)");
    EXPECT_NE(words(writeDef(*older, 700)).find("0 2 @10 VEC(0,0,0) 0 @1 0 0 @10 VEC(1,1,1) 0 full"),
              std::string::npos);
    // The type is looked at after a second reading, so it shows what the record written at 300
    // really says.
    const auto exact = readDef(file, writeDef(*older, 300), 300);
    EXPECT_NE(dynamic_cast<const ACIS::Exact_spl_sur*>(subtypeOf(*exact)), nullptr);
}

TEST(SweepSurfaces, RailCountsThatHoldNoSecondListReadNone)
{
    // The second list holds N - M values only where that is at least 1, however far apart the counts lie.
    for (const char* counts : {"2 2 1 2", "4 0", "1 -9223372036854775808", "9223372036854775807 2 1 2"}) {
        SCOPED_TRACE(counts);
        // The second count N is the length of the first list, the first count M only shortens the
        // second list. With "2 2 1 2" two values follow and 2 - 2 leaves none; with "4 0" nothing
        // follows. For M = 1 and the lowest 64-bit N, the plain difference N - M would overflow,
        // so the counts have to be compared without it.
        const std::string text =
            sweep("on_xy " + plainProfile("0") + "2 " + pathStart("no_scale ") + "no_rail " + kLine +
                  "F 0 F 1 " + counts + " periodic yes_x_scaling no_y_scaling ");
        ACIS::File file;
        const auto read = readDef(file, text, 21800);
        EXPECT_EQ(words(writeDef(*read, 21800)), words(text));
    }
}

TEST(SweepSurfaces, APlaneNormalIsScaledToUnitLengthUnlessItHasNone)
{
    // Length 2 is scaled to 1. The other normal is 2 to the power -40 long, which is exact in a
    // double; it counts as having no direction and must come back unscaled.
    for (const auto& [stored, written] :
         {std::pair{"0 0 2", "0 0 1"}, {"0 0 9.0949470177292824e-13", "0 0 9.0949470177292824e-13"}}) {
        SCOPED_TRACE(stored);
        // The same text serves as input and as expectation, so only the normal can differ between
        // them.
        const auto profile = [](const char* normal) {
            return sweep("on_xy 0 " + std::string(kLine) + "F 0 F 2 is_planar 1 2 3 " + normal + " " +
                         kFrame + "2 " + pathStart("no_scale ") +
                         "has_rail 1 2 3 no_x_scaling no_y_scaling ");
        };
        ACIS::File file;
        const auto read = readDef(file, profile(stored), 21800);
        EXPECT_EQ(words(writeDef(*read, 21800)), words(profile(written)));
    }
}

TEST(SweepSurfaces, DamageIsRefusedAndAHalfReadSweepIsNotWritten)
{
    struct Case {
        const char* label;
        std::string text;
        ACIS::SCError code;
    };
    // Each text is made of sound pieces up to the place its label names. The rail case asks for
    // 100000000 values where two numbers follow, so the count must not be believed; the last case
    // has "none" where an approximation is needed.
    const Case cases[] = {
        {"path kind 4", sweep("on_xy " + plainProfile("0") + "4 "), ACIS::eNotImplemented},
        {"negative sub-law count",
         sweep("not_on -2 " + std::string(kLine) + "F 0 F 1 not_planar " + kFrame + "@1 X -1 "),
         ACIS::eInvalidData},
        {"rail counts past the end",
         sweep("on_xy " + plainProfile("0") + "2 " + pathStart("no_scale ") + "no_rail " + kLine +
               "F 0 F 1 0 100000000 1 2"),
         ACIS::eInvalidData},
        {"unknown sub-law",
         sweep("on_xy " + plainProfile("0") + "1 " + pathStart("has_scale @1 X 1 @5 trans ")),
         ACIS::eInternalError},
        {"no approximation for the older sweep",
         spline(std::string("sweep_spl_sur 20900 normal ") + kLine + kLine + "angled 0 0 1 0 0 1 " + kFrame +
                "0 1 0 2 @8 null_law @8 null_law @8 null_law none I I I I OPEN OPEN NON_SINGULAR "
                "NON_SINGULAR 0 0 0 0 0 0 "
                "F"),
         ACIS::eInternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ACIS::File file;
        try {
            readDef(file, c.text, 22300);
            // `ADD_FAILURE` does not return, so the remaining cases still run when one is wrongly
            // accepted.
            ADD_FAILURE();
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, c.code);
        }
    }
    // What the failed path kind left behind has no path to write.
    ACIS::File file;
    EXPECT_THROW(readDef(file, sweep("on_xy " + plainProfile("0") + "4 "), 22300), ACIS::SCException);
    // The subtype is entered in the file's table before its body is read through, so it is still
    // found at index 0 after the exception.
    const ACIS::SUBTYPE_OBJECT* left = file.GetSubByIndex(0);
    ASSERT_NE(left, nullptr);
    // The failed read gave no definition to hand to `writeDef`, so the stream is set up here and
    // the subtype exported directly.
    ACIS::AUXStreamBufKAOut bytes;
    ACIS::AUXStreamOutTextKA out(22300, bytes, 1e-7);
    try {
        // A path that was never read cannot be written, and the export must throw and not leave a
        // record that looks whole.
        left->Export(out);
        ADD_FAILURE();
    } catch (const ACIS::SCException& error) {
        EXPECT_EQ(error.code, ACIS::eInternalError);
    }
}

} // namespace

/// The sweeps, the general one with its forms of path and the older one.
std::vector<VersionCase> sweepSubtypeRecords()
{
    // In "two rails" the counts 3 and 5 announce five values and then 5 - 3 = 2 more, hence the
    // seven numbers. The older sweeps have subtype names of their own and so are wrapped by
    // `spline` directly; the one at 22300 ends in a flag, the one at 700 does not. Law texts are
    // counted, as in "@12 VEC(0;0;0.5)", so editing one means editing its length.
    return {
        {"law path and draft",
         22300,
         sweep("not_on -2 " + draftProfile() + "1 " + pathStart("has_scale @1 X 0 ") +
               "@3 X+1 0 no_twist_periodic "),
         {},
         {21200, 21500, 21800}},
        {"two rails", 21800,
         sweep("on_xy " + plainProfile("7") + "2 " + pathStart("no_scale ") + "no_rail " + kLine +
               "F 0 F 1 3 5 1 2 3 4 5 6 7 periodic yes_x_scaling no_y_scaling ")},
        {"rail point", 21800,
         sweep("on_xy " + plainProfile("0") + "2 " + pathStart("no_scale ") +
               "has_rail 1 2 3 no_x_scaling "
               "yes_y_scaling ")},
        {"normal path", 21800,
         sweep("not_on " + plainProfile("0") + "3 " + pathStart("no_scale ") +
               "plane 0 0 0 0 0 1 1 0 0 forward_v "
               "I I I I has_pcurve " +
               kLine + "has_svec has_correction 1 0 0 0 1 0 ")},
        {"older sweep",
         700,
         spline(std::string("sweepsur normal ") + kLine + "ellipse 0 0 0 0 0 1 1 0 0 1 I I angled 0 0 1 " +
                kFrame + "0 1 0 2 @12 VEC(0;0;0.5) 0 @3 0.5 0 @8 null_law " + kFull),
         {}},
        {"older sweep from 21200", 22300,
         spline(std::string("sweep_spl_sur 20900 normal ") + kLine + kLine + "normal 0 0 1 0 1 0 " + kFrame +
                "0 1 0 2 @8 null_law @8 null_law @8 null_law " + kFull + "T")},
    };
}

} // namespace test
