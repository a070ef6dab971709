// One table of a hand-written record of every spline-surface subtype, each taken through every version in
// text and SAB.

#include "SubtypeTable.h"
#include "satcomposer/surfaces/BlendFamily.h"
#include "satcomposer/surfaces/Cl_loft_spl_sur.h"
#include "satcomposer/surfaces/Defm_spl_sur.h"
#include "satcomposer/surfaces/Exact_spl_sur.h"
#include "satcomposer/surfaces/HelixSurfaces.h"
#include "satcomposer/surfaces/Law_spl_sur.h"
#include "satcomposer/surfaces/Loft_spl_sur.h"
#include "satcomposer/surfaces/Net_spl_sur.h"
#include "satcomposer/surfaces/Off_spl_sur.h"
#include "satcomposer/surfaces/Rot_spl_sur.h"
#include "satcomposer/surfaces/Skin_spl_sur.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SumSurfaces.h"
#include "satcomposer/surfaces/Sweep_spl_sur.h"
#include "satcomposer/surfaces/Sweep_sur.h"
#include "satcomposer/surfaces/TaperSurfaces.h"
#include "satcomposer/surfaces/TubeSurfaces.h"
#include "satcomposer/surfaces/Vbl_spl_sur.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>

namespace test {
namespace {

// Joins the records of all families into one list. Both tests below draw on it, so a record added
// to a family is taken through the versions and also counted towards the registered classes.
std::vector<VersionCase> everySubtype()
{
    std::vector<VersionCase> all;
    // The braced list deduces one element type, so a new family must be a function of the same
    // signature as the others.
    for (auto family :
         {exactSubtypeRecords, sumSubtypeRecords, rotationSubtypeRecords, sectionSubtypeRecords,
          blendSubtypeRecords, vertexBlendRecords, sweepSubtypeRecords, proceduralSubtypeRecords})
        for (VersionCase& c : family())
            all.push_back(std::move(c));
    return all;
}

// Writing fails only where the subtype cannot be held by the version; otherwise what was written reads
// back and is written again byte for byte.
TEST(EverySubtype, GoesThroughEveryVersionInTextAndSab)
{
    expectEveryVersion(everySubtype());
}

// The classes that the subtype registry creates for spline surfaces.
const std::set<std::type_index> kRegistered = {
    typeid(ACIS::Exact_spl_sur),
    typeid(ACIS::Sum_spl_sur),
    typeid(ACIS::Cyl_sur),
    typeid(ACIS::Sub_spl_sur),
    typeid(ACIS::Rot_spl_sur),
    typeid(ACIS::Net_spl_sur),
    typeid(ACIS::Skin_spl_sur),
    typeid(ACIS::Loft_spl_sur),
    typeid(ACIS::Cl_loft_spl_sur),
    typeid(ACIS::Rb_Blend_spl_sur),
    typeid(ACIS::G2_Blend_spl_sur),
    typeid(ACIS::Sss_blend_spl_sur),
    typeid(ACIS::Var_blend_spl_sur),
    typeid(ACIS::Srf_srf_v_bl_spl_sur),
    typeid(ACIS::Vbl_spl_sur),
    typeid(ACIS::Sweep_spl_sur),
    typeid(ACIS::Sweep_sur),
    typeid(ACIS::Defm_spl_sur),
    typeid(ACIS::Helix_spl_line),
    typeid(ACIS::Helix_spl_circ),
    typeid(ACIS::Law_spl_sur),
    typeid(ACIS::Under_Taper_spl_sur),
    typeid(ACIS::Swept_taper_spl_sur),
    typeid(ACIS::Ruled_taper_spl_sur),
    typeid(ACIS::Tube_spl_sur),
    typeid(ACIS::Pipe_spl_sur),
    typeid(ACIS::Off_spl_sur),
};

// Reads each record at its own version and collects the class of the subtype it creates. The sets
// must be equal, so the test fails both for a listed class without a record and for a record whose
// class is not listed. Several records may share a class, as the set keeps one entry for them. A
// class added to the registry needs its line in kRegistered by hand, since the registry itself is
// not asked.
TEST(EverySubtype, TheTableHoldsEveryRegisteredClass)
{
    std::set<std::type_index> held;
    for (const VersionCase& c : everySubtype()) {
        ACIS::File file;
        const auto definition = readDef(file, c.text, c.version);
        // The cast is unchecked and relies on every record of the table being a spline surface.
        const ACIS::SUBTYPE_OBJECT* subtype = static_cast<const ACIS::SplineDef&>(*definition).subtype();
        // Stops before typeid, which throws when given a dereferenced null pointer.
        ASSERT_NE(subtype, nullptr) << c.label;
        // Applied to the object rather than the pointer, typeid gives the class actually created,
        // not the declared base.
        held.insert(typeid(*subtype));
    }
    EXPECT_EQ(held, kRegistered);
}

} // namespace
} // namespace test
