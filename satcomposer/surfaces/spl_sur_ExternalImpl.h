#pragma once

#include "host/geometry/KaGeCurve3d.h"
#include "host/geometry/KaGeExternalSurface.h"

#include <memory>

namespace ACIS {

class Rot_spl_sur;

/// The host's exact view of a surface of revolution: the record's profile curve, turned by v about its
/// axis. It refers to the record without owning it and keeps only the host profile curve, made on first
/// use; the host surface over it must not outlive the record. What it does not implement is reported as
/// `KaError_GeNotImplemted`. Not thread-safe: the profile curve is made on first use.
class spl_sur_ExternalImpl final : public KaIGeExternalSurface {
public:
    spl_sur_ExternalImpl() = default;
    spl_sur_ExternalImpl(const spl_sur_ExternalImpl&) = delete;
    ~spl_sur_ExternalImpl() override;

    KaGe::ExternalEntityKind externalSurfaceKind() const override { return KaGe::kUnspecifiedKind; }
    bool isPlane() const override { return false; }
    bool isSphere() const override { return false; }
    bool isCylinder() const override { return false; }
    bool isCone() const override { return false; }
    bool isEllipCylinder() const override { return false; }
    bool isEllipCone() const override { return false; }
    bool isTorus() const override { return false; }
    bool isOwnerOfSurface() const override { return owner_; }
    bool getEnvelope(KaGeInterval& u, KaGeInterval& v) const override;
    bool isClosedInU(const KaGeTol& tol) const override;
    bool isClosedInV(const KaGeTol& tol) const override;
    KaGePoint3d evalPoint(const KaGePoint2d& param) const override;
    /// The point and the first derivatives Su, Sv; higher orders are reported as not implemented.
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order,
                          KaArray<KaGeVector3d>& derivatives) const override;
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives,
                          KaGeVector3d& normal) const override;
    /// The angle about the axis from a reference point of the profile, and the profile's parameter of
    /// the point turned back by it.
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol) const override;
    bool isNormalReversed() const override { return reversed_; }
    bool isOn(const KaGePoint3d& point, KaGePoint2d& param, const KaGeTol& tol) const override;
    /// Not implemented: reported, then the origin.
    KaGePoint3d closestPointTo(const KaGePoint3d& point, const KaGeTol& tol) const override;
    /// Not implemented: reported, then -1.
    double distanceTo(const KaGePoint3d& point, const KaGeTol& tol) const override;
    void reverseNormal() override { reversed_ = !reversed_; }
    /// Not implemented: reported, then nothing.
    void getClosestPointTo(const KaGePoint3d& point, KaGePointOnSurface& result,
                           const KaGeTol& tol) const override;
    KaGe::EntityId type() const override { return KaGe::kExternalSurface; }
    bool isKindOf(KaGe::EntityId id) const override { return id == type(); }
    bool isNurbSurface() const override { return false; }
    bool isDefined() const override { return surface_ != nullptr; }
    bool isNativeSurface(KaGeSurface*&) const override { return false; }
    spl_sur_ExternalImpl& operator=(const KaIGeExternalSurface& other) override;
    /// Attaches the record (a `Rot_spl_sur`); owning it is not implemented.
    void set(void* surface, KaGe::ExternalEntityKind kind, bool owner) override;
    void setToOwnSurface() override;
    [[nodiscard]] spl_sur_ExternalImpl* copy() const override;

    /// The host profile over the record's u range; `KaError(eInvalidInput)` when the profile gives none.
    const KaGeCurve3d& getGeCrv() const;

private:
    KaGePoint3d referencePoint(const KaGePoint3d& point) const;

    const Rot_spl_sur* surface_ = nullptr;
    bool owner_ = false;
    mutable std::unique_ptr<KaGeCurve3d> profile_;
    bool reversed_ = false;
};

} // namespace ACIS
