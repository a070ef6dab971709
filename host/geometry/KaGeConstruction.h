#pragma once

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeNurbCurve2d.h"
#include "host/geometry/KaGePlane.h"

// Helpers for building solids: planes through points and curves, and tests of closed triangle sets.
// They answer their failures as codes, keep no state, and read the caller's geometry on its thread.

namespace KaGe {

/// What the construction helpers answer.
enum ErrorCondition : int {
    kOk = 0,
    /// Too few points, or all of them on one line or at one place.
    kDegenerateGeometry = 5,
    kNonCoplanarGeometry = 12,
};

} // namespace KaGe

/// The plane of the points: through their centre, with the normal of their winding (anticlockwise
/// seen from its tip). The plane is filled also when the points are not within `tol` of it.
KaGe::ErrorCondition geCalculatePlane(const KaGePoint3d* points, unsigned count, KaGePlane& plane,
                                      const KaGeTol& tol = KaGeContext::gTol);
/// The plane of the curves, taken in order as one winding through their sample points.
KaGe::ErrorCondition geCalculatePlane(const KaGeCurve3d* const* curves, unsigned count, KaGePlane& plane,
                                      const KaGeTol& tol = KaGeContext::gTol);
/// Bounds the plane to the two ranges of its parameters; a null plane fails through `geFail`.
void setPlaneEnvelope(KaGePlane* plane, const KaGeInterval& u, const KaGeInterval& v);

/// The volume enclosed by triangles (three points each), measured from `reference`: positive when the
/// windings make normals that point away from the enclosed space.
KaGe::ErrorCondition geSolidSignedVolume(const KaArray<KaGePoint3d>& triangles, double& volume,
                                         const KaGePoint3d& reference = KaGePoint3d::kOrigin);
/// Whether the triangles close a solid: points within `tol` are one, every triangle has three distinct
/// corners, and every edge is shared by exactly two triangles that run it in opposite directions.
KaGe::ErrorCondition geValidSolid(const KaArray<KaGePoint3d>& triangles, bool& valid,
                                  const KaGeTol& tol = KaGeContext::gTol);

/// The planar curve in the coordinates of its plane, whose origin and axes `plane` receives: a point
/// (x, y) of `result` is origin + x uAxis + y vAxis, with unit axes at right angles.
KaGe::ErrorCondition geNurb3dTo2d(const KaGeNurbCurve3d& curve, KaGeNurbCurve2d& result, KaGePlane& plane,
                                  const KaGeTol& tol = KaGeContext::gTol);
