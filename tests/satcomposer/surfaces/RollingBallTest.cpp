#include "SubtypeVersions.h"
#include "satcomposer/surfaces/BlendFamily.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace test {
namespace {

constexpr const char* kFloor =
    "@11 blendsupsur plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_curve nullbs 0 0 0 ";
constexpr const char* kWall =
    "@11 blendsupsur plane 0 0 0 1 0 0 0 1 0 forward_v I I I I null_curve nullbs 0 0 0 ";
// The cylinder of radius 4 about z, as a support.
constexpr const char* kDrum =
    "@11 blendsupsur cone 0 0 0 0 0 1 4 0 0 1 I I 0 1 4 forward I I I I null_curve nullbs 0 0 0 ";

// A rolling-ball blend without a stored approximation, so that its surface is its construction.
std::string rollingBall(const std::string& supports, const std::string& spine,
                        const std::string& curveInterval, const std::string& vRange)
{
    return spline("rbblnsur " + supports + spine + "no_radius F 0 F 1 " + curveInterval +
                  " 0 0 0 0 none F 0 F 1 " + vRange + " OPEN OPEN NON_SINGULAR NON_SINGULAR 0 0 0 0 0 0");
}

const ACIS::BS3_Surface* constructed(const ACIS::SurfaceDef& definition)
{
    return static_cast<const ACIS::Spl_sur*>(static_cast<const ACIS::SplineDef&>(definition).subtype())
        ->GetNurbs();
}

// A ball of radius 1 rolled in the corner of the floor z = 0 and the wall x = 0, along y: every point of
// the blend lies 1 from the spine, and its two edges lie on the two supports.
TEST(RollingBall, ABallInACornerTouchesBothSupports)
{
    for (const char* offsets : {"1 -1 ", "-1 3 "}) {
        SCOPED_TRACE(offsets);
        ACIS::File file;
        const auto blend =
            readDef(file,
                    rollingBall(std::string(kFloor) + kWall,
                                std::string("straight 1 0 1 0 1 0 F 0 F 2 ") + offsets, "I I", "F 0 F 2"),
                    700);
        const ACIS::BS3_Surface* nurbs = constructed(*blend);
        ASSERT_NE(nurbs, nullptr);
        KaGeInterval u, v;
        nurbs->getEnvelope(u, v);
        EXPECT_NEAR(v.lowerBound(), 0, 1e-12);
        EXPECT_NEAR(v.upperBound(), 2, 1e-12);
        for (int j = 0; j <= 8; ++j) {
            const double t = v.lowerBound() + v.length() * j / 8;
            for (int i = 0; i <= 4; ++i) {
                const KaGePoint3d p = nurbs->evalPoint({u.lowerBound() + u.length() * i / 4, t});
                EXPECT_NEAR(std::hypot(p.x - 1, p.z - 1), 1, 1e-6);
                EXPECT_NEAR(p.y, t, 1e-6);
            }
            EXPECT_NEAR(nurbs->evalPoint({u.lowerBound(), t}).z, 0, 1e-6);
            EXPECT_NEAR(nurbs->evalPoint({u.upperBound(), t}).x, 0, 1e-6);
        }
    }
    // Open at an end, a straight spine has no length to roll along.
    ACIS::File file;
    const auto open = readDef(
        file, rollingBall(std::string(kFloor) + kWall, "straight 1 0 1 0 1 0 F 0 I 1 -1 ", "I I", "F 0 F 2"),
        700);
    EXPECT_EQ(constructed(*open), nullptr);
}

// Round a drum of radius 4 standing on the floor, a ball of radius 1 rolls on a circle of radius 5 at
// height 1: over the whole turn, or over the blend's own interval along the circle.
TEST(RollingBall, ACircularSpineRunsOverItsTurnOrTheBlendsInterval)
{
    const std::string circle = "ellipse 0 0 1 0 0 1 5 0 0 1 I I 1 1 ";
    const struct {
        const char* curveInterval;
        const char* vRange;
        double start, end;
    } cases[] = {
        {"I I", "I I", 0, 2 * std::numbers::pi},
        {"F 0.5 F 1.5", "I I", 0.5, 1.5},
        {"I I", "F 1 F 2", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curveInterval);
        ACIS::File file;
        const auto blend =
            readDef(file, rollingBall(std::string(kFloor) + kDrum, circle, c.curveInterval, c.vRange), 700);
        const ACIS::BS3_Surface* nurbs = constructed(*blend);
        ASSERT_NE(nurbs, nullptr);
        KaGeInterval u, v;
        nurbs->getEnvelope(u, v);
        EXPECT_NEAR(v.lowerBound(), c.start, 1e-12);
        EXPECT_NEAR(v.upperBound(), c.end, 1e-12);
        for (int j = 0; j <= 6; ++j) {
            const KaGePoint3d p =
                nurbs->evalPoint({u.lowerBound() + u.length() / 2, v.lowerBound() + v.length() * j / 6});
            // Half way round the arc, the point lies on the torus swept by the ball.
            EXPECT_NEAR(std::hypot(std::hypot(p.x, p.y) - 5, p.z - 1), 1, 1e-5);
        }
    }
}

// Each stored approximation of a real rolling-ball blend lies on the blend that the construction builds
// from its supports, within the record's fit tolerance; the few that do not are listed.
TEST(RollingBall, RealApproximationsLieOnTheConstruction)
{
    int compared = 0, agreeing = 0;
    std::string outliers;
    const bool found = forEachCorpusModel([&](const CorpusModel& model, ACIS::File& file) {
        for (const ACIS::ENTITY* entity : file.entities()) {
            const auto* spline = dynamic_cast<const ACIS::Spline*>(entity);
            const auto* rb =
                spline ? dynamic_cast<const ACIS::Rb_Blend_spl_sur*>(spline->GetDef()->subtype()) : nullptr;
            ACIS::BS3_Surface made;
            if (!rb || !rb->storedApproximation() || !rb->CalculateNURBS(made))
                continue;
            const ACIS::BS3_Surface& stored = *rb->storedApproximation();
            KaGeInterval u, v;
            stored.getEnvelope(u, v);
            double worst = 0;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    const KaGePoint3d p = stored.evalPoint(
                        {u.lowerBound() + u.length() * i / 8, v.lowerBound() + v.length() * j / 8});
                    worst = std::max(worst, made.closestPointTo(p).distanceTo(p));
                }
            ++compared;
            if (worst <= rb->getTolerance())
                ++agreeing;
            else
                outliers += " " + model.name + ":" + std::to_string(entity->index()) + " (" +
                            std::to_string(worst) + ")";
        }
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::cout << agreeing << " of " << compared
              << " rolling-ball approximations lie on the construction; not:" << outliers << '\n';
    ASSERT_GT(compared, 0);
    EXPECT_GE(agreeing * 5, compared * 4) << outliers;
}

} // namespace
} // namespace test
