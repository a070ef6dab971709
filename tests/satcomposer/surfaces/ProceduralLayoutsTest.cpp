// Field order and version rules of the deformed, helical, law, taper, tube, pipe and offset records,
// against hand-written text.

#include "SurfaceStreams.h"
#include "satcomposer/core/SCError.h"
#include "satcomposer/surfaces/Law_spl_sur.h"
#include "satcomposer/surfaces/Off_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/TaperSurfaces.h"
#include "satcomposer/surfaces/TubeSurfaces.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {
namespace {

const std::string kPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ";
// A line from the origin along x, bounded to 0..4. The pipe test below relies on that 4 as the
// upper end of its spine's range.
const std::string kLine = "straight 0 0 0 1 0 0 F 0 F 4 ";
const std::string kDeformation =
    "3 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear 0 0 0 0 0 1 2 0 0 1 "
    "I I 0 1 1 forward I I I I 0.5 7 ";
// A bilinear patch over the unit square with its tolerance, and the discontinuities.
const std::string kPatch = "nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0.001 ";
// Records before version 300 have no such block, which is why the cases at 250, 201 and 200 leave
// it out.
const std::string kNoDiscontinuities = "0 0 0 0 0 0 ";
// The common block when no approximation is stored: u runs over 0..1 and v over 0..2, followed by
// closures, singularities and discontinuities.
const std::string kNone = "none F 0 F 1 F 0 F 2 OPEN OPEN NON_SINGULAR NON_SINGULAR " + kNoDiscontinuities;

// The cast to SplineDef is unchecked, so the definition must come from a spline record. A missing
// or different subtype throws, which fails the test instead of dereferencing null.
template <class T>
const T& subtypeOf(const ACIS::SurfaceDef& definition)
{
    const auto* subtype = dynamic_cast<const T*>(static_cast<const ACIS::SplineDef&>(definition).subtype());
    if (!subtype)
        throw std::runtime_error("another subtype");
    return *subtype;
}

// Runs the action and turns an SCException into its code, or gives eNoErrors if nothing was
// thrown. Any other exception passes through and fails the calling test.
int codeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ACIS::SCException& error) {
        return error.code;
    }
    return ACIS::eNoErrors;
}

TEST(ProceduralLayouts, HandWrittenRecordsComeBackTokenForToken)
{
    // Only the line helix can share this text: the circular one has its radius, 0.25, between the
    // second and third ranges.
    const std::string helix = "F 0 F 1 F 0 F 3 F 0 F 3 0 0 0 2 0 0 0 2 0 0 0 1 ";
    // The first number is the version of the stream, separate from the one inside the record.
    // Repeated subtypes cover different layouts: deformed surfaces gain a trailing F at 21500,
    // pipes gain discontinuities by 400, and an offset at 201 has bare ranges and one sense where
    // the one at 21500 has two senses, a flag and the common block.
    expectRoundTrips({
        {21200, spline("defm_spl_sur 21200 " + kPlane + kDeformation + kNone)},
        {21500, spline("defm_spl_sur 21200 " + kPlane + kDeformation + kNone + "F")},
        {21200,
         spline("helix_spl_line 21300 " + helix + "0.5 0 0 1 " + kPlane + kPlane + "nullbs nullbs 0 0 1")},
        {21200,
         spline("helix_spl_circ 21201 F 0 F 1 F 0 F 3 0.25 F 0 F 3 0 0 0 2 0 0 0 2 0 0 0 1 0.5 0 0 1 " +
                kPlane + kPlane + "nullbs nullbs 0.75")},
        {400, spline("lawsur 0 1 2 3 1 X 0 0 " + kPatch + kNoDiscontinuities)},
        {500, spline("lawsur 8 null_law 0 " + kNone)},
        {250, spline("tapersur " + kPlane + kLine + "0 0 1 0.5 0.25 F 0 F 1 F 0 F 2 1")},
        {400, spline("orthosur " + kPlane + kLine + "F 0 F 1 F 0 F 2 2 " + kNoDiscontinuities + "T")},
        {201, spline("ruledtapersur " + kPlane + kLine + "0 0 1 0.5 0.25 F 0 F 1 F 0 F 1 0")},
        {600, spline("ruledtapersur " + kPlane + kLine + "nullbs 0.5 " + kNone + "0 0 1 0.5 0.25 3")},
        {21500,
         spline("swept_tpr_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kNone + "T 0 0 1 0.5 0.25")},
        {21200, spline("tubesur 20900 " + kNone + "-0.5 " + kLine)},
        {200, spline("pipesur 1 " + kLine + kLine + "I I")},
        {400, spline("pipesur 1 " + kLine + kLine + "I I " + kNoDiscontinuities)},
        {201, spline("offsur " + kPlane + "2 0 1 0 1 reversed")},
        {21500, spline("off_spl_sur 20900 " + kPlane + "2 forward forward T " + kNone + "F")},
    });
}

TEST(ProceduralLayouts, OldRecordsKeepWhatTheyHeldInTheirOwnPlaces)
{
    ACIS::File file;
    // The law's own bounds stand, not those of the approximation after them.
    const auto law = readDef(file, spline("lawsur 0 1 2 3 1 X 0 0 " + kPatch + kNoDiscontinuities), 400);
    // The patch's v knots end at 1, so a 3 can only come from the record's own 0 1 2 3, which is u
    // over 0..1 and v over 2..3.
    EXPECT_EQ(subtypeOf<ACIS::Law_spl_sur>(*law).GetVInterval().upperBound(), 3);
    // Ranges written in an old offset record travel on in the common block of a newer one.
    const auto offset = readDef(file, spline("offsur " + kPlane + "2 0 1 2 3 forward reversed"), 400);
    // The bare 0 1 2 3 stood before the senses; at 700 it follows them as F 0 F 1 F 2 F 3, with
    // closures and singularities that the old text did not hold.
    EXPECT_EQ(tokens(writeDef(*offset, 700)),
              tokens("spline forward { offsur " + kPlane +
                     "2 forward reversed none F 0 F 1 F 2 F 3 OPEN OPEN NON_SINGULAR NON_SINGULAR " +
                     kNoDiscontinuities + "} I I I I"));
    // An old pipe takes its ranges from its angles and its spine.
    const auto pipe =
        readDef(file, spline("pipesur 1 " + kLine + kLine + "F 0 F 3 " + kNoDiscontinuities), 400);
    const auto& tube = subtypeOf<ACIS::Pipe_spl_sur>(*pipe);
    // u is the angle, given as F 0 F 3 in the record; v below follows the spine line, which ends
    // at 4.
    EXPECT_EQ(tube.GetUInterval().upperBound(), 3);
    EXPECT_EQ(tube.GetVInterval().upperBound(), 4);
    // An old taper is an under taper, and reads as one written later.
    const auto taper =
        readDef(file, spline("tapersur " + kPlane + kLine + "0 0 1 0.5 0.25 F 0 F 1 F 0 F 2 1"), 250);
    // The closure is the lone 1 at the end of the old record.
    EXPECT_EQ(subtypeOf<ACIS::Under_Taper_spl_sur>(*taper).uClosure().value(), 1);
    EXPECT_NE(writeDef(*taper, 21500).find("ortho_spl_sur"), std::string::npos);
}

TEST(ProceduralLayouts, RecordsNamedForAnOlderVersionTakeTheExactForm)
{
    ACIS::File file;
    const std::string full = "full " + kPatch + kNoDiscontinuities;
    const auto deformed = readDef(file, spline("defm_spl_sur 21200 " + kPlane + kDeformation + full), 21200);
    // Version 20800 is older than the 21200 named in the record, so only the patch survives. The
    // ranges at the end are not in the source text; they match the patch's knots, 0..1 both ways.
    EXPECT_EQ(tokens(writeDef(*deformed, 20800)),
              tokens("spline forward { exactsur " + full + "F 0 F 1 F 0 F 1 } I I I I"));
    // A helix without an approximation stores the one it builds.
    const auto helix =
        readDef(file,
                spline("helix_spl_line 21201 F 0 F 1 F 0 F 3 F 0 F 3 0 0 0 2 0 0 0 2 0 0 0 1 0 0 0 1 " +
                       kPlane + kPlane + "nullbs nullbs 0 0 1"),
                21200);
    // The built net has degree 1 across the profile and 3 along the turn, hence "nubs 1 3". It
    // needs the bounded v range F 0 F 3.
    EXPECT_NE(writeDef(*helix, 21100).find("{ exactsur full nubs 1 3"), std::string::npos);
    // Without an approximation there is nothing to write in the exact form.
    const auto circle =
        readDef(file,
                spline("helix_spl_circ 21201 F 0 F 1 F 0 F 3 0 F 0 F 3 0 0 0 2 0 0 0 2 0 0 0 1 0 0 0 "
                       "1 " +
                       kPlane + kPlane + "nullbs nullbs 0"),
                21200);
    // The write sits inside the lambda so that its exception is raised within codeOf.
    EXPECT_EQ(codeOf([&] { writeDef(*circle, 20800); }), ACIS::eInternalError);
    const auto law = readDef(file, spline("lawsur @8 null_law 0 " + kNone), 700);
    // At 399, one below the version at which the tests above read a lawsur, the law needs the
    // exact form, and its block says none.
    EXPECT_EQ(codeOf([&] { writeDef(*law, 399); }), ACIS::eInternalError);
}

TEST(ProceduralLayouts, DamagedRecordsAreRefused)
{
    // The version is the stream's, and the subtype is only the text between the braces; spline()
    // adds the rest.
    struct Case {
        std::int64_t version;
        std::string subtype;
        int code;
    };
    // Unknown names of base surfaces and curves give eInternalError, as does a deformation that
    // starts with 5 instead of 3. The number after null_law, 0 in a good record, and the closure 7
    // give eInvalidData.
    const Case cases[] = {
        {21200,
         "defm_spl_sur 21200 " + kPlane + "5 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear " +
             kNone,
         ACIS::eInternalError},
        {21200, "defm_spl_sur 21200 hyperboloid 1 2 3 " + kDeformation + kNone, ACIS::eInternalError},
        {700, "lawsur @8 null_law 999999999 " + kNone, ACIS::eInvalidData},
        {700, "lawsur @8 null_law -1 " + kNone, ACIS::eInvalidData},
        {250, "tapersur " + kPlane + kLine + "0 0 1 0.5 0.25 F 0 F 1 F 0 F 2 7", ACIS::eInvalidData},
        {700, "offsur spiral 1 2 forward reversed " + kNone, ACIS::eInternalError},
        {700, "tubesur " + kNone + "1 spiral 1 2", ACIS::eInternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        // A new file for each case keeps whatever a refused read leaves behind away from the next
        // one.
        ACIS::File file;
        EXPECT_EQ(codeOf([&] { readDef(file, spline(c.subtype), c.version); }), c.code);
    }
    // Names of base surfaces are matched without regard to case.
    ACIS::File file;
    // Apart from the capitals in PLANE this is the deformed record that round-trips above, so a
    // failure here points to the name matching.
    EXPECT_EQ(codeOf([&] {
                  readDef(file,
                          spline("defm_spl_sur 21200 PLANE 0 0 0 0 0 1 1 0 0 forward_v I I I I " +
                                 kDeformation + kNone),
                          21200);
              }),
              ACIS::eNoErrors);
}

} // namespace
} // namespace test
