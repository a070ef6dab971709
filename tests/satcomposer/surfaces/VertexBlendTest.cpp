/*
 * Builds vertexblendsur records as text and checks how they are read, written back and refused.
 * The helpers assemble a record from shared fragments, the tests push such text through readDef
 * and compare either the writeDef result or the error code, and vertexBlendRecords lists further
 * records with the version each belongs to.
 */
#include "SubtypeTable.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/Vbl_spl_sur.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Both fragments end in a blank, so another token can be pasted straight after them.
constexpr const char* kCircle = "ellipse 0 0 0 0 0 1 1 0 0 1 I I ";
constexpr const char* kSpline2d = "nubs 1 open 2 0 1 1 1 0 0 1 0 ";

// A vertex blend at 700 with one piece of each kind and of each circle form.
std::string vertexBlend700()
{
    // The explicit std::string makes + concatenate, since two plain character pointers cannot be
    // added.
    const std::string circle = std::string("circle non_cross 0 0 1 smooth non_smooth 0.5 ") + kCircle;
    // The 7 must equal the number of pieces that follow: four circles (torus, pipe, given_twist,
    // cylinder), then plane, pcurve and deg. Adding or dropping a piece means changing it too.
    return spline(
        "vertexblendsur 7 " + circle + "torus 1 2 3 0.25 0.75 forward " + circle + "pipe " + kSpline2d +
        "reversed 0.5 0.25 0.75 forward " + circle + "given_twist 1 0 0 0 1 0 0.25 0.75 reversed " + circle +
        "cylinder 0.25 0.75 forward plane cross 1 0 0 non_smooth smooth 1 0 0 1 2 3 straight 0 0 0 1 0 0 "
        "I I pcurve non_cross 0 1 0 smooth smooth 2 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I " +
        kSpline2d + "reversed 4 deg non_cross 0 0 0 non_smooth non_smooth 3 1 0 0 0 1 0 0 0 1 9 0.001");
}

TEST(VertexBlends, OldVersionsHoldLessAndNamesMatchInAnyCase)
{
    ACIS::File file;
    // Between 107 and 199 a circle holds a long in place of its form, and reads back as a cylinder.
    const auto old = readDef(
        file,
        spline(std::string("VERTEXBLENDSUR 1 CIRCLE 0 0 0 1 0 0 0.5 ") + kCircle + "4 0.25 0.75 0 9 0.001"),
        150);
    // Both casts are unchecked, so the text read above has to stay a spline holding a
    // vertexblendsur.
    const auto& blend =
        static_cast<const ACIS::Vbl_spl_sur&>(*static_cast<const ACIS::SplineDef&>(*old).subtype());
    // This one is an ASSERT because the next line indexes the first boundary, which an empty list
    // does not have.
    ASSERT_EQ(blend.boundaries().size(), 1u);
    EXPECT_EQ(static_cast<const ACIS::BdyGeom_Circle&>(*blend.boundaries()[0]).sfType().value(), 0);
    // The numeric words come back as names: 0 as non_cross, 0 0 as non_smooth non_smooth and the
    // last 0 as forward. The 4 leaves no trace, as cylinder stands in its place.
    EXPECT_EQ(words(writeDef(*old, 700)),
              words(spline(std::string("vertexblendsur 1 circle non_cross 0 0 1 non_smooth non_smooth 0.5 ") +
                           kCircle + "cylinder 0.25 0.75 forward 9 0.001")));
    // No NURBS form of its own and no approximation.
    KaGeNurbSurface nurbs;
    EXPECT_FALSE(old->GetSurfaceAsNurb(nurbs, KaGeInterval(), KaGeInterval()));
}

TEST(VertexBlends, DamagedListsAreRefused)
{
    // A count far beyond the data and a negative count give eInvalidData, while an unknown kind of
    // piece gives eInternalError.
    const std::pair<std::string, ACIS::SCError> cases[] = {
        {spline("vertexblendsur 1000000 9 0.001"), ACIS::eInvalidData},
        {spline("vertexblendsur -1 9 0.001"), ACIS::eInvalidData},
        {spline("vertexblendsur 1 ring non_cross 0 0 1 smooth smooth 0.5 9 0.001"), ACIS::eInternalError},
    };
    for (const auto& [text, code] : cases) {
        SCOPED_TRACE(text);
        ACIS::File file;
        try {
            readDef(file, text, 700);
            // Reached when the damaged text is read without an exception, which is itself the
            // failure.
            ADD_FAILURE();
        } catch (const ACIS::SCException& error) {
            EXPECT_EQ(error.code, code);
        }
    }
}

} // namespace

/// The vertex blends, in new and old forms.
std::vector<VersionCase> vertexBlendRecords()
{
    // Each entry holds a name, a version and the record's text. The entries for 105 and 106 write
    // out the whole spline wrapper instead of calling spline(), and have numbers where the newer
    // texts have words.
    return {
        {"every kind", 700, vertexBlend700()},
        {"no pieces", 700, spline("vertexblendsur 0 9 0.001")},
        {"from 21200, keeping its version", 22300,
         spline(std::string("VBL_SURF 21500 1 circle cross 0 0 1 smooth smooth 0.5 ") + kCircle +
                "torus 1 2 3 0.25 0.75 forward 9 0.001")},
        {"old names", 105,
         "spline 0 { vertexblendsur 2 2 0.5 ellipse 0 0 0 0 0 1 1 0 0 1 7 0.25 0.75 0 3 3 1 0 0 0 1 0 0 0 1 "
         "9 0.001 }"},
        {"legacy circles", 106,
         "spline 0 { vertexblendsur 2 2 1 0 0 1 1 0 0.5 ellipse 0 0 0 0 0 1 1 0 0 1 0 0 1 1 2 3 0.25 0.75 8 "
         "2 0 0 0 1 0 0 0.5 ellipse 0 0 0 0 0 1 1 0 0 1 0 0 0 0.25 0.75 8 9 0.001 } 0 0 0 0"},
    };
}

} // namespace test
