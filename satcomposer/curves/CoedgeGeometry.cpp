// What a coedge derives from its edge and its parameter-space curve.

#include "host/geometry/KaGeEllipArc3d.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "satcomposer/curves/PCurve.h"

#include <memory>

namespace ACIS {

namespace {

constexpr int kCoedgeParams = 8;
constexpr double kIntervalTolerance = 1e-12;

const KaGePoint3d& positionOf(const Vertex* vertex)
{
    // A missing vertex is treated as damaged data, so the callers can return a reference without a
    // null case.
    if (!vertex)
        throwError(eInvalidData);
    return vertex->GetPoint()->position();
}

} // namespace

KaGePoint3d Coedge::GetStartGePoint() const
{
    return positionOf(GetStartVertex());
}

KaGePoint3d Coedge::GetEndGePoint() const
{
    return positionOf(GetEndVertex());
}

bool Coedge::isClosed(double tol) const
{
    const Vertex* start = GetEdge() ? GetStartVertex() : nullptr;
    const Vertex* end = GetEdge() ? GetEndVertex() : nullptr;
    if (!start || !end)
        return false;
    // A shared vertex closes the coedge whatever its position; two distinct vertices must both
    // have points that coincide within tol.
    if (start == end)
        return true;
    if (!start->hasPoint() || !end->hasPoint())
        return false;
    return start->GetPoint()->position().isEqualTo(end->GetPoint()->position(), KaGeTol(tol, tol));
}

KaGeCurve3d* Coedge::GetCurve(int code) const
{
    const Edge* edge = GetEdge();
    if (!edge || code < 0)
        return nullptr;
    // Lower codes concern the edge alone and pass through unchanged. Every code from kAlongCoedge
    // up yields the curve in the coedge's own direction.
    if (code < kAlongCoedge)
        return edge->GetCurve(static_cast<getCurve>(code));
    KaGeCurve3d* curve = edge->GetCurve(kAlongEdge);
    // The edge's curve already follows the edge, so only the coedge's sense is left to apply. The
    // caller owns the result and must delete it.
    if (curve && !GetSense())
        Edge::SCReverseCurve(curve);
    return curve;
}

bool Coedge::GetCurveAsNurb(KaGeNurbCurve3d& nurb, int code) const
{
    const Edge* edge = GetEdge();
    if (!edge || code < 0)
        return false;
    if (code < kAlongCoedge)
        return edge->GetCurveAsNurb(nurb, static_cast<getCurve>(code));
    if (!edge->GetCurveAsNurb(nurb, kAlongEdge))
        return false;
    // Reversed in the caller's curve, after the edge has filled it.
    if (!GetSense())
        KaGeNurbsUtils::reverseParamNurbsAcis<KaGeNurbCurve3d, KaGePoint3d>(&nurb);
    return true;
}

bool Coedge::GetCurve(int code, KaGeEllipArc3d& arc, KaGeInterval* range) const
{
    const std::unique_ptr<KaGeCurve3d> curve(GetCurve(code));
    // The type test makes the downcast below valid; on failure neither arc nor range is touched.
    if (!curve || curve->type() != KaGe::kEllipArc3d)
        return false;
    // Copied out because the curve is freed on return.
    arc = static_cast<const KaGeEllipArc3d&>(*curve);
    if (range)
        curve->getInterval(*range);
    return true;
}

KaGeInterval Coedge::GetGeParams(int code) const
{
    KaGeInterval interval(kIntervalTolerance);
    // Both of these codes are answered by the edge, so the coedge's sense plays no part.
    if (code == kBothVertices || code == kBothAlongCurve)
        return GetEdge() ? GetEdge()->GetGeParams(static_cast<getVertex>(code)) : interval;
    if (code != kCoedgeParams)
        return interval;
    // Measured on the curve along the coedge, so for a reversed coedge the interval is that of the
    // reversed curve.
    const std::unique_ptr<KaGeCurve3d> curve(GetCurve(kAlongCoedge));
    if (curve)
        curve->getInterval(interval);
    return interval;
}

void Coedge::setPCurve(Curve* curve)
{
    auto* pcurve = new PCurve(GetFile());
    // The sense is handed over inverted, as a reversed flag: a forward coedge passes false.
    pcurve->setPCurve(curve, !GetSense());
    pcurve_.set(pcurve);
}

void Coedge::initPCurve(bool reversed, SurfaceDef* surface, const KaGeNurbCurve2d* curve)
{
    auto* pcurve = new PCurve(GetFile());
    pcurve->initPCurve(reversed, surface, curve);
    pcurve_.set(pcurve);
}

bool Coedge::GetParamCurveAsNurb(KaGeNurbCurve2d& out) const
{
    const PCurve* pcurve = pcurve_.isNull() ? nullptr : pcurve_.get<PCurve>();
    return pcurve && pcurve->getPCurveAsNurb(out);
}

} // namespace ACIS
