#pragma once

#include "host/geometry/KaGeExternalSurface.h"

namespace ACIS {

class BlendSupport;

/// One support of a rolling-ball blend as the host sees it during one NURBS construction: it answers
/// projection, through the support, and reports every other geometric question as not implemented. It
/// refers to the support without owning it. "Not implemented" goes through `geReportNotImplemented`,
/// so the default handler makes it `KaError_GeNotImplemted`. One thread, that of the construction.
class blendSupportExternalImpl final : public KaIGeExternalSurface {
public:
    blendSupportExternalImpl() = default;
    blendSupportExternalImpl(const blendSupportExternalImpl&) = delete;

    KaGe::ExternalEntityKind externalSurfaceKind() const override { return KaGe::kUnspecifiedKind; }
    // Not implemented: reported, then false.
    bool isPlane() const override;
    bool isSphere() const override;
    bool isCylinder() const override;
    bool isCone() const override;
    bool isEllipCylinder() const override;
    bool isEllipCone() const override;
    bool isTorus() const override;
    bool isOwnerOfSurface() const override;
    bool isClosedInU(const KaGeTol& tol) const override;
    bool isClosedInV(const KaGeTol& tol) const override;
    bool isOn(const KaGePoint3d& point, KaGePoint2d& param, const KaGeTol& tol) const override;
    /// Not implemented: reported, then the intervals unchanged.
    bool getEnvelope(KaGeInterval& u, KaGeInterval& v) const override;
    // Not implemented: reported, then the origin with the outputs unchanged.
    KaGePoint3d evalPoint(const KaGePoint2d& param) const override;
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order,
                          KaArray<KaGeVector3d>& derivatives) const override;
    KaGePoint3d evalPoint(const KaGePoint2d& param, int order, KaArray<KaGeVector3d>& derivatives,
                          KaGeVector3d& normal) const override;
    KaGePoint3d closestPointTo(const KaGePoint3d& point, const KaGeTol& tol) const override;
    /// Not implemented: reported, then (0, 0).
    KaGePoint2d paramOf(const KaGePoint3d& point, const KaGeTol& tol) const override;
    /// Not implemented: reported, then -1.
    double distanceTo(const KaGePoint3d& point, const KaGeTol& tol) const override;
    /// Not implemented: reported, then the result unchanged.
    void getClosestPointTo(const KaGePoint3d& point, KaGePointOnSurface& result,
                           const KaGeTol& tol) const override;
    bool isNormalReversed() const override { return reversed_; }
    void reverseNormal() override { reversed_ = !reversed_; }
    KaGe::EntityId type() const override { return KaGe::kExternalSurface; }
    bool isKindOf(KaGe::EntityId id) const override { return id == type(); }
    /// The support's projection of the point; false without a support or when it cannot project.
    bool project(const KaGePoint3d& point, KaGePoint3d& result, const KaGeTol& tol) const override;
    bool isNurbSurface() const override { return false; }
    bool isDefined() const override { return supportObject_ != nullptr; }
    bool isNativeSurface(KaGeSurface*&) const override { return false; }
    blendSupportExternalImpl& operator=(const KaIGeExternalSurface& other) override;
    /// Attaches a `BlendSupport`; owning a copy of it is reported as not implemented.
    void set(void* surface, KaGe::ExternalEntityKind kind, bool makeCopy) override;
    void setToOwnSurface() override;
    [[nodiscard]] blendSupportExternalImpl* copy() const override;

private:
    const BlendSupport* supportObject_ = nullptr;
    bool owner_ = false;
    bool reversed_ = false;
};

} // namespace ACIS
