/*
 * Holds a plane as a root, a normal, a u direction and a v sense, and turns it into host geometry.
 * hostPlane derives the axes, and both the wrapped surface and the NURBS patch start from it, so
 * they share one parametrisation. makePlanarPatch does the patch work for any host plane and makes
 * all its checks before it touches the output.
 */
#include "satcomposer/surfaces/PlaneDef.h"
#include "satcomposer/core/SurfaceRecords.h"

#include <cmath>

namespace ACIS {

namespace {

constexpr int kBilinear = 1;
constexpr int kOpenNonRational = 17;
constexpr int kCornersPerSide = 2;

// Takes only finite, strictly rising bounds; a range such as [2, 2] or one with a NaN bound is
// refused.
bool spansPatch(const KaGeInterval& range)
{
    return range.isBounded() && std::isfinite(range.lowerBound()) && std::isfinite(range.upperBound()) &&
           range.lowerBound() < range.upperBound();
}

} // namespace

// normal_ is declared before uDirection_, so the direction is derived from the unit normal;
// reordering the members would break this.
PlaneDef::PlaneDef(File* file, const KaGePoint3d& root, const KaGeVector3d& normal)
    : SurfaceDef(file), root_(root), normal_(normal.normal()), uDirection_(normal_.perpVector())
{}

AUXStreamIn& PlaneDef::Import(AUXStreamIn& in)
{
    in >> root_ >> normal_;
    if (in.version() >= kDirectionFrom) {
        in >> uDirection_ >> vSense_;
        // A zero direction would make the cross product in hostPlane zero too and leave the plane
        // without axes.
        if (uDirection_.isZeroLength())
            uDirection_ = normal_.perpVector();
    }
    return SurfaceDef::Import(in);
}

AUXStreamOut& PlaneDef::Export(AUXStreamOut& out) const
{
    out << root_ << normal_;
    if (out.version() >= kDirectionFrom)
        out << uDirection_ << vSense_;
    return SurfaceDef::Export(out);
}

KaGePlane PlaneDef::hostPlane() const
{
    // A normal of (0, 0, 1) and a u direction of (1, 0, 0) give (0, 1, 0) as the v axis, or (0,
    // -1, 0) when the v sense is set.
    const KaGeVector3d across = normal_.crossProduct(uDirection_);
    KaGePlane plane;
    plane.set(root_, uDirection_, vSense_.value() ? -across : across);
    // Reversed v would turn the normal round; turn it back to the stored one.
    if (vSense_.value())
        plane.reverseNormal();
    return plane;
}

KaGeSurface* PlaneDef::GetSurface() const
{
    return wrap(hostPlane());
}

bool PlaneDef::Project(const KaGePoint3d& point, KaGePoint3d& result) const
{
    // The dot product is the signed distance only for a unit normal. With the root at the origin
    // and normal (0, 0, 1), the point (3, 4, 5) gives -5 and lands on (3, 4, 0).
    result = point + normal_ * (root_ - point).dotProduct(normal_);
    return true;
}

bool PlaneDef::GetSurfaceAsNurb(KaGeNurbSurface& out, const KaGeInterval& u, const KaGeInterval& v) const
{
    return makePlanarPatch(hostPlane(), u, v, out);
}

void PlaneDef::ReverseNormal()
{
    // The u direction stays, so the v axis that hostPlane derives flips along with the normal.
    normal_ = (-normal_).normal();
}

void PlaneDef::transformBy(const KaGeMatrix3d& matrix)
{
    root_ = matrix * root_;
    normal_ = matrix * normal_;
    uDirection_ = matrix * uDirection_;
}

bool makePlanarPatch(const KaGePlane& plane, const KaGeInterval& u, const KaGeInterval& v,
                     KaGeNurbSurface& out)
{
    // The box of a pcurve along an iso-line has no width; no knots run over such a range.
    if (!spansPatch(u) || !spansPatch(v))
        return false;
    // v runs fastest, as the net expects: u [0, 2] and v [0, 3] give the parameters (0, 0), (0,
    // 3), (2, 0), (2, 3).
    KaArray<KaGePoint3d> corners;
    for (const double s : {u.lowerBound(), u.upperBound()})
        for (const double t : {v.lowerBound(), v.upperBound()})
            corners.push_back(plane.evalPoint(KaGePoint2d(s, t)));
    // Far enough out, a corner is no number; the host takes no such point.
    for (const KaGePoint3d& corner : corners)
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z))
            return false;
    // Degree 1 with two points a side needs four knots. setRange then stretches them, so u [2, 6]
    // gives 2, 2, 6, 6 and the patch keeps the plane's own parameters.
    const double ends[] = {0, 0, 1, 1};
    KaGeKnotVector knotsU(4, ends, SurfaceDef::kKnotTolerance), knotsV(4, ends, SurfaceDef::kKnotTolerance);
    knotsU.setRange(u.lowerBound(), u.upperBound());
    knotsV.setRange(v.lowerBound(), v.upperBound());
    out.set(kBilinear, kBilinear, kOpenNonRational, kOpenNonRational, kCornersPerSide, kCornersPerSide,
            corners, {}, knotsU, knotsV, KaGeContext::gTol);
    return true;
}

void PlaneDef::CreatePlanarNurbs(const KaGePlane& plane, const KaGeInterval& u, const KaGeInterval& v,
                                 KaGeNurbSurface& out)
{
    makePlanarPatch(plane, u, v, out);
}

Plane* Plane::copy(File* file) const
{
    const PlaneDef& from = *GetDef();
    auto* plane = new Plane(file);
    PlaneDef& to = *plane->GetDef();
    // Copied field by field, so a new PlaneDef member needs its own line here.
    to.root_ = from.root_;
    to.normal_ = from.normal_;
    to.uDirection_ = from.uDirection_;
    to.vSense_ = from.vSense_;
    to.setThrowModelingError(from.getThrowModelingError());
    return plane;
}

ENTITY* createPlaneRecord(File* file, const KaGePlane& plane)
{
    return new Plane(file, plane);
}

} // namespace ACIS
