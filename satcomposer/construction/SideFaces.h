#pragma once

#include <cstddef>
#include <vector>

struct KaGeVector3d;

namespace ACIS {

// The faces, edges and records made here belong to `file`, or to the model of `top`; the caller
// deletes none. An edge curve that is not of its expected kind is `SCException` `eInvalidData`. One
// thread at a time, as for the File.

class Coedge;
class ENTITY;
class Face;
class File;
class Loop;

namespace side {

// Host kinds of edge curves, as `Edge::GetCurveType` answers them.
inline constexpr int kEllipseCurve = 17;
inline constexpr int kStraightCurve = 23;
inline constexpr int kNurbsCurve = 42;
inline constexpr int kOtherCurve = 54;

/// The coedges of a loop in ring order, at most `limit`; empty without a start coedge.
std::vector<Coedge*> ringOf(const Loop* loop, std::size_t limit);

/// Builds a side face for each edge of the caps' loops, between `bottom` (reversed, so that its loops
/// run under those of `top`) and `top`, and inserts them after `top`. `direction` points from the
/// bottom cap to the top cap. The edges are straight, elliptical or NURBS.
void extrudeSideFaces(File& file, Face* bottom, Face* top, const KaGeVector3d& direction);

/// A new face on `loop` and `surface` (either may be null) with the reversed flag, inserted after `top`.
Face* addSideFace(Face* top, Loop* loop, ENTITY* surface, bool reversed);

/// The spline sweeping the top edge of `d` along the vertical edge of `q2`, down from `d`'s start.
ENTITY* sweptSpline(File& file, const Coedge* d, const Coedge* q2);

/// The one side face of a loop on a single closed NURBS edge: `c` below, `d` above, joined by a seam.
void closedSplineSide(File& file, Face* top, Coedge* c, Coedge* d);

} // namespace side
} // namespace ACIS
