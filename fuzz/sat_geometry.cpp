// Reads a SAT model, text or SAB, and asks every edge for its geometry: parameters, host curves and
// NURBS forms both ways, end points and kind; and the wires and first face for their curves.

#include "fuzz/support/Models.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"

#include <cstdint>
#include <memory>

namespace {

void askEdge(const ACIS::Edge& edge)
{
    for (ACIS::getCurve code : {ACIS::kAsStored, ACIS::kAlongEdge}) {
        const std::unique_ptr<KaGeCurve3d> curve(edge.GetCurve(code));
        KaGeNurbCurve3d nurb;
        edge.GetCurveAsNurb(nurb, code);
    }
    edge.GetCurveType();
    edge.GetGeParams(ACIS::kBothVertices);
    KaGePoint3d ends[2];
    edge.getGeVertex(ends, ACIS::kBothAlongCurve);
}

void freeAll(KaArray<KaGeCurve3d*>& curves)
{
    for (KaGeCurve3d* curve : curves)
        delete curve;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ACIS::File file;
    if (!fuzz::readModel(file, data, size))
        return 0;
    KaArray<KaGeCurve3d*> curves;
    KaArray<KaGePoint3d> points;
    try {
        for (const ACIS::ENTITY* e : file.entities())
            if (const auto* edge = ACIS::entity_cast<const ACIS::Edge>(e))
                askEdge(*edge);
        file.ExplodeWires(curves, points);
        if (auto* face = ACIS::entity_cast<ACIS::Face>(file.GetEntBySubId(1, 1)))
            file.ExplodeFaceToCurves(face, curves, points);
    } catch (const ACIS::SCException&) {
        // a vertex without a point
    } catch (const KaError&) {
        // a curve the host refuses
    }
    freeAll(curves);
    return 0;
}
