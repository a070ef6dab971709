// Evaluation vectors: evaluation on demand, the normal's derivatives and frame where they are undefined,
// and point inversion onto planes, spheres and splines.

#include "satcomposer/surfaces/SVEC.h"
#include "SurfaceStreams.h"
#include "satcomposer/surfaces/SphereDef.h"

#include <gtest/gtest.h>

namespace test {
namespace {

const std::string kPlane = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I";

// A bilinear patch over the unit square whose corner at u = v = 1 is pulled onto the one at u = 0, v = 1,
// so that Su vanishes there.
const std::string kFolded = "spline forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
                            "0 0 0 1 0 0 0 1 0 0 1 0 0.001 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I";

ACIS::SVEC at(const ACIS::SurfaceDef& surface, double u, double v)
{
    ACIS::SVEC vector;
    vector.surface = &surface;
    vector.parameter = KaGePoint2d(u, v);
    return vector;
}

TEST(SVEC, EvaluatesOnlyWhatIsStale)
{
    ACIS::File file;
    const auto plane = readDef(file, kPlane, 700);
    ACIS::SVEC vector = at(*plane, 1, 2);
    // Asking for less than the point evaluates nothing.
    EXPECT_EQ(vector.prepare_data(-1), -1);
    EXPECT_EQ(vector.normal.length(), 0);
    EXPECT_EQ(vector.prepare_data(3), 2);
    EXPECT_TRUE(vector.point.isEqualTo({1, 2, 0}) || vector.point.isEqualTo({2, 1, 0}));
    // Valid data are not evaluated again: without a surface the answer still stands.
    vector.surface = nullptr;
    EXPECT_EQ(vector.prepare_data(1), 2);
    vector.invalidate();
    EXPECT_EQ(vector.prepare_data(1), -1);
    EXPECT_FALSE(vector.relax({0, 0, 1}, false));
}

TEST(SVEC, NoNormalMeansNoDerivativesAndNoFrame)
{
    ACIS::File file;
    const auto folded = readDef(file, kFolded, 700);
    ACIS::SVEC corner = at(*folded, 1, 1);
    KaGeVector3d N, dN[2], T, Tu, Tv, B, Bu, Bv;
    EXPECT_EQ(corner.normals(N, dN), -1);
    EXPECT_FALSE(corner.UV_vecs(T, Tu, Tv, B, Bu, Bv));
    ACIS::SVEC inside = at(*folded, 0.25, 0.25);
    EXPECT_EQ(inside.normals(N, dN), 1);
    ASSERT_TRUE(inside.UV_vecs(T, Tu, Tv, B, Bu, Bv));
    EXPECT_NEAR(T.length(), 1, 1e-12);
    EXPECT_NEAR(B.dotProduct(T), 0, 1e-12);
}

TEST(SVEC, RelaxingFindsTheFootOfThePoint)
{
    ACIS::File file;
    const auto plane = readDef(file, kPlane, 700);
    const ACIS::SphereDef sphere(&file, {1, 1, 1}, 3);
    const auto folded = readDef(file, kFolded, 700);
    struct Case {
        const char* label;
        const ACIS::SurfaceDef* surface;
        KaGePoint2d start;
        KaGePoint3d target, foot;
    };
    const Case cases[] = {
        {"plane", plane.get(), {0, 0}, {1, 2, 5}, {1, 2, 0}},
        {"sphere", &sphere, {0.3, 0.2}, {1, 1, 11}, {1, 1, 4}},
        {"spline", folded.get(), {0.5, 0.5}, {0.2, 0.3, -2}, {0.2, 0.3, 0}},
    };
    for (const Case& c : cases) {
        for (const bool robust : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (robust ? " robust" : ""));
            ACIS::SVEC vector = at(*c.surface, c.start.x, c.start.y);
            EXPECT_TRUE(vector.relax(c.target, robust));
            vector.prepare_data(0);
            EXPECT_TRUE(vector.point.isEqualTo(c.foot, KaGeTol(1e-6)))
                << vector.point.x << " " << vector.point.y << " " << vector.point.z;
        }
    }
    // A point already on the surface does not move it.
    ACIS::SVEC on = at(*plane, 1, 2);
    on.prepare_data(2);
    const KaGePoint3d p = on.point;
    EXPECT_TRUE(on.relax(p, false));
    EXPECT_EQ(on.parameter.x, 1);
    EXPECT_EQ(on.parameter.y, 2);
}

} // namespace
} // namespace test
