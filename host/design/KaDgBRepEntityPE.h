#pragma once

#include "host/root/KaRxObject.h"

class KaDgElement;

/// Tells what kind of boundary-represented solid a 3D cell holds. The stand-in's own extension, which
/// the module attaches to `KaDgCellHeader3d`, recognises none; a host with a modeller attaches its own.
class KaDgBRepEntityPE : public KaRxObject {
public:
    KA_DECLARE_CLASS(KaDgBRepEntityPE);

    /// The kinds; only "none" against any other is relied on.
    enum BRepType : int { kNotBRep = 0 };

    virtual BRepType brepType(const KaDgElement* cell) const;
};
