/*
 * Rebuilds the surfaces and curves of corpus models through the record builder and measures how
 * far the models' own vertices lie from the results. A shape goes from the model to a host shape,
 * to a record made by a helper of that model's own, and back to a host shape. Vertices already off
 * the original shape are left out, so that a miss points at the rebuilding. A refused shape is
 * counted but fails nothing.
 */
#include "tests/satcomposer/CorpusModels.h"

#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGePlane.h"
#include "satcomposer/construction/AcisBrepBuilderHelper.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

namespace test {
namespace {

// The surface test leaves out a whole model when one of its splines has no subtype.
bool hasUnbuiltSubtypes(const ACIS::File& file)
{
    return std::any_of(file.entities().begin(), file.entities().end(), [](const ACIS::ENTITY* entity) {
        const auto* spline = dynamic_cast<const ACIS::Spline*>(entity);
        return spline && !spline->GetDef()->subtype();
    });
}

double toleranceOf(const ACIS::File& file)
{
    KaGeExtents3d box;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* point = ACIS::entity_cast<const ACIS::Point>(entity))
            box.addPoint(point->position());
    // A ten-thousandth of the diagonal of the box round the model's points, but at least 0.001: a
    // diagonal of 200 gives 0.02, and up to a diagonal of 10 the floor applies.
    return std::max(1e-3, 1e-4 * (box.maxPoint() - box.minPoint()).length());
}

// Any surface will do for an edge without a parameter curve.
ACIS::Surface* anySurface(ACIS::AcisBrepBuilderHelper& helper)
{
    static const KaGePlane plane{};
    KaResult result = eOk;
    return helper.createACISSurface(&plane, 0, result);
}

// One tally per model decides whether that model passes; another sums the run for the printed
// line. The difference between shapes and made includes the refused ones.
struct Tally {
    int shapes = 0, made = 0, points = 0, misses = 0; // faces or edges, records, vertices checked
};

// The face's vertices, which lie on its surface, must lie on the surface of the record the builder makes
// from the face's host surface.
void checkFace(const ACIS::Face& face, ACIS::AcisBrepBuilderHelper& helper, double tolerance, Tally& tally,
               std::map<int, int>& missesByKind)
{
    const std::unique_ptr<KaGeSurface> surface(face.GetGeometry() ? face.getGeSurface() : nullptr);
    if (!surface)
        return;
    ++tally.shapes;
    KaResult result = eOk;
    ACIS::Surface* record = helper.createACISSurface(surface.get(), 0, result);
    if (!record) {
        // One map holds both sorts of count: a refused surface of type 12 goes under -12, a vertex
        // missed on such a surface under 12.
        ++missesByKind[-surface->type()];
        return;
    }
    ++tally.made;
    const std::unique_ptr<KaGeSurface> rebuilt(record->GetDef()->GetSurface());
    ASSERT_TRUE(rebuilt);
    // One budget for loops and coedges together. Each of them is a record of the file, so a
    // well-formed face does not run out, while a ring that never leads back to its start still
    // ends.
    std::size_t steps = face.GetFile()->size();
    for (const ACIS::Loop* loop = face.GetLoop(); loop && steps > 0; loop = loop->GetNext(), --steps) {
        const ACIS::Coedge* start = loop->GetStart();
        for (const ACIS::Coedge* coedge = start; coedge && steps > 0; --steps) {
            const ACIS::Vertex* vertex = coedge->GetEdge() ? coedge->GetEdge()->GetStart() : nullptr;
            if (vertex && vertex->hasPoint()) {
                const KaGePoint3d p = vertex->GetPoint()->position();
                // With a tolerance of 0.001, a vertex 0.005 off the original surface is not
                // counted, while one 0.0005 off the original and 0.002 off the rebuilt surface is
                // a miss.
                const bool onOriginal = surface->closestPointTo(p).distanceTo(p) <= tolerance;
                tally.points += onOriginal;
                if (onOriginal && rebuilt->closestPointTo(p).distanceTo(p) > tolerance) {
                    ++tally.misses;
                    ++missesByKind[surface->type()];
                }
            }
            coedge = coedge->GetNext();
            // Tested after the step, so that the start coedge itself is visited; an open chain
            // ends at null instead.
            if (coedge == start)
                break;
        }
    }
}

TEST(CorpusBuilder, SurfaceRecordsHoldTheFacesVertices)
{
    Tally total;
    std::map<int, int> missesByKind;
    const bool found = forEachCorpusModel([&](const CorpusModel&, ACIS::File& file) {
        if (hasUnbuiltSubtypes(file))
            return;
        const double tolerance = toleranceOf(file);
        ACIS::AcisBrepBuilderHelper helper;
        // A fatal assertion in checkFace leaves only that call, so the model's remaining faces are
        // still checked.
        Tally tally;
        for (const ACIS::ENTITY* entity : file.entities())
            if (const auto* face = ACIS::entity_cast<const ACIS::Face>(entity))
                checkFace(*face, helper, tolerance, tally, missesByKind);
        EXPECT_EQ(tally.misses, 0);
        total.shapes += tally.shapes, total.made += tally.made;
        total.points += tally.points, total.misses += tally.misses;
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::cout << "faces " << total.shapes << ", records made " << total.made << ", vertices " << total.points
              << ", misses " << total.misses;
    // Kinds made into no record are listed negated.
    for (const auto& [kind, count] : missesByKind)
        std::cout << "; kind " << kind << ": " << count;
    std::cout << "\n";
}

// The ends of an edge's host curve lie on the record the builder makes from it, and the builder's edge on
// that record runs between vertices at the same places.
void checkEdge(const ACIS::Edge& edge, ACIS::AcisBrepBuilderHelper& helper, double tolerance, Tally& tally)
{
    const std::unique_ptr<KaGeCurve3d> curve(edge.getGeCurve());
    if (!curve || !edge.GetStart() || !edge.GetEnd())
        return;
    ++tally.shapes;
    KaResult result = eOk;
    double fit = 0;
    ACIS::Curve* record =
        helper.createACISCurve(curve.get(), nullptr, nullptr, nullptr, nullptr, fit, result);
    if (!record)
        return;
    ++tally.made;
    const std::unique_ptr<KaGeCurve3d> rebuilt(record->GetDef()->GetCurve(KaGeInterval()));
    ASSERT_TRUE(rebuilt);
    ACIS::Edge* made = helper.createACISEdge(curve.get(), nullptr, record, anySurface(helper), 0, result);
    ASSERT_TRUE(made);
    // Only vertices where the curve ends count: some edges of the corpus end beside their curves.
    KaGePoint3d curveEnds[2];
    // A curve without both ends has passed the checks above and stays in made, but adds no points.
    if (!curve->hasStartPoint(curveEnds[0]) || !curve->hasEndPoint(curveEnds[1]))
        return;
    const KaGePoint3d built[] = {made->GetStart()->Get3dPoint(), made->GetEnd()->Get3dPoint()};
    for (const ACIS::Vertex* vertex : {edge.GetStart(), edge.GetEnd()}) {
        const KaGePoint3d p = vertex->Get3dPoint();
        if (std::min(p.distanceTo(curveEnds[0]), p.distanceTo(curveEnds[1])) > tolerance)
            continue;
        ++tally.points;
        // The host curve may run either way along the edge.
        const double away = std::min(built[0].distanceTo(p), built[1].distanceTo(p));
        // A vertex counts as one miss even when both conditions hold. For a curve that runs from
        // the edge's end to its start, the start vertex is matched by built[1], however far it is
        // from built[0].
        tally.misses += rebuilt->closestPointTo(p).distanceTo(p) > tolerance || away > tolerance;
    }
}

TEST(CorpusBuilder, CurveRecordsAndEdgesHoldTheEdgesEnds)
{
    Tally total;
    const bool found = forEachCorpusModel([&](const CorpusModel&, ACIS::File& file) {
        const double tolerance = toleranceOf(file);
        ACIS::AcisBrepBuilderHelper helper;
        helper.setTol(0);
        Tally tally;
        for (const ACIS::ENTITY* entity : file.entities())
            if (const auto* edge = ACIS::entity_cast<const ACIS::Edge>(entity))
                checkEdge(*edge, helper, tolerance, tally);
        EXPECT_EQ(tally.misses, 0);
        total.shapes += tally.shapes, total.made += tally.made;
        total.points += tally.points, total.misses += tally.misses;
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::cout << "edges " << total.shapes << ", records made " << total.made << ", ends " << total.points
              << ", misses " << total.misses << "\n";
}

} // namespace
} // namespace test
