#pragma once

#include "host/geometry/KaGeEllipArc3d.h"
#include "host/geometry/KaGePoint3d.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace ACIS {

class Coedge;
class Cone;
class ENTITY;
class Face;
class File;
class Loop;
class Shell;
class Torus;
class Vertex;

namespace revolve {

// Every vertex, edge, face and record made here belongs to the model it is put in, and the helpers
// that destroy entities say so. Edge curves of a kind the sweep does not take are `SCException`
// `eInvalidData`. One thread at a time, as for the File.

// Distances from the axis not above this count as on it; angles within it of a full turn are one.
inline constexpr double kOnAxis = 1e-6;

/// The frame of a sweep about the axis through `point` along the unit `axis`: `u` points from the
/// axis to the profile and `v` = axis x u is the way the profile starts to move.
struct Frame {
    KaGePoint3d point;
    KaGeVector3d axis;
    KaGeVector3d u;
    KaGeVector3d v;
};

/// The foot of `x` on the line through `p` along `w`, which must be a unit vector.
KaGePoint3d projectPointOnAxis(const KaGePoint3d& p, const KaGeVector3d& w, const KaGePoint3d& x);
/// A reversed coedge on a new closed edge without curve at a new vertex at `position`.
Coedge* createPointCoedge(File& file, const KaGePoint3d& position);
/// The cone about `axis` through the circles of the two arcs; a missing arc is an apex at `p1` (the
/// first) or `p2` (the second).
Cone* createConeFromArcs(File& file, const KaGeEllipArc3d* first, const KaGeEllipArc3d* second,
                         const KaGePoint3d& p1, const KaGePoint3d& p2, const KaGeVector3d& axis);
/// The ellipse held by the curve of the coedge's edge; none for a missing coedge or another curve.
std::optional<KaGeEllipArc3d> coedgeEllipseOf(const Coedge* coedge);
/// A loop on `c1` and, chained after it, one on `c2`; either may be missing. Null when both are.
Loop* createLoopPair(Coedge* c1, Coedge* c2);
/// One loop through the coedges that are present, in this order; null when none is.
Loop* loopThrough(std::initializer_list<Coedge*> coedges);
/// A forward coedge on a new forward edge from `x` to `y` along the arc about the axis through `p`,
/// anticlockwise about the unit `w`.
Coedge* createRevolvedCircleEdge(Vertex* x, Vertex* y, const KaGePoint3d& p, const KaGeVector3d& w);
/// The torus swept about the axis by the circle of the coedge's edge.
Torus* createRevolvedSurfaceFromArc(const Coedge* coedge, File& file, const KaGeVector3d& axis,
                                    const KaGePoint3d& p);
/// Whether a face swept by the circle of `c` faces away from the solid only when reversed: the circle
/// turns, along `c`, about `v` where the material lies inside it.
bool circleFaceReversed(const Coedge* c, const KaGeVector3d& v);
/// A loop of one edge on a circle.
bool isCircleLoop(const Loop* loop);
/// Takes the entities out of the model's table in one pass, renumbers it and destroys them.
void destroyEntities(File& file, const std::vector<ENTITY*>& entities, bool recache);
/// Adds the face to the shell: as its face when it has none, else right after its first face.
void addToShell(Shell* shell, Face* face);

/// The faces of the solid that a full turn of the profile sweeps, added to the shell. The profile
/// faces against `v`; every entity made is new.
void revolveFullTurn(Shell* shell, const Face* profile, const Frame& frame);
/// The side faces between the start cap `start` and the end cap `end`, its image after a positive
/// turn by `angle`, inserted after `end`. The caps face away from the solid and share what lies on
/// the axis.
void revolvePartialTurn(File& file, Face* start, Face* end, const Frame& frame, double angle);
/// Makes the end cap use the start cap's vertices and edges on the axis; false when the NURBS form
/// of an edge on the axis is missing. Duplicates are destroyed.
bool matchRegionVertices(Face* start, Face* end);
/// Splits the profile edges where they touch the axis inside them.
void splitAtAxis(File& file, const KaGePoint3d& point, const KaGeVector3d& axis);

} // namespace revolve
} // namespace ACIS
