/*
 * Checks how the rotate and shear flags of a transform follow from its matrix, and that a
 * transform record keeps its scale, origin and flag words through text and SAB. The flag tests
 * work on a bare `AUXTransf`: they set the matrix, preset both flags and then call
 * `GetShearAndRotation`, which overwrites the flags or leaves them. The record test goes through a
 * whole model instead, from edited text to a `File`, out as SAB and into a second `File`.
 */
#include "Models.h"

#include "satcomposer/core/AUXTransf.h"
#include "satcomposer/core/Topology.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {
namespace {

KaGeMatrix3d axes(const KaGeVector3d& x, const KaGeVector3d& y, const KaGeVector3d& z)
{
    KaGeMatrix3d m;
    m.setCoordSystem({1, 2, 3}, x, y, z); // the translation plays no part
    return m;
}

// One matrix with the two flags expected from it; `what` names the case in a failure message.
struct FlagCase {
    const char* what;
    KaGeMatrix3d matrix;
    bool rotate;
    bool shear;
};

TEST(TransfFlags, FollowTheColumnsOfTheMatrix)
{
    const double c = std::sqrt(0.5);
    KaGeMatrix3d perspective = axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    perspective(3, 0) = 0.5; // orthonormal axes, but the inverse is no transpose
    // Perpendicular unit axes other than the identity count as rotate, a reflection too. Once two
    // axes are not perpendicular, shear is expected and rotate is not: for y = (0.5, 1, 0) the
    // product with x is 0.5.
    const FlagCase cases[] = {
        {"identity", KaGeMatrix3d(), false, false},
        {"quarter turn", axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), true, false},
        {"eighth turn", axes({c, c, 0}, {-c, c, 0}, {0, 0, 1}), true, false},
        {"reflection", axes({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), true, false},
        {"shear of y along x", axes({1, 0, 0}, {0.5, 1, 0}, {0, 0, 1}), false, true},
        {"shear of z along y", axes({1, 0, 0}, {0, 1, 0}, {0, 0.25, 1}), false, true},
        {"quarter turn under a perspective row", perspective, false, false},
    };
    for (const FlagCase& test : cases) {
        ACIS::AUXTransf transf;
        transf.matrix = test.matrix;
        // Both flags start as the opposite of what is expected, so a call that leaves one
        // untouched fails the case.
        transf.rotate.set(!test.rotate);
        transf.shear.set(!test.shear);
        transf.GetShearAndRotation();
        EXPECT_EQ(transf.rotate.value(), test.rotate) << test.what;
        EXPECT_EQ(transf.shear.value(), test.shear) << test.what;
    }
}

TEST(TransfFlags, StayAsTheyWereWhereTheMatrixTellsNothing)
{
    // The zero z axis makes this matrix singular, while the next one has sound axes but a zero
    // corner element.
    const KaGeMatrix3d flat = axes({1, 0, 0}, {0, 1, 0}, {0, 0, 0});
    KaGeMatrix3d cornerless = axes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    cornerless(3, 3) = 0;
    // placeholder
    for (const KaGeMatrix3d& m : {flat, cornerless})
        for (bool set : {false, true}) {
            ACIS::AUXTransf transf;
            transf.matrix = m;
            // Both presets are needed: with one alone, a call that happened to write that same
            // value would pass as one that wrote nothing.
            transf.rotate.set(set);
            transf.shear.set(set);
            transf.GetShearAndRotation();
            EXPECT_EQ(transf.rotate.value(), set);
            EXPECT_EQ(transf.shear.value(), set);
        }
}

constexpr std::string_view kTransformRecord =
    "transform $-1 -1 1 0 0 0 1 0 0 0 1 5 6 7 2 no_rotate no_reflect no_shear #";

// The wire body with a transform that doubles it; the matrix is stored with its scale divided out.
std::string scaledWireBody()
{
    std::string text(kWireBody700);
    const std::string body = "body $-1 -1 $-1 $1 $-1 $-1 #";
    // The last field of the body goes from null to $11. The wire body has records 0 to 10, so the
    // transform must be inserted right before the end marker to get that number.
    text.replace(text.find(body), body.size(), "body $-1 -1 $-1 $1 $-1 $11 #");
    text.insert(text.find("End-of-ACIS-data"), std::string(kTransformRecord) + "\n");
    return text;
}

TEST(TransformRecord, ReadsAndWritesItsValueInTextAndSab)
{
    ACIS::File file;
    ASSERT_TRUE(readModel(file, scaledWireBody()));
    const ACIS::Transform* transform = file.GetBody()->GetTransform();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->scale(), 2);
    KaGeMatrix3d m;
    ASSERT_TRUE(file.GetBody()->GetTransformMatrix(m));
    // The record holds unit axes and a separate 2; the matrix handed out has the 2 multiplied back
    // in, while the origin stays at 5, 6, 7.
    EXPECT_EQ(m.scale(), 2);
    EXPECT_EQ(m.getCsOrigin(), KaGePoint3d(5, 6, 7));
    EXPECT_NE(writeModel(file, 700).find(kTransformRecord), std::string::npos);

    // In SAB the value goes as SAT text in one block, words included.
    const std::string sab = writeModel(file, 21800 | kVersionWordBinary);
    EXPECT_NE(sab.find("no_rotate no_reflect no_shear"), std::string::npos);
    ACIS::File again;
    ASSERT_TRUE(readModel(again, sab));
    ASSERT_TRUE(again.GetBody()->GetTransformMatrix(m));
    EXPECT_EQ(m.scale(), 2);
    EXPECT_EQ(m.getCsOrigin(), KaGePoint3d(5, 6, 7));
    // The offset found in `sab` cuts both strings, so the bytes before the words must come out
    // equally long the second time, though their content is not compared.
    EXPECT_EQ(writeModel(again, 21800 | kVersionWordBinary).substr(sab.find("no_rotate")),
              sab.substr(sab.find("no_rotate")));
}

} // namespace
} // namespace test
