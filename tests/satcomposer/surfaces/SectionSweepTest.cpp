// The section sweep on spines chosen so that each step of it shows: which sections are taken, how the rows
// between them are carried and weighted, and which spines it refuses.

#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "satcomposer/curves/NURBSSurface.h"
#include "satcomposer/surfaces/Spl_sur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace test {
namespace {

/// Sections that are the segment from y = -1 to y = 1 through the spine's point; it records where it
/// was asked for them.
class Segments final : public ACIS::Spl_sur {
public:
    Segments() : Spl_sur(nullptr) {}
    KaAnsiString GetName(long) const override { return "segments"; }
    ACIS::SCc_NURBSCurve* MakeCrossSection(const ACIS::SCc_NURBSCurve* spine, double t) const override
    {
        asked.push_back(t);
        KaGePoint3d centre;
        spine->getPointAt(t, centre);
        return new ACIS::SCc_NURBSCurve(centre + KaGeVector3d(0, -1, 0), centre + KaGeVector3d(0, 1, 0),
                                        nullptr);
    }
    mutable std::vector<double> asked;
};

struct Spine {
    std::vector<KaGePoint3d> points;
    std::vector<double> knots;
};

ACIS::SCc_NURBSCurve curveOf(const Spine& spine)
{
    return ACIS::SCc_NURBSCurve(spine.points.data(), static_cast<int>(spine.points.size()),
                                spine.knots.data(), static_cast<int>(spine.knots.size()));
}

/// The swept net as a host surface; empty when the sweep gives nothing.
std::unique_ptr<KaGeNurbSurface> sweep(const Segments& sections, const Spine& spine)
{
    const ACIS::SCc_NURBSCurve curve = curveOf(spine);
    std::unique_ptr<ACIS::SCc_NURBSSurface> swept(sections.MakeNURBSSurface(&curve));
    if (!swept)
        return nullptr;
    auto host = std::make_unique<KaGeNurbSurface>();
    swept->makeGeNurbs(*host);
    return host;
}

TEST(SectionSweep, SectionsAreTakenAtTheBreakpointsOnce)
{
    struct Case {
        const char* label;
        Spine spine;
        std::vector<double> asked;
        int rows;
    };
    const Case cases[] = {
        {"polyline", {{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, {0, 0, 1, 2, 2}}, {0, 1, 2}, 3},
        {"one cubic span",
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}},
         {0, 1},
         4},
        // An inner knot of multiplicity 2 is raised to 3: one row more, one section there.
        {"double inner knot",
         {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {0, 0, 0, 0, 1, 1, 2, 2, 2, 2}},
         {0, 1, 2},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Segments sections;
        const auto surface = sweep(sections, c.spine);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(sections.asked, c.asked);
        EXPECT_EQ(surface->numControlPointsInV(), c.rows);
        EXPECT_EQ(surface->numControlPointsInU(), 2);
    }
}

TEST(SectionSweep, RowsBetweenSectionsFollowTheControlPolygon)
{
    // Along a straight cubic the carried rows land on the inner control points: rows 1 and 2 are the
    // segment at x = 1 and x = 2, and the surface is the flat strip.
    Segments sections;
    const auto strip =
        sweep(sections, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}});
    ASSERT_NE(strip, nullptr);
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(strip->controlPointAt(0, row).isEqualTo({double(row), -1, 0}, KaGeTol(1e-12)));
        EXPECT_TRUE(strip->controlPointAt(1, row).isEqualTo({double(row), 1, 0}, KaGeTol(1e-12)));
    }
    // A quadratic turning by a right angle carries its ends to the mitre plane at the corner and weights
    // the middle row by cos 45; along a straight one the factor is 1.
    struct Case {
        std::vector<KaGePoint3d> points;
        double weight;
        KaGeVector3d mitre; // the normal of the mitre plane at the middle control point
    };
    const Case cases[] = {{{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, std::cos(std::numbers::pi / 4), {1, 1, 0}},
                          {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1, {1, 0, 0}}};
    for (const Case& c : cases) {
        Segments quadratic;
        const auto surface = sweep(quadratic, {c.points, {0, 0, 0, 1, 1, 1}});
        ASSERT_NE(surface, nullptr);
        EXPECT_NEAR(surface->weightAt(0, 1), c.weight, 1e-12);
        EXPECT_NEAR(surface->weightAt(1, 1), c.weight, 1e-12);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR((surface->controlPointAt(i, 1) - c.points[1]).dotProduct(c.mitre), 0, 1e-12);
    }
}

TEST(SectionSweep, SpinesItCannotFollowGiveNothing)
{
    const Spine spines[] = {
        {{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}},                                      // order 1
        {{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}}, {0, 1, 2, 3, 4, 5, 6, 7}}, // not clamped
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}}, // a leg of no length
        {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}}, // doubling back
    };
    for (const Spine& spine : spines) {
        Segments sections;
        EXPECT_EQ(sweep(sections, spine), nullptr);
    }
    // The base subtype has no sections to give.
    class Plain final : public ACIS::Spl_sur {
    public:
        Plain() : Spl_sur(nullptr) {}
        KaAnsiString GetName(long) const override { return "plain"; }
    } plain;
    const ACIS::SCc_NURBSCurve line = curveOf({{{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 1}});
    EXPECT_THROW(plain.MakeNURBSSurface(&line), ACIS::SCException);
}

} // namespace
} // namespace test
