// Hand-written records of the deformed, helical, law, taper, tube, pipe and offset surfaces.

#include "SubtypeTable.h"

namespace test {
namespace {

// A bilinear patch over the unit square and its fit tolerance and discontinuities: a "full" common block.
const std::string kFull =
    "full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0.001 "
    "0 0 0 0 0 0 ";
// Ranges and no approximation: a "none" common block.
const std::string kNone = "none F 0 F 1 F 0 F 2 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 ";
const std::string kPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ";
const std::string kLine = "straight 0 0 0 1 0 0 F 0 F 4 ";

} // namespace

/// The deformed, helical, law, taper, tube, pipe and offset surfaces, each as written at 21800.
std::vector<VersionCase> proceduralSubtypeRecords()
{
    struct Record {
        const char* label;
        std::string subtype;
        // Maps a version to the error expected there; an empty map, written {}, expects no
        // refusal.
        std::map<std::int64_t, ACIS::SCError> refused;
    };
    // Where a surface appears twice, its two records differ in the common block or in the optional
    // tail: the "full" deformed record ends with T and two numbers, the "none" one with a bare F.
    // A number after @ is the length of the string that follows, so it must change with the text:
    // vec(x,2*x,0) has 12 characters and is written @12. Adjacent literals join before any +
    // applies, so each sum needs a std::string operand beside its first literal.
    const Record records[] = {
        {"deformed, full",
         "defm_spl_sur 21200 " + kPlane +
             "3 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear "
             "0 0 0 0 0 1 2 0 0 1 I I 0 1 1 forward I I I I 0.5 7 " +
             kFull + "T 1.5 2.5",
         {}},
        {"deformed, none",
         "defm_spl_sur 21200 " + kPlane +
             "3 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear "
             "0 0 0 0 0 1 2 0 0 1 I I 0 1 1 forward I I I I 0.5 7 " +
             kNone + "F",
         refusedBelow(21200, ACIS::eInternalError)},
        {"helix line",
         "helix_spl_line 21201 F 0 F 1 F 0 F 6.2831853071795862 F 0 F 6.2831853071795862 0 0 0 2 0 0 "
         "0 2 0 0 0 1 0 0 0 1 " +
             kPlane + kPlane + "nullbs nullbs 0 0 1",
         {}},
        {"helix circle",
         "helix_spl_circ 21201 F 0 F 1 F 0 F 6.2831853071795862 0.25 F 0 F 6.2831853071795862 0 0 0 "
         "2 0 0 0 2 0 0 0 1 0.5 0 0 1 " +
             kPlane + kPlane + "nullbs nullbs 0.75",
         refusedBelow(21200, ACIS::eInternalError)},
        {"law", "lawsur 20900 @1 X 0 0 " + kFull + "F", {}},
        {"law with laws",
         "lawsur 20900 @12 vec(x,2*x,0) 1 @5 TRANS 1 0 0 0 1 0 0 0 1 0 0 5 1 no_rotate no_reflect "
         "no_shear 2 @1 Y 1 @4 SURF " +
             kPlane + "F 0 F 1 I I @8 null_law " + kNone + "T",
         refusedBelow(500, ACIS::eInternalError)},
        {"ortho taper", "ortho_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kNone + "T F", {}},
        {"ruled taper",
         "ruled_tpr_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kFull + "T 0 0 1 0.5 0.25 2",
         {}},
        {"swept taper",
         "swept_tpr_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kNone + "F 0 0 1 0.5 0.25",
         refusedBelow(201, ACIS::eInternalError)},
        {"tube", "tubesur 20900 " + kFull + "0.5 " + kLine, {}},
        {"pipe",
         "pipe_spl_sur 20900 1 " + kLine + "straight 0 1 0 1 0 0 I I F 0 F 3.1415926535897931 " + kNone + "T",
         {}},
        {"offset", "off_spl_sur 20900 " + kPlane + "2 forward reversed T F " + kNone + "T", {}},
    };

    std::vector<VersionCase> cases;
    // Cases keep the table's order, and every one gets 21800 as its version, whatever number its
    // subtype text carries.
    for (const Record& record : records)
        cases.push_back({record.label, 21800, spline(record.subtype), record.refused});
    return cases;
}

} // namespace test
