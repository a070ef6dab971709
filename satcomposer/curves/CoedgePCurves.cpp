// A coedge's parameter-space curve rebuilt from the face's spline surface, and checked against the edge.

#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/NURBSCurve.h"
#include "satcomposer/curves/PCurve.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <memory>
#include <utility>

namespace ACIS {

namespace {

constexpr double kIntervalTolerance = 1e-12;
// This compares surface parameters coordinate by coordinate, while kOnEdge is a distance between
// points in space.
constexpr double kSameParameter = 1e-10;
constexpr double kOnEdge = 1e-6;
constexpr int kTestSteps = 10;

const Face* faceOf(const Coedge& coedge)
{
    // A coedge without a loop has no face, and splineOf accepts the null.
    const Loop* loop = coedge.GetLoop();
    return loop ? loop->GetFace() : nullptr;
}

/// The face's spline definition and, in `nurb`, its NURBS surface; null off a spline face.
const SplineDef* splineOf(const Face* face, KaGeNurbSurface& nurb)
{
    const SurfaceDef* def = face && face->GetSurface() ? face->GetGeometry() : nullptr;
    if (!def || def->getSurfaceType() != KaGe::kNurbSurface)
        return nullptr;
    // The reported type alone does not prove the class, hence the checked cast. The caller may use
    // nurb only when the result is not null.
    const auto* spline = dynamic_cast<const SplineDef*>(def);
    return spline && face->getSurfaceAsGeNurb(nurb) ? spline : nullptr;
}

/// A definition sharing the subtype, which the File owns, and the ranges of `from`.
SplineDef* shareDefinition(File* file, const SplineDef& from)
{
    // Held by a smart pointer until complete, so an exception while it is being filled does not
    // leak it; release then passes ownership to the caller.
    auto def = std::make_unique<SplineDef>(file);
    def->SetReversed(from.GetReversed());
    // Both definitions refer to one subtype object, so a change made to it through either shows in
    // both.
    def->SetSubType(const_cast<SUBTYPE_OBJECT*>(from.subtype()));
    AUXInterval u, v;
    from.getIntervals(&u, &v);
    def->setIntervals(u, v);
    return def.release();
}

bool sameParameters(const KaGePoint2d& a, const KaGePoint2d& b)
{
    return std::abs(a.x - b.x) <= kSameParameter && std::abs(a.y - b.y) <= kSameParameter;
}

/// Corners (from, to) of each side of the box [u] x [v].
std::pair<KaGePoint2d, KaGePoint2d> sideOf(Coedge::PCurveType side, const KaGeInterval& u,
                                           const KaGeInterval& v)
{
    // The four sides run counter-clockwise round the box, each starting where the previous one
    // ends: v min, u max, v max, u min.
    const double u0 = u.lowerBound(), u1 = u.upperBound(), v0 = v.lowerBound(), v1 = v.upperBound();
    switch (side) {
    case Coedge::kUMinSide: return {{u0, v1}, {u0, v0}};
    case Coedge::kUMaxSide: return {{u1, v0}, {u1, v1}};
    case Coedge::kVMaxSide: return {{u1, v1}, {u0, v1}};
    case Coedge::kVMinSide: return {{u0, v0}, {u1, v0}};
    }
    return {{0, 0}, {0, 0}};
}

} // namespace

bool Coedge::updatePCurve()
{
    KaGeNurbSurface nurb;
    const SplineDef* spline = splineOf(faceOf(*this), nurb);
    const Edge* edge = GetEdge();
    if (!spline || !edge)
        return false;
    // The stored curve ignores the edge's sense, which is why both senses are compared further
    // down.
    const std::unique_ptr<KaGeCurve3d> curve(edge->GetCurve(kAsStored));
    if (!curve)
        return false;
    KaGeInterval range(kIntervalTolerance);
    curve->getInterval(range);
    KaGePoint3d start, end;
    curve->hasStartPoint(start);
    curve->hasEndPoint(end);
    // Only the two ends are projected onto the surface; the path between them is not sampled.
    KaGePoint2d from = nurb.paramOf(start, KaGeContext::gTol);
    KaGePoint2d to = nurb.paramOf(end, KaGeContext::gTol);
    KaGeInterval u, v;
    nurb.getEnvelope(u, v);
    // Two reversals cancel, so the coedge runs against the stored curve only when the senses
    // differ. Negating and swapping the bounds keeps the range ascending: [2, 5] becomes [-5, -2].
    if (GetSense() != edge->GetSense()) {
        range.set(-range.upperBound(), -range.lowerBound());
        std::swap(from, to);
    }
    // On a closed surface an edge round the seam projects both ends to one point, which would
    // leave a curve without length. The end moves on by a whole period: with u over [0, 4], (1, 2)
    // to (1, 2) becomes (1, 2) to (5, 2).
    if (nurb.isClosedInU(KaGeContext::gTol) && sameParameters(from, to))
        to.x += u.length();
    // A shift in u has already separated the ends, so this applies only when they still coincide.
    if (nurb.isClosedInV(KaGeContext::gTol) && sameParameters(from, to))
        to.y += v.length();
    auto* pcurve = new PCurve(GetFile());
    pcurve->initPCurve(false, range, from, to, shareDefinition(GetFile(), *spline), edge->IsPeriodic());
    pcurve_.set(pcurve);
    return true;
}

bool Coedge::updatePCurves(PCurveType side)
{
    KaGeNurbSurface nurb;
    const Face* face = faceOf(*this);
    const SplineDef* spline = splineOf(face, nurb);
    KaGeNurbCurve3d along;
    // Without the coedge's curve there is no range to run the side over.
    if (!spline || !GetCurveAsNurb(along, kAlongCoedge))
        return false;
    KaGeInterval u, v, range(kIntervalTolerance);
    nurb.getEnvelope(u, v);
    // The range comes from the curve along the coedge, so it needs no negation for a reversed
    // coedge, unlike in updatePCurve.
    along.getInterval(range);
    auto [from, to] = sideOf(side, u, v);
    // A reversed face is traversed the other way round, so the side swaps its ends.
    if (!face->GetSense())
        std::swap(from, to);
    auto* pcurve = new PCurve(GetFile());
    // GetEdge() cannot be null here, because GetCurveAsNurb fails without an edge.
    pcurve->initPCurve(false, range, from, to, shareDefinition(GetFile(), *spline), GetEdge()->IsPeriodic());
    pcurve_.set(pcurve);
    return true;
}

bool Coedge::testPCurve() const
{
    KaGeNurbCurve2d pcurve;
    // No parameter-space curve means nothing can disagree with the edge, so the test passes.
    if (!GetParamCurveAsNurb(pcurve))
        return true;
    const Face* face = faceOf(*this);
    KaGeNurbCurve3d curve;
    if (!GetEdge() || !face || !face->GetSurface() || !GetCurveAsNurb(curve, kAlongCoedge))
        return false;
    const std::unique_ptr<KaGeSurface> surface(face->getGeSurface());
    if (!surface)
        return false;
    KaGeInterval range(kIntervalTolerance);
    pcurve.getInterval(range);
    // The samples start at the lower bound and leave out the upper one: over [0, 1] they are 0,
    // 0.1 and so on to 0.9.
    const double step = range.length() / kTestSteps;
    const KaGeTol tol(kOnEdge, kOnEdge);
    for (int i = 0; i < kTestSteps; ++i) {
        const double t = range.lowerBound() + i * step;
        // A range without length stops at once, and the test passes with no point compared.
        if (!(t < range.upperBound()))
            break;
        // Both curves are evaluated at the same t, so they must agree in parametrisation as well
        // as in shape; the same path run at another speed fails.
        if (!surface->evalPoint(pcurve.evalPoint(t)).isEqualTo(curve.evalPoint(t), tol))
            return false;
    }
    return true;
}

} // namespace ACIS
