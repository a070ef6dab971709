/*
 * Builds boxes, wedges, spheres, frustums and tori through File's Create calls and checks the
 * resulting bodies. A table pairs each shape with its expected counts and a function giving a
 * reference point inside it, and one test runs the table through the shared body checks. Further
 * tests compare corner positions, slopes, cone radii and apex heights with values worked out from
 * the sizes. The rest cover refused sizes, a read that fails, number formatting and the built-in
 * SAT templates. Each test fills its own File objects, so no model state passes between tests.
 */
#include "BodyChecks.h"

#include "host/root/NumberText.h"
#include "satcomposer/construction/SatText.h"
#include "satcomposer/construction/Templates.h"
#include "satcomposer/surfaces/ConeDef.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace test {
namespace {

using ACIS::File;

// Serves the shapes centred on the origin, where one inner point does for the whole body, so the
// argument is ignored.
KaGePoint3d origin(const KaGePoint3d&)
{
    return KaGePoint3d::kOrigin;
}

// The centre of the tube of a torus of major radius `major` nearest a point of it.
InsidePoint tubeCentre(double major)
{
    // Scales the point's direction from the z axis to length `major`. A negative major lands
    // across the axis: for -1, the point (1, 0, 0) gives (-1, 0, 0). A point on the axis has no
    // direction, so it gives the origin instead of dividing by zero.
    return [major](const KaGePoint3d& p) {
        const double around = std::hypot(p.x, p.y);
        return around == 0 ? KaGePoint3d::kOrigin
                           : KaGePoint3d(major * p.x / around, major * p.y / around, 0);
    };
}

struct PrimitiveCase {
    const char* name;
    std::function<void(File&)> make;
    // Faces, edges and vertices in that order, as in 6, 12, 8 for the box.
    BodyCounts counts;
    InsidePoint inside;
};

// The wedge's inner point is the centroid of its right triangle (-1, -3), (1, -3), (-1, 3) in x
// and z, which is (-1/3, -1). The tori cover a major radius above, below and equal to the minor
// one, and a negative one; the last three meet the axis, hence their two vertices.
const PrimitiveCase kPrimitives[] = {
    {"box", [](File& f) { f.CreateBox(2, 4, 6); }, {6, 12, 8}, origin},
    {"wedge",
     [](File& f) { f.CreateWedge(2, 4, 6); },
     {5, 9, 6},
     [](const KaGePoint3d&) { return KaGePoint3d(-1.0 / 3, 0, -1); }},
    {"sphere", [](File& f) { f.CreateSphere(1.5); }, {1, 0, 0}, origin},
    {"frustum", [](File& f) { f.CreateFrustum(10, 4, 2, 1); }, {3, 2, 2}, origin},
    {"cone", [](File& f) { f.CreateFrustum(10, 4, 2, 0); }, {2, 2, 2}, origin},
    {"doughnut", [](File& f) { f.CreateTorus(3, 1); }, {1, 0, 0}, tubeCentre(3)},
    {"apple", [](File& f) { f.CreateTorus(1, 2); }, {1, 2, 2}, tubeCentre(1)},
    {"vortex", [](File& f) { f.CreateTorus(2, 2); }, {1, 2, 2}, tubeCentre(2)},
    {"lemon", [](File& f) { f.CreateTorus(-1, 2); }, {1, 2, 2}, tubeCentre(-1)},
};

TEST(Primitives, AreSoundOutwardBodiesThatSurviveSatAndSab)
{
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        File file;
        c.make(file);
        EXPECT_EQ(countsOf(file), c.counts);
        expectSoundAndRoundTrips(file);
        expectEdgesOnVerticesAndFaces(file, c.inside);
    }
}

std::vector<KaGePoint3d> vertexPoints(const File& file)
{
    std::vector<KaGePoint3d> points;
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* vertex = ACIS::entity_cast<ACIS::Vertex>(entity))
            points.push_back(vertex->getPoint());
    return points;
}

TEST(Primitives, BoxCornersAndWedgeSlopeFollowTheSizes)
{
    File box;
    box.CreateBox(2, 4, 6);
    // The weights give each half size its own digit: 1 + 2 * 10 + 3 * 100 = 321. Sizes put on the
    // wrong axes change the sum, for instance to 312 when x and y are swapped.
    for (const KaGePoint3d& p : vertexPoints(box))
        EXPECT_EQ(std::abs(p.x) + std::abs(p.y) * 10 + std::abs(p.z) * 100, 321);

    File wedge;
    wedge.CreateWedge(2, 4, 6);
    // The slope runs from (1, -3) to (-1, 3) in x and z, along (-2, 6), so its outward unit normal
    // is (3, 0, 1) / sqrt(10).
    const KaGeVector3d slope = KaGeVector3d(3, 0, 1) / std::sqrt(10.0);
    int sloping = 0;
    for (ACIS::ENTITY* entity : wedge.entities()) {
        auto* face = ACIS::entity_cast<ACIS::Face>(entity);
        KaGeVector3d normal;
        if (face && face->isPlane(&normal) && (normal - slope).length() < 1e-12)
            ++sloping;
        if (auto* edge = ACIS::entity_cast<ACIS::Edge>(entity)) {
            const std::unique_ptr<KaGeCurve3d> curve(edge->getGeCurve());
            // The parameter interval stands for the edge length, which also requires lines
            // parametrised by distance. The sloping edges measure sqrt(2² + 6²) = 2 sqrt(10).
            const double length = curve->interval().length();
            EXPECT_TRUE(length == 2 || length == 4 || length == 6 ||
                        std::abs(length - 2 * std::sqrt(10.0)) < 1e-12);
        }
    }
    EXPECT_EQ(sloping, 1);
}

// Gives the definition of the first cone in entity order, or null if there is none, which the
// caller must rule out before reading it.
const ACIS::ConeDef* coneOf(const File& file)
{
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* cone = ACIS::entity_cast<ACIS::Cone>(entity))
            return cone->GetDef();
    return nullptr;
}

TEST(Primitives, FrustumRadiiWithinAMillionthSnapAndATinyTopIsAnApex)
{
    struct Case {
        const char* name;
        double ry, top;
        std::size_t faces;
        double rx, t; // the base radius along x and the top radius that the body takes
    };
    // Height 10 and the x radius 4 stay fixed. The pair 0.0000011 and 0.000001 brackets the limit
    // at which the top face disappears; the limit itself counts as an apex.
    const Case cases[] = {
        {"frustum", 2, 1, 3, 4, 1},
        {"base radii a millionth apart take their mean", 4.0000005, 1, 3, 4.00000025, 1},
        {"a top a millionth from the base is a cylinder", 2, 4.0000005, 3, 4, 4},
        {"a top above a millionth has a face", 2, 0.0000011, 3, 4, 0.0000011},
        {"a top of a millionth is an apex", 2, 0.000001, 2, 4, 0.000001},
        {"no top is an apex", 2, 0, 2, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file;
        file.CreateFrustum(10, 4, c.ry, c.top);
        EXPECT_EQ(countsOf(file).faces, c.faces);
        const ACIS::ConeDef* cone = coneOf(file);
        ASSERT_NE(cone, nullptr);
        // The ratio is 2 / 4 = 0.5, or exactly 1 once nearly equal base radii have been merged.
        EXPECT_EQ(cone->base().ratio, c.ry == 2 ? 0.5 : 1.0);
        // The cone's base ellipse lies halfway up, so radii 4 and 1 give 2.5. An apex body still
        // uses the given top radius here: 0.000001 gives 2.0000005, although its vertex is at x =
        // 0.
        EXPECT_NEAR(cone->base().majorRadius(), (c.rx + c.t) / 2, 1e-12);
        // Negative when the body narrows upwards: 4 to 1 over height 10 gives -3 / sqrt(109),
        // about -0.287. A cylinder gives 0.
        EXPECT_NEAR(cone->sine(), (c.t - c.rx) / std::hypot(c.t - c.rx, 10), 1e-12);
        // The top's vertex stands on its ellipse, or at the apex.
        double top = -1;
        // Starting from -1 makes a body with no vertex above z = 0 fail, since the expected values
        // are zero or more.
        for (const KaGePoint3d& p : vertexPoints(file))
            if (p.z > 0)
                top = std::max(top, p.x);
        EXPECT_EQ(top, c.faces == 3 ? c.t : 0);
    }
}

TEST(Primitives, ApexHeightsComeFromTheTorus)
{
    File apple;
    apple.CreateTorus(1, 2);
    File vortex;
    vortex.CreateTorus(2, 2);
    // The tube circle meets the axis at sqrt(minor² - major²), so 1 and 2 give sqrt(3). Equal
    // radii would give 0 and make both vertices coincide; the vortex is expected to hold them 1e-6
    // above and below the centre instead.
    for (auto [file, height] : {std::pair{&apple, std::sqrt(3.0)}, std::pair{&vortex, 1e-6}})
        for (const KaGePoint3d& p : vertexPoints(*file)) {
            EXPECT_EQ(std::hypot(p.x, p.y), 0);
            EXPECT_NEAR(std::abs(p.z), height, 1e-15);
        }
}

TEST(Primitives, EachCallReplacesTheModelAndUnsoundSizesLeaveIt)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The radii 4e-7 and -4e-7 are within a millionth of each other, yet their mean is 0. The
    // wedge of 1e200 has finite sizes whose squares overflow. A negative major radius has to be
    // smaller in size than the minor one, so -3 and -2 fail with 2 where -1 is accepted.
    const std::function<void(File&)> refused[] = {
        [](File& f) { f.CreateBox(-2, 4, 6); },
        [](File& f) { f.CreateBox(2, 0, 6); },
        [=](File& f) { f.CreateBox(2, 4, nan); },
        [](File& f) { f.CreateWedge(2, 4, -6); },
        [=](File& f) { f.CreateWedge(inf, 4, 6); },
        [=](File& f) { f.CreateSphere(nan); },
        [](File& f) { f.CreateFrustum(0, 4, 2, 1); },
        [](File& f) { f.CreateFrustum(10, 0, 2, 1); },
        [](File& f) { f.CreateFrustum(10, 4, 0, 1); },
        [=](File& f) { f.CreateFrustum(10, 4, 2, inf); },
        [](File& f) { f.CreateFrustum(10, 4e-7, -4e-7, 1); },
        // Sums and ratios out of range: the mean, the middle radius, the ratio too large or zero.
        [](File& f) { f.CreateFrustum(10, 1e308, 1e308, 1); },
        [](File& f) { f.CreateFrustum(10, 1e308, 2, 1e308); },
        [](File& f) { f.CreateFrustum(10, 1e-300, 1e300, 1); },
        [](File& f) { f.CreateFrustum(10, 1e300, 1e-300, 1); },
        [](File& f) { f.CreateWedge(1e200, 4, 1e200); },
        [](File& f) { f.CreateTorus(2, -1); },
        [](File& f) { f.CreateTorus(-3, 2); },
        [](File& f) { f.CreateTorus(-2, 2); },
        [=](File& f) { f.CreateTorus(nan, 1); },
    };
    for (const auto& make : refused) {
        File file;
        file.CreateBox(2, 4, 6);
        // The sphere must displace the box, so the counts 1, 0, 0 below show both the replacement
        // and that the refused call changed nothing.
        file.CreateSphere(1);
        const std::string before = writeModel(file, 700);
        make(file);
        EXPECT_EQ(countsOf(file), (BodyCounts{1, 0, 0}));
        EXPECT_EQ(undated(writeModel(file, 700)), undated(before));
    }
}

// Unlike the other primitives, a sphere accepts a radius of zero or less. The search text holds
// the centre, the radius and the start of the next vector, so a radius with its sign dropped would
// not match.
TEST(Primitives, ZeroAndNegativeSphereRadiiAreWrittenAsGiven)
{
    for (const double radius : {0.0, -2.0}) {
        File file;
        file.CreateSphere(radius);
        EXPECT_EQ(countsOf(file), (BodyCounts{1, 0, 0}));
        EXPECT_NE(
            writeModel(file, 700).find(" 0 0 0 " + std::string(ACIS::doubleToSatText(radius)) + " 1 0 0 "),
            std::string::npos);
    }
}

// A failed read differs from a refused Create call: the earlier box is not kept, and the partly
// read records go too.
TEST(Primitives, AFailedReadLeavesTheModelEmpty)
{
    File file;
    file.CreateBox(2, 4, 6);
    std::string text = ACIS::fillTemplate(ACIS::templates::kDoughnutTorus, "R r", {{"R", 3}, {"r", 1}});
    // The header announces five records; the read stops at the fourth, having made a lump and shell.
    file.CreateFromString(text.substr(0, text.find("-3 face")));
    EXPECT_EQ(file.size(), 0u);
}

TEST(SatText, IsShortWhereExactAndOtherwiseSeventeenDigits)
{
    EXPECT_EQ(ACIS::doubleToSatText(0.5), "0.5");
    EXPECT_EQ(ACIS::doubleToSatText(3), "3");
    EXPECT_EQ(ACIS::doubleToSatText(-1.0 / 3), "-0.33333333333333331");
    // Reading the text back must give the identical double, so the comparison is exact.
    for (const double value : {0.1, -1e-300, 6.02e23})
        EXPECT_EQ(kaStrToD(ACIS::doubleToSatText(value)), value);
    EXPECT_EQ(ACIS::doubleToSatText(0.1), "0.10000000000000001");
    // Three mismatches throw: more placeholders than names, more names than placeholders, and a
    // name with no value.
    EXPECT_THROW((void)ACIS::fillTemplate("a %s b %s", "x", {{"x", 1}}), std::logic_error);
    EXPECT_THROW((void)ACIS::fillTemplate("a %s", "x x", {{"x", 1}}), std::logic_error);
    EXPECT_THROW((void)ACIS::fillTemplate("a %s", "y", {{"x", 1}}), std::logic_error);
}

struct TemplateShape {
    const char* text;
    std::size_t bytes, placeholders, records;
    // Whether the text closes with its end marker line, which adds one to the line count.
    bool endLine;
};

TEST(Templates, HaveTheirSizesAndHeaders)
{
    namespace t = ACIS::templates;
    const TemplateShape shapes[] = {
        {t::kBox, 4054, 78, 85, false},        {t::kWedge, 3171, 73, 66, false},
        {t::kSphere, 324, 1, 5, false},        {t::kFrustum, 1255, 17, 25, false},
        {t::kApex, 985, 12, 20, false},        {t::kAppleTorus, 781, 4, 15, true},
        {t::kLemonTorus, 781, 4, 15, true},    {t::kVortexTorus, 794, 2, 15, true},
        {t::kDoughnutTorus, 356, 2, 5, false},
    };
    for (const TemplateShape& shape : shapes) {
        const std::string_view text(shape.text);
        SCOPED_TRACE(text.substr(0, 12));
        EXPECT_EQ(text.size(), shape.bytes);
        std::size_t percents = 0, placeholders = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Counting bare percent signs as well as "%s" shows that no other percent sequence is
            // present.
            percents += text[i] == '%';
            placeholders += text.substr(i, 2) == "%s";
            EXPECT_TRUE(text[i] == '\n' || (text[i] >= ' ' && text[i] <= '~'));
        }
        EXPECT_EQ(percents, shape.placeholders);
        EXPECT_EQ(placeholders, shape.placeholders);
        EXPECT_TRUE(text.starts_with("700 " + std::to_string(shape.records) + " 1 0\n"));
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        // Three header lines, one line per record and the optional end line: 3 + 85 + 0 = 88 for
        // the box, 3 + 15 + 1 = 19 for the apple.
        EXPECT_EQ(lines, 3 + shape.records + shape.endLine);
        EXPECT_EQ(text.ends_with("End-of-ACIS-data\n"), shape.endLine);
        EXPECT_NE(text.find("\n1 9.9999999999999995e-007 1e-010\n"), std::string_view::npos);
    }
}

} // namespace
} // namespace test
