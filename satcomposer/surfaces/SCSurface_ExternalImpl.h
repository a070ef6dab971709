#pragma once

#include "host/geometry/KaGeExternalSurface.h"

#include <memory>

namespace ACIS {

/// The host's view of one host surface, owned or borrowed; every query goes to that surface. The
/// adapter reports itself as an external surface (48). Forwarding operations need a surface
/// (`isDefined`). Not thread-safe; a bounded surface over it owns it.
class SCSurface_ExternalImpl final : public KaIGeExternalSurface {
public:
    SCSurface_ExternalImpl() = default;
    SCSurface_ExternalImpl(const SCSurface_ExternalImpl&) = delete;
    /// As the assignment from the interface: the surface is taken over the way `other` holds it.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): the interface's assignment checks for it
    SCSurface_ExternalImpl& operator=(const SCSurface_ExternalImpl& other)
    {
        if (this != &other)
            *this = static_cast<const KaIGeExternalSurface&>(other);
        return *this;
    }
    /// Frees the surface when it owns it.
    ~SCSurface_ExternalImpl() override;

    KaGe::ExternalEntityKind externalSurfaceKind() const override { return KaGe::kUnspecifiedKind; }
    bool isPlane() const override { return wrappedIs(KaGe::kPlane); }
    bool isSphere() const override { return wrappedIs(KaGe::kSphere); }
    bool isCylinder() const override { return wrappedIs(KaGe::kCylinder); }
    bool isCone() const override { return wrappedIs(KaGe::kCone); }
    bool isEllipCylinder() const override { return wrappedIs(KaGe::kEllipCylinder); }
    bool isEllipCone() const override { return wrappedIs(KaGe::kEllipCone); }
    bool isTorus() const override { return wrappedIs(KaGe::kTorus); }
    bool isOwnerOfSurface() const override { return owner_; }

    bool getEnvelope(KaGeInterval& u, KaGeInterval& v) const override;
    bool isClosedInU(const KaGeTol& tol) const override { return surface_->isClosedInU(tol); }
    bool isClosedInV(const KaGeTol& tol) const override { return surface_->isClosedInV(tol); }
    KaGePoint3d evalPoint(const KaGePoint2d& param) const override { return surface_->evalPoint(param); }
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order,
                          KaArray<KaGeVector3d>& derivatives) const override
    {
        return surface_->evalPoint(param, order, derivatives);
    }
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives,
                          KaGeVector3d& normal) const override
    {
        return surface_->evalPoint(param, order, derivatives, normal);
    }
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol) const override
    {
        return surface_->paramOf(point, tol);
    }
    bool isNormalReversed() const override { return surface_->isNormalReversed(); }
    bool isOn(const KaGePoint3d& point, KaGePoint2d& param, const KaGeTol& tol) const override;
    KaGePoint3d closestPointTo(const KaGePoint3d& point, const KaGeTol& tol) const override
    {
        return surface_->closestPointTo(point, tol);
    }
    double distanceTo(const KaGePoint3d& point, const KaGeTol& tol) const override
    {
        return surface_->closestPointTo(point, tol).distanceTo(point);
    }
    void reverseNormal() override { surface_->reverseNormal(); }
    void getClosestPointTo(const KaGePoint3d& point, KaGePointOnSurface& result,
                           const KaGeTol& tol) const override;
    KaGe::EntityId type() const override { return KaGe::kExternalSurface; }
    bool isKindOf(KaGe::EntityId id) const override { return id == type(); }
    bool isNurbSurface() const override { return wrappedIs(KaGe::kNurbSurface); }
    bool isDefined() const override { return surface_ != nullptr; }
    /// A new copy of the wrapped surface, which the caller frees.
    bool isNativeSurface(KaGeSurface*& surface) const override;
    /// Takes over another adapter's surface as it holds it; any other implementation is reported as
    /// not implemented.
    SCSurface_ExternalImpl& operator=(const KaIGeExternalSurface& other) override;
    /// Wraps `surface` (a `KaGeSurface`), or a new copy of it when `copy`; frees a surface owned before.
    void set(void* surface, KaGe::ExternalEntityKind kind, bool copy) override;
    void setToOwnSurface() override;
    [[nodiscard]] SCSurface_ExternalImpl* copy() const override;

    /// A new bounded host surface over a new adapter that owns one copy of `host`; the caller frees it.
    static KaGeExternalBoundedSurface* newBoundedCopy(const KaGeSurface& host);

private:
    bool wrappedIs(KaGe::EntityId id) const { return surface_ && surface_->type() == id; }
    void release();

    KaGeSurface* surface_ = nullptr;
    bool owner_ = false;
};

} // namespace ACIS
