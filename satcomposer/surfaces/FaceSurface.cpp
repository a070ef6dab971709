// The face's surface queries and envelopes, which need the surface records.

#include "satcomposer/core/Face.h"
#include "host/geometry/KaGeConstruction.h"
#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGeExtents3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "satcomposer/core/Coedge.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Straight.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/surfaces/ConeDef.h"
#include "satcomposer/surfaces/KaGeEnvelopUtils.h"
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/surfaces/SCSurface_ExternalImpl.h"
#include "satcomposer/surfaces/SplineDef.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace ACIS {

namespace {

constexpr double kEnvelopeTolerance = 1e-12;
constexpr double kMarginShare = 0.01;
constexpr double kOffsetTolerance = 1e-10;
constexpr int kPlaneDirections = 4;
constexpr int kConeDirections = 2;

/// Running maxima of the dot products with each direction.
struct Extremes {
    // Borrowed from the caller, as is points. Both hold n entries, and n must not pass
    // kPlaneDirections, the size of best.
    const KaGeVector3d* directions;
    unsigned short n;
    // Entry i keeps what the caller put there until an offered point beats best[i].
    KaGePoint3d* points;
    double best[kPlaneDirections];
    // Chooses what an arc offers: its own farthest points when true, the corners of its box when
    // false.
    bool onArcs = false;

    void offer(unsigned short i, const KaGePoint3d& p)
    {
        const double dot = p.asVector().dotProduct(directions[i]);
        // On a tie the point offered first stays.
        if (dot > best[i]) {
            best[i] = dot;
            points[i] = p;
        }
    }
    void offer(const KaGePoint3d& p)
    {
        KaGeEnvelopUtils::determineApexPoints(directions, n, points, best, p);
    }
    /// The farther end of a line segment in each direction, the start on a tie.
    void offerSegment(const KaGePoint3d& a, const KaGePoint3d& b)
    {
        // The dot product changes linearly along a segment, so no inner point can lie farther than
        // both ends.
        for (unsigned short i = 0; i < n; ++i)
            offer(i, b.asVector().dotProduct(directions[i]) > a.asVector().dotProduct(directions[i]) ? b : a);
    }
};

/// The points of `arc` farthest along each direction: where its tangent is across the direction, or an
/// end.
void offerArcExtremes(const KaGeEllipArc3d& arc, Extremes& extremes)
{
    const double start = arc.startAng(), end = arc.endAng();
    for (unsigned short i = 0; i < extremes.n; ++i) {
        const KaGeVector3d& d = extremes.directions[i];
        // Along the arc the dot product with d varies as R cos t (major.d) + r sin t (minor.d).
        // The atan2 of the two factors gives the angle of its maximum; a plain arctangent of their
        // quotient could give the minimum instead.
        const double peak = std::atan2(arc.minorRadius() * arc.minorAxis().dotProduct(d),
                                       arc.majorRadius() * arc.majorAxis().dotProduct(d));
        const double turn = 2 * std::numbers::pi;
        // Moves the peak by whole turns to the first such angle at or after start. For an arc from
        // pi to 2 pi, a peak of -pi/2 becomes 3 pi/2 and is offered, while pi/2 becomes 5 pi/2,
        // past the end, and is dropped.
        const double inRange = start + (peak - start - turn * std::floor((peak - start) / turn));
        for (const double t : {start, end, inRange})
            if (t <= end)
                extremes.offer(i, arc.evalPoint(t));
    }
}

// A missing vertex, or one without a point, counts as the origin.
KaGePoint3d pointOf(const Vertex* vertex)
{
    return vertex && vertex->hasPoint() ? vertex->Get3dPoint() : KaGePoint3d::kOrigin;
}

/// What an edge offers: the ends of a line, the control points of a spline curve, the box corners of an
/// arc, else its start vertex.
void offerEdge(const Edge& edge, Extremes& extremes)
{
    const int kind = edge.GetCurveType();
    if (kind == KaGe::kLineSeg3d) {
        extremes.offerSegment(pointOf(edge.GetStart()), pointOf(edge.GetEnd()));
        return;
    }
    if (kind == KaGe::kNurbCurve3d || kind == KaGe::kEllipArc3d) {
        // The edge hands over a curve that is deleted here, so only points may be kept from it.
        const std::unique_ptr<KaGeCurve3d> curve(edge.GetCurve(kAsStored));
        if (const auto* nurbs = dynamic_cast<const KaGeNurbCurve3d*>(curve.get())) {
            // With positive weights a NURBS curve lies inside the hull of its control points, so
            // their extremes enclose it, though perhaps not tightly.
            for (int i = 0; i < nurbs->numControlPoints(); ++i)
                extremes.offer(nurbs->controlPointAt(i));
            return;
        }
        const auto* arc = dynamic_cast<const KaGeEllipArc3d*>(curve.get());
        if (arc && extremes.onArcs) {
            offerArcExtremes(*arc, extremes);
            return;
        }
        if (arc) {
            KaGeEnvelopUtils::determineEllipPoints(extremes.directions, extremes.n, extremes.points,
                                                   extremes.best, arc);
            return;
        }
    }
    // Also reached when the curve turns out to be neither a NURBS curve nor an elliptic arc.
    extremes.offer(pointOf(edge.GetStart()));
}

// Takes ownership of the surface it is given, and passes null through.
std::unique_ptr<KaGeSurface> baseOf(KaGeSurface* made)
{
    std::unique_ptr<KaGeSurface> surface(made);
    // The base is fetched before reset deletes the wrapper round it.
    if (surface && surface->type() == KaGe::kExternalBoundedSurface)
        surface.reset(static_cast<KaGeExternalBoundedSurface&>(*surface).getBaseSurface());
    return surface;
}

KaGeSurface* wrapped(const KaGeSurface& surface)
{
    return SCSurface_ExternalImpl::newBoundedCopy(surface);
}

AUXInterval withMargin(double lo, double hi)
{
    // Each side gets a hundredth of the width: 0 to 200 becomes -2 to 202. A range without width
    // stays without.
    const double margin = (hi - lo) * kMarginShare;
    return AUXInterval(lo - margin, hi + margin, kEnvelopeTolerance);
}

} // namespace

// Null when the face has no surface record or the record is not a Surface; the other queries rest
// on this.
const SurfaceDef* Face::GetGeometry() const
{
    const auto* surface = entity_cast<const Surface>(GetSurface());
    return surface ? surface->GetDef() : nullptr;
}

bool Face::getSurfaceType(KaGe::EntityId& kind) const
{
    // This kind stands for unknown. It is what the caller sees on failure, and a definition that
    // reports it also gives false.
    kind = KaGe::kExternalBoundedSurface;
    const SurfaceDef* definition = GetGeometry();
    if (!definition)
        return false;
    kind = static_cast<KaGe::EntityId>(definition->getSurfaceType());
    return kind != KaGe::kExternalBoundedSurface;
}

bool Face::getOrientToSurface() const
{
    const auto* spline = dynamic_cast<const SplineDef*>(GetGeometry());
    // A reversed spline turns the sense round; for any other definition the sense is the answer.
    return spline && spline->GetReversed().value() ? !GetSense() : GetSense();
}

bool Face::isPlane(KaGeVector3d* normal) const
{
    const SurfaceDef* definition = GetGeometry();
    // The kind decides, not the class, so a cone whose cosine is zero also passes.
    if (!definition || definition->getSurfaceType() != KaGe::kPlane)
        return false;
    if (normal) {
        const std::unique_ptr<KaGeSurface> plane = baseOf(definition->GetSurface());
        // The normal follows the sense of the face. It is left as it was if the host surface is
        // not planar, though the answer is still true.
        if (const auto* planar = dynamic_cast<const KaGePlanarEnt*>(plane.get()))
            *normal = GetSense() ? planar->normal() : -planar->normal();
    }
    return true;
}

void Face::GetEnvelope(AUXInterval* u, AUXInterval* v) const
{
    if (u)
        *u = envelopeU_;
    if (v)
        *v = envelopeV_;
}

// The envelopes are a cache that const methods may fill. Once bounded ranges are set,
// determineEnvelope uses them and does not measure the edges again.
void Face::SetEnvelope(const AUXInterval* u, const AUXInterval* v) const
{
    if (u)
        envelopeU_ = *u;
    if (v)
        envelopeV_ = *v;
}

KaGeSurface* Face::getGeSurface() const
{
    const SurfaceDef* definition = GetGeometry();
    if (!definition)
        throwError(eInternalError);
    // Planes and cones are cut to the extent of the face; other definitions give their surface as
    // it is.
    if (dynamic_cast<const PlaneDef*>(definition))
        return determineEnvelope(true);
    if (const auto* cone = dynamic_cast<const ConeDef*>(definition))
        return determineEnvelope(cone, true);
    return definition->GetSurface();
}

bool Face::getSurfaceAsGeNurb(KaGeNurbSurface& nurb) const
{
    const SurfaceDef* definition = GetGeometry();
    if (!definition)
        return false;
    const auto* cone = dynamic_cast<const ConeDef*>(definition);
    if (!cone && !dynamic_cast<const PlaneDef*>(definition))
        return definition->GetSurfaceAsNurb(nurb, AUXInterval(kEnvelopeTolerance),
                                            AUXInterval(kEnvelopeTolerance));
    // Called only to fill the kept ranges; with false it makes no surface, so there is no result
    // to delete. A cone that is not planar gets u alone, which is all its NURBS form uses.
    if (cone)
        determineEnvelope(cone, false);
    else
        determineEnvelope(false);
    return definition->GetSurfaceAsNurb(nurb, envelopeU_, envelopeV_);
}

void Face::determinePoints(const KaGeVector3d* directions, unsigned short n, KaGePoint3d* points,
                           bool onArcs) const
{
    Extremes extremes{directions, n, points, {}, onArcs};
    // Minus infinity lets the first finite point win in each direction, even when its dot product
    // is negative.
    for (double& best : extremes.best)
        best = -std::numeric_limits<double>::infinity();
    // Links come from the file: no walk takes more steps than the model has records.
    std::size_t steps = GetFile() ? GetFile()->size() : 0;
    // Without a File the step count is zero, no edge is offered and the points stay as the caller
    // set them.
    const Loop* first = GetLoop();
    for (const Loop* loop = first; loop && steps > 0; --steps) {
        const Coedge* start = loop->GetStart();
        for (const Coedge* coedge = start; coedge && steps > 0; --steps) {
            if (const Edge* edge = coedge->GetEdge())
                offerEdge(*edge, extremes);
            // Moves on before the comparison, so a ring of one coedge is visited once. A null link
            // ends an open chain.
            coedge = coedge->GetNext();
            if (coedge == start)
                break;
        }
        loop = loop->GetNext();
        if (loop == first)
            break;
    }
}

void Face::determinePlaneEnvelope(const KaGePlane* plane, AUXInterval& u, AUXInterval& v) const
{
    KaGePoint3d origin;
    KaGeVector3d uAxis, vAxis;
    plane->get(origin, uAxis, vAxis);
    // Only maxima are tracked, so each axis goes in with its opposite to give the minimum too.
    const KaGeVector3d directions[kPlaneDirections] = {uAxis, -uAxis, vAxis, -vAxis};
    KaGePoint3d points[kPlaneDirections] = {origin, {}, {}, {}};
    determinePoints(directions, kPlaneDirections, points);
    double uMin = std::numeric_limits<double>::infinity(), uMax = -uMin, vMin = uMin, vMax = -uMin;
    // All four points count for both ranges, whichever direction found them.
    for (const KaGePoint3d& point : points) {
        const KaGePoint2d uv = plane->paramOf(point);
        uMin = std::min(uMin, uv.x), uMax = std::max(uMax, uv.x);
        vMin = std::min(vMin, uv.y), vMax = std::max(vMax, uv.y);
    }
    u = withMargin(uMin, uMax);
    v = withMargin(vMin, vMax);
}

// The face must have a definition, which getGeSurface and getSurfaceAsGeNurb check first. Null
// means either that none was asked for or that the surface is not a plane.
KaGeSurface* Face::determineEnvelope(bool make) const
{
    // A plane definition gives its host plane directly; a cone flat enough to be a plane, by its surface.
    std::optional<KaGePlane> own;
    std::unique_ptr<KaGeSurface> base;
    KaGePlane* plane = nullptr;
    if (const auto* planar = dynamic_cast<const PlaneDef*>(GetGeometry())) {
        // The plane lives in own, or else in base, and both end with this call, so the pointer
        // must not leave it.
        plane = &own.emplace(planar->hostPlane());
    } else {
        base = baseOf(GetGeometry()->GetSurface());
        plane = dynamic_cast<KaGePlane*>(base.get());
    }
    if (!plane)
        return nullptr;
    // One unbounded range is enough to measure both again, which replaces the other even if it was
    // set.
    if (!envelopeU_.isBounded() || !envelopeV_.isBounded())
        determinePlaneEnvelope(plane, envelopeU_, envelopeV_);
    if (!make)
        return nullptr;
    setPlaneEnvelope(plane, envelopeU_, envelopeV_);
    return wrapped(*plane);
}

KaGeSurface* Face::determineEnvelope(const ConeDef* cone, bool make) const
{
    // A flat cone has no axis extent to measure, so it takes the plane's way.
    if (cone->getSurfaceType() == KaGe::kPlane)
        return determineEnvelope(make);
    const std::unique_ptr<KaGeSurface> base = baseOf(cone->GetSurface());
    auto* conical = dynamic_cast<KaGeConicalSurface*>(base.get());
    if (!conical)
        return nullptr;
    // Only u is measured and kept; the v envelope is not touched for a cone.
    if (!envelopeU_.isBounded()) {
        const KaGeVector3d w = cone->base().normal.normal();
        const KaGeVector3d directions[kConeDirections] = {w, -w};
        KaGePoint3d points[kConeDirections];
        // The corners of an arc's box are off the cone, and their parameters are not bounds of the face's:
        // take the arc's own extremes.
        determinePoints(directions, kConeDirections, points, true);
        // The highest and lowest points along the axis give the ends of u. Which is the larger
        // depends on the way u runs, hence the sorting below.
        const double u0 = conical->paramOf(points[0]).x, u1 = conical->paramOf(points[1]).x;
        const double lo = std::min(u0, u1), hi = std::max(u0, u1), margin = (hi - lo) * kMarginShare;
        AUXInterval range(lo - margin, hi + margin, kEnvelopeTolerance);
        const int kind = cone->getSurfaceType();
        if (kind == KaGe::kCone || kind == KaGe::kEllipCone) {
            const double apex = conical->paramOf(conical->apex()).x;
            // An end within the margin of the apex moves onto it, so that the margin does not
            // carry the range past the tip. With u from 0 to 10 the margin is 0.1, and an apex at
            // 10.05 gives -0.1 to 10.05.
            range.set(std::abs(lo - apex) <= margin ? apex : lo - margin,
                      std::abs(hi - apex) <= margin ? apex : hi + margin);
        }
        envelopeU_ = range;
    }
    if (!make)
        return nullptr;
    // A cone whose u runs against its axis rises as u falls.
    const double first = conical->heightAt(envelopeU_.lowerBound());
    const double second = conical->heightAt(envelopeU_.upperBound());
    // This trims the surface held by this call, not the one the definition keeps.
    conical->setHeight(KaGeInterval(std::min(first, second), std::max(first, second)));
    return wrapped(*conical);
}

double Face::maxOffsetInDirection(const KaGeVector3d& d, const KaGePoint3d* points, int n, int& first,
                                  int& last)
{
    // No points give offset 0 and both indices -1, so the indices tell this from a true offset of
    // 0.
    if (n < 1) {
        first = last = -1;
        return 0.0;
    }
    first = last = 0;
    double best = points[0].asVector().dotProduct(d);
    for (int i = 1; i < n; ++i) {
        const double dot = points[i].asVector().dotProduct(d);
        // First and last bound the first unbroken run of points at the maximum. Offsets 1, 5, 5,
        // 2, 5 give 1 and 2; the last 5 does not follow index 2 directly and is left out.
        if (dot > best + kOffsetTolerance) {
            best = dot;
            first = last = i;
        } else if (std::abs(dot - best) <= kOffsetTolerance && last + 1 == i) {
            last = i;
        }
    }
    return best;
}

} // namespace ACIS

// Best carries over from call to call, so the caller must seed it before the first point, as
// determinePoints does. All three arrays need n entries.
void KaGeEnvelopUtils::determineApexPoints(const KaGeVector3d* directions, unsigned short n,
                                           KaGePoint3d* points, double* best, const KaGePoint3d& p)
{
    for (unsigned short i = 0; i < n; ++i) {
        const double dot = p.asVector().dotProduct(directions[i]);
        if (dot > best[i]) {
            best[i] = dot;
            points[i] = p;
        }
    }
}
