// Reads a SAT model and asks every face for its host surface and NURBS form, and every coedge of a loop
// for its oriented and parameter curves and its start vertex's parameters.

#include "fuzz/support/Models.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "host/root/KaError.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <cstdint>
#include <memory>

namespace {

void askFace(const ACIS::Face& face)
{
    try {
        std::unique_ptr<KaGeSurface> surface(face.getGeSurface());
        if (surface)
            surface->evalPoint({0, 0});
    } catch (const ACIS::SCException&) {
    } catch (const KaError&) {
    }
    try {
        KaGeNurbSurface nurbs;
        int value = 0;
        face.getSurfaceAsGeNurb(nurbs);
        face.getNurbSurfaceData(0, value);
    } catch (const ACIS::SCException&) {
    } catch (const KaError&) {
    }
}

void askCoedge(const ACIS::Loop& loop, const ACIS::Coedge& coedge)
{
    try {
        std::unique_ptr<KaGeCurve3d> curve(loop.getOrientedCurve(&coedge));
        std::unique_ptr<KaGeNurbCurve2d> pcurve(loop.getParamCurve(&coedge));
        KaGeNurbCurve3d nurbs;
        loop.getOrientedCurveAsNurb(&coedge, nurbs);
        KaGePoint2d uv;
        if (const ACIS::Vertex* vertex = coedge.GetEdge() ? coedge.GetStartVertex() : nullptr)
            vertex->getParamPoint(uv, &loop);
    } catch (const ACIS::SCException&) {
    } catch (const KaError&) {
    }
}

// The ring is walked no further than the model has records.
void askLoop(const ACIS::Loop& loop, std::size_t steps)
{
    const ACIS::Coedge* start = loop.GetStart();
    for (const ACIS::Coedge* coedge = start; coedge && steps > 0; --steps) {
        askCoedge(loop, *coedge);
        coedge = coedge->GetNext();
        if (coedge == start)
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ACIS::File file;
    if (!fuzz::readModel(file, data, size))
        return 0;
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* face = ACIS::entity_cast<const ACIS::Face>(entity))
            askFace(*face);
    for (const ACIS::ENTITY* entity : file.entities())
        if (const auto* loop = ACIS::entity_cast<const ACIS::Loop>(entity))
            askLoop(*loop, file.size());
    return 0;
}
