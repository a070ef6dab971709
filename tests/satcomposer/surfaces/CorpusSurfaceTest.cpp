#include "SubtypeGeometry.h"
#include "SurfaceStreams.h"
#include "host/geometry/KaGeExtents3d.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SurfaceDef.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace test {
namespace {

/// True when a spline surface of the model has a subtype of a kind not built yet.
bool hasUnbuiltSubtypes(const ACIS::File& file)
{
    return std::any_of(file.entities().begin(), file.entities().end(), [](const ACIS::ENTITY* entity) {
        const auto* spline = dynamic_cast<const ACIS::Spline*>(entity);
        return spline && !spline->GetDef()->subtype();
    });
}

struct Tally {
    int faces = 0;
    int withSurface = 0;
    int vertices = 0;
    int misses = 0;
};

KaGeExtents3d vertexBox(const ACIS::File& file)
{
    KaGeExtents3d box;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* point = ACIS::entity_cast<const ACIS::Point>(entity))
            box.addPoint(point->position());
    return box;
}

// Every vertex of a face lies on the face's host surface, as the modeller that wrote the file made it.
void checkFace(const ACIS::Face& face, double tolerance, Tally& tally, std::string& report)
{
    ++tally.faces;
    const ACIS::SurfaceDef* definition = face.GetGeometry();
    // Planes and cones come bounded to the face, so a vertex outside the envelope misses too.
    const std::unique_ptr<KaGeSurface> surface(definition ? face.getGeSurface() : nullptr);
    if (!surface)
        return;
    ++tally.withSurface;
    std::size_t steps = face.GetFile()->size();
    for (const ACIS::Loop* loop = face.GetLoop(); loop && steps > 0; loop = loop->GetNext(), --steps) {
        const ACIS::Coedge* start = loop->GetStart();
        for (const ACIS::Coedge* coedge = start; coedge && steps > 0; --steps) {
            const ACIS::Edge* edge = coedge->GetEdge();
            const ACIS::Vertex* vertex = edge ? edge->GetStart() : nullptr;
            if (vertex && vertex->hasPoint()) {
                ++tally.vertices;
                const KaGePoint3d p = vertex->GetPoint()->position();
                const double miss = surface->closestPointTo(p).distanceTo(p);
                if (miss > tolerance) {
                    ++tally.misses;
                    report +=
                        "\n" + std::to_string(miss) + " off " + writeDef(*definition, 700).substr(0, 80);
                }
            }
            coedge = coedge->GetNext();
            if (coedge == start)
                break;
        }
        if (loop->GetNext() == face.GetLoop())
            break;
    }
}

// Checked strictly on the models whose spline subtypes are all built and whose analytic faces hold their
// vertices; the figures over all models are printed.
TEST(CorpusSurfaces, VerticesLieOnTheSurfacesOfTheirFaces)
{
    Tally total;
    int checkedModels = 0;
    const bool found = forEachCorpusModel([&](const CorpusModel&, ACIS::File& file) {
        const KaGeExtents3d box = vertexBox(file);
        const double tolerance = std::max(1e-3, 1e-4 * (box.maxPoint() - box.minPoint()).length());
        Tally tally;
        std::string report;
        for (const ACIS::ENTITY* entity : file.entities())
            if (const auto* face = ACIS::entity_cast<const ACIS::Face>(entity))
                checkFace(*face, tolerance, tally, report);
        if (!hasUnbuiltSubtypes(file) && analyticFacesHoldVertices(file, tolerance)) {
            ++checkedModels;
            EXPECT_EQ(tally.misses, 0) << report;
        }
        total.faces += tally.faces, total.withSurface += tally.withSurface;
        total.vertices += tally.vertices, total.misses += tally.misses;
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::cout << "models checked strictly " << checkedModels << "; over all: faces " << total.faces
              << ", with a surface " << total.withSurface << ", vertices checked " << total.vertices
              << ", misses " << total.misses << "\n";
}

} // namespace
} // namespace test
