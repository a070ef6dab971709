#pragma once

#include "host/root/KaError.h"

class KaGeLinearEnt3d;
struct KaGePoint3d;
class KaIBrFile;

/// Where a point or a line lies against a B-rep entity.
enum class KaBrContainment : int { kUnknown = 0, kInside = 1, kOutside = 2, kOnBoundary = 3 };

/// The base of the host's B-rep traversal interfaces. A modeller implements them as second bases of
/// its own classes; the host walks and queries a model through them but never creates or frees one,
/// except where an operation says that its result belongs to the caller: each "new" curve or surface is
/// the caller's to delete. Queries the modeller does not offer throw `KaError(eNotImplemented)`. One
/// thread at a time walks a model, unless its modeller says more.
class KaIBrEntity {
public:
    virtual ~KaIBrEntity() = default;

    /// Whether `other` is this very interface.
    virtual bool isEqualTo(const KaIBrEntity* other) const { return other == this; }
    virtual bool isNull() const { return false; }
    virtual bool isValid() const { return true; }
    /// The model the entity belongs to, or null.
    virtual KaIBrFile* getBrep() const = 0;
    /// 0 for a sound entity.
    virtual bool checkEntity() const { return false; }
    /// The subentity type (1 face, 2 edge, 3 vertex) and its 1-based number; `eNoSubentity`, with
    /// nothing written, for an entity without one.
    virtual KaResult getSubentPath(int& type, int& id) const
    {
        static_cast<void>(type);
        static_cast<void>(id);
        return eNoSubentity;
    }
    // The host's defaults: a modeller that answers these overrides them.
    virtual bool getPointContainment(const KaGePoint3d& point, KaBrContainment& containment) const
    {
        static_cast<void>(point);
        containment = KaBrContainment::kUnknown;
        return false;
    }
    virtual bool getLineContainment(const KaGeLinearEnt3d& line, KaBrContainment& containment) const
    {
        static_cast<void>(line);
        containment = KaBrContainment::kUnknown;
        return false;
    }
    virtual unsigned long getFlags() const { throw KaError(eNotImplemented); }
    virtual long getGsMarker() const { throw KaError(eNotImplemented); }

protected:
    KaIBrEntity() = default;
    KaIBrEntity(const KaIBrEntity&) = default;
    KaIBrEntity& operator=(const KaIBrEntity&) = default;
};
