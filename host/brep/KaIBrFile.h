#pragma once

#include "host/brep/KaIBrTopology.h"

/// A whole model, the root of a walk. Bodies, lumps, shells and vertices come in the model's own
/// order and wrap round; faces and edges come in the order of their subentity numbers and end with
/// `start` after the last.
class KaIBrFile : public KaIBrEntity {
public:
    virtual KaIBrBrep* next(const KaIBrBrep* start, KaIBrBrep*& current) const = 0;
    virtual KaIBrVertex* next(const KaIBrVertex* start, KaIBrVertex*& current) const = 0;
    virtual KaIBrShell* next(const KaIBrShell* start, KaIBrShell*& current) const = 0;
    virtual KaIBrFace* next(const KaIBrFace* start, KaIBrFace*& current) const = 0;
    virtual KaIBrEdge* next(const KaIBrEdge* start, KaIBrEdge*& current) const = 0;
    virtual KaIBrComplex* next(const KaIBrComplex* start, KaIBrComplex*& current) const = 0;
    /// The entity of that subentity type and number, or null.
    virtual KaIBrEntity* setSubentPath(int type, long id) const = 0;
};
