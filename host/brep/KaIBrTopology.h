#pragma once

#include "host/brep/KaIBrEntity.h"
#include "host/geometry/KaGe.h"
#include "host/geometry/KaGePoint3d.h"

class KaGeCurve3d;
class KaGeNurbCurve2d;
class KaGeNurbCurve3d;
class KaGeNurbSurface;
class KaGeSurface;
class KaString;
struct KaGeMatrix3d;
struct KaGePoint2d;

class KaIBrCoedge;
class KaIBrComplex;
class KaIBrEdge;
class KaIBrFace;
class KaIBrLoop;
class KaIBrShell;
class KaIBrVertex;

// Every `next(start, current)` writes `current` only, and answers what it wrote. With `start` null, `current`
// becomes the first element, or null. Otherwise it steps from `current` (or from `start` when `current` is
// null) to the next element, wrapping after the last; the walk is over when `current` comes back to `start`.
// Host curves and surfaces that an operation answers are new objects that the caller frees.

/// A body.
class KaIBrBrep : public KaIBrEntity {
public:
    /// False when the body has no transformation.
    virtual bool getTransformation(KaGeMatrix3d& matrix) const = 0;
};

/// A lump of a body: a set of shells.
class KaIBrComplex : public KaIBrEntity {
public:
    virtual KaIBrShell* next(const KaIBrShell* start, KaIBrShell*& current) const = 0;
};

class KaIBrShell : public KaIBrEntity {
public:
    virtual KaIBrComplex* getComplex() const = 0;
    virtual KaIBrFace* next(const KaIBrFace* start, KaIBrFace*& current) const = 0;
};

class KaIBrFace : public KaIBrEntity {
public:
    virtual bool getSurfaceAsNurb(KaGeNurbSurface& nurb) const = 0;
    /// A new host surface, or null.
    virtual KaGeSurface* getSurface() const = 0;
    /// False without a surface; `kind` is then the null surface's code.
    virtual bool getSurfaceType(KaGe::EntityId& kind) const = 0;
    /// Whether the face normal agrees with the normal of `getSurface`.
    virtual bool getOrientToSurface() const = 0;
    virtual KaIBrShell* getShell() const = 0;
    virtual KaIBrLoop* next(const KaIBrLoop* start, KaIBrLoop*& current) const = 0;
    virtual bool getTrueColor(unsigned int& color) const = 0;
    virtual bool getColorIndex(unsigned short& index) const = 0;
    virtual bool getMaterial(unsigned long& id) const = 0;
    virtual bool getMaterial(KaString& name) const = 0;
    virtual bool getFillPattern(unsigned long& pattern) const
    {
        static_cast<void>(pattern);
        return false;
    }
    virtual bool getFillingAttributes(unsigned long& attributes) const
    {
        static_cast<void>(attributes);
        return false;
    }
    virtual bool getMaterialMapper(KaGeMatrix3d& matrix, unsigned char& projection, unsigned char& tiling,
                                   unsigned char& autoTransform) const = 0;
    /// 0 when the face offers no trimmed form; nothing is written then.
    virtual int getSurfaceAsTrimmedNurbs(KaGeNurbSurface*& nurb) const = 0;
};

class KaIBrLoop : public KaIBrEntity {
public:
    virtual KaIBrFace* getFace() const = 0;
    /// The start vertices of the loop's coedges.
    virtual KaIBrVertex* next(const KaIBrVertex* start, KaIBrVertex*& current) const = 0;
    virtual KaIBrCoedge* next(const KaIBrCoedge* start, KaIBrCoedge*& current) const = 0;
    /// The loop's coedge on `edge`, or null.
    virtual KaIBrCoedge* find(const KaIBrEdge* edge) const = 0;
    /// A new 2D curve, or null.
    virtual KaGeNurbCurve2d* getParamCurve(const KaIBrCoedge* coedge) const = 0;
    virtual bool getParamCurveAsNurb(const KaIBrCoedge* coedge, KaGeNurbCurve2d& nurb) const = 0;
    /// The coedge's edge curve, running along the coedge; a new curve, or null.
    virtual KaGeCurve3d* getOrientedCurve(const KaIBrCoedge* coedge) const = 0;
    virtual bool getOrientedCurveAsNurb(const KaIBrCoedge* coedge, KaGeNurbCurve3d& nurb) const = 0;
    /// True when the coedge runs along its edge.
    virtual bool getEdgeOrientToLoop(const KaIBrCoedge* coedge) const = 0;
    virtual int getType() const = 0;
};

class KaIBrCoedge : public KaIBrEntity {
public:
    virtual KaIBrEdge* getEdge() const = 0;
    /// Null for a coedge that bounds no face.
    virtual KaIBrLoop* getLoop() const = 0;
    /// The coedges of the same edge.
    virtual KaIBrCoedge* nextOnEdge(const KaIBrCoedge* start, KaIBrCoedge*& current) const = 0;
};

class KaIBrEdge : public KaIBrEntity {
public:
    virtual KaIBrVertex* getVertex1() const = 0;
    virtual KaIBrVertex* getVertex2() const = 0;
    virtual bool getCurveType(KaGe::EntityId& kind) const = 0;
    /// A new host curve, or null.
    virtual KaGeCurve3d* getGeCurve() const = 0;
    /// `eNoGeometry`, and null in `curve`, for an edge without a curve.
    virtual KaResult getGeCurve(KaGeCurve3d*& curve) const = 0;
    virtual bool getCurveAsNurb(KaGeNurbCurve3d& nurb) const = 0;
    /// True when the edge runs along its curve.
    virtual bool getOrientToCurve() const = 0;
    virtual KaIBrCoedge* next(const KaIBrCoedge* start, KaIBrCoedge*& current) const = 0;
    /// Whether a colour of the given kinds (1 index, 2 true colour, 4 rgb) is present.
    virtual bool hasColor(unsigned char kinds) const = 0;
    virtual bool getTrueColor(unsigned int& color) const = 0;
    virtual bool getColorIndex(unsigned short& index) const = 0;
};

class KaIBrVertex : public KaIBrEntity {
public:
    virtual KaGePoint3d getPoint() const = 0;
    /// Answers the loop the walk stopped at, which differs from `current` once it has come round.
    virtual KaIBrLoop* next(const KaIBrLoop* start, KaIBrLoop*& current) const = 0;
    virtual KaIBrEdge* next(const KaIBrEdge* start, KaIBrEdge*& current) const = 0;
    /// The vertex's parameters on the surface of the loop's face; false without one.
    virtual bool getParamPoint(KaGePoint2d& point, const KaIBrLoop* loop) const = 0;
};
