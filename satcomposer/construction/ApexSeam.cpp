// The pole of a trimmed NURBS surface: whether a loop runs round it, and the seam edge to it.

#include "host/geometry/KaGeInterval.h"
#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGeLinearEnt3d.h"
#include "host/geometry/KaGeNurbCurve3d.h"
#include "host/geometry/KaGeNurbSurface.h"
#include "satcomposer/construction/NurbsFaceParts.h"
#include "satcomposer/core/File.h"
#include "satcomposer/core/Topology.h"
#include "satcomposer/curves/IntCurSubtypes.h"
#include "satcomposer/curves/Intcurve.h"
#include "satcomposer/surfaces/BS3_Surface.h"
#include "satcomposer/surfaces/SplineDef.h"

namespace ACIS {

namespace {

// Lays a plane across a surface that has a pole, projects the apexes onto it, tests whether a
// sampled loop encloses one, and builds the straight seam from a vertex to an apex. projectApex
// reads the pole codes from the surface block and derives plane and direction from the chord of
// chordAcross. runsRoundApex takes a plane, apexes and loop samples in an ApexView and counts
// crossings with RayParity. makeSeam shares no state with either.
enum Pole : std::int32_t { kNoPole = 0, kLowPole = 1, kHighPole = 2, kBothPoles = 3 };

KaGePoint3d projected(const KaGePlane& plane, const KaGePoint3d& point, const KaGeVector3d& direction)
{
    KaGePoint3d result = KaGePoint3d::kOrigin;
    // A direction lying in the plane has no single projection; a failed projection gives the
    // origin, whatever project left in result.
    if (!plane.project(point, direction, result, KaGeContext::gTol))
        return KaGePoint3d::kOrigin;
    return result;
}

// The chord of the surface across from the pole, at whose middle the apex is looked at.
struct Chord {
    KaGePoint3d from, to;
};

Chord chordAcross(const KaGeNurbSurface& surface, bool inU, std::int32_t pole, bool twoApexes)
{
    KaGeInterval u, v;
    surface.getEnvelope(u, v);
    const double u0 = u.lowerBound(), u1 = u.upperBound(), v0 = v.lowerBound(), v1 = v.upperBound();
    const double um = u0 + u.length() / 2, vm = v0 + v.length() / 2;
    const auto at = [&](double s, double t) { return surface.evalPoint(KaGePoint2d(s, t)); };
    // With both apexes known the chord sits halfway between the poles: for u 0 to 1, v 0 to 4 and
    // poles in U, from (0.5, 0) to (0.5, 2).
    if (pole == kBothPoles && twoApexes)
        return inU ? Chord{at(um, v0), at(um, vm)} : Chord{at(u0, vm), at(um, vm)};
    // Otherwise the chord lies at the end away from the pole, where it does not shrink to a point.
    // Two poles with one apex count as a low pole.
    const bool low = pole == kLowPole || pole == kBothPoles;
    if (inU)
        return low ? Chord{at(u1, v0), at(u1, vm)} : Chord{at(u0, v0), at(u0, vm)};
    return low ? Chord{at(u0, v1), at(um, v1)} : Chord{at(u0, v0), at(um, v0)};
}

// Crossings of a ray with the polyline; a crossing at the point of the one before does not count again.
class RayParity {
public:
    RayParity(const KaGePoint3d& start, const KaGePoint3d& through) : ray_(start, through - start) {}

    void cross(const KaGePoint3d& a, const KaGePoint3d& b)
    {
        KaGePoint3d point;
        if (!ray_.intersectWith(KaGeLineSeg3d(a, b), point, KaGeContext::gTol))
            return;
        // A ray through the corner shared by two segments hits both at one point, which must flip
        // the parity once. Only the latest hit is remembered, so segments have to come in loop
        // order.
        if (!point.isEqualTo(last_, KaGeContext::gTol))
            odd_ = !odd_;
        last_ = point;
    }
    bool odd() const { return odd_; }

private:
    KaGeRay3d ray_;
    bool odd_ = false;
    KaGePoint3d last_ = KaGePoint3d::kOrigin;
};

} // namespace

void File::projectApex(const BS3_Surface* block, const KaGeNurbSurface& surface,
                       const KaArray<KaGePoint3d>* apexes, KaArray<KaGePoint3d>& points, KaGePlane& plane,
                       KaGeVector3d& direction)
{
    // On these early returns points, plane and direction keep what the caller put in them.
    if (!apexes || apexes->empty())
        return;
    const std::int32_t uPole = block->GetBsSurfaceUSing().value();
    const std::int32_t vPole = block->GetBsSurfaceVSing().value();
    if (uPole == kNoPole && vPole == kNoPole)
        return;
    const bool inU = uPole != kNoPole;
    const std::int32_t pole = inU ? uPole : vPole;
    const bool twoApexes = apexes->size() >= 2;
    const KaGePoint3d& first = (*apexes)[0];
    // With one apex given for two poles the second is the origin.
    const KaGePoint3d second = twoApexes ? (*apexes)[1] : KaGePoint3d::kOrigin;
    const Chord chord = chordAcross(surface, inU, pole, twoApexes);
    const KaGePoint3d middle = chord.from + 0.5 * (chord.to - chord.from);
    direction = (middle - first).normal();
    // For a U pole a chord from (4, 0, 0) to (-4, 0, 0) under an apex at (0, 0, 3) puts the plane
    // through (2, 0, 0), while the apex projects to (0, 0, 0). The ray of runsRoundApex needs two
    // such distinct points.
    plane = KaGePlane(inU ? chord.from + 0.25 * (chord.to - chord.from) : middle, direction);
    if (pole == kBothPoles && twoApexes) {
        const KaGeVector3d shift = first - second;
        plane = KaGePlane(plane.pointOnPlane() + shift, plane.normal());
        direction = shift.normal();
    }
    points.push_back(projected(plane, first, direction));
    if (pole == kBothPoles)
        points.push_back(projected(plane, second, direction));
}

// An odd number of crossings means the loop encloses the apex; a loop beside it is crossed an even
// number of times. No segment joins the last sample to the first, so a closed loop must repeat its
// first sample.
bool runsRoundApex(const ApexView& view, bool bothEnds)
{
    if (view.samples.size() < 2)
        return false;
    const KaGePoint3d through = view.plane.pointOnPlane();
    RayParity first(view.apexes[0], through);
    const bool second = bothEnds && view.apexes.size() >= 2;
    RayParity other(second ? view.apexes[1] : view.apexes[0], through);
    for (std::size_t k = 0; k + 1 < view.samples.size(); ++k) {
        first.cross(view.samples[k], view.samples[k + 1]);
        if (second)
            other.cross(view.samples[k], view.samples[k + 1]);
    }
    return first.odd() || (second && other.odd());
}

Intcurve* makeParameterLine(File* file, Spline* spline, const KaGeNurbCurve3d& curve, bool reversed,
                            Par_int_cur*& subtype)
{
    subtype = new Par_int_cur(file);
    auto* record = new Intcurve(file, subtype, reversed);
    subtype->SetBS3_Curve(new BS3_Curve(curve), true);
    subtype->SetSurface1(spline->GetDef(), false);
    subtype->SetSurfaceSelector(true);
    return record;
}

Seam makeSeam(File* file, Spline* spline, const KaGeNurbSurface& surface, const KaGePoint3d& apex,
              Vertex* first, bool outer)
{
    Seam seam;
    seam.apex = Vertex::CreateFromGePoint(file, apex);
    const KaGePoint3d start = first->Get3dPoint();
    // The vertex must lie apart from the apex, or the tangent has no direction. Equal tangents at
    // both ends keep the fitted curve straight.
    const KaGeVector3d tangent = (apex - start).normal();
    KaArray<KaGePoint3d> ends;
    ends.push_back(start);
    ends.push_back(apex);
    KaGeNurbCurve3d line;
    line.setFitData(ends, tangent, tangent, KaGeContext::gTol);
    Par_int_cur* subtype = nullptr;
    seam.record = makeParameterLine(file, spline, line, outer, subtype);
    // The seam runs at the first vertex's second parameter, from its first parameter to the pole's.
    CurveDefinition definition(line);
    // The second parameter is read at the start because at a pole in U the points of all second
    // parameters coincide, so the apex cannot supply one.
    const double along = surface.paramOf(start, KaGeContext::gTol).y;
    for (KaGePoint3d& point : definition.points)
        point = KaGePoint3d(surface.paramOf(point, KaGeContext::gTol).x, along, 0);
    definition.store(subtype->firstPCurve());
    return seam;
}

} // namespace ACIS
