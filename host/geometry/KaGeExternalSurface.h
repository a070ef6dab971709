#pragma once

#include "host/geometry/KaGeSurface.h"

#include <memory>

class KaGeSurface;

/// A point found on a surface, with its parameters.
class KaGePointOnSurface {
public:
    KaGePointOnSurface() = default;
    KaGePointOnSurface(const KaGeSurface* surface, const KaGePoint2d& param, const KaGePoint3d& point)
        : surface_(surface), param_(param), point_(point)
    {}
    /// Borrowed; null until set.
    const KaGeSurface* surface() const { return surface_; }
    KaGePoint2d parameter() const { return param_; }
    KaGePoint3d point() const { return point_; }

private:
    const KaGeSurface* surface_ = nullptr;
    KaGePoint2d param_;
    KaGePoint3d point_;
};

/// What the library asks of a surface of another modeller.
class KaIGeExtSurface {
public:
    virtual ~KaIGeExtSurface();
    virtual KaGe::ExternalEntityKind externalSurfaceKind() const = 0;
    virtual bool isPlane() const = 0;
    virtual bool isSphere() const = 0;
    virtual bool isCylinder() const = 0;
    virtual bool isCone() const = 0;
    virtual bool isEllipCylinder() const = 0;
    virtual bool isEllipCone() const = 0;
    virtual bool isTorus() const = 0;
    virtual bool isOwnerOfSurface() const = 0;
};

/// A surface of another modeller, seen through the operations the library needs. Implementations that
/// do not offer an operation report it with `geReportNotImplemented`.
class KaIGeExternalSurface : public KaIGeExtSurface {
public:
    virtual bool getEnvelope(KaGeInterval& u, KaGeInterval& v) const = 0;
    virtual bool isClosedInU(const KaGeTol& tol) const = 0;
    virtual bool isClosedInV(const KaGeTol& tol) const = 0;
    virtual KaGePoint3d evalPoint(const KaGePoint2d& param) const = 0;
    virtual KaGePoint3d evalPoint(const KaGePoint2d& param, int order,
                                  KaArray<KaGeVector3d>& derivatives) const = 0;
    virtual KaGePoint3d evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives,
                                  KaGeVector3d& normal) const = 0;
    virtual KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol) const = 0;
    virtual bool isNormalReversed() const = 0;
    virtual bool isOn(const KaGePoint3d& point, KaGePoint2d& param, const KaGeTol& tol) const = 0;
    virtual KaGePoint3d closestPointTo(const KaGePoint3d& point, const KaGeTol& tol) const = 0;
    virtual double distanceTo(const KaGePoint3d& point, const KaGeTol& tol) const = 0;
    virtual void reverseNormal() = 0;
    virtual void getClosestPointTo(const KaGePoint3d& point, KaGePointOnSurface& result,
                                   const KaGeTol& tol) const = 0;
    virtual KaGe::EntityId type() const = 0;
    virtual bool isKindOf(KaGe::EntityId id) const = 0;
    /// False unless an implementation offers it.
    virtual bool project(const KaGePoint3d& point, KaGePoint3d& result, const KaGeTol& tol) const;
    virtual bool isNurbSurface() const = 0;
    virtual bool isDefined() const = 0;
    /// A new copy of the surface of this library behind it, which the caller frees; false if none.
    virtual bool isNativeSurface(KaGeSurface*& surface) const = 0;
    virtual KaIGeExternalSurface& operator=(const KaIGeExternalSurface& other) = 0;
    /// Takes `surface`, a surface of the implementation's own kind, or a copy of it when `copy`.
    virtual void set(void* surface, KaGe::ExternalEntityKind kind, bool copy) = 0;
    virtual void setToOwnSurface() = 0;
    /// A new implementation of the same surface, which the caller frees.
    [[nodiscard]] virtual KaIGeExternalSurface* copy() const = 0;
};

/// A surface of the library made from an external one; every query goes to the implementation.
/// The envelope is the implementation's; evaluation fails with `KaError(eInvalidInput)` without one.
/// It owns its implementation; threads are the implementation's, one at a time unless it says more.
class KaGeExternalSurface : public KaGeSurface {
public:
    /// Without `copy`, takes over `implementation` (which must come from `new`); with it, keeps a copy.
    KaGeExternalSurface(KaIGeExternalSurface* implementation, KaGe::ExternalEntityKind kind, bool copy);
    KaGeExternalSurface(const KaGeExternalSurface& other);
    KaGeExternalSurface& operator=(const KaGeExternalSurface& other);
    ~KaGeExternalSurface() override;

    const KaIGeExternalSurface* externalSurface() const { return impl_.get(); }
    /// A new copy of the surface of this library behind it, moved as this surface was (the caller frees
    /// it), or null.
    void getBaseSurface(KaGeSurface*& surface) const;
    KaGeSurface* getBaseSurface() const;

    /// The implementation's answers to what kind of surface it is; false without one.
    bool isPlane() const { return impl_ && impl_->isPlane(); }
    bool isSphere() const { return impl_ && impl_->isSphere(); }
    bool isCylinder() const { return impl_ && impl_->isCylinder(); }
    bool isCone() const { return impl_ && impl_->isCone(); }
    bool isEllipCylinder() const { return impl_ && impl_->isEllipCylinder(); }
    bool isEllipCone() const { return impl_ && impl_->isEllipCone(); }
    bool isTorus() const { return impl_ && impl_->isTorus(); }
    bool isNurbSurface() const { return impl_ && impl_->isNurbSurface(); }

    KaGe::EntityId type() const override { return KaGe::kExternalSurface; }
    [[nodiscard]] KaGeExternalSurface* copy() const override { return new KaGeExternalSurface(*this); }
    /// Moves the wrapped surface after any earlier move: points, derivatives, normals, `paramOf` and the
    /// base surface follow; the parameters and the envelope stay. The implementation is left as it is,
    /// and its answers are moved on the way out. A singular matrix fails with `KaError(eInvalidInput)`.
    KaGeExternalSurface& transformBy(const KaGeMatrix3d& matrix) override;
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol = KaGeContext::gTol) const override;
    /// The implementation's own projection where it offers one; else the nearest point found by
    /// evaluation, and false where the implementation cannot evaluate either.
    bool project(const KaGePoint3d& point, KaGePoint3d& result,
                 const KaGeTol& tol = KaGeContext::gTol) const override;
    bool isClosedInU(const KaGeTol& tol = KaGeContext::gTol) const override;
    bool isClosedInV(const KaGeTol& tol = KaGeContext::gTol) const override;
    void evaluate(double u, double v, int count, KaGePoint3d& point,
                  KaGeVector3d* derivatives) const override;

protected:
    /// The implementation's normal.
    KaGeVector3d ownNormal(double u, double v, const KaGeVector3d& su, const KaGeVector3d& sv) const override;

private:
    const KaIGeExternalSurface& impl() const;
    void takeEnvelope();

    std::unique_ptr<KaIGeExternalSurface> impl_;
    // The map from the implementation's space to this surface's, and back.
    KaGeMatrix3d placement_, inverse_;
    bool placed_ = false;
};

/// The same, as the library's bounded kind of external surface.
class KaGeExternalBoundedSurface : public KaGeExternalSurface {
public:
    using KaGeExternalSurface::KaGeExternalSurface;

    /// Moves the wrapped surface and its bounds, as the unbounded kind does.
    KaGeExternalBoundedSurface& transformBy(const KaGeMatrix3d& matrix) override;

    /// Whether the surface behind is a NURBS surface.
    bool isNurbs() const { return isNurbSurface(); }

    KaGe::EntityId type() const override { return KaGe::kExternalBoundedSurface; }
    [[nodiscard]] KaGeExternalBoundedSurface* copy() const override
    {
        return new KaGeExternalBoundedSurface(*this);
    }
};
