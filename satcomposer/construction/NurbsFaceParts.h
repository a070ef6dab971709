#pragma once

// What the body of a trimmed NURBS surface is built from: parameter lines on its spline record, and the
// test and seam for a loop round the surface's pole. Records made belong to the File given; one thread
// at a time, as for it.

#include "host/geometry/KaGeKnotVector.h"
#include "host/geometry/KaGePlane.h"
#include "host/geometry/KaGePoint2d.h"
#include "host/root/KaArray.h"

#include <vector>

class KaGeNurbCurve2d;
class KaGeNurbCurve3d;
class KaGeNurbSurface;

namespace ACIS {

class BS2_Curve;
class File;
class Intcurve;
class Par_int_cur;
class Spline;
class Vertex;

/// The definition data of a host NURBS curve, 2D points lifted to z = 0.
struct CurveDefinition {
    int degree = 0;
    bool periodic = false;
    KaGeKnotVector knots;
    KaArray<KaGePoint3d> points;
    KaArray<double> weights;

    explicit CurveDefinition(const KaGeNurbCurve3d& curve);
    explicit CurveDefinition(const KaGeNurbCurve2d& curve);
    /// Puts the curve, its points' x and y, into the parameter-space block.
    void store(BS2_Curve& block) const;
};

/// A parameter line on the spline record over a copy of `curve`, against it when `reversed`; its 2D curve
/// is the subtype's to fill.
Intcurve* makeParameterLine(File* file, Spline* spline, const KaGeNurbCurve3d& curve, bool reversed,
                            Par_int_cur*& subtype);

/// Where the apexes and the loop's samples fall on the plane of `projectApex`.
struct ApexView {
    KaArray<KaGePoint3d> apexes;
    KaGePlane plane;
    KaGeVector3d direction;
    std::vector<KaGePoint3d> samples;
};

/// Whether a ray from a projected apex through the plane's point crosses the samples' polyline an odd
/// number of times: the loop runs round the apex. The second apex counts when the pole is at both ends.
bool runsRoundApex(const ApexView& view, bool bothEnds);

/// The seam between the loop's first vertex and the apex vertex, the second 2D coordinate fixed at the
/// first vertex's.
struct Seam {
    Vertex* apex = nullptr;
    Intcurve* record = nullptr;
};
Seam makeSeam(File* file, Spline* spline, const KaGeNurbSurface& surface, const KaGePoint3d& apex,
              Vertex* first, bool outer);

} // namespace ACIS
