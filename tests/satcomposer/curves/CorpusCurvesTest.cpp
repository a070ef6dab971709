#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Intcurve.h"
#include "tests/satcomposer/CorpusModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace test {
namespace {

// The miss allowed between a curve end and its vertex: a ten-thousandth of the vertices' box, at least
// a thousandth.
double tolerance(const ACIS::File& file)
{
    KaGeExtents3d box;
    for (const ACIS::ENTITY* e : file.entities())
        if (const auto* vertex = ACIS::entity_cast<const ACIS::Vertex>(e))
            if (vertex->hasPoint())
                box.addPoint(vertex->GetPoint()->position());
    const double diagonal = box.isValidExtents() ? box.maxPoint().distanceTo(box.minPoint()) : 0.0;
    return std::max(diagonal * 1e-4, 1e-3);
}

// How far a vertex lies from the whole curve: some tolerant models hold vertices off their curves.
double offCurveBy(const KaGeCurve3d& whole, const KaGePoint3d& point)
{
    return whole.evalPoint(whole.paramOf(point)).distanceTo(point);
}

// The edges of the curve kinds built here without a host curve, or whose host curve ends away from its
// vertices.
int edgesOffVertex(const ACIS::File& file, int& checked, int& offCurve, int& unbuilt)
{
    const double tol = tolerance(file);
    int misses = 0;
    for (const ACIS::ENTITY* e : file.entities()) {
        const auto* edge = ACIS::entity_cast<const ACIS::Edge>(e);
        const ACIS::Curve* curve = edge ? edge->GetCurve() : nullptr;
        if (!curve || curve->GetType() > 2 || !edge->GetStart() || !edge->GetEnd())
            continue;
        // An intcurve whose subtypes are not all built is kept unread, without geometry.
        const auto* intcurve = ACIS::entity_cast<const ACIS::Intcurve>(curve);
        if (intcurve && !dynamic_cast<const ACIS::Int_cur*>(intcurve->GetDef()->GetSubTypeOrNull())) {
            ++unbuilt;
            continue;
        }
        KaGePoint3d ends[2];
        edge->getGeVertex(ends, ACIS::kBothVertices);
        const std::unique_ptr<KaGeCurve3d> whole(curve->GetDef()->GetCurve(KaGeInterval()));
        if (!whole) {
            ++checked;
            ++misses;
            continue;
        }
        if (offCurveBy(*whole, ends[0]) > tol || offCurveBy(*whole, ends[1]) > tol) {
            ++offCurve;
            continue;
        }
        // A tolerant edge declares how far its curve may end from its vertices.
        const auto* tolerant = ACIS::entity_cast<const ACIS::Tedge>(edge);
        const double allowed = std::max(tol, tolerant ? tolerant->tolerance() : 0.0);
        const std::unique_ptr<KaGeCurve3d> host(edge->GetCurve(ACIS::kAlongEdge));
        ++checked;
        if (!host) {
            ++misses;
            continue;
        }
        KaGeInterval range;
        host->getInterval(range);
        const bool off = host->evalPoint(range.lowerBound()).distanceTo(ends[0]) > allowed ||
                         host->evalPoint(range.upperBound()).distanceTo(ends[1]) > allowed;
        misses += off;
    }
    return misses;
}

TEST(CorpusCurves, EdgeCurvesMeetTheirVertices)
{
    int models = 0, checked = 0, offCurve = 0, unbuilt = 0;
    const bool found = forEachCorpusModel([&](const CorpusModel&, ACIS::File& file) {
        EXPECT_EQ(edgesOffVertex(file, checked, offCurve, unbuilt), 0);
        ++models;
    });
    if (!found)
        GTEST_SKIP() << "no corpus";
    std::cout << "corpus: " << models << " models, " << checked << " edges of lines, ellipses and intcurves, "
              << offCurve << " with a vertex off the curve in the file, " << unbuilt
              << " on intcurves not built\n";
}

} // namespace
} // namespace test
