/*
 * Makes a body of one face from a list of host curves and checks its counts, the order of its
 * corners and its geometry. The calls are made on a model that already holds something, so success
 * must replace the old content and failure must leave nothing.
 */
#include "BodyChecks.h"

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/root/KaArray.h"

#include <cmath>

namespace test {
namespace {

using ACIS::File;

// Owns the host curves given to the operation.
struct Curves {
    std::vector<std::unique_ptr<KaGeCurve3d>> owned;
    KaArray<KaGeCurve3d*> list;
    void add(KaGeCurve3d* curve)
    {
        // The curve is owned first; list holds a plain pointer to it, valid as long as owned keeps
        // the curve.
        owned.emplace_back(curve);
        list.push_back(curve);
    }
};

Curves rectangle(double z = 0)
{
    // Only the second corner is lifted, so a z other than 0 takes it out of the plane of the other
    // three.
    const KaGePoint3d corners[] = {{0, 0, 0}, {2, 0, z}, {2, 3, 0}, {0, 3, 0}};
    Curves curves;
    for (int i = 0; i < 4; ++i)
        curves.add(new KaGeLineSeg3d(corners[i], corners[(i + 1) % 4]));
    return curves;
}

std::vector<KaGePoint3d> loopStarts(const File& file)
{
    std::vector<KaGePoint3d> starts;
    for (ACIS::ENTITY* entity : file.entities())
        if (auto* face = ACIS::entity_cast<ACIS::Face>(entity))
            for (const ACIS::Coedge* c : ACIS::side::ringOf(face->GetLoop(), 16))
                starts.push_back(c->GetStartVertex()->Get3dPoint());
    return starts;
}

TEST(FaceFromCurves, BoundsOneFaceByTheCurvesInTheirOrder)
{
    File file;
    file.CreateBox(2, 4, 6);
    Curves square = rectangle();
    ASSERT_TRUE(file.CreateFromCurves(square.list));
    EXPECT_EQ(countsOf(file), (BodyCounts{1, 4, 4}));
    const std::vector<KaGePoint3d> starts = loopStarts(file);
    ASSERT_EQ(starts.size(), 4u);
    // Run the other way round, the second corner would be (0, 3), with an x of 0.
    EXPECT_EQ(starts[1].x, 2);
    EXPECT_EQ(starts[2].y, 3);
    expectSoundAndRoundTrips(file);
    expectEdgesOnVerticesAndFaces(file, [](const KaGePoint3d& p) { return p + KaGeVector3d(0, 0, -1); });

    Curves circle;
    circle.add(new KaGeCircArc3d(KaGePoint3d(1, 1, 0), KaGeVector3d::kZAxis, 2));
    ASSERT_TRUE(file.CreateFromCurves(circle.list));
    EXPECT_EQ(countsOf(file), (BodyCounts{1, 1, 1}));
    expectSoundAndRoundTrips(file);
    expectEdgesOnVerticesAndFaces(file, [](const KaGePoint3d& p) { return p + KaGeVector3d(0, 0, -1); });
}

TEST(FaceFromCurves, CurvesOutOfOnePlaneLeaveTheModelEmpty)
{
    // An empty list must fail in the same way as four lines with one corner lifted by 1.
    for (const bool empty : {false, true}) {
        const Curves curves = empty ? Curves{} : rectangle(1.0);
        File file;
        file.CreateBox(2, 4, 6);
        EXPECT_FALSE(file.CreateFromCurves(curves.list));
        EXPECT_EQ(file.size(), 0u);
    }
}

} // namespace
} // namespace test
