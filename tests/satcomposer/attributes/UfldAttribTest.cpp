/*
 * Makes a position-tracking attribute by hand through its setters, hangs it on the body of a model
 * read from text, and compares the written record with a literal one. The output is then read into
 * a second file, where the attribute comes back without its class but still writes the same
 * record.
 */
#include "satcomposer/attributes/UfldAttribs.h"
#include "satcomposer/core/Topology.h"
#include "tests/satcomposer/Models.h"

#include <gtest/gtest.h>

namespace test {
namespace {

const char kSurfSimp[] = "ufld_surf_simp_attrib-ufld_pos_track_attrib-at_ufld-attrib $-1 -1 $-1 $-1 $0 "
                         "1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear "
                         "1 0 0 0 1 0 0 0 1 0 0 0 2 no_rotate no_reflect no_shear 12 T F T $-1 1 2 3 4 5 #";

TEST(PositionTracking, IsWrittenAsACallerMadeIt)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, kWireBody700));
    auto* track = new ACIS::Attrib_Ufld_Surf_Simp(&file); // the File owns it
    ACIS::AUXTransf doubled;
    doubled.scale = 2.0;
    track->setTransforms({}, doubled);
    track->setTrackingNumber(12);
    track->setFlags(true, false, true);
    track->setValues({1, 2, 3, 4, 5});
    file.GetBody()->AddAttrib(track);
    const std::string written = writeModel(file);
    // The model's own records end at 10, so the attribute becomes record 11 and the body must
    // point to it.
    EXPECT_NE(written.find(std::string("body $11 ")), std::string::npos);
    EXPECT_NE(written.find(kSurfSimp), std::string::npos);
    // Read back, the record has no class of its own; it travels with its tokens kept.
    ACIS::File again;
    ASSERT_TRUE(readModel(again, written));
    EXPECT_EQ(dynamic_cast<const ACIS::Attrib_Ufld_Surf_Simp*>(again.GetBody()->GetAttrib()), nullptr);
    EXPECT_NE(writeModel(again).find(kSurfSimp), std::string::npos);
}

} // namespace
} // namespace test
