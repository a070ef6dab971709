// References to subtypes that another record keeps as tokens, or that are of another kind.

#include "../curves/CurveRecords.h"
#include "SurfaceStreams.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

const std::string kExactCurve =
    "{ exactcur full nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0.001 null_surface null_surface "
    "nullbs nullbs I I 0 0 0 F 0 F 1 }";
const std::string kExactCurve21800 =
    "{ exact_int_cur 21800 full nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0.001 null_surface null_surface "
    "nullbs nullbs I I 0 0 0 0 F 0 F 1 UNEXTENDED UNEXTENDED }";
const std::string kExactSurface =
    "{ exact_spl_sur 20900 full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 "
    "1 0 0 0 1 0 1 1 0 0.001 0 0 0 0 0 0 F F 0 F 1 F 0 F 1 UNEXTENDED }";

std::vector<const ACIS::SUBTYPE_OBJECT*> splineSubtypes(const ACIS::File& file)
{
    std::vector<const ACIS::SUBTYPE_OBJECT*> found;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* spline = dynamic_cast<const ACIS::Spline*>(entity))
            found.push_back(spline->GetDef()->subtype());
    return found;
}

// The subtype framed in a tolerant coedge's curve takes its number, so the reference after it names the
// surface written against it.
TEST(NestedReferences, ACoedgeCurveCountsItsSubtypes)
{
    const std::string records =
        "tcoedge-coedge $-1 -1 $-1 $-1 $-1 $-1 $-1 forward $-1 0 $-1 0 1 $-1 1 intcurve forward " +
        kExactCurve21800 +
        " I I #\n"
        "spline-surface $-1 -1 $-1 forward " +
        kExactSurface +
        " I I I I #\n"
        "spline-surface $-1 -1 $-1 reversed { ref 1 } I I I I #\n";
    ACIS::File file;
    const std::string written = roundTrip(file, 21800, records, 3);
    EXPECT_NE(written.find("reversed { ref 1 }"), std::string::npos) << written;
    const auto subtypes = splineSubtypes(file);
    ASSERT_EQ(subtypes.size(), 2u);
    ASSERT_NE(subtypes[0], nullptr);
    EXPECT_EQ(subtypes[1], subtypes[0]);
}

// An inline spline whose reference names a curve's subtype has nothing to present: the record around it
// keeps its tokens and writes them back.
TEST(NestedReferences, ASplineNamingACurveSubtypeIsKept)
{
    const std::string records = "intcurve-curve $-1 -1 $-1 forward " + kExactCurve +
                                " I I #\n"
                                "spline-surface $-1 -1 $-1 forward { subsur F 0 F 1 F 0 F 1 spline "
                                "forward { ref 0 } I I I I } I I I I #\n";
    ACIS::File file;
    ASSERT_TRUE(readModel(file, modelOf(700, records, 2)));
    EXPECT_EQ(tokens(recordsOf(writeModel(file, 700))), tokens(records));
    EXPECT_EQ(splineSubtypes(file).front(), nullptr);
}

} // namespace
} // namespace test
