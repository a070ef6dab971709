/*
 * Presents a surface of another modeller as one of this library, while letting it be moved. The
 * implementation keeps working in its own space: points going in pass through `inverse_`, and
 * points, derivatives and normals coming out pass through `placement_` or its inverse. Both
 * matrices are used only once `placed_` is set by `transformBy`. Copies duplicate the
 * implementation, so no two surfaces share one.
 */
#include "host/geometry/KaGeExternalSurface.h"

KaIGeExtSurface::~KaIGeExtSurface() = default;

bool KaIGeExternalSurface::project(const KaGePoint3d&, KaGePoint3d&, const KaGeTol&) const
{
    // This answer sends `KaGeExternalSurface::project` to its search by evaluation.
    return false;
}

KaGeExternalSurface::KaGeExternalSurface(KaIGeExternalSurface* implementation, KaGe::ExternalEntityKind,
                                         bool copy)
    : KaGeSurface(KaGeInterval(), KaGeInterval())
{
    // Ownership is taken at once unless a copy was asked for, in which case the caller keeps the
    // original. A null implementation is accepted and leaves the surface without one.
    std::unique_ptr<KaIGeExternalSurface> given(copy ? nullptr : implementation);
    impl_ = copy && implementation ? std::unique_ptr<KaIGeExternalSurface>(implementation->copy())
                                   : std::move(given);
    // Must follow the setting of `impl_`, which it asks for the parameter ranges.
    takeEnvelope();
}

KaGeExternalSurface::KaGeExternalSurface(const KaGeExternalSurface& other)
    : KaGeSurface(other), impl_(other.impl_ ? other.impl_->copy() : nullptr), placement_(other.placement_),
      inverse_(other.inverse_), placed_(other.placed_)
{}

KaGeExternalSurface& KaGeExternalSurface::operator=(const KaGeExternalSurface& other)
{
    if (this != &other) {
        // Copied before anything is changed, so a copy that throws leaves this surface as it was.
        std::unique_ptr<KaIGeExternalSurface> next(other.impl_ ? other.impl_->copy() : nullptr);
        KaGeSurface::operator=(other);
        impl_ = std::move(next);
        placement_ = other.placement_;
        inverse_ = other.inverse_;
        placed_ = other.placed_;
    }
    return *this;
}

KaGeExternalSurface::~KaGeExternalSurface() = default;

void KaGeExternalSurface::takeEnvelope()
{
    KaGeInterval u, v;
    try {
        if (impl_ && impl_->isDefined() && impl_->getEnvelope(u, v))
            setEnvelope(u, v);
    } catch (const KaError_GeNotImplemted&) {
        // A surface that only projects has no envelope to give; it stays open.
    }
}

bool KaGeExternalSurface::project(const KaGePoint3d& point, KaGePoint3d& result, const KaGeTol& tol) const
{
    KaGePoint3d found;
    if (impl().project(placed_ ? inverse_ * point : point, found, tol)) {
        result = placed_ ? placement_ * found : found;
        return true;
    }
    try {
        // The base class gets the point as given, because `evaluate` already returns placed
        // points.
        return KaGeSurface::project(point, result, tol);
    } catch (const KaError_GeNotImplemted&) {
        return false;
    }
}

const KaIGeExternalSurface& KaGeExternalSurface::impl() const
{
    if (!impl_)
        geFail(eInvalidInput);
    return *impl_;
}

void KaGeExternalSurface::getBaseSurface(KaGeSurface*& surface) const
{
    surface = nullptr;
    // An implementation may have written to the pointer and still answered false; that value is
    // dropped.
    if (impl_ && !impl_->isNativeSurface(surface))
        surface = nullptr;
    // Moves the new copy only, not the implementation's surface.
    if (surface && placed_)
        surface->transformBy(placement_);
}

KaGeSurface* KaGeExternalSurface::getBaseSurface() const
{
    KaGeSurface* surface = nullptr;
    getBaseSurface(surface);
    return surface;
}

KaGeExternalSurface& KaGeExternalSurface::transformBy(const KaGeMatrix3d& matrix)
{
    // Refused before any member changes, since the inverse below could not be formed.
    if (matrix.isSingular())
        geFail(eInvalidInput);
    // The new matrix stands on the left, so earlier moves apply first: a shift by (1, 0, 0) and
    // then a scale of 2 take the origin to (2, 0, 0).
    placement_ = matrix * placement_;
    inverse_ = placement_.inverse();
    placed_ = true;
    return *this;
}

KaGeExternalBoundedSurface& KaGeExternalBoundedSurface::transformBy(const KaGeMatrix3d& matrix)
{
    KaGeExternalSurface::transformBy(matrix);
    return *this;
}

KaGePoint2d KaGeExternalSurface::paramOf(const KaGePoint3d& point, const KaGeTol& tol) const
{
    // Moving the surface leaves its parameters alone, so only the point is taken back.
    return impl().paramOf(placed_ ? inverse_ * point : point, tol);
}

bool KaGeExternalSurface::isClosedInU(const KaGeTol& tol) const
{
    return impl().isClosedInU(tol);
}

bool KaGeExternalSurface::isClosedInV(const KaGeTol& tol) const
{
    return impl().isClosedInV(tol);
}

void KaGeExternalSurface::evaluate(double u, double v, int count, KaGePoint3d& point,
                                   KaGeVector3d* derivatives) const
{
    if (count <= 0) {
        point = impl().evalPoint({u, v});
        if (placed_)
            point = placement_ * point;
        return;
    }
    KaArray<KaGeVector3d> d;
    // Second derivatives are requested only when the count reaches `kMaxDerivatives`.
    point = impl().evalPoint({u, v}, count >= kMaxDerivatives ? 2 : 1, d);
    if (placed_)
        point = placement_ * point;
    // The implementation may return fewer vectors than asked for; the remaining slots are set to
    // zero vectors, not left unwritten.
    const int available = std::min<int>(count, static_cast<int>(d.size()));
    for (int k = 0; k < available; ++k)
        derivatives[k] = placed_ ? placement_ * d[k] : d[k];
    for (int k = available; k < count; ++k)
        derivatives[k] = KaGeVector3d();
}

KaGeVector3d KaGeExternalSurface::ownNormal(double u, double v, const KaGeVector3d&,
                                            const KaGeVector3d&) const
{
    KaArray<KaGeVector3d> derivatives;
    KaGeVector3d normal;
    impl().evalPoint({u, v}, 1, derivatives, normal);
    if (!placed_)
        return normal;
    // Normals move by the transpose of the inverse.
    const KaGeVector3d moved(inverse_.column(0).dotProduct(normal), inverse_.column(1).dotProduct(normal),
                             inverse_.column(2).dotProduct(normal));
    // The transposed inverse changes lengths: under a scale of 2 a unit normal comes out with
    // length 0.5.
    return moved.normal();
}
