// The host allocator of this test program fails one chosen request, so that the components' own
// allocations fail where they really happen.

#include "BodyChecks.h"
#include "Meshes.h"
#include "NurbsShapes.h"

#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/root/KaArray.h"
#include "host/root/KaError.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"

#include <cstdlib>

namespace {

long requests = 0;
long failing = 0;              // the request that answers null; 0 for none
const void* watched = nullptr; // a block whose freeing is noted
bool watchedFreed = false;

} // namespace

// Takes the place of the host's allocator in this program.
extern "C" void* karxAlloc(std::size_t size) noexcept
{
    if (++requests == failing)
        return nullptr;
    return std::malloc(size ? size : 1);
}

// Notes when the watched block is given back.
extern "C" void karxFree(void* block) noexcept
{
    if (block && block == watched)
        watchedFreed = true;
    std::free(block);
}

namespace test {
namespace {

using ACIS::File;

/// Runs `build` on a model that holds a box, with its `n`-th request to the allocator failing. A run that
/// meets the failure must report it with an empty model, or pass on the host's error that the failure
/// raised inside the host; answers whether it met the failure.
bool failRequest(long n, const std::function<bool(File&)>& build)
{
    SCOPED_TRACE(n);
    File file;
    file.CreateBox(1, 2, 3);
    requests = 0;
    failing = n;
    bool built = false;
    bool passedOn = false;
    try {
        built = build(file);
    } catch (const KaError&) {
        passedOn = true;
    } catch (...) {
        ADD_FAILURE() << "an exception other than the host's";
    }
    const bool failed = requests >= n;
    failing = 0;
    if (passedOn) {
        EXPECT_TRUE(failed);
        return failed;
    }
    EXPECT_EQ(built, !failed);
    if (failed) {
        EXPECT_EQ(file.size(), 0u);
    }
    return failed;
}

bool allocatesThroughTheHost()
{
    requests = 0;
    File file;
    file.CreateBox(1, 2, 3);
    return requests > 0;
}

/// Fails the first request, the second, and so on, until a run meets no failure.
void failEachRequest(const std::function<bool(File&)>& build)
{
    for (long n = 1; failRequest(n, build); ++n) {
        if (::testing::Test::HasFailure())
            break;
    }
}

// Freeing the contexts at the end allocates nothing, so a mesh converted on the last bytes fails too; and
// the contexts, which the call owns, are freed whichever request failed.
TEST(FailedAllocation, MeshConversionFailsWithAnEmptyModel)
{
    if (!allocatesThroughTheHost())
        GTEST_SKIP() << "allocations do not go through the host allocator in this build";
    const Mesh cube = quadCube();
    const KaArray<KaGePoint3d> points(cube.points.begin(), cube.points.end());
    const KaArray<int> faces(cube.faces.begin(), cube.faces.end());
    failEachRequest([&](File& file) {
        auto* context = new ACIS::CClrMatCtx{0xff00112233, 5, ACIS::kAllColors, 77};
        KaArray<ACIS::CClrMatCtx*> contexts{context, context, nullptr};
        KaArray<int> colours{0, 1}, materials{1};
        watched = context;
        watchedFreed = false;
        const int status = file.CreateSATFromMesh(points, {}, faces, colours, materials, contexts, false);
        watched = nullptr;
        EXPECT_TRUE(watchedFreed);
        EXPECT_TRUE(status == ACIS::kMeshMade || status == ACIS::kMeshFailed);
        return status == ACIS::kMeshMade;
    });
}

TEST(FailedAllocation, FaceFromCurvesFailsWithAnEmptyModel)
{
    const KaGePoint3d corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}};
    std::vector<std::unique_ptr<KaGeCurve3d>> owned;
    KaArray<KaGeCurve3d*> curves;
    for (int i = 0; i < 4; ++i) {
        owned.push_back(std::make_unique<KaGeLineSeg3d>(corners[i], corners[(i + 1) % 4]));
        curves.push_back(owned.back().get());
    }
    if (!allocatesThroughTheHost())
        GTEST_SKIP() << "allocations do not go through the host allocator in this build";
    failEachRequest([&](File& file) { return file.CreateFromCurves(curves); });
}

TEST(FailedAllocation, FaceFromTrimmedNurbsFailsWithAnEmptyModel)
{
    const KaGeNurbSurface patch = flatPatch();
    const TrimLoop loop = trimLoop(patch, {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}});
    KaArray<KaArray<KaGeNurbCurve3d*>> curves;
    KaArray<KaArray<KaGeNurbCurve2d*>> pcurves;
    curves.push_back(loop.curveList());
    pcurves.push_back(loop.pcurveList());
    if (!allocatesThroughTheHost())
        GTEST_SKIP() << "allocations do not go through the host allocator in this build";
    failEachRequest([&](File& file) { return file.CreateFromNurbs(patch, curves, pcurves, nullptr) == 0; });
}

// A subtype whose making fails after it joined the model's table leaves it again, so that the model can
// still be cleared.
TEST(FailedAllocation, BuilderOutlivesAFailedSplineCurveRecord)
{
    if (!allocatesThroughTheHost())
        GTEST_SKIP() << "allocations do not go through the host allocator in this build";
    const KaGeNurbCurve3d spline = segment(KaGePoint3d(0, 0, 0), KaGePoint3d(1, 0, 0));
    for (long n = 1;; ++n) {
        SCOPED_TRACE(n);
        auto helper = std::make_unique<ACIS::AcisBrepBuilderHelper>();
        double fit = 0;
        KaResult result = eOk;
        requests = 0;
        failing = n;
        ACIS::Curve* record = nullptr;
        try {
            record = helper->createACISCurve(&spline, nullptr, nullptr, nullptr, nullptr, fit, result);
        } catch (const std::bad_alloc&) {
        } catch (const KaError&) {
        }
        const bool failed = requests >= n;
        failing = 0;
        helper.reset();
        if (!failed) {
            EXPECT_TRUE(record);
            break;
        }
    }
}

} // namespace
} // namespace test
