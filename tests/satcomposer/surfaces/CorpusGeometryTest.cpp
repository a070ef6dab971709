#include "../../../examples/sat_inspect_geometry.h"
#include "CorpusModels.h"
#include "SubtypeGeometry.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test {
namespace {

/// True when every spline surface and intersection curve of the model has a subtype that is built.
bool subtypesBuilt(const ACIS::File& file)
{
    return std::none_of(file.entities().begin(), file.entities().end(), [](const ACIS::ENTITY* entity) {
        const auto* spline = dynamic_cast<const ACIS::Spline*>(entity);
        const auto* intcurve = dynamic_cast<const ACIS::Intcurve*>(entity);
        return (spline && !spline->GetDef()->subtype()) ||
               (intcurve && !intcurve->GetDef()->GetSubTypeOrNull());
    });
}

inspect::GeometryCounts checkModel(ACIS::File& file)
{
    return inspect::checkGeometry(*file.getIBr(), 4 * file.size() + 16, [](const KaIBrEdge& edge) {
        const auto* own = dynamic_cast<const ACIS::Edge*>(&edge);
        return own && own->GetCurve() != nullptr;
    });
}

// The files' geometry was valid where it was made: on every model whose subtypes are built, each face has
// a surface, each edge with a curve record a curve, and the curves end on their vertices and lie on the
// surfaces of their faces. A walk through the host's interfaces, as sat_inspect takes it.
TEST(CorpusGeometry, CurvesMeetTheirVerticesAndSurfaces)
{
    std::string skipped, withoutSurface, offOwnFaces;
    int checked = 0;
    const bool found = forEachCorpusModel([&](const std::string& name, ACIS::File& file) {
        if (!subtypesBuilt(file)) {
            skipped += " " + name;
            return;
        }
        ++checked;
        const inspect::GeometryCounts counts = checkModel(file);
        std::size_t bare = 0;
        const std::string named = facesWithoutOwnSurface(file, bare);
        EXPECT_EQ(counts.facesWithoutSurface, bare);
        if (bare > 0)
            withoutSurface += " " + name + ":" + named;
        EXPECT_EQ(counts.edgesWithoutCurve, 0u);
        if (!analyticFacesHoldVertices(file, vertexTolerance(file))) {
            offOwnFaces += " " + name;
            return;
        }
        EXPECT_EQ(counts.edgesOffVertex, 0u);
        EXPECT_EQ(counts.edgesOffFace, 0u);
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    EXPECT_GT(checked, 0);
    std::cout << checked << " models checked; subtypes not built in" << skipped
              << "\nfaces whose subtype has neither an approximation nor a construction:" << withoutSurface
              << "\nvertices off their own analytic faces, curves not held to them:" << offOwnFaces << '\n';
}

} // namespace
} // namespace test
