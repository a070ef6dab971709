#pragma once

#include "host/geometry/KaGe.h"
#include "host/geometry/KaGeMatrix3d.h"

/// Base of the curves and surfaces of space. Not thread-safe for writing; const operations of one
/// object may run on several threads.
class KaGeEntity3d {
public:
    virtual ~KaGeEntity3d();

    virtual KaGe::EntityId type() const = 0;
    /// Also true for the kinds that this kind refines, such as `KaGe::kCurve3d` for any curve.
    virtual bool isKindOf(KaGe::EntityId id) const { return id == type(); }
    /// A new object of the same kind and value, which the caller frees.
    [[nodiscard]] virtual KaGeEntity3d* copy() const = 0;
    virtual bool isOn(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const = 0;
    virtual KaGeEntity3d& transformBy(const KaGeMatrix3d& matrix) = 0;

protected:
    KaGeEntity3d() = default;
    KaGeEntity3d(const KaGeEntity3d&) = default;
    KaGeEntity3d& operator=(const KaGeEntity3d&) = default;
};
