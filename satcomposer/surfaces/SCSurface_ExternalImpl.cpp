/*
 * Lets the host treat an ordinary surface as an external one by passing its queries on to the
 * wrapped surface. Changes of surface go through `set`, which decides between borrowing and
 * copying; assignment, `copy` and `setToOwnSurface` build on it. The forwarding calls do not test
 * for null, so a surface must be set before they are used.
 */
#include "satcomposer/surfaces/SCSurface_ExternalImpl.h"

namespace ACIS {

SCSurface_ExternalImpl::~SCSurface_ExternalImpl()
{
    release();
}

void SCSurface_ExternalImpl::release()
{
    // A borrowed surface is left alone. Resetting both fields makes a repeated call harmless.
    if (owner_)
        delete surface_;
    surface_ = nullptr;
    owner_ = false;
}

bool SCSurface_ExternalImpl::getEnvelope(KaGeInterval& u, KaGeInterval& v) const
{
    surface_->getEnvelope(u, v);
    return true;
}

bool SCSurface_ExternalImpl::isOn(const KaGePoint3d& point, KaGePoint2d& param, const KaGeTol& tol) const
{
    // `param` is written even when the answer is false: it is the parameter found for the point,
    // and the test is whether the surface there meets the point within `tol`.
    param = surface_->paramOf(point, tol);
    return surface_->evalPoint(param).isEqualTo(point, tol);
}

void SCSurface_ExternalImpl::getClosestPointTo(const KaGePoint3d& point, KaGePointOnSurface& result,
                                               const KaGeTol& tol) const
{
    const KaGePoint2d param = surface_->paramOf(point, tol);
    result = KaGePointOnSurface(surface_, param, surface_->evalPoint(param));
}

bool SCSurface_ExternalImpl::isNativeSurface(KaGeSurface*& surface) const
{
    surface = surface_->copy();
    return true;
}

SCSurface_ExternalImpl& SCSurface_ExternalImpl::operator=(const KaIGeExternalSurface& other)
{
    // Another implementation's surface cannot be reached from here, so this adapter keeps the one
    // it has.
    const auto* same = dynamic_cast<const SCSurface_ExternalImpl*>(&other);
    if (!same) {
        geReportNotImplemented("operator=", type());
        return *this;
    }
    // An owned surface is copied, so each adapter frees its own; a borrowed one is shared and must
    // outlive both.
    if (same != this)
        set(same->surface_, KaGe::kUnspecifiedKind, same->owner_);
    return *this;
}

void SCSurface_ExternalImpl::set(void* surface, KaGe::ExternalEntityKind, bool copy)
{
    // Copy before releasing: the new surface may be the one owned so far.
    auto* given = static_cast<KaGeSurface*>(surface);
    KaGeSurface* taken = copy && given ? given->copy() : given;
    release();
    surface_ = taken;
    owner_ = copy;
}

void SCSurface_ExternalImpl::setToOwnSurface()
{
    // Skipped when already owned, which saves a needless copy. Otherwise the borrowed original is
    // copied and not freed.
    if (!owner_)
        set(surface_, KaGe::kUnspecifiedKind, true);
}

KaGeExternalBoundedSurface* SCSurface_ExternalImpl::newBoundedCopy(const KaGeSurface& host)
{
    // The bounded surface takes the adapter over: one copy of the surface, made once.
    auto adapter = std::make_unique<SCSurface_ExternalImpl>();
    adapter->set(const_cast<KaGeSurface*>(&host), KaGe::kUnspecifiedKind, true);
    auto* bounded = new KaGeExternalBoundedSurface(adapter.get(), KaGe::kUnspecifiedKind, false);
    // Given up after the constructor has returned, so an exception there still frees the adapter.
    static_cast<void>(adapter.release()); // the bounded surface owns it now
    return bounded;
}

SCSurface_ExternalImpl* SCSurface_ExternalImpl::copy() const
{
    auto* other = new SCSurface_ExternalImpl;
    other->set(surface_, KaGe::kUnspecifiedKind, owner_);
    return other;
}

} // namespace ACIS
