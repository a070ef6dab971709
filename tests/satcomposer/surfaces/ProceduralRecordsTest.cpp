// Hand-written records of the deformed, helical, law, taper, tube, pipe and offset surfaces, taken through
// every version and both forms.

#include "../curves/CurveRecords.h"

#include <gtest/gtest.h>

#include <set>

namespace test {
namespace {

constexpr int kVersions[] = {105, 200, 300, 400, 500, 700, 20800, 21200, 21500, 21800, 22300};

// A bilinear patch over the unit square and its fit tolerance and discontinuities: a "full" common block.
const std::string kFull =
    "full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 0 0 0 1 0 0 0 1 0 1 1 0 0.001 "
    "0 0 0 0 0 0 ";
// Ranges and no approximation: a "none" common block.
const std::string kNone = "none F 0 F 1 F 0 F 2 OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0 ";
const std::string kPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I ";
const std::string kLine = "straight 0 0 0 1 0 0 F 0 F 4 ";
const std::string kCircle = "ellipse 0 0 0 0 0 1 1 0 0 1 F 0 F 6.2831853071795862 ";

struct RecordCase {
    const char* label;
    std::string subtype; // as written at 21800
    std::set<int> failing;
};

std::set<int> below(int version)
{
    std::set<int> versions;
    for (const int v : kVersions)
        if (v < version)
            versions.insert(v);
    return versions;
}

const RecordCase kCases[] = {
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
     below(21200)},
    {"helix line",
     "helix_spl_line 21201 F 0 F 1 F 0 F 6.2831853071795862 F 0 F 6.2831853071795862 0 0 0 2 0 0 "
     "0 2 0 0 0 1 0 0 0 1 " +
         kPlane + kPlane + "nullbs nullbs 0 0 1",
     {}},
    {"helix circle",
     "helix_spl_circ 21201 F 0 F 1 F 0 F 6.2831853071795862 0.25 F 0 F 6.2831853071795862 0 0 0 "
     "2 0 0 0 2 0 0 0 1 0.5 0 0 1 " +
         kPlane + kPlane + "nullbs nullbs 0.75",
     below(21200)},
    {"law", "lawsur 20900 @1 X 0 0 " + kFull + "F", {}},
    {"law with laws",
     "lawsur 20900 @12 vec(x,2*x,0) 1 @5 TRANS 1 0 0 0 1 0 0 0 1 0 0 5 1 no_rotate no_reflect "
     "no_shear 2 @1 Y 1 @4 SURF " +
         kPlane + "F 0 F 1 I I @8 null_law " + kNone + "T",
     below(500)},
    {"ortho taper", "ortho_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kNone + "T F", {}},
    {"ruled taper",
     "ruled_tpr_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kFull + "T 0 0 1 0.5 0.25 2",
     {}},
    {"swept taper", "swept_tpr_spl_sur 20900 " + kPlane + kLine + "nullbs 0.5 " + kNone + "F 0 0 1 0.5 0.25",
     below(201)},
    {"tube", "tubesur 20900 " + kFull + "0.5 " + kLine, {}},
    {"pipe",
     "pipe_spl_sur 20900 1 " + kLine + "straight 0 1 0 1 0 0 I I F 0 F 3.1415926535897931 " + kNone + "T",
     {}},
    {"offset", "off_spl_sur 20900 " + kPlane + "2 forward reversed T F " + kNone + "T", {}},
};

/// The text without its second line, which holds the date of the write.
std::string undated(const std::string& text)
{
    const std::size_t first = text.find('\n');
    const std::size_t second = text.find('\n', first + 1);
    return first == std::string::npos || second == std::string::npos
               ? text
               : text.substr(0, first) + text.substr(second);
}

std::string recordOf(const std::string& subtype)
{
    return "spline-surface $-1 -1 $-1 forward { " + subtype + " } I I I I #\n";
}

TEST(ProceduralRecords, EachVersionAndFormReadsBackAndRewritesTheSame)
{
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(c.label);
        ACIS::File source;
        ASSERT_TRUE(readModel(source, modelOf(21800, recordOf(c.subtype), 1)));
        for (const int version : kVersions) {
            SCOPED_TRACE(version);
            const std::string text = writeModel(source, version);
            if (c.failing.contains(version)) {
                EXPECT_EQ(text, "");
                continue;
            }
            ASSERT_NE(text, "");
            ACIS::File again;
            ASSERT_TRUE(readModel(again, text)) << text;
            EXPECT_EQ(undated(writeModel(again, version)), undated(text));
            ACIS::File binary;
            ASSERT_TRUE(readModel(binary, writeModel(source, version | kVersionWordBinary)));
            EXPECT_EQ(undated(writeModel(binary, version)), undated(text));
        }
    }
}

} // namespace
} // namespace test
