// Side faces of a prism on NURBS edges: the edge's curve summed with the vertical line.

#include "host/geometry/KaGeLinearEnt3d.h"
#include "satcomposer/construction/SideFaces.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/SplineDef.h"
#include "satcomposer/surfaces/SumSurfaces.h"

#include <memory>

namespace ACIS::side {

namespace {

constexpr CopyState kOppositeSense = 1;
constexpr std::int32_t kOpen = 0;
constexpr std::int32_t kClosed = 1;
constexpr std::int32_t kNoSingularity = 0;

const IntcurveDef& intcurveOf(const Edge* edge)
{
    const auto* curve = dynamic_cast<const IntcurveDef*>(edge->GetCurve()->GetDef());
    if (!curve)
        throwError(eInvalidData);
    return *curve;
}

const StraightDef& straightOf(const Edge* edge)
{
    const auto* line =
        edge->GetCurve() ? dynamic_cast<const StraightDef*>(edge->GetCurve()->GetDef()) : nullptr;
    if (!line)
        throwError(eInvalidData);
    return *line;
}

// The edge's curve as a generator of the sum, sharing the curve's subtype, running with `coedge`: reversed
// when an odd number of the coedge, its edge and the curve run against the curve's own subtype.
IntcurveDef* pathAlong(File& file, const Coedge* coedge)
{
    const Edge* edge = coedge->GetEdge();
    const IntcurveDef& curve = intcurveOf(edge);
    const bool reversed = (!coedge->GetSense() != !edge->GetSense()) != curve.reversed();
    return new IntcurveDef(&file, curve.GetSubType(), reversed, AUXInterval(Spl_sur::kRangeTolerance));
}

AUXInterval mirroredIf(bool mirror, double start, double end)
{
    return mirror ? AUXInterval(-end, -start, Spl_sur::kRangeTolerance)
                  : AUXInterval(start, end, Spl_sur::kRangeTolerance);
}

AUXInterval rangeOf(const Edge* edge)
{
    const KaGeInterval range = edge->GetGeParams(kBothAlongCurve);
    return AUXInterval(range.lowerBound(), range.upperBound(), Spl_sur::kRangeTolerance);
}

void setSummary(Sum_spl_sur& sum, std::int32_t uClosure)
{
    sum.setSummaryNoneApproximation(Enum::Bs_BigForm(uClosure), Enum::Bs_BigForm(kOpen),
                                    Enum::Bs_BigSing(kNoSingularity), Enum::Bs_BigSing(kNoSingularity));
}

// A straight seam edge from `bottom` up to `top`.
Edge* seamEdge(File& file, Vertex* bottom, Vertex* top)
{
    const KaGeLineSeg3d segment(bottom->Get3dPoint(), top->Get3dPoint());
    return new Edge(Curve::CreateCurveFromGeCurve(&file, &segment), bottom, top, kForward);
}

} // namespace

ENTITY* sweptSpline(File& file, const Coedge* d, const Coedge* q2)
{
    IntcurveDef* path = pathAlong(file, d);
    const Edge* vertical = q2->GetEdge();
    const StraightDef& line = straightOf(vertical);
    const KaGePoint3d origin = d->GetStartVertex()->Get3dPoint();
    // The line runs down from the top cap whichever way the vertical edge was made.
    std::unique_ptr<StraightDef> down = q2->GetSense() == vertical->GetSense()
                                            ? line.copy(&file)
                                            : std::make_unique<StraightDef>(&file, origin, -line.direction());
    auto* sum = new Sum_spl_sur(&file);
    sum->set(path, down.release(), origin);
    const KaGeInterval u = d->GetEdge()->GetGeParams(kBothAlongCurve);
    sum->SetUInterval(mirroredIf(!d->GetSense(), u.lowerBound(), u.upperBound()));
    sum->SetVInterval(rangeOf(vertical));
    setSummary(*sum, kOpen);
    return new Spline(&file, sum, false);
}

void closedSplineSide(File& file, Face* top, Coedge* c, Coedge* d)
{
    Coedge* q1 = d->Copy(kOppositeSense);
    Coedge* q3 = c->Copy(kOppositeSense);
    Edge* seam = seamEdge(file, c->GetEdge()->GetStart(), d->GetEdge()->GetStart());
    Coedge* q4 = new Coedge(seam, kForward);
    Coedge* q2 = new Coedge(seam, kReversed);
    q1->AddNextInLoop(q2);
    q2->AddNextInLoop(q3);
    q3->AddNextInLoop(q4);
    auto* loop = new Loop(q1);

    IntcurveDef* path = pathAlong(file, q3);
    auto* sum = new Sum_spl_sur(&file);
    sum->set(path, straightOf(seam).copy(&file).release(), seam->GetStart()->Get3dPoint());
    sum->SetUInterval(
        mirroredIf(path->reversed(), path->GetParameterStartRange(), path->GetParameterEndRange()));
    sum->SetVInterval(rangeOf(seam));
    setSummary(*sum, kClosed);
    // The mirrored range runs the sum along the curve as its subtype stores it, and the seam runs up: the
    // surface faces out of the solid when the bottom edge's partner runs that way too.
    const bool reversed = path->reversed();
    addSideFace(top, loop, new Spline(&file, sum, false), reversed);
    q1->updatePCurves(Coedge::kVMaxSide);
    q2->updatePCurves(reversed ? Coedge::kUMaxSide : Coedge::kUMinSide);
    q3->updatePCurves(Coedge::kVMinSide);
    q4->updatePCurves(reversed ? Coedge::kUMinSide : Coedge::kUMaxSide);
}

} // namespace ACIS::side
