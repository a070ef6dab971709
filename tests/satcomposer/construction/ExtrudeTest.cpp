#include "BodyChecks.h"
#include "Profiles.h"

#include <cmath>

namespace test {
namespace {

using ACIS::File;

// A point inside the prism over the 2 x 3 rectangle from z = low to z = high, a little in from `p`;
// with a hole, also away from the hole's axis.
InsidePoint insidePrism(double low, double high, bool hole)
{
    return [=](const KaGePoint3d& p) {
        KaGeVector3d in(1 - p.x, 1.5 - p.y, (low + high) / 2 - p.z);
        const KaGeVector3d fromAxis(p.x - 1, p.y - 1.5, 0);
        if (hole && std::abs(fromAxis.length() - 0.5) < 1e-9)
            in = fromAxis.normal() + KaGeVector3d(0, 0, (low + high) / 2 - p.z).normal();
        return p + in.normal() * 0.1;
    };
}

struct ExtrusionCase {
    const char* name;
    std::string profile;
    double height;
    BodyCounts counts;
    InsidePoint inside;
};

TEST(Extrude, MakesSoundOutwardPrisms)
{
    const ExtrusionCase cases[] = {
        {"up", rectangle(), 5, {6, 12, 8}, insidePrism(0, 5, false)},
        {"down", rectangle(), -5, {6, 12, 8}, insidePrism(-5, 0, false)},
        // The same face normal from a plane turned over and a reversed face.
        {"reversed profile", rectangle("reversed", "0 0 -1"), 5, {6, 12, 8}, insidePrism(0, 5, false)},
        {"with a hole", rectangleWithHole(), 5, {7, 14, 10}, insidePrism(0, 5, true)},
        {"disc",
         disc(),
         2,
         {3, 2, 2},
         [](const KaGePoint3d& p) { return KaGePoint3d(0, 0, 1) + (p - KaGePoint3d(0, 0, 1)) * 0.5; }},
    };
    for (const ExtrusionCase& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        ASSERT_TRUE(readModel(file, c.profile));
        ASSERT_TRUE(file.Extrude(c.height, 0, false));
        EXPECT_EQ(countsOf(file), c.counts);
        expectSoundAndRoundTrips(file);
        expectEdgesOnVerticesAndFaces(file, c.inside);
    }
}

TEST(Extrude, RefusesBeforeChangingAnything)
{
    struct Refusal {
        const char* name;
        std::string model;
        double height, taper;
    };
    std::string edgeWithoutCurve = profileBody("forward", "0 0 1", rectangleRecords("$-1"), 26);
    edgeWithoutCurve.replace(edgeWithoutCurve.find("$26 $6 $3"), 3, "$-1");
    std::string withoutLoops = rectangle();
    withoutLoops.replace(withoutLoops.find("$4 $2 $-1 $5"), 2, "$-1");
    const Refusal refusals[] = {
        {"taper", rectangle(), 5, 2e-10},
        {"no height", rectangle(), 1e-10, 0},
        {"no body", "", 5, 0},
        {"edge without curve", edgeWithoutCurve, 5, 0},
        {"face without loops", withoutLoops, 5, 0},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        File file;
        if (!r.model.empty()) {
            ASSERT_TRUE(readModel(file, r.model));
        }
        const std::string before = writeModel(file, 700);
        EXPECT_FALSE(file.Extrude(r.height, r.taper, false));
        EXPECT_EQ(undated(writeModel(file, 700)), undated(before));
    }
    File sphere;
    sphere.CreateSphere(1);
    const std::string before = writeModel(sphere, 700);
    EXPECT_FALSE(sphere.Extrude(5, 0, false));
    EXPECT_EQ(undated(writeModel(sphere, 700)), undated(before));
}

} // namespace
} // namespace test
