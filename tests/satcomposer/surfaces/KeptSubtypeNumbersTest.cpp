#include "Models.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

constexpr std::string_view kHead = "700 0 1 0 \n"
                                   "@5 maker @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2004 \n"
                                   "1 9.9999999999999995e-07 1e-10 \n"
                                   "body $-1 -1 $-1 $-1 $-1 $-1 #\n";

// An exact curve from the origin along x, ending at `end`.
std::string exactCurve(const std::string& end)
{
    return "{ exactcur full nubs 1 open 2 0 1 1 1 0 0 0 " + end +
           " 0 0 0.001 null_surface null_surface nullbs nullbs I I 0 0 0 F 0 F 1 }";
}

const ACIS::SUBTYPE_OBJECT* curveSubtype(const ACIS::File& file, std::size_t nth)
{
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* curve = dynamic_cast<const ACIS::Intcurve*>(entity))
            if (nth-- == 0)
                return curve->GetDef()->GetSubTypeOrNull();
    return nullptr;
}

// A record kept as tokens because its outer subtype is not built still numbers the subtypes it frames, so
// the reference after it names the subtype it was written against.
TEST(KeptSubtypeNumbers, SubtypesInsideAKeptRecordKeepTheirNumbers)
{
    struct Case {
        const char* label;
        std::string kept;
        int later; // the number of the subtype after the kept record
    };
    const Case cases[] = {
        {"spline surface",
         "spline-surface $-1 -1 $-1 forward { unbuilt_spl_sur 1 " + exactCurve("2") + " } I I I I #\n", 2},
        {"intcurve", "intcurve-curve $-1 -1 $-1 forward { unbuilt_int_cur " + exactCurve("2") + " } I I #\n",
         2},
        {"pcurve", "pcurve $-1 -1 $-1 0 forward { unbuilt_par_cur " + exactCurve("2") + " } 0 0 #\n", 2},
        // Read as far as the profile's subtype, then kept: the numbers of the first attempt are taken again.
        {"spline surface kept on reading",
         "spline-surface $-1 -1 $-1 forward { rotsur intcurve forward { unbuilt_int_cur " + exactCurve("2") +
             " } I I 0 0 0 0 0 1 none F 0 F 1 F 0 F 3.5 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 } "
             "I I I I #\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string model = std::string(kHead) + c.kept + "intcurve-curve $-1 -1 $-1 forward " +
                                  exactCurve("3") + " I I #\n" + "intcurve-curve $-1 -1 $-1 reversed { ref " +
                                  std::to_string(c.later) + " } I I #\nEnd-of-ACIS-data\n";
        ACIS::File file;
        ASSERT_TRUE(readModel(file, model));
        const std::size_t first = c.kept.starts_with("intcurve") ? 1 : 0;
        ASSERT_NE(curveSubtype(file, first), nullptr);
        EXPECT_EQ(curveSubtype(file, first + 1), curveSubtype(file, first));
        const std::string written = writeModel(file);
        EXPECT_NE(written.find(c.kept.substr(0, c.kept.size() - 1)), std::string::npos) << written;
        EXPECT_NE(written.find("reversed { ref " + std::to_string(c.later) + " }"), std::string::npos)
            << written;
        ACIS::File again;
        ASSERT_TRUE(readModel(again, written));
        EXPECT_EQ(writeModel(again), written);
    }
}

} // namespace
} // namespace test
