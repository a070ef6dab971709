#include "../../../examples/sat_inspect_geometry.h"
#include "SubtypeGeometry.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test {
namespace {

/// The spline records of the model whose subtype is framed inside the tokens of another record kept as
/// read, so that they are kept as read too and present no geometry.
std::size_t keptSplines(const ACIS::File& file)
{
    return std::count_if(file.entities().begin(), file.entities().end(), [](const ACIS::ENTITY* entity) {
        const auto* spline = dynamic_cast<const ACIS::Spline*>(entity);
        return spline && !spline->GetDef()->subtype();
    });
}

inspect::GeometryCounts checkModel(ACIS::File& file)
{
    return inspect::checkGeometry(*file.getIBr(), 4 * file.size() + 16, [](const KaIBrEdge& edge) {
        // A curve record kept as read presents no curve.
        const auto* own = dynamic_cast<const ACIS::Edge*>(&edge);
        return own && own->GetCurve() != nullptr && !own->GetCurve()->unknownPart();
    });
}

// A curve end misses its vertex beyond the walk's tolerance (here 1e-3), and at a tolerant vertex also
// beyond the vertex's own tolerance.
TEST(InspectWalk, HoldsCurveEndsAtATolerantVertexToTheLargerTolerance)
{
    struct Case {
        const char* vertex;
        const char* offset;
        std::size_t off;
    };
    const Case cases[] = {
        {"vertex $-1 -1 $-1 $5 $10 #", "0.005", 1},
        {"tvertex-vertex $-1 -1 $-1 $5 $10 0.01 #", "0.005", 0},
        {"tvertex-vertex $-1 -1 $-1 $5 $10 0.01 #", "0.02", 1},
        {"tvertex-vertex $-1 -1 $-1 $5 $10 0.0001 #", "0.0005", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertex) + " " + c.offset);
        std::string text = replaced(std::string(kWireBody700), "vertex $-1 -1 $-1 $5 $10 #", c.vertex);
        text = replaced(text, "point $-1 -1 $-1 2 0 0 #",
                        std::string("point $-1 -1 $-1 2 ") + c.offset + " 0 #");
        ACIS::File file;
        ASSERT_TRUE(readModel(file, text));
        EXPECT_EQ(checkModel(file).edgesOffVertex, c.off);
    }
}

// The files' geometry was valid where it was made: on every model each face has a surface, but for those
// named, each edge with a curve record a curve, and the curves end on their vertices and lie on the
// surfaces of their faces. A walk through the host's interfaces, as sat_inspect takes it.
TEST(CorpusGeometry, CurvesMeetTheirVerticesAndSurfaces)
{
    std::string kept, withoutSurface, offOwnFaces;
    int checked = 0;
    const bool found = forEachCorpusModel([&](const CorpusModel& model, ACIS::File& file) {
        if (const std::size_t count = keptSplines(file))
            kept += " " + model.name + ": " + std::to_string(count);
        ++checked;
        const inspect::GeometryCounts counts = checkModel(file);
        std::size_t bare = 0;
        const std::string named = facesWithoutOwnSurface(file, bare);
        EXPECT_EQ(counts.facesWithoutSurface, bare);
        if (bare > 0)
            withoutSurface += " " + model.name + ":" + named;
        EXPECT_EQ(counts.edgesWithoutCurve, 0u);
        if (!analyticFacesHoldVertices(file, vertexTolerance(file))) {
            offOwnFaces += " " + model.name;
            return;
        }
        EXPECT_EQ(counts.edgesOffVertex, 0u);
        EXPECT_EQ(counts.edgesOffFace, 0u);
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    EXPECT_GT(checked, 0);
    std::cout << checked << " models checked; spline records kept as read in" << kept
              << "\nfaces without a surface:" << withoutSurface
              << "\nvertices off their own analytic faces, curves not held to them:" << offOwnFaces << '\n';
}

} // namespace
} // namespace test
